#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// The command lines of the processes (the office's starter and the office itself) that run with
// a profile below the folder, by their ids.
inline QMap<qint64, QByteArray> officeProcesses(const QString &folder)
{
    QMap<qint64, QByteArray> found;
    const QByteArray marker = QDir(folder).canonicalPath().toUtf8();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        QFile commandLine(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (pid > 0 && pid != QCoreApplication::applicationPid() && commandLine.open(QIODevice::ReadOnly)) {
            const QByteArray text = commandLine.readAll().replace('\0', ' ');
            if (text.contains(marker))
                found.insert(pid, text);
        }
    }
    return found;
}

// The command lines of the processes that run with exactly this profile folder, by their ids: not
// those of a profile whose name merely begins with it.
inline QMap<qint64, QByteArray> profileOffices(const QString &profileFolder)
{
    // The profile folder may not be made yet; its parent is.
    const QFileInfo profile(profileFolder);
    const QString parent = profile.dir().canonicalPath();
    if (parent.isEmpty())
        return {};
    QMap<qint64, QByteArray> found = officeProcesses(parent);
    // The arguments stand apart by blanks here.
    const QByteArray argument = QDir(parent).filePath(profile.fileName()).toUtf8() + ' ';
    found.removeIf([&argument](const auto &process) { return !process.value().contains(argument); });
    return found;
}
