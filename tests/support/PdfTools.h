#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Reads printed PDF files with poppler-utils.

// What a poppler tool prints for the file; extra arguments go before the file.
inline QString pdfToolOutput(const QString &tool, const QString &pdf, const QStringList &arguments = {})
{
    QProcess process;
    process.start(tool, QStringList(arguments) << pdf);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text in its layout; page 0 means every page.
inline QString pdfText(const QString &pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages; -1 when the file cannot be read.
inline int pdfPages(const QString &pdf)
{
    const QString info = pdfToolOutput(QStringLiteral("pdfinfo"), pdf);
    const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}
