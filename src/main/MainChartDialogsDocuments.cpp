/*
 * Serves the chart's document commands: it picks the output for documents, recalculates imported
 * bookings and creates guest invoices and owner statements. Each billing command builds its own
 * Invoice or OwnerInvoice from the shared connection, the coordination session, the company
 * records and the clock, and drops it on return. Only the chosen output lasts between calls.
 */
#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "billing/Invoice.h"
#include "booking/BookingRecalc.h"
#include "documents/DocManager.h"
#include "net/NetControl.h"
#include "owners/IOldBookingConverter.h"
#include "owners/OwnerInvoice.h"
#include "owners/SettlementReport.h"
#include "platform/Clock.h"

namespace {

// The conversion of imported bookings on the factory's connection, invoices numbered by its
// session.
class OldBookingConverter : public IOldBookingConverter {
public:
    OldBookingConverter(KxSQL &sql, TAppGlobals &globals, NetControl &net) : m_sql(sql), m_globals(globals), m_net(net)
    {
    }
    ConversionOutcome ConvertOldBookings(const QStringList &bookingIds, int invoiceFlag) override
    {
        Invoice billing(m_sql, m_net, m_globals.companyRecords(), Clock::instance());
        // The leading :: reaches the free function; without it the name would find this method.
        return ::ConvertOldBookings({m_sql, m_globals, billing}, bookingIds, invoiceFlag);
    }

private:
    KxSQL &m_sql;
    TAppGlobals &m_globals;
    NetControl &m_net;
};

} // namespace

IDocumentService &MainChartDialogs::documents()
{
    // An output that was set wins. Otherwise the manager is given this connection on each call,
    // before its instance is handed out.
    if (m_documents)
        return *m_documents;
    DocManager::setMainConnection(&m_sql);
    return DocManager::getInstance();
}

bool MainChartDialogs::RecalcImportedBooking(int bookingId)
{
    Invoice billing(m_sql, m_net, m_globals.companyRecords(), Clock::instance());
    // Every result other than Saved comes back as false.
    return ::RecalcImportedBooking(BookingServices{m_sql, m_globals, billing}, QString::number(bookingId)) ==
           BookingSaveResult::Saved;
}

InvoiceReadiness MainChartDialogs::readinessForInvoice(int bookingId)
{
    return ReadinessForInvoice(m_sql, bookingId);
}

RecordWrite MainChartDialogs::createInvoice(int bookingId)
{
    Invoice invoice(m_sql, m_net, m_globals.companyRecords(), Clock::instance());
    invoice.createInvoice(QString::number(bookingId));
    return invoice.created();
}

void MainChartDialogs::createOwnerInvoice(int bookingId)
{
    // Declared before the statement that uses it, so it is destroyed after it.
    OldBookingConverter converter(m_sql, m_globals, m_net);
    OwnerInvoice statement(m_sql, m_net, m_globals.companyRecords(), Clock::instance(), converter);
    statement.createOwnerInvoice(QString::number(bookingId));
    // The report is filled only after the statement has run, and tell comes last.
    SettlementReport report;
    report.add(statement);
    report.tell();
}
