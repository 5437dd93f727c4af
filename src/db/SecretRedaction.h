#pragma once

#include <QString>

// The statement with the literal of every password clause ("IDENTIFIED BY '…'", "PASSWORD '…'",
// "PASSWORD('…')", "PASSWORD = '…'") replaced by '***', for texts that are written down.
QString withoutSecrets(const QString &statement);

// A server's message about the statement with every part of the statement's passwords blanked:
// the whole password wherever it stands, the piece of a literal that the message quotes from a
// failing point inside it ("near 'heim' WITH …"), and, when the statement holds a password, the
// server's quoted excerpt of the statement whole ("near '***' at line 1").
QString withoutSecrets(const QString &message, const QString &statement);
