/*
 * Supplies three sample transfers, a project filled with them and the exact DTAUS bytes they must
 * produce. The expected file is put together from literals and padding helpers without calling the
 * code under test, so an error there cannot hide in both sides. The transfers, the record literals
 * and the trailer sums belong together and have to be changed together.
 */
#pragma once

#include "owners/DTAProject.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The transfers and ordering party that the DTA tests share, and the DTAUS file a bank expects
// for them, built byte by byte from padded literals.

struct DTATransfer {
    // The fields hold text as a user would enter it: unpadded digits, and a decimal comma in the
    // amount.
    QString bankCode;
    QString account;
    QString name;
    QString amount;
    QString note;
};

inline const QList<DTATransfer> &goldenTransfers()
{
    // The trailer follows from these rows: the amounts add up to 1335,06, the bank codes to
    // 80081097 and the accounts to 1234671366. The first row also brings umlauts and a note too
    // long for one purpose line, the second an account of the full ten digits.
    static const QList<DTATransfer> transfers = {
        {"10020030", "4711", "Jürgen Größer", "1234,56", "Abrechnung vom 01.01.2025 bis 31.03.2025"},
        {"20050550", "1234567890", "Anna Schmidt", "0,50", "Abrechnung Nr. 12"},
        {"50010517", "98765", "Paul Weber", "100,00", "Abrechnung Nr. 13"},
    };
    return transfers;
}

// A project as the owner-statement print fills it: the agency as ordering party and sender.
inline void fillProject(DTAProject &project, const QList<DTATransfer> &transfers)
{
    project.setDate("15.03.2025");
    project.setBLZDiskReceiver("21750000");
    project.setKdName("Agentur Seeblick GmbH");
    project.setKdKto("532013000");
    project.setBankName("Seebank Ostholstein");
    project.setWohnort("Grömitz");
    for (const DTATransfer &transfer : transfers) {
        // newRecord() at the end of the loop moves this number on; without it each transfer would
        // overwrite the one before. Afterwards the current record is one past the last.
        const int record = project.currentRecord();
        project.setRBlz(record, transfer.bankCode);
        project.setRKtnr(record, transfer.account);
        project.setRName(record, transfer.name);
        project.setSBlz(record, "21750000");
        project.setSKtnr(record, "532013000");
        project.setSName(record, "Agentur Seeblick GmbH");
        project.setAmount(record, transfer.amount);
        project.setNote(record, transfer.note);
        project.newRecord();
    }
}

inline QByteArray zeros(const QByteArray &text, int width)
{
    // Text longer than the width is not cut, so an oversized literal would shift all the fields
    // behind it.
    return text.rightJustified(width, '0');
}

inline QByteArray blanks(int count)
{
    return QByteArray(count, ' ');
}

inline QByteArray leftInBlanks(const QByteArray &text, int width)
{
    return text.leftJustified(width, ' ');
}

inline QByteArray goldenC(const QByteArray &bankCode, const QByteArray &account, const QByteArray &name,
                          const QByteArray &cents, const QByteArray &purpose1, const QByteArray &purpose2)
{
    // A second purpose line adds 29 bytes, its "02" and 27 characters, which raises the stated
    // length from 187 to 216. The record takes up 256 bytes either way, since blanks fill the
    // rest.
    const bool extended = !purpose2.isEmpty();
    return (extended ? "0216" : "0187") + QByteArray("C") + "21750000" + bankCode + zeros(account, 10) +
           "0000000000000" + "51" + "000" + " " + "00000000000" + "21750000" + "0532013000" + zeros(cents, 11) +
           blanks(3) + leftInBlanks(name, 27) + blanks(8) + leftInBlanks("AGENTUR SEEBLICK GMBH", 27) +
           leftInBlanks(purpose1, 27) + "1" + blanks(2) + (extended ? "0102" : "00  ") + leftInBlanks(purpose2, 27) +
           blanks(40);
}

// The DTAUS file of goldenTransfers(); the name of the first recipient in CP850.
inline QByteArray goldenFile()
{
    // 128 bytes; with three transfers of 256 and a trailer of 128 the file comes to 1024.
    const QByteArray a = "0128" + QByteArray("A") + "GK" + "21750000" + "00000000" +
                         leftInBlanks("AGENTUR SEEBLICK GMBH", 27) + "150325" + blanks(4) + "0532013000" + blanks(57) +
                         "1";
    // The name is given in hex because CP850 has 9A, 99 and E1 for Ü, Ö and ß. The purpose is cut
    // at exactly 27 characters, in the middle of "BIS".
    const QByteArray c1 = goldenC("10020030", "4711", QByteArray::fromHex("4A 9A 52 47 45 4E 20 47 52 99 E1 45 52"),
                                  "123456", "ABRECHNUNG VOM 01.01.2025 B", "IS 31.03.2025");
    const QByteArray c2 = goldenC("20050550", "1234567890", "ANNA SCHMIDT", "50", "ABRECHNUNG NR. 12", "");
    const QByteArray c3 = goldenC("50010517", "98765", "PAUL WEBER", "10000", "ABRECHNUNG NR. 13", "");
    // After the count and a zero sum come the account, bank code and amount sums, in this order.
    const QByteArray e = "0128" + QByteArray("E") + blanks(5) + "0000003" + "0000000000000" + "00000001234671366" +
                         "00000000080081097" + "0000000133506" + blanks(51);
    return a + c1 + c2 + c3 + e;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Opening replaces earlier content, and a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
