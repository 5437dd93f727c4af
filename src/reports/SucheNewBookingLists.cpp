/*
 * Runs four lists of bookings and invoices along one path. A click handler resets the join mask,
 * stops if no column is checked, collects the criteria and has BookingListConditions write the
 * condition text. The shared runner then renews the print variables and starts the column-table
 * search. The handlers differ in date basis, company condition, the use of startsNear and the list
 * type.
 */
#include "platform/CommandConnect.h"
#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "db/PeriodEntries.h"
#include "reports/BookingListConditions.h"
#include "ui_SucheNew.h"

namespace {

// A list type picks the column table and is also handed to doListSearch, so both uses must get the
// same number.
constexpr qint8 BookingListType = 2;
constexpr qint8 InvoiceListType = 3;
constexpr qint8 GuestStayListType = 6;
constexpr qint8 UnprintedInvoiceListType = 7;

} // namespace

void TSucheNew::bindListActions()
{
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TSucheNew::Button4Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TSucheNew::Button2Click);
    connectCommand(m_ui->Button6, &QPushButton::clicked, this, &TSucheNew::Button6Click);
    connectCommand(m_ui->Button7, &QPushButton::clicked, this, &TSucheNew::Button7Click);
    connectCommand(m_ui->BearbeitenBuchung, &QPushButton::clicked, this, &TSucheNew::BearbeitenBuchungClick);
    connectCommand(m_ui->Button13, &QPushButton::clicked, this, &TSucheNew::BearbeitenBuchungClick);
    connectCommand(m_ui->RgDrucken, &QPushButton::clicked, this, &TSucheNew::RgDruckenClick);
}

// Fills only what the lists have in common; companyCondition and startsNear are left to the
// caller. Without a selected month the period keeps the values the criteria start with.
BookingListCriteria TSucheNew::bookingListCriteria(const QComboBox *dateBasis) const
{
    BookingListCriteria criteria;
    getSearchPeriod(criteria.from, criteria.to);
    getBookingFilter(criteria.bookingFilter);
    // The combo's index is used directly as the date basis, so the order of its entries must match
    // the values in BookingListConditions. A null combo means the arrival date.
    criteria.dateBasis = dateBasis ? dateBasis->currentIndex() : BookingListConditions::Arrival;
    return criteria;
}

void TSucheNew::runBookingPageList(const QObject *sender, const QString &where, const QString &title,
                                   const QString &documentType, qint8 listType)
{
    QString group;
    getResultTitle(sender, group);
    // Clearing comes before setSearchVariables, which writes to the same group and would otherwise
    // lose its new values.
    m_services.documents->clearGroup(group);
    setSearchVariables(group, title, documentType);
    doListSearch(where, DBTables::AS, getColumnTable(listType), sender, listType);
}

void TSucheNew::Button4Click()
{
    // The mask belongs to the form and outlives a search, so without the reset an earlier list's
    // joins could carry over. An aborted click leaves it at zero too.
    m_joinMask = 0;
    if (!columnsChosen())
        return;
    BookingListCriteria criteria = bookingListCriteria(m_ui->cbBuchungsListeBezogenAuf);
    criteria.companyCondition = getCompanyCondition(DBTables::AS);
    const QString where = BookingListConditions::bookingList(m_services.dictionary, criteria, m_joinMask);
    runBookingPageList(m_ui->Button4, where, QStringLiteral("Buchungsliste"), QStringLiteral("S:Buchungsliste"),
                       BookingListType);
}

void TSucheNew::Button2Click()
{
    m_joinMask = 0;
    if (!columnsChosen())
        return;
    BookingListCriteria criteria = bookingListCriteria(nullptr);
    // The company is tested on the invoices table here, although the search itself is still run on
    // DBTables::AS.
    criteria.companyCondition = getCompanyCondition(DBTables::AI);
    criteria.startsNear = PeriodEntries::startsNear(m_services.sql, m_services.dictionary, criteria.from, criteria.to);
    const QString where = BookingListConditions::invoiceList(m_services.dictionary, criteria, m_joinMask);
    runBookingPageList(m_ui->Button2, where, QStringLiteral("Rechnungsliste"), QStringLiteral("S:Rechnungsliste"),
                       InvoiceListType);
}

void TSucheNew::Button6Click()
{
    m_joinMask = 0;
    if (!columnsChosen())
        return;
    BookingListCriteria criteria = bookingListCriteria(nullptr);
    // Needs the period already read into the criteria. The mask isn't passed to guestStays, so it
    // stays zero for this search.
    criteria.startsNear = PeriodEntries::startsNear(m_services.sql, m_services.dictionary, criteria.from, criteria.to);
    const QString where = BookingListConditions::guestStays(m_services.dictionary, criteria);
    runBookingPageList(m_ui->Button6, where, QStringLiteral("Gastaufenthalte"), QStringLiteral("S:Gastaufenthalte"),
                       GuestStayListType);
}

void TSucheNew::Button7Click()
{
    m_joinMask = 0;
    if (!columnsChosen())
        return;
    const QString where = BookingListConditions::unprintedInvoices(
        m_services.dictionary, bookingListCriteria(m_ui->cbUngedruckterechnungenBezogenAuf));
    runBookingPageList(m_ui->Button7, where, QStringLiteral("Ungedruckte Rechnungen"),
                       QStringLiteral("S:Ungedruckte Rechnungen"), UnprintedInvoiceListType);
}
