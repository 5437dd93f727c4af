#pragma once

#include <QString>

class QPainter;
class QPrinter;

// What the accompanying note for the bank shows: the ordering party of the wizard and the count
// and check sums of the written DTAUS file, as the E record holds them.
struct DTABegleitzettelData {
    QString bankName;
    QString blz;
    QString kto;
    QString name;
    QString wohnort;
    QString diskNumber;
    QString fileName;
    QString date;           // today in the short date format
    QString datenSaetze;    // the number of C records
    QString checkSBetraege; // 13 digits, cents
    QString checkSKtos;     // 17 digits
    QString checkSBlzs;     // 17 digits
};

// The printed note "Datenträger - Begleitzettel". It is laid out in tenths of a millimetre from
// the top left corner of the paper (254 units per inch).
namespace DTABegleitzettel {

inline constexpr int UnitsPerInch = 254;

const QString &title();
// The amount sum in euros: "1.335,06"; under one euro "0,50", five cents "0,05".
QString formatAmountSum(const QString &cents);
// A check sum with "." between groups of three digits: "80.081.097".
QString formatCheckSum(const QString &digits);

// Draws the note on a painter whose units are already tenths of a millimetre.
void draw(QPainter &painter, const DTABegleitzettelData &data);
// Prints the note as one job on the printer as it is set up; false when the printer cannot
// start the job.
bool print(QPrinter &printer, const DTABegleitzettelData &data);

} // namespace DTABegleitzettel
