/*
 * Runs a complete price calculation inside the constructor: fetch the price class, load the
 * seasons of the stay, let PriceCalculation fill m_fields, then hand the results back. The
 * booking-id constructors store them in the booking row, the field-map constructors copy them into
 * the caller's map. m_hasResults decides whether the row is written.
 */
#include "pricing/PriceClassCalc.h"

#include "platform/DialogService.h"
#include "pricing/PriceCalculation.h"
#include "pricing/PriceClassLoader.h"

namespace {

const QString NoPriceClass = QStringLiteral("Keine passende Preisklasse gefunden!");
const QString NoDetails = QStringLiteral("Keine passenden Preisklassendetails gefunden!");

} // namespace

PriceClassCalc::PriceClassCalc(PriceClassLoader &loader, const QString &bookingId, int showMessages)
    : m_loader(loader), m_showMessages(showMessages)
{
    std::optional<FieldMap> booking = m_loader.loadBooking(bookingId);
    if (booking)
        m_fields = std::move(*booking);
    // Runs even when no booking was found; the fields are then empty, which ends in the message
    // that no price class fits.
    price();
    // Without a booking row there is nothing to write to.
    if (booking && m_hasResults)
        saveToBooking();
}

PriceClassCalc::PriceClassCalc(PriceClassLoader &loader, const QString &bookingId)
    : PriceClassCalc(loader, bookingId, 1)
{
}

// Works on a copy and assigns it back at the end, so the caller's map also receives the keys added
// along the way. The pointer is dereferenced at once and must not be null.
PriceClassCalc::PriceClassCalc(PriceClassLoader &loader, FieldMap *fieldMap, int showMessages)
    : m_loader(loader), m_fields(*fieldMap), m_showMessages(showMessages)
{
    price();
    *fieldMap = m_fields;
}

PriceClassCalc::PriceClassCalc(PriceClassLoader &loader, FieldMap *fieldMap) : PriceClassCalc(loader, fieldMap, 1) {}

bool PriceClassCalc::isOpenForPrices(const QString &invoiceId)
{
    return invoiceId.isEmpty() || invoiceId == QStringLiteral("0");
}

void PriceClassCalc::price()
{
    std::optional<FieldMap> priceClass;
    const QString priceClassId = m_fields[QStringLiteral("PRICECLASS")];
    if (!priceClassId.isEmpty()) {
        priceClass = m_loader.loadPriceClass(priceClassId);
        m_priceClassId = priceClassId;
    }
    // m_priceClassId keeps its initial "-1" when the booking names no class, and a booking holding
    // "-1" itself is treated the same way.
    if (m_priceClassId != QStringLiteral("-1") && priceClass) {
        m_priceClass = std::move(*priceClass);
        m_hasResults =
            calcPrices(m_priceClassId, m_fields[QStringLiteral("START_DATE")], m_fields[QStringLiteral("END_DATE")]);
        return;
    }
    showMessage(NoPriceClass);
    emptyResults();
    // Emptied results count as results, so a booking without a price class loses its old prices.
    // When no season matches, the flag is false and the row keeps them.
    m_hasResults = true;
}

bool PriceClassCalc::calcPrices(const QString &priceClassId, const QString &start, const QString &end)
{
    const std::vector<SeasonRow> rows = m_loader.loadSeasons(priceClassId, start, end);
    if (rows.empty()) {
        showMessage(NoDetails);
        return false;
    }
    // The calculation refers to m_fields and writes its results straight into it, so nothing has
    // to be copied back.
    PriceCalculation calculation(m_fields, m_priceClass, m_loader.travelerGroup());
    return calculation.calcPrices(start, end, rows);
}

void PriceClassCalc::emptyResults()
{
    for (const QString &column : PriceKeys::bookingColumns())
        m_fields[column].clear();
}

void PriceClassCalc::saveToBooking()
{
    if (!PriceClassCalc::isOpenForPrices(m_fields[QStringLiteral("INVOICE_ID")]))
        return;
    const QStringList &columns = PriceKeys::bookingColumns();
    const QStringList &results = PriceKeys::resultKeys();
    PriceClassLoader::ColumnValues values;
    values.reserve(columns.size());
    // Columns and result keys are paired by index, because their names differ in places;
    // resultKeys() has to be at least as long as bookingColumns(). A result key missing from the
    // map yields empty text.
    for (qsizetype index = 0; index < columns.size(); ++index)
        values.emplace_back(columns[index], m_fields[results[index]]);
    m_loader.saveToBooking(m_fields[QStringLiteral("ID")], values);
}

void PriceClassCalc::showMessage(const QString &text) const
{
    if (m_showMessages)
        DialogService::instance().messageBox(MessageKind::Information, text, buttonBit(MessageButton::Ok));
}
