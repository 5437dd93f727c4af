#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Gives the office of the profile a printer of its own, without a print system: what it prints
// goes into the file. Written before the office starts, which reads its printers only then;
// false when the settings could not be written.
inline bool giveOfficeAPrinter(const QString &profileFolder, const QString &printedFile)
{
    const QString settings = profileFolder + QStringLiteral("/user/psprint/psprint.conf");
    QDir().mkpath(QFileInfo(settings).path());
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray printer = "[Brelvo-Testdrucker]\n"
                               "Printer=SGENPRT/Brelvo-Testdrucker\n"
                               "DefaultPrinter=1\n"
                               "Command=cat > '" +
                               printedFile.toUtf8() +
                               "'\n"
                               "Features=\n"
                               "Copies=1\n";
    return file.write(printer) == printer.size();
}
