/*
 * Runs the booking's whole recalculation in its fixed order and holds the small readers the steps
 * share. The steps pass their results on through the value map rather than by return values, so
 * moving one can make it work with amounts of the previous run. The calculator on given maps
 * leaves the connection and globals null.
 */
#include "booking/BookingCalc.h"

#include "booking/AmountText.h"
#include "booking/IBillingService.h"
#include "booking/InvoiceId.h"
#include "booking/StayDays.h"
#include "platform/StrToInt.h"

#include <utility>

namespace {

// The lists totalled by the recalculation, in its order; the owner's "_ADD" lists carry no VAT.
struct ListStep {
    const char16_t *key;
    int taxed;
};

constexpr ListStep ListSteps[] = {
    {u"EXTRA_CHARGES", 1},  {u"EXTRA_DISCOUNTS", 1},      {u"OW_EXTRA_CHARGES", 1},       {u"OW_EXTRA_DISCOUNTS", 1},
    {u"OWNER_EXPENSES", 1}, {u"OW_EXTRA_CHARGES_ADD", 0}, {u"OW_EXTRA_DISCOUNTS_ADD", 0},
};

} // namespace

BookingCalc::BookingCalc(BookingMaps maps, IBillingService &billing) : m_maps(std::move(maps)), m_billing(billing) {}

BookingCalc::BookingCalc(KxSQL &sql, TAppGlobals &globals, IBillingService &billing, QString bookingId)
    : m_billing(billing), m_sql(&sql), m_globals(&globals), m_bookingId(std::move(bookingId))
{
}

void BookingCalc::reCalc()
{
    // For other price types the price-class value already in the map is kept and the rent value
    // builds on it.
    if (pricedPerDay())
        calcPriceClassValue();
    calcRentValue();
    calcServices();
    for (const ListStep &list : ListSteps)
        calcListTotals(QString::fromUtf16(list.key), list.taxed);
    // At this point the brokerage and the owner's rent value are still those of the previous run;
    // the call at the end replaces this result with one from the fresh amounts.
    calcOwnerAmount();
    updateInvoicePayments();
    calcGrossAmount();
    calcAmount();
    calcOwnerRentValue();
    calcBrokerage();
    calcOwnerAmount();
}

void BookingCalc::updateInvoicePayments()
{
    const QString invoiceId = value(QStringLiteral("INVOICE_ID"));
    if (namesInvoice(invoiceId))
        m_billing.updateInvoicePayments(invoiceId);
}

QString &BookingCalc::value(const QString &key)
{
    // Looking up a missing key inserts it with an empty text, so even a mere read can add to the
    // map.
    return m_maps.values[key];
}

double BookingCalc::number(const QString &key)
{
    return AmountText::read(value(key));
}

int64_t BookingCalc::stayDays()
{
    return ::stayDays(value(QStringLiteral("START_DATE")), value(QStringLiteral("END_DATE")));
}

bool BookingCalc::pricedPerDay()
{
    // An empty or unreadable type falls back to 0 and thus counts as priced per day; a type of 1
    // does not.
    const int type = SafeStrToInt(value(QStringLiteral("PRICECLASS_TYPE")), 0);
    return type == 0 || type == 2;
}
