#pragma once

#include <QString>

// The statement with the literal of every password clause ("IDENTIFIED BY '…'", "PASSWORD '…'",
// "PASSWORD('…')", "PASSWORD = '…'") replaced by '***', for texts that are written down.
QString withoutSecrets(const QString &statement);
