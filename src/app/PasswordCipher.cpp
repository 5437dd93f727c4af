#include "app/PasswordCipher.h"

#include "app/Blowfish.h"
#include "app/HexText.h"
#include "platform/IniFile.h"

namespace {

// The bytes of a text up to its first NUL.
QByteArray bytesUpToNul(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

const QString KeySettingName = QStringLiteral("USERPASSKEY");

// An empty key would store no password at all, so it counts as not set.
QString readKey(const IniFile &config, const QString &section, const QString &defaultKey)
{
    const QString key = config.readString(section, KeySettingName, defaultKey);
    return key.isEmpty() ? defaultKey : key;
}

} // namespace

QString EncryptToHex(const QString &text, const QString &key)
{
    const QByteArray keyBytes = bytesUpToNul(key.toUtf8());
    if (text.isEmpty() || keyBytes.isEmpty())
        return {};
    return BytesToHex(*BlowfishEncrypt(text.toUtf8(), keyBytes), HexDashes::Without);
}

QString DecryptFromHex(const QString &hex, const QString &key)
{
    const auto plain = BlowfishDecrypt(HexToBytes(hex, HexDashes::Without), bytesUpToNul(key.toUtf8()));
    return plain ? QString::fromUtf8(bytesUpToNul(*plain)) : QString();
}

PasswordKeys PasswordKeys::read(const IniFile &config)
{
    const PasswordKeys defaults;
    return {readKey(config, QStringLiteral("ORVANTA"), defaults.orvanta),
            readKey(config, QStringLiteral("RAS"), defaults.dialUp)};
}
