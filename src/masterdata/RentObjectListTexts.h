#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The list-valued columns of a rental object as the editor shows them, and their stored texts.
// Every store writes the header, also for an empty list, since readers elsewhere find fields by
// their names.

struct EquipmentRow {
    QString name;
    QString description;
    bool active = false;
};

struct DocumentRow {
    QString name;
    QString type;
    QString path;
    QString copies;
};

struct ServiceRow {
    QString count;
    QString description;
    QString chunks;
    QString price;
    QString net;
    bool dayPrice = false;
};

struct PriceClassRow {
    QString name;
    bool special = false;
    QString id;
    bool checked = false;
    bool standard = false;
};

QList<EquipmentRow> loadEquipmentText(const QString &text);
QString storeEquipmentText(const QList<EquipmentRow> &rows);
// Adds the catalogue items whose name no row carries yet.
void mergeEquipmentCatalogue(QList<EquipmentRow> &rows, const QList<EquipmentRow> &catalogue);

QList<DocumentRow> loadDocumentsText(const QString &text);
QString storeDocumentsText(const QList<DocumentRow> &rows);
// Stored paths use "/" so the list reads the same on every workstation.
QString documentPath(const QString &typed);

QList<ServiceRow> loadServicesText(const QString &text);
QString storeServicesText(const QList<ServiceRow> &rows);
// The catalogue service with these texts added once more: an equal row counts up, else a new
// row with count "1".
void addDefaultService(QList<ServiceRow> &rows, const ServiceRow &service);

// The charges and discounts: five cells a row (description, value and three flags).
QList<QStringList> loadChargesText(const QString &text);
// Rows with an empty description are left out.
QString storeChargesText(const QList<QStringList> &rows);
inline const QStringList ChargeFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("VALUE"),
                                         QStringLiteral("MULTIPLICATION"), QStringLiteral("TOOWNER"),
                                         QStringLiteral("TOOWNERTAXFREE")};

// Marks the stored assignments on the price classes (sorted by name): by ID, and by name for
// records of three values written before the ID was stored.
void applyStoredPriceClasses(QList<PriceClassRow> &rows, const QString &text);
// Makes the row the only standard and assigns it; false for a special class, which cannot be one.
bool markStandardPriceClass(QList<PriceClassRow> &rows, qsizetype index);
// The assigned classes; the first becomes standard when none is.
QString storePriceClassesText(const QList<PriceClassRow> &rows);
void sortPriceClassesByName(QList<PriceClassRow> &rows);
