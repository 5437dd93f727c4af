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
#include <QScopeGuard>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace {

const QString DTAUSFileName = QStringLiteral("DTAUS1");

QString folderOf(const QString &target)
{
    return QString(target).replace(u'\\', u'/');
}

const QString ChooseAnother = QStringLiteral(
    " Geben Sie unter \"Laufwerk\" einen vorhandenen Ordner an, in den geschrieben werden kann, oder wählen Sie "
    "ihn mit \"Durchsuchen\".");

// Whether a file can be made in the folder: tried, as permissions alone do not tell it (a
// read-only mount, a full disk).
bool takesFiles(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".DTAUS1.XXXXXX")));
    return probe.open();
}

// Why the target folder, typed or chosen, cannot take the file; empty when it can.
QString refusal(const QString &folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    const QString named = QDir::toNativeSeparators(cleaned);
    const QFileInfo info(cleaned);
    if (info.isRelative())
        return QStringLiteral("\"%1\" ist kein vollständiger Ordnerpfad.").arg(named) + ChooseAnother;
    if (!info.exists())
        return QStringLiteral("Das angegebene Laufwerk konnte nicht gefunden werden: Den Ordner \"%1\" gibt es nicht.")
                   .arg(named) +
               ChooseAnother;
    if (!info.isDir())
        return QStringLiteral("\"%1\" ist kein Ordner, sondern eine Datei.").arg(named) + ChooseAnother;
    if (!takesFiles(folder))
        return QStringLiteral("In den Ordner \"%1\" kann nicht geschrieben werden.").arg(named) + ChooseAnother;
    return {};
}

} // namespace

QString TDTADisc::PlaceIn(const QString &target)
{
    return QDir(folderOf(target)).filePath(DTAUSFileName);
}

bool TDTADisc::mayWrite(const QString &folder) const
{
    if (!m_satzA || !m_satzE || m_satzC.empty() || folder.isEmpty())
        return false;
    if (const QString refused = refusal(folder); !refused.isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Error, refused, buttonBit(MessageButton::Ok));
        return false;
    }
    if (!m_faults.isEmpty()) {
        DialogService::instance().showDiag(QStringLiteral("DTA Zalvexe"),
                                           QStringLiteral("Die DTA-Datei wurde nicht erstellt."), QString(),
                                           m_faults.first(), DialogIcons::Error, DiagButtons::Ok);
        return false;
    }
    return true;
}

bool TDTADisc::CreateDisk(const QString &target)
{
    if (!mayWrite(folderOf(target)))
        return false;
    // Written aside and renamed at the end: the bank never gets a half-written file.
    const QString path = PlaceIn(target);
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

DTAHandedOver TDTADisc::CreateDisk(const QString &target, const DTAFileHandover &handover)
{
    if (!mayWrite(folderOf(target)))
        return {};
    const QString place = PlaceIn(target);
    // A name of its own: a file left aside by an earlier run, which the user was told of, stays.
    QTemporaryFile file(place + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw FileError(
            QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden. %2").arg(place, file.errorString()));
    const QString aside = file.fileName();
    auto removeAside = qScopeGuard([&aside] { QFile::remove(aside); });
    // Owner-only, as QTemporaryFile creates it: the owners' names and bank accounts are personal data.
    const bool written = writeRecords(file, aside) && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return {};
    const DTAHandedOver handedOver = handover(aside, place);
    if (handedOver.bankFile.isEmpty())
        return handedOver;
    removeAside.dismiss();
    m_writtenFileName = QFileInfo(handedOver.bankFile).fileName();
    return handedOver;
}

QString TDTADisc::PutInPlace(const QString &writtenAside, const QString &place)
{
    // One rename in one folder: the bank file is either the old one or the new one, never a part.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(writtenAside).toStdString(), QFile::encodeName(place).toStdString(),
                            error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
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
