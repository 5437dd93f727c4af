/*
 * Prepares a database with four rental objects and a clock held at 1 March 2025, on which a
 * ListInvoicing run can be judged by what it leaves behind. A test books first, then runs
 * ListInvoicing on services(), then compares the invoice numbers in the database, the recorded
 * prints, the messages and the log in calls. The two callbacks of services() write that log before
 * they act, so attempts that fail show up too. The dialog service is global: it points at a member
 * of the fixture from SetUp until TearDown.
 */
#pragma once

#include "billing/BillingDatabaseTest.h"

#include "billing/Invoice.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "reports/ListInvoicing.h"
#include "support/RecordingDocumentService.h"

// Invoicing the marked bookings of a list, on a database of each engine.

using Printed = RecordingDocumentService::Printed;

inline QString documents(const QList<QStringList> &records)
{
    return miniTable({"NAME", "TYPE", "PFAD", "KOPIEN"}, records);
}

// Rental objects: 1 with its own invoice template (2 copies), 2 without a list, 3 with two invoice
// entries, 4 with one of empty copies; a global invoice template of 1 copy.
class ListInvoicingTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFailure())
            return;
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 3, 1)));
        DialogService::setInstance(&dialogs);
        addRentObject(1, documents({{"Rg", "Rechnung", "/t/ahorn.odt", "2"}, {"V", "Mietvertrag", "/t/v.odt", "7"}}));
        addRentObject(2, QString());
        addRentObject(3, documents({{"A", "Rechnung", "/t/erste.odt", "3"}, {"B", "Rechnung", "/t/zweite.odt", "5"}}));
        addRentObject(4, documents({{"Rg", "Rechnung", "/t/vier.odt", ""}}));
    }

    void TearDown() override
    {
        // The global pointer has to go before the member dialogs is destroyed with the fixture.
        DialogService::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    void addRentObject(int id, const QString &documentList)
    {
        Columns columns = {{"N:ID", QString::number(id)}, {"NAME", QStringLiteral("Objekt %1").arg(id)}};
        // Object 2 gets no DOCUMENTS column at all, rather than one with an empty text.
        if (!documentList.isEmpty())
            columns.append({QStringLiteral("DOCUMENTS"), documentList});
        insertRow(DBTables::RO, columns);
    }

    void addGlobalTemplate()
    {
        insertRow(DBTables::DC,
                  {{"N:ID", "1"}, {"NAME", "Rg"}, {"TYPE", "Rechnung"}, {"PATH", "/t/global.odt"}, {"COPYS", "1"}});
    }

    // A booking of company 1 with all three snapshots unless incomplete, and its calculation stored
    // unless told otherwise.
    void book(int id, int rentObject, const QString &user = QString(), bool complete = true, bool calculated = true)
    {
        Columns columns = {{"N:ID", QString::number(id)},
                           {"N:RENTOBJECT", QString::number(rentObject)},
                           {"N:INVOICE_ID", "0"},
                           {"COMPANY_ID", "1"},
                           {"USER", user},
                           {"GUEST_DATA", QStringLiteral("Gast %1").arg(id)},
                           {"OWNER_DATA", QStringLiteral("Eigentümer %1").arg(id)},
                           {"CURE_CHARGE_VAL", "12,50"}};
        // Without GROSS_TOTAL the booking counts as never calculated.
        if (calculated)
            columns.append({QStringLiteral("GROSS_TOTAL"), workedBreakdown()});
        if (complete)
            columns.append({QStringLiteral("RENTOBJECT_DATA"), QStringLiteral("Objekt %1").arg(rentObject)});
        insertRow(DBTables::AS, columns);
    }

    ListInvoicingServices services()
    {
        return {*mainSql, DBAdapter::getInstance(), printer,
                [this](const QString &id) {
                    calls << QStringLiteral("create ") + id;
                    // The invoice needs a name here because created() is asked of the same object
                    // after createInvoice has run.
                    Invoice invoice(*mainSql, counters, companies, clock);
                    invoice.createInvoice(id);
                    return invoice.created();
                },
                [this](const QString &id) {
                    calls << QStringLiteral("recalc ") + id;
                    // Nothing is calculated or written: the two lists decide the answer by the
                    // booking's number.
                    return BookingRecalculation{unsaved.contains(id) ? BookingSaveResult::ChangedElsewhere
                                                                     : BookingSaveResult::Saved,
                                                withoutVat.contains(id)};
                }};
    }

    // The booking invoiced before the run, as another window would have.
    void invoiceBefore(int bookingId)
    {
        Invoice(*mainSql, counters, companies, clock).createInvoice(QString::number(bookingId));
        // This ends the helper alone, not the calling test. "0" is how a booking without an
        // invoice reads.
        ASSERT_NE(invoiceOf(bookingId), "0");
    }

    QString invoiceOf(int bookingId)
    {
        return value(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id = %1").arg(bookingId));
    }

    QStringList messages() const { return dialogs.texts(); }

    ManualClock clock;
    ScriptedCounters counters;
    // Holds company 1, the one book() gives its bookings.
    CompanyRecords companies = companiesWithIds({"1"});
    RecordingDialogService dialogs;
    RecordingDocumentService printer;
    QStringList calls;
    QStringList unsaved;    // imported bookings whose recalculation is not stored
    QStringList withoutVat; // imported bookings calculated at 0 % for want of a rate
};

// The record a print request is expected to leave: the booking as text and the last field empty.
inline Printed invoicePrint(const char *path, int bookingId, int copies)
{
    return {QStringLiteral("printInvoice"), QString::fromUtf8(path), QString::number(bookingId), copies, {}};
}
