#include "db/SqlTrace.h"

#include "db/SecretRedaction.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
    QFile file(localPath());
    if (!file.open(QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    const QString stamp =
        civilDateTime(Clock::instance().civilSeconds()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    file.write((stamp + u' ' + category + QStringLiteral(": ") + withoutSecrets(text) + u'\n').toUtf8());
}
