/*
 * Prices a stay by cutting it into one portion per season row and applying the price-class rules
 * to each. calcPrices() drives the run: it gives the rules the length of stay, prices the
 * portions, adds the charge and discount for the whole stay, and writes the results into the
 * caller's field map as text. Types 0 and 2 sum up season prices, types 1 and 3 take a flat price.
 * Gross amounts lead throughout, and split() derives net and VAT from them. The field map and
 * price class are held by reference and have to outlive the object.
 */
#include "pricing/PriceCalculation.h"

#include "app/Conversions.h"
#include "platform/NumberFormat.h"
#include "db/Minidb.h"

#include <cmath>

namespace {

constexpr double SecondsPerDay = 86400;

// Gives the number of whole days since the epoch; fractions of a second are cut off first. For
// example 90000.7 becomes 90000, and 90000 / 86400 = 1.04 gives day 1.
double floorDiv(double seconds)
{
    return std::floor(std::trunc(seconds) / SecondsPerDay);
}

bool isPricedByDay(int type)
{
    return type == 0 || type == 2;
}

bool isFlat(int type)
{
    return type == 1 || type == 3;
}

double notBelowZero(double value)
{
    return value < 0 ? 0.0 : value;
}

QString money(double value)
{
    return NumberFormat::twoDecimals(value);
}

} // namespace

PriceCalculation::PriceCalculation(FieldMap &fields, const FieldMap &priceClass, const QString &travelerGroup)
    : m_fields(fields), m_priceClass(priceClass), m_rules(fields, priceClass, travelerGroup)
{
}

bool PriceCalculation::calcPrices(const QString &start, const QString &end, const std::vector<SeasonRow> &rows)
{
    if (rows.empty())
        return false;
    const double bookingStart = SafeStrToFloat(start, 0);
    const double bookingEnd = SafeStrToFloat(end, 0);
    const double assignmentDate = SafeStrToFloat(m_fields[QStringLiteral("ASSIGNMENT_DATE")], 0);
    // The rules need the length of stay and the days between assignment and arrival before any
    // price or charge is asked of them, so this precedes the loop.
    m_rules.setStayDays((bookingEnd - bookingStart) / SecondsPerDay, (bookingStart - assignmentDate) / SecondsPerDay);

    // The price class is const, so its type is searched with find(); reading m_fields with []
    // instead adds a missing key with empty text.
    const auto typeFound = m_priceClass.find(QStringLiteral("PRICECLASS_TYPE"));
    const QString typeText = typeFound == m_priceClass.end() ? QString() : typeFound->second;
    // The fallback -1 is neither a day-priced nor a flat type, so the booking price then stays 0.
    const int type = SafeStrToInt(typeText, -1);

    double bookingPrice = 0;
    m_portions.clear();
    m_portions.reserve(rows.size());
    for (const SeasonRow &row : rows) {
        SeasonPortion portion = portionOf(row, bookingStart, bookingEnd);
        if (isPricedByDay(type)) {
            priceByDay(portion, row.details);
            bookingPrice += portion.seasonPrice.gross;
        }
        m_portions.push_back(portion);
    }

    // Charge and discount are worked out on the sum of the season prices, before a flat price
    // replaces it. With types 1 and 3 both calls therefore receive 0.
    m_addCharge = split(m_rules.getStayAddCharge(bookingPrice));
    m_discount = split(m_rules.getStayDiscount(bookingPrice));
    if (isFlat(type))
        bookingPrice = m_rules.getFlatPrice();
    m_priceClassValue = split(bookingPrice);
    m_rent = split(bookingPrice + m_addCharge.gross - m_discount.gross);

    writeResults(seasonList());
    m_fields[QStringLiteral("PRICECLASS_TYPE")] = QString::number(SafeStrToInt(typeText, 0));
    return true;
}

// A season beginning inside the stay counts from 00:00:01 of its first day, one ending inside it
// up to 23:59:59 of its last day; a part day counts as a whole one.
SeasonPortion PriceCalculation::portionOf(const SeasonRow &row, double bookingStart, double bookingEnd) const
{
    // Example with a stay from 864000 to 1209600, four days: a season whose last day begins at
    // 950400 ends at 1036799, which is 1.99999 days and becomes 2, with the end moved to 1036800.
    // The next season starts at 1036801 and also gets 2 days, its end moved to 1209601. The
    // recomputed end can thus lie past the clipped one.
    SeasonPortion portion;
    portion.start = SafeStrToFloat(row.start, 0);
    portion.end = SafeStrToFloat(row.end, 0);
    portion.id = SafeStrToFloat(row.detailId, 0);
    if (portion.start <= bookingStart)
        portion.start = bookingStart;
    else
        portion.start = floorDiv(portion.start) * SecondsPerDay + 1;
    if (portion.end >= bookingEnd)
        portion.end = bookingEnd;
    else
        portion.end = floorDiv(portion.end) * SecondsPerDay + SecondsPerDay - 1;
    const double days = (portion.end - portion.start) / SecondsPerDay;
    if (days == std::floor(days)) {
        portion.days = days;
    } else {
        portion.days = std::ceil(days);
        portion.end = portion.start + portion.days * SecondsPerDay;
    }
    return portion;
}

// Charge and discount are worked out per day from the gross day price and multiplied by the days
// before they are split. With a day price of 50, a charge of 5, a discount of 2 and 3 days, the
// gross season price is 150 + 15 - 6 = 159. Gross, net and VAT each go through the same sum and
// are each held at 0 or above.
void PriceCalculation::priceByDay(SeasonPortion &portion, const FieldMap &details)
{
    portion.dayPrice = split(m_rules.getDayPrice(details));
    portion.addCharge = split(m_rules.getSeasonAddCharge(portion.dayPrice.gross) * portion.days);
    portion.discount = split(m_rules.getSeasonDiscount(portion.dayPrice.gross) * portion.days);
    const auto price = [&portion](double SplitAmount::*part) {
        return notBelowZero(portion.dayPrice.*part * portion.days + portion.addCharge.*part - portion.discount.*part);
    };
    portion.seasonPrice = {price(&SplitAmount::gross), price(&SplitAmount::net), price(&SplitAmount::vat)};
}

// Net has to be found first, because the VAT part is derived from gross and net together.
SplitAmount PriceCalculation::split(double gross)
{
    const double net = m_rules.getNetValue(gross);
    return {gross, net, PriceRules::getVatValue(gross, net)};
}

QString PriceCalculation::seasonList() const
{
    TMiniDB list;
    list.CreateDBText(PriceKeys::seasonListFields());
    for (const SeasonPortion &portion : m_portions) {
        // A portion without days, such as that of a stay ending at the moment it starts, is left
        // out of the text but stays in portions().
        if (!(portion.days > 0))
            continue;
        // The values have to stand in the order of PriceKeys::seasonListFields(), since the record
        // carries no names of its own.
        list.NewRecordText({NumberFormat::wholeNumber(portion.id), NumberFormat::wholeNumber(portion.start),
                            NumberFormat::wholeNumber(portion.end), NumberFormat::wholeNumber(portion.days),
                            money(portion.dayPrice.gross), money(portion.addCharge.gross),
                            money(portion.discount.gross), money(portion.seasonPrice.gross),
                            money(portion.dayPrice.net), money(portion.dayPrice.vat), money(portion.addCharge.net),
                            money(portion.addCharge.vat), money(portion.discount.net), money(portion.discount.vat),
                            money(portion.seasonPrice.net), money(portion.seasonPrice.vat)});
    }
    return list.RawText();
}

void PriceCalculation::writeResults(const QString &seasonList)
{
    // The order of this array has to match resultKeys(): the season list takes index 0, then each
    // amount takes three keys as gross, net and VAT, up to index 12.
    const SplitAmount *amounts[] = {&m_discount, &m_addCharge, &m_rent, &m_priceClassValue};
    const QStringList &keys = PriceKeys::resultKeys();
    m_fields[keys[0]] = seasonList;
    qsizetype key = 1;
    for (const SplitAmount *amount : amounts) {
        m_fields[keys[key++]] = money(amount->gross);
        m_fields[keys[key++]] = money(amount->net);
        m_fields[keys[key++]] = money(amount->vat);
    }
}
