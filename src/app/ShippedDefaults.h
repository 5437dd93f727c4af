#pragma once

#include <QString>

// Installs the files the program carries (workstation settings, connection entries and files,
// help, text lists, document templates) into a program folder that lacks them, so that a first
// start in any folder finds what a first start in the build's folder finds. A file that exists,
// whatever its spelling's case, stays as it is; files that may hold passwords are made readable
// by their owner only. Each file appears whole or not at all: one that cannot be written is left
// out and traced (logging category "brelvo.shippeddefaults"), and the start-up meets its absence.
void installShippedDefaults(const QString &programFolder);
