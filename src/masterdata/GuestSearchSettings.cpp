/*
 * Keeps the guest search's values in one INI section and picks the INI file for a mode. load
 * starts from the struct's own defaults and passes each as the fallback for its key; save writes
 * the same keys back from the members. The key texts are spelled out in both functions and must
 * stay equal, or a value is saved under one name and looked for under another. Dates leave through
 * settingsDateText and come back through readDate, which keeps the day and drops the time.
 */
#include "masterdata/GuestSearchSettings.h"

#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"

namespace {

const QString Section = QStringLiteral("GUESTSEARCH");
// In seconds, because it is added to the civil seconds that load receives.
constexpr int64_t Week = 7 * SecondsPerDay;
const QString TimeFormat = QStringLiteral("hh:mm:ss");

// The stored date; the default when the text is no date of the workstation's format.
QDateTime readDate(const IniFile &file, const QString &key, const QDateTime &defaultValue)
{
    // The fallback travels as text too, so a missing key is parsed like a stored one: a default of
    // 14:30 today comes back as today at 00:00. Only text that fails to parse returns defaultValue
    // with its time of day.
    const QString text = file.readString(Section, key, settingsDateText(defaultValue));
    // Cuts at the first blank, so the time that settingsDateText may have appended does not reach
    // the date parser.
    const QDate date = parseShortDate(text.section(u' ', 0, 0));
    // Midnight exists on every day in UTC, whereas local time can skip it at a clock change.
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : defaultValue;
}

} // namespace

QString settingsDateText(const QDateTime &value)
{
    const QString date = shortDateText(value.date());
    // The comparison includes milliseconds: half a second past midnight is not equal and is
    // written with " 00:00:00" behind the date.
    if (value.time() == QTime(0, 0))
        return date;
    return date + u' ' + value.time().toString(TimeFormat);
}

GuestSearchSettings GuestSearchSettings::load(const IniFile &file, int64_t now)
{
    // Carries the time of day of now, despite its name; readDate decides whether that time
    // survives.
    const QDateTime today = civilDateTime(now);
    const QDateTime week = civilDateTime(now + Week);
    GuestSearchSettings s;
    // From here on each field is its own fallback, so a new setting needs its default only in the
    // struct.
    s.searchType = file.readInteger(Section, QStringLiteral("SEARCHTYPE"), s.searchType);
    s.searchState = file.readString(Section, QStringLiteral("SEARCHSTATE"), s.searchState);
    s.untilMonth = file.readString(Section, QStringLiteral("UNTILMONTH"), s.untilMonth);
    // The text and its SP number are read independently; nothing here brings them into step when
    // only one of the keys is present.
    s.untilMonthPosition = file.readInteger(Section, QStringLiteral("UNTILMONTHSP"), s.untilMonthPosition);
    s.longerMonth = file.readString(Section, QStringLiteral("LONGERMONTH"), s.longerMonth);
    s.longerMonthPosition = file.readInteger(Section, QStringLiteral("LONGERMONTHSP"), s.longerMonthPosition);
    // The four date ranges share the same defaults, from the current day to seven days later.
    s.from = readDate(file, QStringLiteral("FROM"), today);
    s.to = readDate(file, QStringLiteral("TO"), week);
    s.birthdayFrom = readDate(file, QStringLiteral("BIRTHDAY_FROM"), today);
    s.birthdayTo = readDate(file, QStringLiteral("BIRTHDAY_TO"), week);
    s.createdFrom = readDate(file, QStringLiteral("CREATED_FROM"), today);
    s.createdTo = readDate(file, QStringLiteral("CREATED_TO"), week);
    s.changedFrom = readDate(file, QStringLiteral("CHANGED_FROM"), today);
    s.changedTo = readDate(file, QStringLiteral("CHANGED_TO"), week);
    s.copies = file.readString(Section, QStringLiteral("COPIES"), s.copies);
    s.copiesPosition = file.readInteger(Section, QStringLiteral("COPIESSP"), s.copiesPosition);
    s.blocked = file.readBool(Section, QStringLiteral("BLOCKED"), s.blocked);
    s.passengers = file.readBool(Section, QStringLiteral("PASSENGERS"), s.passengers);
    s.zipCode = file.readBool(Section, QStringLiteral("ZIPCODE"), s.zipCode);
    s.customerId = file.readBool(Section, QStringLiteral("CUSTOMERID"), s.customerId);
    s.zipCodeFrom = file.readString(Section, QStringLiteral("ZIPCODE_FROM"), s.zipCodeFrom);
    s.zipCodeTo = file.readString(Section, QStringLiteral("ZIPCODE_TO"), s.zipCodeTo);
    s.country = file.readString(Section, QStringLiteral("COMBO_COUNTRY"), s.country);
    s.customerIdFrom = file.readString(Section, QStringLiteral("CUSTOMERID_FROM"), s.customerIdFrom);
    s.customerIdTo = file.readString(Section, QStringLiteral("CUSTOMERID_TO"), s.customerIdTo);
    s.csvIncludeFieldNames = file.readBool(Section, QStringLiteral("CSV_INCLUDE_FIELDNAME"), s.csvIncludeFieldNames);
    s.csvFieldSeparator = file.readString(Section, QStringLiteral("CSV_FIELD_SEPARATOR"), s.csvFieldSeparator);
    s.csvExportFileName = file.readString(Section, QStringLiteral("CSV_EXPORT_FILENAME"), s.csvExportFileName);
    return s;
}

void GuestSearchSettings::save(IniFile &file) const
{
    file.writeInteger(Section, QStringLiteral("SEARCHTYPE"), searchType);
    file.writeString(Section, QStringLiteral("SEARCHSTATE"), searchState);
    file.writeString(Section, QStringLiteral("UNTILMONTH"), untilMonth);
    file.writeInteger(Section, QStringLiteral("UNTILMONTHSP"), untilMonthPosition);
    file.writeString(Section, QStringLiteral("LONGERMONTH"), longerMonth);
    file.writeInteger(Section, QStringLiteral("LONGERMONTHSP"), longerMonthPosition);
    // Pairs each key with the address of its member, so that all eight dates pass through the same
    // conversion below.
    const std::pair<const char *, const QDateTime *> dates[] = {
        {"FROM", &from},
        {"TO", &to},
        {"BIRTHDAY_FROM", &birthdayFrom},
        {"BIRTHDAY_TO", &birthdayTo},
        {"CREATED_FROM", &createdFrom},
        {"CREATED_TO", &createdTo},
        {"CHANGED_FROM", &changedFrom},
        {"CHANGED_TO", &changedTo},
    };
    // A picker value with a time of day is stored with it, though the next load returns that day
    // at 00:00.
    for (const auto &[key, value] : dates)
        file.writeString(Section, QString::fromLatin1(key), settingsDateText(*value));
    file.writeString(Section, QStringLiteral("COPIES"), copies);
    file.writeInteger(Section, QStringLiteral("COPIESSP"), copiesPosition);
    file.writeBool(Section, QStringLiteral("BLOCKED"), blocked);
    file.writeBool(Section, QStringLiteral("PASSENGERS"), passengers);
    file.writeBool(Section, QStringLiteral("ZIPCODE"), zipCode);
    file.writeBool(Section, QStringLiteral("CUSTOMERID"), customerId);
    file.writeString(Section, QStringLiteral("ZIPCODE_FROM"), zipCodeFrom);
    file.writeString(Section, QStringLiteral("ZIPCODE_TO"), zipCodeTo);
    file.writeString(Section, QStringLiteral("COMBO_COUNTRY"), country);
    file.writeString(Section, QStringLiteral("CUSTOMERID_FROM"), customerIdFrom);
    file.writeString(Section, QStringLiteral("CUSTOMERID_TO"), customerIdTo);
    file.writeBool(Section, QStringLiteral("CSV_INCLUDE_FIELDNAME"), csvIncludeFieldNames);
    file.writeString(Section, QStringLiteral("CSV_FIELD_SEPARATOR"), csvFieldSeparator);
    file.writeString(Section, QStringLiteral("CSV_EXPORT_FILENAME"), csvExportFileName);
}

// Only 4 is compared, so any other number, 0 and negative ones included, leads to
// birthdaysearch.ini. Swapping the two names would give each search the settings that the other
// has stored.
QString GuestSearchSettings::fileOf(int mode)
{
    return AppPaths::inProgramFolder(mode == 4 ? QStringLiteral("data/guestsearch.ini")
                                               : QStringLiteral("data/birthdaysearch.ini"));
}
