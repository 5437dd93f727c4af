#include "owners/DTATransferRemoval.h"

#include "app/FileError.h"
#include "owners/DTADisc.h"
#include "owners/DTASatzA.h"
#include "owners/DTASatzC.h"
#include "owners/DTASatzE.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <optional>
#include <set>

namespace {

DTATransferKey keyOf(const TDTADisc &disc, int index)
{
    return {disc.GetEmpfBlz(index), disc.GetEmpfKto(index), disc.GetBetragO(index)};
}

// The 1-based numbers of the C records left out, or nothing when one is not in the file as its
// transfer says.
std::optional<std::set<int>> recordsOf(const TDTADisc &disc, const QList<DTALeftOutTransfer> &transfers)
{
    std::set<int> taken;
    for (const DTALeftOutTransfer &transfer : transfers) {
        if (transfer.record < 1 || transfer.record > disc.transferCount() ||
            !(keyOf(disc, transfer.record) == transfer.key))
            return std::nullopt;
        taken.insert(transfer.record);
    }
    return taken;
}

// The trailer over the records that stay, summed as the writer sums them; empty when it cannot be
// written.
QByteArray trailerOf(const TDTADisc &disc, const std::set<int> &leftOut)
{
    QString amounts, accounts, bankCodes;
    int count = 0;
    for (int index = 1; index <= disc.transferCount(); ++index) {
        if (leftOut.count(index))
            continue;
        ++count;
        bankCodes = TDTADisc::AddStrings(bankCodes, disc.GetEmpfBlz(index));
        accounts = TDTADisc::AddStrings(accounts, disc.GetEmpfKto(index));
        amounts = TDTADisc::AddStrings(amounts, disc.GetBetragO(index));
    }
    // The record holds the last 13 of the 17 digits; the first file's sum fitted, so a part of it does.
    TDTASatzE trailer(TSatzEData{count, amounts.mid(4), accounts, bankCodes, true});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (trailer.Write(buffer) != TDTASatz::Done)
        return {};
    return buffer.data();
}

} // namespace

QString leaveOutTransfers(const QString &dtausFile, const QList<DTALeftOutTransfer> &transfers)
{
    QByteArray bytes;
    std::optional<std::set<int>> leftOut;
    try {
        const TDTADisc disc(dtausFile);
        leftOut = recordsOf(disc, transfers);
        if (!leftOut)
            return QStringLiteral("die Überweisung steht nicht in der DTA-Datei");
        QFile file(dtausFile);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        const QByteArray old = file.readAll();
        const qsizetype records = TDTASatzA::Size + qsizetype(disc.transferCount()) * TDTASatzC::Size;
        if (old.size() != records + TDTASatzE::Size)
            return QStringLiteral("die DTA-Datei hat nicht die erwartete Länge");
        bytes = old.left(TDTASatzA::Size);
        for (int index = 1; index <= disc.transferCount(); ++index) {
            if (!leftOut->count(index))
                bytes += old.mid(TDTASatzA::Size + qsizetype(index - 1) * TDTASatzC::Size, TDTASatzC::Size);
        }
        const QByteArray trailer = trailerOf(disc, *leftOut);
        if (trailer.size() != TDTASatzE::Size)
            return QStringLiteral("die Prüfsummen der DTA-Datei konnten nicht gebildet werden");
        bytes += trailer;
    } catch (const FileError &error) {
        return QString::fromUtf8(error.what());
    }
    QSaveFile file(dtausFile);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The owners' names and bank accounts are personal data.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}
