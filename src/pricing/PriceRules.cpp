/*
 * Computes prices, add-charges and discounts from the setting texts of a price class and the NET
 * and PERSONS fields of a booking. Lists inside those texts are read through ValueTable, and
 * numbers are converted with 0 as the fallback. setStayDays has to run before the add-charge and
 * discount sums, because their thresholds compare with the stored day counts and the resolved
 * rules stay cached until it runs again. The season sums and the stay sums walk the same cached
 * rules, each taking only the kinds that belong to it.
 */
#include "pricing/PriceRules.h"

#include "app/Conversions.h"
#include "app/PersonTypes.h"
#include "pricing/ValueTable.h"

#include <utility>

namespace {

const QString Persons = QStringLiteral("PERSONS");
const QString AddChargeOccupancy = QStringLiteral("ADDCHARGE_OCCUP");
const QString DiscountOccupancy = QStringLiteral("DISCOUNT_OCCUP");

// Positions in a KEY/VALUE list, a NAME/VALUE persons list and the person types.
constexpr qsizetype KeyPosition = 0;
constexpr qsizetype ValuePosition = 1;
constexpr qsizetype IgnoreInPriceClassPosition = 2;

// diff is a row's key minus the days, so it is negative when the key lies below them. An unknown
// comparison qualifies no row.
bool isCandidate(int comparison, double diff)
{
    switch (comparison) {
    case PriceRules::KeyBelow:
        return diff < 0;
    case PriceRules::KeyAtOrBelow:
        return diff <= 0;
    case PriceRules::KeyAtOrAbove:
        return diff >= 0;
    case PriceRules::KeyAbove:
        return diff > 0;
    default:
        return false;
    }
}

// Among rows of equal keys, the inclusive comparisons keep the last row and the strict ones the
// first.
bool isNearer(int comparison, double diff, double takenDiff)
{
    // Below the days the nearest key has the largest diff (-3 beats -7); above them it has the
    // smallest (4 beats 11).
    switch (comparison) {
    case PriceRules::KeyBelow:
        return diff > takenDiff;
    case PriceRules::KeyAtOrBelow:
        return diff >= takenDiff;
    case PriceRules::KeyAtOrAbove:
        return diff <= takenDiff;
    default:
        return diff < takenDiff;
    }
}

// The value is a percentage: 15 on a price of 200 gives 30.
double percentOf(double price, double value)
{
    return value == 0 ? 0.0 : (price * value) * 0.01;
}

double amount(const QString &text)
{
    return SafeStrToFloat(text, 0.0);
}

} // namespace

PriceRules::PriceRules(FieldMap &fields, const FieldMap &priceClass, QString travelerGroup)
    : m_fields(fields), m_priceClass(priceClass), m_travelerGroup(std::move(travelerGroup))
{
}

void PriceRules::setStayDays(double daysBooking, double daysTillBooking)
{
    m_daysBooking = daysBooking;
    // The cached rules also contain occupancy values taken from PERSONS, so a change of the
    // travellers takes effect only after this reset, just like a change of the days.
    m_daysTillBooking = daysTillBooking;
    m_addChargeRules.reset();
    m_discountRules.reset();
}

double PriceRules::getNetValue(double gross)
{
    const double rate = amount(m_fields[QStringLiteral("NET")]);
    if (rate == 0 || 100 + rate == 0)
        return 0.0;
    // The gross already contains the tax, hence the division by 100 + rate: 119 at a rate of 19
    // gives 100.
    return (gross * 100) / (100 + rate);
}

double PriceRules::getVatValue(double gross, double net)
{
    // A net of 0 stands for "no split", so the VAT is 0 too instead of the whole gross.
    return net != 0 ? gross - net : 0.0;
}

double PriceRules::getDayPrice(const FieldMap &details)
{
    const auto detail = [&details](const char *key) {
        const auto found = details.find(QString::fromLatin1(key));
        return found == details.end() ? QString() : found->second;
    };
    switch (type()) {
    case 0:
        if (SafeStrToInt(detail("DEFAULT_TIMEBASED"), 0) == 1) {
            const double price = getThresholdValue(detail("DEFAULT_DAY_VAL"), 0, KeyAtOrBelow);
            // A 0 means that no row qualified or that the row's own price is 0; both fall back to
            // DEFAULT_PRICE.
            if (price != 0)
                return price;
        }
        return amount(detail("DEFAULT_PRICE"));
    case 2:
        return getPersonsValue(detail("DEFAULT_PERSON_VAL"));
    default:
        return 0.0;
    }
}

double PriceRules::getFlatPrice()
{
    switch (type()) {
    case 1:
        if (SafeStrToInt(setting(QStringLiteral("FLATPRICE_TIMEBASED")), 0) == 1) {
            // Same fallback as for the day price, but read from the price class itself and not
            // from a season's detail row.
            const double price = getThresholdValue(setting(QStringLiteral("FLATPRICE_DAY_VAL")), 0, KeyAtOrBelow);
            if (price != 0)
                return price;
        }
        return amount(setting(QStringLiteral("DEFAULT_FLAT_PRICE")));
    case 3:
        return getPersonsValue(setting(QStringLiteral("FLATPRICE_PERSON_VAL")));
    default:
        return 0.0;
    }
}

double PriceRules::getSeasonAddCharge(double price)
{
    double sum = 0;
    // Each rule is applied to the same starting price and the results are added, so percentages do
    // not compound: 10 and 5 percent of 100 give 15.
    for (const Rule &rule : addChargeRules())
        sum += applySeasonCalc(rule.kind, price, rule.value);
    return sum;
}

double PriceRules::getSeasonDiscount(double price)
{
    double sum = 0;
    for (const Rule &rule : discountRules())
        sum += applySeasonCalc(rule.kind, price, rule.value);
    return sum;
}

double PriceRules::getStayAddCharge(double price)
{
    double sum = 0;
    // Rules of kinds 0 and 1 yield 0 here and rules of kinds 2 and 3 yield 0 in the season sums,
    // so no rule counts at both levels.
    for (const Rule &rule : addChargeRules())
        sum += applyStayCalc(rule.kind, price, rule.value);
    return sum;
}

double PriceRules::getStayDiscount(double price)
{
    double sum = 0;
    for (const Rule &rule : discountRules())
        sum += applyStayCalc(rule.kind, price, rule.value);
    return sum;
}

double PriceRules::getThresholdValue(const QString &table, int daysKind, int comparison) const
{
    const double days = daysKind == 0 ? m_daysBooking : m_daysTillBooking;
    const ValueTable rows(table);
    qsizetype taken = -1;
    double takenDiff = 0;
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        // With keys 3, 7 and 14 and a stay of 10 days the diffs are -7, -3 and 4: KeyAtOrBelow
        // takes the row of 7, KeyAbove that of 14. The days are not rounded, so 6.5 days do not
        // reach key 7. An unreadable key counts as 0.
        const double diff = SafeStrToInt(rows.value(row, KeyPosition), 0) - days;
        if (!isCandidate(comparison, diff))
            continue;
        // The first candidate is taken unconditionally, because the initial takenDiff of 0 is no
        // real distance.
        if (taken < 0 || isNearer(comparison, diff, takenDiff)) {
            taken = row;
            takenDiff = diff;
        }
    }
    return taken < 0 ? 0.0 : amount(rows.value(taken, ValuePosition));
}

double PriceRules::getPersonsValue(const QString &table)
{
    const ValueTable prices(table);
    const ValueTable persons(m_fields[Persons]);
    if (prices.rowCount() != persons.rowCount())
        return 0.0;
    double sum = 0;
    for (qsizetype row = 0; row < persons.rowCount(); ++row) {
        const qsizetype priceRow = prices.findRow(persons.value(row, KeyPosition));
        // Two travellers of a type priced 30 and one of a type priced 10 add up to 70.
        if (priceRow >= 0)
            sum += amount(prices.value(priceRow, ValuePosition)) * amount(persons.value(row, ValuePosition));
    }
    return sum;
}

double PriceRules::getOccupancyValue(int addCharge, const QString &prefix)
{
    const ValueTable values(setting(prefix + QStringLiteral("_VAL")));
    const ValueTable persons(m_fields[Persons]);
    double total = 0;
    double sum = 0;
    // With lists of different lengths sum stays 0, so the result is 0 whatever the threshold.
    if (persons.rowCount() == values.rowCount()) {
        for (qsizetype row = 0; row < persons.rowCount(); ++row) {
            const QString personType = persons.value(row, KeyPosition);
            const qsizetype valueRow = values.findRow(personType);
            // A row without a value field is skipped for the head count as well as for the sum. A
            // person type that the value list lacks still counts as a head, at value 0.
            if (persons.row(row).size() < 2 || (valueRow >= 0 && values.row(valueRow).size() < 2))
                continue;
            if (ignoredInPriceClass(personType))
                continue;
            const double count = amount(persons.value(row, ValuePosition));
            const double value = valueRow >= 0 ? amount(values.value(valueRow, ValuePosition)) : 0.0;
            total += count;
            sum += count * value;
        }
    }
    const int threshold = SafeStrToInt(setting(prefix + QStringLiteral("_FROM")), 0);
    // Both comparisons are strict: with a threshold of 4 the add-charge needs more than 4
    // travellers, the discount fewer than 4, and exactly 4 gives 0 either way.
    if (addCharge == 1)
        return threshold < total ? sum : 0.0;
    return threshold > total ? sum : 0.0;
}

double PriceRules::getOccupancyFromValue(int addCharge, const QString &prefix)
{
    const ValueTable persons(
        PersonTypes::filterPersons(m_fields[Persons], m_travelerGroup, PersonTypes::FlagColumn::PriceClass));
    double total = 0;
    for (qsizetype row = 0; row < persons.rowCount(); ++row)
        total += amount(persons.value(row, ValuePosition));
    const int threshold = SafeStrToInt(setting(prefix + QStringLiteral("_FROM")), 0);
    const double perTraveller = amount(setting(prefix + QStringLiteral("_FROM_VAL")));
    // Only the difference to the threshold is paid for: threshold 2, 5 travellers and 4 per
    // traveller give 12. For the discount below, threshold 4, 3 travellers and 5 per traveller
    // give 5.
    if (addCharge == 1)
        return threshold >= total ? 0.0 : (total - threshold) * perTraveller;
    return threshold > total ? (threshold - total) * perTraveller : 0.0;
}

double PriceRules::applySeasonCalc(int kind, double price, double value)
{
    // Kind 0 is a fixed amount and ignores the price, kind 1 a percentage of it; kinds 2 and 3 are
    // their counterparts in applyStayCalc.
    switch (kind) {
    case 0:
        return value;
    case 1:
        return percentOf(price, value);
    default:
        return 0.0;
    }
}

double PriceRules::applyStayCalc(int kind, double price, double value)
{
    switch (kind) {
    case 2:
        return value;
    case 3:
        return percentOf(price, value);
    default:
        return 0.0;
    }
}

const std::array<PriceRules::Rule, 2> &PriceRules::addChargeRules()
{
    if (m_addChargeRules)
        return *m_addChargeRules;
    // A missing kind setting reads as 0, which makes the rule a fixed amount at season level.
    const int kindOfStay = SafeStrToInt(setting(QStringLiteral("ADDCHARGE_STAY_CALC")), 0);
    // This charges short stays: with keys 3 and 7 a stay of 5 days takes the row of 7, while a
    // stay of exactly 7 days takes none.
    const double stay = getThresholdValue(setting(QStringLiteral("ADDCHARGE_STAY_VAL")), 0, KeyAbove);
    const int kindOfOccupancy = SafeStrToInt(setting(QStringLiteral("ADDCHARGE_OCCUP_CALC")), 0);
    m_addChargeRules =
        std::array<Rule, 2>{Rule{kindOfStay, stay}, Rule{kindOfOccupancy, occupancyValue(1, AddChargeOccupancy)}};
    return *m_addChargeRules;
}

const std::array<PriceRules::Rule, 4> &PriceRules::discountRules()
{
    if (m_discountRules)
        return *m_discountRules;
    const int kindOfStay = SafeStrToInt(setting(QStringLiteral("DISCOUNT_STAY_CALC")), 0);
    // The key must lie strictly below the stay, so a row with key 7 applies from more than 7 days
    // on.
    const double stay = getThresholdValue(setting(QStringLiteral("DISCOUNT_STAY_VAL")), 0, KeyBelow);
    const int kindOfOccupancy = SafeStrToInt(setting(QStringLiteral("DISCOUNT_OCCUP_CALC")), 0);
    const double occupancy = occupancyValue(0, DiscountOccupancy);
    const int kindOfEarly = SafeStrToInt(setting(QStringLiteral("DISCOUNT_EARLYBOOK_CALC")), 0);
    // Days kind 1 compares with the days before arrival. With keys 30 and 60, a booking made 45
    // days ahead takes the row of 30.
    const double early = getThresholdValue(setting(QStringLiteral("DISCOUNT_EARLYBOOK_VAL")), 1, KeyAtOrBelow);
    const int kindOfLast = SafeStrToInt(setting(QStringLiteral("DISCOUNT_LASTMINUTE_CALC")), 0);
    // The opposite direction: with keys 3 and 7, a booking made 5 days ahead takes the row of 7,
    // and one made 8 days ahead takes none.
    const double lastMinute = getThresholdValue(setting(QStringLiteral("DISCOUNT_LASTMINUTE_VAL")), 1, KeyAtOrAbove);
    m_discountRules = std::array<Rule, 4>{Rule{kindOfStay, stay}, Rule{kindOfOccupancy, occupancy},
                                          Rule{kindOfEarly, early}, Rule{kindOfLast, lastMinute}};
    return *m_discountRules;
}

// The beyond-threshold form when the price class's USE_FROM setting is exactly "1".
double PriceRules::occupancyValue(int addCharge, const QString &prefix)
{
    if (setting(prefix + QStringLiteral("_USE_FROM")) == QStringLiteral("1"))
        return getOccupancyFromValue(addCharge, prefix);
    return getOccupancyValue(addCharge, prefix);
}

bool PriceRules::ignoredInPriceClass(const QString &personType) const
{
    const ValueTable types(m_travelerGroup);
    // Without a third field the person types carry no ignore flag, so every traveller counts; so
    // does one whose type is not listed.
    if (types.fieldCount() < 3)
        return false;
    const qsizetype row = types.findRow(personType);
    return row >= 0 && types.value(row, IgnoreInPriceClassPosition) == QStringLiteral("1");
}

QString PriceRules::setting(const QString &key) const
{
    const auto found = m_priceClass.find(key);
    return found == m_priceClass.end() ? QString() : found->second;
}

int PriceRules::type() const
{
    // A missing or unreadable type becomes 0, so such a class is priced by day.
    return SafeStrToInt(setting(QStringLiteral("PRICECLASS_TYPE")), 0);
}
