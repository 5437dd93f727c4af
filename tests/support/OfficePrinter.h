#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>
#include <algorithm>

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

// Whether the file holds a whole print job (PostScript or PDF, both end with "%%EOF"), waiting up
// to the limit for the office or the print queue to write it: a busy machine takes its time, and
// a file still being written is not read half.
inline bool printWrittenWithin(const QString &path, int milliseconds = 120'000)
{
    const auto whole = [&path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            return false;
        file.seek(std::max<qint64>(0, file.size() - 64));
        return file.readAll().contains("%%EOF");
    };
    for (QDeadlineTimer deadline(milliseconds); !whole(); QThread::msleep(100)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}
