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

// A transfer to leave out of a bank file: the place of its statement's C record among the C
// records (from 1), and what that record must pay. Of two statements of one owner with equal
// amounts the records pay alike; the place tells them apart.
struct DTALeftOutTransfer {
    int record = 0;
    DTATransferKey key;
};

// Writes the DTAUS file at the path again without the given transfers; the trailer counts and
// sums what stays. The file is replaced at once, so it is either the old one or the new one. The
// reason when a record is not in the file or does not pay what its transfer says, or the file
// cannot be read or written, and then the file is as it was; else empty.
QString leaveOutTransfers(const QString &dtausFile, const QList<DTALeftOutTransfer> &transfers);
