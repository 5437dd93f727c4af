#include "db/SqlTrace.h"

#include "db/SecretRedaction.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

QString SqlTrace::localPath() const
{
    static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z]:[\\/])"));
    QString path = m_fileName;
    if (path.contains(drive))
        return AppPaths::inProgramFolder(path.mid(3));
    path.replace(u'\\', u'/');
    return QDir::isAbsolutePath(path) ? path : AppPaths::inProgramFolder(path);
}

void SqlTrace::record(const QString &category, const QString &text) const
{
    if (!m_active)
        return;
    const QString stamp =
        civilDateTime(Clock::instance().civilSeconds()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QByteArray entry =
        (stamp + u' ' + category + QStringLiteral(": ") + withoutSecrets(text) + u'\n').toUtf8();
    const QString path = localPath();
    rollOverFor(path, entry.size());
    // A trace that cannot be written never stops the statement.
    QFile file(path);
    if (file.open(QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.write(entry);
}

void SqlTrace::rollOverFor(const QString &path, qint64 entrySize) const
{
    const qint64 size = QFileInfo(path).size();
    if (size == 0 || size + entrySize <= m_sizeLimit)
        return;
    // rename() replaces the older file in one step; the moved file keeps its owner-only mode.
    std::rename(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".1")).constData());
}
