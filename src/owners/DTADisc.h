#pragma once

#include "owners/DTAFileHandover.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDTASatzA;
class TDTASatzC;
class TDTASatzE;
class QIODevice;

// A DTAUS file for the bank ("DTAUS1"): one A record, one C record per transfer and the E record
// with the count and the check sums. Built from a DTA project and written by CreateDisk, or read
// from an existing file.
class TDTADisc {
public:
    // Write mode: the records of the project file. The flag only tells this constructor apart from
    // the reading one.
    TDTADisc(const QString &projectFile, bool);
    // Read mode: the records of an existing DTAUS file. A file that cannot be opened is reported
    // and thrown as a FileError.
    explicit TDTADisc(const QString &dtausFile);
    virtual ~TDTADisc();
    TDTADisc(const TDTADisc &) = delete;
    TDTADisc &operator=(const TDTADisc &) = delete;

    // Reads the project and builds the records with their check sums; always 1.
    int ReadDefFile(const QString &projectFile);

    // Cuts the next field off the source: the text before the first delimiter, at most width
    // characters of it (a width below 0 keeps it whole); the source loses everything up to the
    // delimiter. Without a delimiter the field is empty and the source stays.
    static QString FillInDelimString(QString &source, const QString &delimiter, int width);
    // The decimal sum of two texts of digits as 17 digits (modulo 10^17); the empty text when a
    // text holds anything but digits or more than 17 of them.
    static QString AddStrings(const QString &a, const QString &b);

    // Writes "DTAUS1" into the target folder, replacing one that is there. Every check runs
    // before anything is written; a refused project is named in a message and gives false, and so
    // does a missing folder. A file that cannot be created throws a FileError.
    bool CreateDisk(const QString &target);
    // For a caller that records the transfers before the bank may get them: the same checks, then
    // the file is written beside "DTAUS1" under a name no other file has and handed over. Gives
    // what the handover gives (nothing recorded when the checks or the write failed); when nothing
    // was recorded, or the handover throws, the file aside is removed. A file that cannot be
    // created throws a FileError.
    DTAHandedOver CreateDisk(const QString &target, const DTAFileHandover &handover);
    // Puts a file written aside in place of "DTAUS1" of its folder, replacing one there; the
    // system's reason when it could not, else the empty text.
    static QString PutInPlace(const QString &writtenAside, const QString &place);
    // Where CreateDisk puts the file in the target folder.
    static QString PlaceIn(const QString &target);

    // What the project holds that a bank would refuse, in the order of the file; CreateDisk names
    // the first.
    const QStringList &faults() const { return m_faults; }
    // The number of C records.
    int transferCount() const { return static_cast<int>(m_satzC.size()); }
    // The name of the bank file once CreateDisk has succeeded ("DTAUS1", or the file aside that a
    // handover could not put in place), else empty.
    const QString &GetFileName() const { return m_writtenFileName; }
    const QString &GetBankName() const { return m_bankName; }
    const QString &GetWohnort() const { return m_wohnort; }

    QString GetKundenName() const;
    QString GetKundenKto() const;
    QString GetKundenBlz() const;
    QString GetKennzeichen() const;
    QString GetKennzeichenExt() const;
    // The date of the A record, DDMMYY.
    QString GetDatum() const;

    // Transfers count from 1; any other index gives the empty text.
    QString GetEmpfName(int index) const;
    QString GetEmpfKto(int index) const;
    QString GetEmpfBlz(int index) const;
    QString GetAbsName(int index) const;
    QString GetAbsKto(int index) const;
    QString GetAbsBlz(int index) const;
    // The amount with "," before the cents: "1234,56", "0,50".
    QString GetBetrag(int index) const;
    // The amount in cents: "123456", "50".
    QString GetBetragO(int index) const;
    QString GetVerwendung(int index) const;
    QString GetTextschluessel(int index) const;

    QString GetDatenSaetze() const;
    QString GetCheckSBetraege() const;
    QString GetCheckSKtos() const;
    QString GetCheckSBlzs() const;

private:
    void readRecords(const QString &dtausFile);
    const TDTASatzC *satzC(int index) const;
    bool writeRecords(QIODevice &device, const QString &filePath);
    // Whether the records may be written into the folder; a refusal is told.
    bool mayWrite(const QString &folder) const;

    QString m_writtenFileName;
    QString m_bankName;
    QString m_wohnort;
    QStringList m_faults;
    std::unique_ptr<TDTASatzA> m_satzA;
    std::unique_ptr<TDTASatzE> m_satzE;
    std::vector<std::unique_ptr<TDTASatzC>> m_satzC;
};
