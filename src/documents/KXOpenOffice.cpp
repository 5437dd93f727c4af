#include "documents/KXOpenOffice.h"

#include "platform/AppPaths.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString SettingsFileBelowInstallation = QStringLiteral("/share/registry/data/org/openoffice/Setup.xcu");
const QByteArray ConnectionProperty = QByteArrayLiteral("ooSetupConnectionURL");
const QByteArray OfficeNodeTag = QByteArrayLiteral("<node oor:name=\"Office\">");
const QByteArray SocketSetting = QByteArrayLiteral("\n<prop oor:name=\"ooSetupConnectionURL\" oor:type=\"xs:string\">\n"
                                                   "<value>socket,host=localhost,port=8100;urp;</value>\n"
                                                   "</prop>");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The file's lines, whichever line ends it uses.
QByteArrayList linesOf(QByteArray text)
{
    text.replace(LineEnd, "\n");
    text.replace('\r', '\n');
    QByteArrayList lines = text.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

KXOpenOffice::KXOpenOffice() : KXOpenOffice(getInstallPath()) {}

KXOpenOffice::KXOpenOffice(QString installFolder)
    : m_installFolder(std::move(installFolder)), m_host(QStringLiteral("localhost")), m_port(QStringLiteral("8100"))
{
}

QString KXOpenOffice::getInstallPath()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty())
        return {};
    // The search path usually holds a link to installation/program/soffice.
    QDir folder = QFileInfo(QFileInfo(program).canonicalFilePath()).dir();
    return folder.cdUp() ? folder.path() : QString();
}

QString KXOpenOffice::settingsFile() const
{
    return AppPaths::resolve(m_installFolder + SettingsFileBelowInstallation);
}

int KXOpenOffice::isSocketConfigured() const
{
    if (m_installFolder.isEmpty())
        return 0;
    QFile file(settingsFile());
    if (!file.exists())
        return -1;
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().contains(ConnectionProperty) ? 1 : 0;
}

void KXOpenOffice::configureSocket() const
{
    if (m_installFolder.isEmpty())
        return;
    QFile file(settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray text = file.readAll();
    file.close();
    const qsizetype tag = text.indexOf(OfficeNodeTag);
    if (text.contains(ConnectionProperty) || tag < 0)
        return;
    text.insert(tag + OfficeNodeTag.size(), SocketSetting);

    QSaveFile changed(file.fileName());
    if (!changed.open(QIODevice::WriteOnly))
        return;
    // The line ends are made uniform only here, once the property is in.
    for (const QByteArray &line : linesOf(text))
        changed.write(line + LineEnd);
    changed.commit();
}
