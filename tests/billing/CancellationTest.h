/*
 * Prepares a filled database, a fixed clock and a dialog recorder for tests of invoice
 * cancellation, with short readers for the columns a cancellation touches. SetUp builds the
 * InvoiceCancellation on mainSql and that clock, then writes one invoice, two bookings and five
 * payments. The readers turn rows into strings, so a test can compare the state before and after
 * in one line. TearDown turns database errors left in mainErrors into test failures, unless the
 * test has set errorsExpected.
 */
#pragma once

#include "BillingDatabaseTest.h"

#include "billing/InvoiceCancellation.h"
#include "platform/DialogService.h"
#include "support/RecordingDocumentService.h"

// Invoice 17 of booking 5, with the payments an invoice holds and some it does not; the booking's
// rental object "Haus O'Hara"; every message recorded.
class CancellationTest : public BillingDatabaseTest {
protected:
    // Ends up in cancel_date, where a test expects the text "1750000000".
    static constexpr int64_t Now = 1'750'000'000;

    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // A skip or failure in the base class returns only from the base's SetUp, so without this
        // check the lines below would go on to use the database.
        if (IsSkipped() || HasFailure())
            return;
        DialogService::setInstance(&dialogs);
        clock.setCivilSeconds(Now);
        cancellation = std::make_unique<InvoiceCancellation>(*mainSql, clock);
        // Payments 1 and 2 make up the paid sum: 100,00 + 50,00 = 150,00, and 162,50 - 150,00
        // leaves 12,50.
        insertRow(DBTables::AI, {{"N:ID", "17"},
                                 {"N:COMPANY_INVOICE_ID", "4"},
                                 {"N:DATE", "1000"},
                                 {"AMOUNT", "162,50"},
                                 {"PAYMENTS_VAL", "150,00"},
                                 {"REM_AMOUNT", "12,50"}});
        insertBooking(5, "17", "1");
        insertBooking(6, "18", "1");
        // The last three numbers are assignment, invoice and old assignment, so payments() shows
        // this row as "0/17/5".
        insertPayment(1, "100,00", 0, 17, 5); // came from the booking
        insertPayment(2, "50,00", 0, 17, 0);  // came to the invoice directly
        insertPayment(3, "20,00", 0, 18, 6);  // another invoice's
        insertPayment(4, "30,00", 0, 0, 0);   // the guest's free payment
        insertPayment(5, "40,00", 6, 0, 6);   // another booking's
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, hence the check of mainSql.
        if (mainSql && !errorsExpected) {
            for (const ReportedError &error : mainErrors.errors())
                ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
        }
        // The service points at a member of this fixture and would dangle once the test object is
        // gone.
        DialogService::setInstance(nullptr);
        cancellation.reset();
        BillingDatabaseTest::TearDown();
    }

    // "assignment/invoice/old assignment" of every payment, by id.
    QStringList payments()
    {
        QStringList all;
        for (const QStringList &row :
             rows("SELECT assignment_id, invoice_id, old_assignment_id FROM pa ORDER BY payment_id"))
            all << row.join(u'/');
        return all;
    }
    QStringList cancelColumns()
    {
        // value(0) yields an empty list when the row is missing, so a comparison fails instead of
        // reading past the end.
        return rows("SELECT cancel_bookings, cancel_text, cancel_date FROM ai WHERE invoice_id = 17").value(0);
    }
    QString bookingInvoice(int bookingId)
    {
        return value(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id = %1").arg(bookingId));
    }
    // Does not look at the booking's own invoice number, which a test compares through
    // bookingInvoice().
    void expectNothingCancelled()
    {
        EXPECT_EQ(payments(), QStringList({"0/17/5", "0/17/0", "0/18/6", "0/0/0", "6/0/6"}));
        EXPECT_EQ(cancelColumns().value(1), "");
        EXPECT_EQ(rows("SELECT amount, payments_val, rem_amount FROM ai WHERE invoice_id = 17").value(0),
                  QStringList({"162,50", "150,00", "12,50"}));
    }

    void insertRentObject(const QString &name, const QString &documents)
    {
        insertRow(DBTables::RO, {{"N:ID", QString::number(++m_rentObjects)}, {"NAME", name}, {"DOCUMENTS", documents}});
    }
    void insertGlobalTemplate(const QString &type, const QString &path, const QString &copies)
    {
        insertRow(DBTables::DC,
                  {{"N:ID", QString::number(++m_templates)}, {"TYPE", type}, {"PATH", path}, {"COPYS", copies}});
    }
    // The field names can be passed in, so a test can write them in another case or order.
    static QString documentList(const QList<QStringList> &records,
                                const QStringList &fields = {"Name", "Type", "Pfad", "Kopien"})
    {
        return miniTable(fields, records);
    }

    ManualClock clock;
    RecordingDialogService dialogs;
    RecordingDocumentService documents;
    std::unique_ptr<InvoiceCancellation> cancellation;
    bool errorsExpected = false;

private:
    int m_rentObjects = 0;
    int m_templates = 0;
};
