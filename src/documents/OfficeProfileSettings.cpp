#include "documents/OfficeProfileSettings.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString SettingsFile = QStringLiteral("/user/registrymodifications.xcu");
const QByteArray ItemsEnd = QByteArrayLiteral("</oor:items>");
const QByteArray EmptySettings = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                                                   "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n") +
                                 ItemsEnd + '\n';
const QByteArrayList ProgramItems{
    QByteArrayLiteral("<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" "
                      "oor:op=\"fuse\"><value>de-DE</value></prop></item>"),
    QByteArrayLiteral("<item oor:path=\"/org.openoffice.Setup/Office/Factories\"><node "
                      "oor:name=\"com.sun.star.frame.StartModule\" oor:op=\"remove\"/></item>"),
};

} // namespace

bool prepareOfficeProfile(const QString &profileFolder)
{
    const QString path = profileFolder + SettingsFile;
    QByteArray settings = EmptySettings;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        settings = existing.readAll();
    }
    const qsizetype end = settings.lastIndexOf(ItemsEnd);
    if (end < 0)
        return true;
    QByteArray missing;
    for (const QByteArray &item : ProgramItems) {
        if (!settings.contains(item))
            missing += item + '\n';
    }
    if (missing.isEmpty())
        return true;
    settings.insert(end, missing);
    QDir().mkpath(profileFolder + QStringLiteral("/user"));
    QSaveFile changed(path);
    return changed.open(QIODevice::WriteOnly) && changed.write(settings) == settings.size() && changed.commit();
}
