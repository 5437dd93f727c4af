#pragma once

#include <QString>

class IniFile;

// The cipher of the passwords that config.ini stores: Blowfish over the text's UTF-8 bytes,
// written as upper-case hexadecimal digits, 16 per started 8 bytes. It keeps a password from being
// read at a glance; the key texts stand in the same file, so it is no protection against someone
// who can read that file.

// "" for an empty text or an empty key.
QString EncryptToHex(const QString &text, const QString &key);

// The deciphered text up to its first NUL, which drops the padding; "" when the digits do not
// make whole blocks of 8 bytes or the key is empty. A value made under another key deciphers to
// whatever its bytes hold.
QString DecryptFromHex(const QString &hex, const QString &key);

// The key texts of the two stored passwords. A workstation may name its own in config.ini
// (ORVANTA and RAS, key USERPASSKEY); missing or empty, the texts the program has always used.
struct PasswordKeys {
    QString orvanta = QStringLiteral("MALVIRGO_TENDWAYQX");
    QString dialUp = QStringLiteral("KOV_MIDLAGHT");

    static PasswordKeys read(const IniFile &config);
};
