#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

class IniFile;

// The guest search's settings between uses, one set per settings file. Dates are the pickers'
// values: loading gives their dates, saving writes date and time of day as the picker holds them.
struct GuestSearchSettings {
    int searchType = 1; // the ticked radio button, 1 to 8; 0 none
    QString searchState;
    QString untilMonth = QStringLiteral("12");
    int untilMonthPosition = 12;
    QString longerMonth = QStringLiteral("12");
    int longerMonthPosition = 12;
    QDateTime from;
    QDateTime to;
    QDateTime birthdayFrom;
    QDateTime birthdayTo;
    QDateTime createdFrom;
    QDateTime createdTo;
    QDateTime changedFrom;
    QDateTime changedTo;
    QString copies = QStringLiteral("1");
    int copiesPosition = 1;
    bool blocked = false;
    bool passengers = false;
    bool zipCode = false;
    bool customerId = false;
    QString zipCodeFrom;
    QString zipCodeTo;
    QString country;
    QString customerIdFrom;
    QString customerIdTo;
    bool csvIncludeFieldNames = true;
    QString csvFieldSeparator = QStringLiteral("|");
    QString csvExportFileName;

    // Missing keys give the defaults; the dates default to now and now plus 7 days (civil
    // seconds), as does a stored date that the workstation's format cannot read.
    static GuestSearchSettings load(const IniFile &file, int64_t now);
    void save(IniFile &file) const;

    // The file of the mode below the program folder: the birthday search (mode 4) keeps its
    // settings in guestsearch.ini, the other modes share birthdaysearch.ini.
    static QString fileOf(int mode);
};

// The section of the export field marks: one boolean per logical key, a missing key ticked.
inline const QString ExportFieldsSection = QStringLiteral("EXPORT_FIELDS");

// A date as the settings store it: the date alone at 00:00:00, else date and time.
QString settingsDateText(const QDateTime &value);
