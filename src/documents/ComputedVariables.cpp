// The computed variables that RecordVariables adds after each row, from the row's collected values.
#include "documents/RecordVariables.h"

#include "app/AppGlobals.h"
#include "app/Conversions.h"
#include "app/PersonAge.h"
#include "app/TextHelpers.h"
#include "documents/VarManager.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <optional>

namespace {

// These lists are passed on as collected, without any calculation, under the names they already
// carry.
const QStringList CollectedLists{"RO.CALC.ACTIVE_ENVIRONMENT.NAME",
                                 "RO.CALC.ACTIVE_ENVIRONMENT.DESCRIPTION",
                                 "AS.CALC.ACTIVE_PERSONS.NAME",
                                 "AS.CALC.ACTIVE_PERSONS.VALUE",
                                 "AS.CALC.ACTIVE_PERSONS_PASSENGERS.NAME",
                                 "AS.CALC.ACTIVE_PERSONS_PASSENGERS.VALUE"};

// A stored birthday "day.month.year" as a date; none with fewer than three parts or for a text
// that is no date, which then only gives no age.
std::optional<QDate> birthDate(const QStringList &parts)
{
    if (parts.size() < 3)
        return std::nullopt;
    // Only the first three parts are joined again, so text after a third dot is left out of the
    // date. "24.12.1980" splits into "24", "12" and "1980" and is parsed as the same text.
    const QDate date = parseShortDate(parts.at(0) + u'.' + parts.at(1) + u'.' + parts.at(2));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

// Runs after a row's values are in m_collected. The steps look up their own source values and add
// nothing when these are absent, so the same sequence serves rows of different tables without
// asking which table it is.
void RecordVariables::addComputed()
{
    for (const QString &name : CollectedLists)
        publish(name);
    addPassengerAges();
    addPersonCount();
    addCleaning();
    addBirthday();
    addDays();
    addFirstPayment();
    addFirstPaymentUntil();
    addVatRates();
}

void RecordVariables::publish(const QString &name)
{
    // value(0) yields an empty text for an empty list too, so one test covers both a list without
    // entries and one whose first entry is blank. In either case nothing is added.
    const auto found = m_collected.find(name);
    if (found == m_collected.end() || found->second.value(0).isEmpty())
        return;
    for (const QString &value : found->second)
        addValue(name, value);
}

void RecordVariables::addPassengerAges()
{
    const auto found = m_collected.find(QStringLiteral("AS.PASSENGERS.BIRTHDAY"));
    if (found == m_collected.end() || found->second.value(0).isEmpty())
        return;
    // Takes the birthdays in their stored order and adds an age for those that birthDate accepts.
    // A blank or incomplete birthday adds no age and does not stop the loop.
    for (const QString &birthday : found->second) {
        if (const auto date = birthDate(SplitByChar(u'.', birthday)))
            addValue(QStringLiteral("AS.CALC.PASSENGERS.AGE"), QString::number(GetAge(*date)));
    }
}

void RecordVariables::addPersonCount()
{
    const auto found = m_collected.find(QStringLiteral("AS.PERSONS.VALUE"));
    if (found == m_collected.end() || found->second.isEmpty())
        return;
    qint64 sum = 0;
    // Counts may carry other text: "2 Erwachsene", "" and "3" give the digits "2", nothing and
    // "3", and the sum 5. Entries without a digit are skipped.
    for (const QString &count : found->second) {
        const QString digits = FilterChars(count, QStringLiteral("0123456789"));
        if (digits.isEmpty())
            continue;
        bool ok = false;
        // A digit string beyond the int range, such as "9999999999", ends the method before
        // addValue, so no partial sum appears. The sum itself is 64 bits wide.
        const int value = digits.toInt(&ok);
        if (!ok)
            return;
        sum += value;
    }
    addValue(QStringLiteral("AS.CALC.PERSON_COUNT"), QString::number(sum));
}

void RecordVariables::addCleaning()
{
    // The flag is read before its list is cleared, and the list then carries display text in its
    // place: "1" becomes "(in MW)", another non-empty value leaves the variable without an entry.
    // An empty flag changes nothing.
    const QString included = first(QStringLiteral("AS.CLEANING_INCLUDED"));
    if (!included.isEmpty()) {
        m_vars.clearList(m_group, QStringLiteral("AS.CLEANING_INCLUDED"));
        if (included == QLatin1String("1"))
            addValue(QStringLiteral("AS.CLEANING_INCLUDED"), QStringLiteral("(in MW)"));
    }
    const QString ownerCleans = first(QStringLiteral("AS.CLEANING_OWNER"));
    if (ownerCleans.isEmpty())
        return;
    // The three suffixes treat the gross, net and VAT variables alike. With the flag "1" and
    // AS.CLEANING_NET "50", AS.OW_CLEANING_NET gets "50"; with another non-empty flag the
    // AS.OW_CLEANING variables are cleared.
    for (const QString &suffix : {QString(), QStringLiteral("_NET"), QStringLiteral("_VAT")}) {
        const QString name = QStringLiteral("AS.OW_CLEANING") + suffix;
        if (ownerCleans == QLatin1String("1"))
            addValue(name, first(QStringLiteral("AS.CLEANING") + suffix));
        else
            m_vars.clearList(m_group, name);
    }
}

void RecordVariables::addBirthday()
{
    const QString birthday = first(QStringLiteral("CU.BIRTHDAY"));
    const QStringList parts = SplitByChar(u'.', birthday);
    if (parts.size() < 3)
        return;
    // "24.12.1980" gives "24.12.". The short form needs only three parts, so it is added even when
    // they form no valid date and the age is left out.
    addValue(QStringLiteral("CU.CALC.SHORTBIRTHDAY"), parts.at(0) + u'.' + parts.at(1) + u'.');
    if (const auto date = birthDate(parts))
        addValue(QStringLiteral("CU.CALC.AGE"), QString::number(GetAge(*date)));
}

void RecordVariables::addDays()
{
    const QString start = first(QStringLiteral("AS.START_DATE"));
    const QString end = first(QStringLiteral("AS.END_DATE"));
    if (start.isEmpty() || end.isEmpty())
        return;
    // Both dates are counts of seconds. A stay whose ends lie 604800 seconds apart gives 7 days; a
    // remainder below one day is cut off, and a result below 1 adds nothing.
    const qint64 days = (SafeStrToInt64(end, 0) - SafeStrToInt64(start, 0)) / SecondsPerDay;
    if (days >= 1)
        addValue(QStringLiteral("AS.CALC.DAYS"), QString::number(days));
}

void RecordVariables::addFirstPayment()
{
    const QString type = m_globals.getFirstPaymentType();
    const QString setting = m_globals.getFirstPaymentVal();
    const QString rent = first(QStringLiteral("AS.RENT_VAL"));
    if (type.isEmpty() || setting.isEmpty() || rent.isEmpty())
        return;
    // Type "0" takes the setting as a fixed amount, "1" as a percentage of the rent, "2" as a
    // percentage of AS.GROSS_AMOUNT. A rent of 800 with type "1" and setting "20" gives 800 * 20 *
    // 0.01 = 160. The rent must be present for all types, also where the gross amount is the base.
    const bool ofRent = type == QLatin1String("0") || type == QLatin1String("1");
    const QString baseText = ofRent ? rent : first(QStringLiteral("AS.GROSS_AMOUNT"));
    if (baseText.isEmpty())
        return;
    const double base = SafeStrToFloat(baseText, 0);
    const double value = SafeStrToFloat(setting, 0);
    double amount = 0;
    if (type == QLatin1String("0"))
        amount = value;
    else if (type == QLatin1String("1") || type == QLatin1String("2"))
        amount = base * value * 0.01;
    // An unknown type leaves the amount at 0, so it adds no variable, just as a zero or negative
    // setting does.
    if (amount > 0)
        addValue(QStringLiteral("AS.FIRSTPAYMENT"), NumberFormat::twoDecimals(amount));
}

void RecordVariables::addFirstPaymentUntil()
{
    const QString option = m_globals.getFirstPaymentOption();
    qint64 due = 0;
    // An empty option works like "0": the due date counts forward from today, and only for a row
    // that has AS.ID. Option "1" counts back from the arrival: 14 days before 20.07. is 06.07.
    // Other options give no date.
    if (option.isEmpty() || option == QLatin1String("0")) {
        const QString days = m_globals.getFirstPaymentUntil();
        if (days.isEmpty() || !m_collected.contains(QStringLiteral("AS.ID")))
            return;
        due = Clock::instance().civilSeconds() + SafeStrToInt(days, 0) * SecondsPerDay;
    } else if (option == QLatin1String("1")) {
        const QString days = m_globals.getFirstPaymentTill();
        const QString arrival = first(QStringLiteral("AS.START_DATE"));
        if (days.isEmpty() || arrival.isEmpty())
            return;
        due = SafeStrToInt64(arrival, 0) - SafeStrToInt(days, 0) * SecondsPerDay;
    } else {
        return;
    }
    addValue(QStringLiteral("AS.FIRSTPAYMENT_UNTIL"), shortDateText(civilDate(due)));
}

void RecordVariables::addVatRates()
{
    const QString breakdown = QStringLiteral("AI.GROSS_TOTAL.");
    // m_collected is sorted by name, so the names with this prefix stand side by side. The walk
    // starts at the first of them and can stop at the first name without it.
    for (auto field = m_collected.lower_bound(breakdown); field != m_collected.end(); ++field) {
        if (!field->first.startsWith(breakdown))
            break;
        const QString subField = field->first.mid(breakdown.size());
        // The position in the list becomes the number in the name, counted from 1: the second
        // value of "AI.GROSS_TOTAL.X" is added as "AI.CALC.VAT_2.X".
        for (qsizetype rate = 0; rate < field->second.size(); ++rate)
            addValue(QStringLiteral("AI.CALC.VAT_%1.%2").arg(rate + 1).arg(subField), field->second.at(rate));
    }
}
