/*
 * Adds up the owner amounts of the bookings in a map from column key to total. The constructor and
 * clear() put every stored key at zero, addBooking() adds one booking at a time, and total() and
 * text() read the result. The caller has to clear between two statements, since the totals
 * otherwise run on. GROSS_AMOUNT is formed from the taxed groups and AMOUNT from the gross total
 * and the untaxed extras.
 */
#include "owners/OwnerInvoiceSums.h"

#include "booking/AmountText.h"

#include <QStringList>

namespace {

// The taxed groups with their sign in GROSS_AMOUNT.
struct Group {
    const char *key;
    int sign;
};
// Each key joined with each suffix must also stand in amountKeys(), or its total would be summed
// but not stored with the statement. The sign affects GROSS_AMOUNT only; the group's own total is
// added up as it is read.
constexpr Group TaxedGroups[] = {
    {"OW_RENTVAL", 1},           {"BROKERAGE_VAL", -1},          {"CLEANING", 1},
    {"OW_EXTRA_CHARGES_VAL", 1}, {"OW_EXTRA_DISCOUNTS_VAL", -1}, {"OWNER_EXPENSES_VAL", -1}};
const QString Suffixes[] = {QString(), QStringLiteral("_NET"), QStringLiteral("_VAT")};
const QString ChargesAdd = QStringLiteral("OW_EXTRA_CHARGES_ADD_VAL");
const QString DiscountsAdd = QStringLiteral("OW_EXTRA_DISCOUNTS_ADD_VAL");
const QString Gross = QStringLiteral("GROSS_AMOUNT");
const QString Amount = QStringLiteral("AMOUNT");

} // namespace

const QStringList &OwnerInvoiceSums::amountKeys()
{
    static const QStringList keys = {"OW_RENTVAL",
                                     "OW_RENTVAL_NET",
                                     "OW_RENTVAL_VAT",
                                     "BROKERAGE_VAL",
                                     "BROKERAGE_VAL_NET",
                                     "BROKERAGE_VAL_VAT",
                                     "CLEANING",
                                     "CLEANING_NET",
                                     "CLEANING_VAT",
                                     "OW_EXTRA_CHARGES_VAL",
                                     "OW_EXTRA_CHARGES_VAL_NET",
                                     "OW_EXTRA_CHARGES_VAL_VAT",
                                     "OW_EXTRA_DISCOUNTS_VAL",
                                     "OW_EXTRA_DISCOUNTS_VAL_NET",
                                     "OW_EXTRA_DISCOUNTS_VAL_VAT",
                                     "OW_EXTRA_CHARGES_ADD_VAL",
                                     "OW_EXTRA_DISCOUNTS_ADD_VAL",
                                     "OWNER_EXPENSES_VAL",
                                     "OWNER_EXPENSES_VAL_NET",
                                     "OWNER_EXPENSES_VAL_VAT",
                                     "GROSS_AMOUNT",
                                     "GROSS_AMOUNT_NET",
                                     "GROSS_AMOUNT_VAT",
                                     "AMOUNT"};
    return keys;
}

OwnerInvoiceSums::OwnerInvoiceSums()
{
    clear();
}

void OwnerInvoiceSums::clear()
{
    m_values.clear();
    for (const QString &key : amountKeys())
        m_values[key] = 0;
}

void OwnerInvoiceSums::addBooking(const BookingColumn &column, bool cleaningToOwner)
{
    // One pass each for gross, net and VAT. Rent 500, brokerage 50, cleaning 40, charges 10,
    // discounts 20 and expenses 30 give 500 - 50 + 40 + 10 - 20 - 30 = 450.
    for (const QString &suffix : Suffixes) {
        double term = 0;
        for (const Group &group : TaxedGroups) {
            const QString key = QString::fromLatin1(group.key) + suffix;
            // Cleaning that does not go to the owner counts as 0 in its own total and in the gross
            // alike, so the two stay consistent.
            const bool taken = key.startsWith(u"CLEANING") ? cleaningToOwner : true;
            const double value = taken ? AmountText::read(column(key)) : 0;
            m_values[key] += value;
            term += group.sign * value;
        }
        m_values[Gross + suffix] += term;
    }
    m_values[ChargesAdd] += AmountText::read(column(ChargesAdd));
    m_values[DiscountsAdd] += AmountText::read(column(DiscountsAdd));
    // Assigned, not added: the three totals already contain the earlier bookings. With a gross of
    // 450, extra charges of 15 and extra discounts of 5 it is 460.
    m_values[Amount] = m_values[ChargesAdd] + m_values[Gross] - m_values[DiscountsAdd];
}

double OwnerInvoiceSums::total(const QString &key) const
{
    // An unknown key reads as 0 and is not inserted.
    const auto found = m_values.find(key);
    return found == m_values.end() ? 0 : found->second;
}

QString OwnerInvoiceSums::text(const QString &key) const
{
    return AmountText::write(total(key));
}
