#include "owners/DTADisc.h"

#include "app/FileError.h"
#include "dialogs/DialogIcons.h"
#include "owners/DTASatzA.h"
#include "owners/DTASatzC.h"
#include "owners/DTASatzE.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString DTAUSFileName = QStringLiteral("DTAUS1");

} // namespace

bool TDTADisc::CreateDisk(const QString &target)
{
    if (!m_satzA || !m_satzE || m_satzC.empty() || target.isEmpty())
        return false;
    const QString folder = QString(target).replace(u'\\', u'/');
    if (!QFileInfo(folder).isDir()) {
        DialogService::instance().messageBox(MessageKind::Error,
                                             QStringLiteral("Das angegebene Laufwerk konnte nicht gefunden werden."),
                                             buttonBit(MessageButton::Ok));
        return false;
    }
    if (!m_faults.isEmpty()) {
        DialogService::instance().showDiag(QStringLiteral("DTA Zalvexe"),
                                           QStringLiteral("Die DTA-Datei wurde nicht erstellt."), QString(),
                                           m_faults.first(), DialogIcons::Error, DiagButtons::Ok);
        return false;
    }
    // Written aside and renamed at the end: the bank never gets a half-written file.
    const QString path = QDir(folder).filePath(DTAUSFileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(
            QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden. %2").arg(path, file.errorString()));
    // The owners' names and bank accounts are personal data.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!writeRecords(file, path) || !file.commit())
        return false;
    m_writtenFileName = DTAUSFileName;
    return true;
}

bool TDTADisc::writeRecords(QIODevice &device, const QString &filePath)
{
    if (m_satzA->Write(device, filePath) != TDTASatz::Done)
        return false;
    for (const auto &satzC : m_satzC) {
        if (satzC->Write(device, filePath) != TDTASatz::Done)
            return false;
    }
    return m_satzE->Write(device) == TDTASatz::Done;
}
