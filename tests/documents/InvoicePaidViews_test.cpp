// What a booking counts as paid, read in every view that shows it: the edit-booking dialog, the
// chart's hint, the details document and the invoice's stored sum, for payments put on the
// booking, on its invoice and on both, before and after the booking is invoiced.

#include "ChartFakes.h"
#include "DocumentDatabaseTest.h"
#include "RecordingOffice.h"

#include "booking/AmountText.h"
#include "booking/BookingCalc.h"
#include "booking/Fo_buchungbearbeiten.h"

#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// May 2026 in a chart of 770 pixels: booking 5 from 3 to 6 May lies under (200, 90).
constexpr int ChartWidth = 770;
constexpr int ChartHeight = 80 + 4 * 20;
constexpr int HintX = 200;
constexpr int HintY = 90;

// Where a payment was put: on the booking, on its invoice, or carrying both numbers; on booking 6,
// which the same invoice holds; before or after the booking was invoiced.
enum class On { Booking, Invoice, Both, OtherBooking };
// Decides in which of the two calls of pay a payment is stored, and so whether createInvoice finds
// it on the booking already.
enum class When { BeforeInvoicing, AfterInvoicing };

// The amount is text with a decimal comma, as the payment table stores it.
struct PaymentCase {
    const char *amount;
    On on;
    When when;
};

// One scenario: its payments, whether bookings 5 and 6 are put on an invoice in between, and the
// sum the views of booking 5 must then show.
struct PaidCase {
    const char *name;
    bool invoiced;
    QList<PaymentCase> payments;
    const char *paid;
};

// The guest snapshot a booking stores: 28 fields, one record.
QString guestSnapshot(const QString &id)
{
    // Starts with the two named fields and fills up with F2 to F27, each with an empty value,
    // until names and values both count 28.
    QStringList fields{QStringLiteral("NAME"), QStringLiteral("ID")};
    QStringList values{QStringLiteral("Größer"), id};
    while (fields.size() < 28) {
        fields << QStringLiteral("F%1").arg(fields.size());
        values << QString();
    }
    return miniTable(fields, {values});
}

// The amounts of the list's rows, added up.
QString listSum(const QWidget &form, const char *list)
{
    // A list that is not found adds up to zero, so against a paid sum it fails the comparison
    // instead of crashing. The amounts are read from column 1.
    const auto *view = form.findChild<QTreeWidget *>(QString::fromUtf8(list));
    double sum = 0;
    for (int row = 0; view && row < view->topLevelItemCount(); ++row)
        sum += AmountText::read(view->topLevelItem(row)->text(1));
    return AmountText::write(sum);
}

QString label(const QWidget &form, const char *name)
{
    // Reading the amount and writing it again gives both sides of a comparison the same notation;
    // a missing label gives a text that equals no amount.
    const auto *shown = form.findChild<QLabel *>(QString::fromUtf8(name));
    return shown ? AmountText::write(AmountText::read(shown->text())) : QStringLiteral("no label");
}

// The amounts the document lists, added up.
QString documentSum(const std::map<QString, QString> &fields)
{
    // The field holds one amount per line. A missing or empty field counts as zero, and splitting
    // is skipped for it.
    const auto amounts = fields.find(QStringLiteral("PA.AMOUNT"));
    double sum = 0;
    if (amounts != fields.end() && !amounts->second.isEmpty()) {
        for (const QString &amount : amounts->second.split(u'\n'))
            sum += AmountText::read(amount);
    }
    return AmountText::write(sum);
}

// Adds to the database fixture a recording office, an invoice object of its own, and the
// edit-booking dialog with its calculation. The two bookings differ in their rental object, and a
// case may put both on one invoice.
class InvoicePaidViews : public DocumentDatabaseTest {
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        // The base returns early when it skips or fails, which would leave the manager and the
        // tables missing for what follows.
        if (IsSkipped() || HasFailure())
            return;
        // The manager is built by now, but it was given a callback that calls makeOffice at each
        // use, so this replacement still takes effect.
        makeOffice = [this] { return office.link(); };
        billing = std::make_unique<Invoice>(*mainSql, invoiceNumbers, companies, clock);
        globals.addCompany({{"COMPANY", "Agentur Seeblick GmbH"}});
        insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Größer"}});
        insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Haus A"}});
        // Both bookings have the same guest and dates. Booking 5 lies on object 1, "Haus A", the
        // one object the chart is given, so the hint at that point can come from booking 5 alone.
        for (int id : {5, 6})
            insertRow(DBTables::AS, {{"N:ID", QString::number(id)},
                                     {"N:CUSTOMER", "7"},
                                     {"N:INVOICE_ID", "0"},
                                     {"N:RENTOBJECT", id == 5 ? "1" : "2"},
                                     {"TYPE", "1"},
                                     {"N:START_DATE", QString::number(civilAt(2026, 5, 3))},
                                     {"N:END_DATE", QString::number(civilAt(2026, 5, 6))},
                                     {"AMOUNT", "300,00"},
                                     {"GUEST_DATA", guestSnapshot("7")},
                                     {"OWNER_DATA", "Eigner"},
                                     {"RENTOBJECT_DATA", "Haus"}});
    }

    void TearDown() override
    {
        // The calculation was given the form's pointer and the invoice object, so it goes first.
        // The invoice object in turn was built on invoiceNumbers and companies, which as later
        // members are destroyed before it would be; all of them must be gone before the base ends
        // the database.
        calc.reset();
        form.reset();
        billing.reset();
        DocumentDatabaseTest::TearDown();
    }

    // The payments of the case made at that time, stored as the payment windows leave them.
    void pay(const PaidCase &paidCase, When when)
    {
        // Called once before and once after invoicing, and skips the payments of the other time.
        for (const PaymentCase &payment : paidCase.payments) {
            if (payment.when != when)
                continue;
            const bool onBooking = payment.on == On::Booking || payment.on == On::Both;
            const bool onInvoice = payment.on == On::Invoice || payment.on == On::Both;
            // Ids run on over all cases, so none repeats. A payment on the booking carries 5 and
            // invoice 0, one on the invoice carries booking 0 and the invoice's id, and one on
            // both carries both numbers in a single row. Before invoicing, invoiceId is still "0".
            insertRow(DBTables::PA, {{"N:ID", QString::number(++paymentNumber)},
                                     {"AMOUNT", QString::fromLatin1(payment.amount)},
                                     {"N:CUSTOMER_ID", "7"},
                                     {"N:ASSIGNMENT_ID", onBooking                        ? QStringLiteral("5")
                                                         : payment.on == On::OtherBooking ? QStringLiteral("6")
                                                                                          : QStringLiteral("0")},
                                     {"N:INVOICE_ID", onInvoice ? invoiceId : QStringLiteral("0")}});
        }
    }

    // The edit-booking dialog on booking 5, as the user opens it.
    void open()
    {
        // The old calculation holds a pointer to the old form, which the next line destroys, so it
        // has to go first.
        calc.reset();
        form = std::make_unique<TBuchungBearbeitenForm>(nullptr, *mainSql, globals);
        calc = std::make_unique<BookingCalc>(*mainSql, globals, *billing, QStringLiteral("5"), form.get());
    }

    // "Zahlung: …" of booking 5's hint in the chart of May 2026.
    QString chartPaid()
    {
        ChartBench chart(FakeApps({{QStringLiteral("Haus A")}}), 1, civilAt(2026, 5, 1));
        // The comparison expects the payment line at the start of the hint, so this item is
        // switched on before the chart is painted.
        chart.settings.bookingHintItems.set(QStringLiteral("Zahlung"), true);
        chart.model.setFirstPaymentSource([] { return FirstPaymentSetting{}; });
        chart.model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart.paint(ChartWidth, ChartHeight);
        // Needs the paint before it, which lays the bookings out at the size the hint's point was
        // chosen for.
        chart.model.showBookingHint(HintX, HintY, false);
        const QString prefix = QStringLiteral("Zahlung: ");
        const QString hint = chart.host.hintText.trimmed();
        // A hint without the prefix is returned whole, so a failed comparison prints what was
        // shown instead.
        return hint.startsWith(prefix) ? AmountText::write(AmountText::read(hint.mid(prefix.size()))) : hint;
    }

    // Every view of booking 5 shows the case's paid sum.
    void showsPaidEverywhere(const PaidCase &paidCase)
    {
        // Stores the early payments, invoices if the case says so, stores the late ones and then
        // reads the views. The dialog is opened after the last payment, since it has to show all
        // of them.
        const QString paid = QString::fromLatin1(paidCase.paid);
        pay(paidCase, When::BeforeInvoicing);
        if (paidCase.invoiced) {
            // Booking 6 goes on the same invoice, so a payment made on booking 6 counts for what
            // booking 5's invoice has received.
            invoiceId = billing->createInvoice(QStringList{"5", "6"});
            // Ends this method only; the test's loop goes on with the next case.
            ASSERT_FALSE(invoiceId.isEmpty());
        }
        pay(paidCase, When::AfterInvoicing);
        open();

        EXPECT_EQ(chartPaid(), paid) << "the chart's hint";
        // Without an invoice the booking's own list, its sum and its document are compared, and
        // the invoice views below have nothing to show.
        if (!paidCase.invoiced) {
            EXPECT_EQ(listSum(*form, "PAYMENTS_ASSIGNED_BOOKING"), paid);
            EXPECT_EQ(label(*form, "PAYMENTS_AMOUNT"), paid);
            manager->printBooking(QStringLiteral("/vorlagen/vertrag.fodt"), 5, 1);
            EXPECT_EQ(documentSum(office.fields()), paid) << "the booking's document";
            return;
        }
        EXPECT_EQ(listSum(*form, "PAYMENTS_ASSIGNED"), paid) << "the invoice panel's list";
        EXPECT_EQ(label(*form, "INVOICE_PAYMENTS"), paid) << "the invoice panel's sum";
        // No line of this method recalculates the invoice's sum after the late payments, so the
        // column has to be up to date by the time the dialog and the chart have been shown.
        EXPECT_EQ(AmountText::write(AmountText::read(
                      value(QStringLiteral("SELECT payments_val FROM ai WHERE invoice_id = %1").arg(invoiceId)))),
                  paid)
            << "stored";
        // The dialog is closed before the details are printed, the calculation ahead of the form
        // it points to.
        calc.reset();
        form.reset();
        manager->printInvoiceDetails(QStringLiteral("/vorlagen/details.fodt"), 5, 1);
        const std::map<QString, QString> filled = office.fields();
        EXPECT_EQ(documentSum(filled), paid) << "the details document's list";
        // Asserted first because at() throws for a key the map does not hold.
        ASSERT_EQ(filled.count(QStringLiteral("AI.PAYMENTS_VAL")), 1u);
        EXPECT_EQ(AmountText::write(AmountText::read(filled.at(QStringLiteral("AI.PAYMENTS_VAL")))), paid)
            << "\"Bereits gezahlt\"";
    }

    RecordingOffice office;
    // "0" stands for no invoice, the same value the payment and booking rows store.
    QString invoiceId = QStringLiteral("0");
    int paymentNumber = 0;
    std::unique_ptr<Invoice> billing;
    std::unique_ptr<TBuchungBearbeitenForm> form;
    std::unique_ptr<BookingCalc> calc;

private:
    // Counts on from 40, so the first number is 41 and an invoice number is not mistaken for
    // booking 5 or 6 or guest 7.
    class InvoiceNumbers : public IdSource {
    public:
        int getNextId(const QString &) override { return ++m_last; }

    private:
        int m_last = 40;
    };

    InvoiceNumbers invoiceNumbers;
    CompanyRecords companies = CompanyRecords::fromStoredText(miniTable({"ID", "COMPANY"}, {{"1", "Agentur"}}));
};

// Expected sums count each payment once, whichever numbers it carries. In "EveryWay" 100 + 40 + 30
// + 25 + 15 gives 210,00; counting the payment on both booking and invoice twice would give
// 235,00. "OnTheBookingAndOnTheInvoice" adds 30 and 190 to 220,00.
const PaidCase PaidCases[] = {
    {"OnTheBookingNotInvoiced", false, {{"100,00", On::Booking, When::BeforeInvoicing}}, "100,00"},
    {"OnTheBookingBeforeInvoicing", true, {{"100,00", On::Booking, When::BeforeInvoicing}}, "100,00"},
    {"OnTheBookingAfterInvoicing", true, {{"190,00", On::Booking, When::AfterInvoicing}}, "190,00"},
    {"OnTheInvoice", true, {{"30,00", On::Invoice, When::AfterInvoicing}}, "30,00"},
    {"OnBothAtOnce", true, {{"25,00", On::Both, When::AfterInvoicing}}, "25,00"},
    {"OnAnotherBookingOfTheInvoice", true, {{"15,00", On::OtherBooking, When::AfterInvoicing}}, "15,00"},
    {"OnTheBookingAndOnTheInvoice",
     true,
     {{"30,00", On::Invoice, When::AfterInvoicing}, {"190,00", On::Booking, When::AfterInvoicing}},
     "220,00"},
    {"EveryWay",
     true,
     {{"100,00", On::Booking, When::BeforeInvoicing},
      {"40,00", On::Booking, When::AfterInvoicing},
      {"30,00", On::Invoice, When::AfterInvoicing},
      {"25,00", On::Both, When::AfterInvoicing},
      {"15,00", On::OtherBooking, When::AfterInvoicing}},
     "210,00"},
};

TEST_P(InvoicePaidViews, EveryViewShowsWhatTheBookingCountsAsPaid)
{
    // The cases share one database, so payments and invoices are deleted and the bookings taken
    // off their invoice before each; otherwise sums of the case before would leak in. The bookings
    // themselves stay as SetUp stored them.
    for (const PaidCase &paidCase : PaidCases) {
        SCOPED_TRACE(paidCase.name);
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM pa")));
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ai")));
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE a SET invoice_id = 0")));
        invoiceId = QStringLiteral("0");
        showsPaidEverywhere(paidCase);
    }
    // Checked once after the loop, so a message raised in any case fails here and is printed with
    // its text.
    EXPECT_TRUE(dialogs.requests().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoicePaidViews);

} // namespace
