#pragma once

#include <QString>

// The text of a message with each menu path ("Optionen->Rechnung") kept as one word where the text
// wraps: a word joiner between the path's dash and arrow forbids the break after the dash.
QString withWholeMenuPaths(QString text);
