#pragma once

#include <QList>
#include <QString>

// One transfer of a bank file as the recipient's bank sees it: bank code and account without
// leading zeros, the amount in whole cents.
struct DTATransferKey {
    QString bankCode;
    QString account;
    QString cents;

    bool operator==(const DTATransferKey &) const = default;
};

// Writes the DTAUS file at the path again without the given transfers: for each key the first C
// record not yet left out that pays it; the trailer counts and sums what stays. The file is
// replaced at once, so it is either the old one or the new one. The reason when a key matches no
// record or the file cannot be read or written, and then the file is as it was; else empty.
QString leaveOutTransfers(const QString &dtausFile, const QList<DTATransferKey> &transfers);
