/*
 * The payment list is tested mostly through the report form: the fixture fills a small agency,
 * sets the form's widgets, clicks the search button and reads the table of the tab that opens.
 * Other tests go past the widgets and ask the list builder or its SQL statements directly. The
 * three fixtures build on each other: PaymentListForm holds the agency and the form,
 * PaymentListHistory adds bookings and payments around the period, and PaymentListPlans adds
 * indexes and records the statements that run. The expected figures depend on the bookings,
 * invoices and payments set up here, so a change to one of them moves the sums of several tests.
 */
#include "reports/ReportFormOnDatabase.h"

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/SearchIndexes.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/PaymentListBuilder.h"
#include "reports/ReportListFixture.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/ProgramFolder.h"
#include "support/QueryPlans.h"
#include "support/RecordingDocumentService.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace {

// Payments 42 and 43 in the order of their numbers, parted by a semicolon. Payment 43 has no
// voucher, which leaves two spaces after "BelegNr:".
const QString Details10 = "Datum: 20.02.2025 Betrag: 150,00 Art: Bar BelegNr: A-17 Nr: 42, ;"
                          "Datum: 05.03.2025 Betrag: 350,00 Art: Überweisung BelegNr:  Nr: 43";
const QString Details44 = "Datum: 06.03.2025 Betrag: 200,00 Art: Überweisung BelegNr: K-8 Nr: 44";
// The text names the invoice, not the booking, so it also stands under 100 when the payments are
// listed under 99.
const QString ShownUnder100 = "Sammelrechnung 8";
// The order is that of the result columns. Tests rely on the positions: 3 is the booking number, 6
// the paid amount, 7 the total, 8 the remainder, 9 the guest and 10 the details.
const QStringList AllColumns{"Vermietobjekt",   "Anreise",        "Abreise",        "Buchungsnummer",
                             "Rechnungsnummer", "Rechnungsdatum", "Zahlungsbetrag", "Gesamtbetrag",
                             "Restbetrag",      "Gast",           "Zahlungsdetails"};

// The payment page of the report form on a database of one engine: bookings 9 and 10 in March,
// 100 and 101 of one guest on the collective invoice 8, 102 in April on that invoice too, and a
// March reservation with a payment of its own.
class PaymentListForm : public WithReportForm<ReportListTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        // A skip or failure in the base SetUp does not end this one, so it has to stop here itself
        // before it touches the database and the form.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::PA);
        createTable(DBTables::OW);
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 4, 15), QTime(10, 0)));
        groups.AddGroup(QStringLiteral("Alle"));
        groups.AddGroup(QStringLiteral("Wald"));
        // The group "Wald" holds object 2 alone, the object of booking 10, which the test of the
        // group filter relies on.
        auto forest = std::make_unique<TAppItem>();
        forest->id = QStringLiteral("2");
        groups.AddItem(QStringLiteral("Wald"), QStringLiteral("Ahorn"), std::move(forest));
        // Two companies, so the tests can choose the first and the second entry of the company
        // box.
        companies.add({});
        companies.add({});
        fillAgency();
        // Built after the groups, companies and tables are filled, as the form is handed them
        // here.
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents});
        form->setPageIndex(3);
        form->show();
        control<QDateTimeEdit>("Startdate")->setDate(QDate(2025, 3, 1));
        control<QDateTimeEdit>("Enddate")->setDate(QDate(2025, 3, 31));
        checkColumns(AllColumns);
        // Without a chosen order the rows could not be compared by position.
        sortBy("Buchungsnummer", "aufsteigend");
    }

    void fillAgency()
    {
        for (const auto &[id, name] : {std::pair{1, "Möwe"}, {2, "Ahorn"}, {3, "Kiefer"}, {4, "Linde"}})
            insertRow(DBTables::RO, {{"N:ID", QString::number(id)}, {"NAME", QString::fromUtf8(name)}});
        for (const auto &[id, name, first] :
             {std::tuple{1, "Meier", "Anna"}, {2, "Müller", "Jörg"}, {3, "Zander", "Ute"}})
            insertRow(DBTables::CU, {{"N:ID", QString::number(id)},
                                     {"NAME", QString::fromUtf8(name)},
                                     {"FIRSTNAME", QString::fromUtf8(first)}});
        // Of these, the list by arrival in March shows 9, 10, 100 and 101. 102 arrives in April
        // but shares invoice 8, and 11 has type 2, so its payment of 99,00 must not reach the
        // sums.
        booking(9, "1", {3, 3}, {3, 8}, 1, 1, "300,00", "NULL");
        booking(10, "1", {3, 10}, {3, 17}, 2, 2, "500,00", "7");
        booking(100, "1", {3, 20}, {3, 27}, 3, 3, "734,50", "8");
        booking(101, "1", {3, 22}, {3, 29}, 4, 3, "265,50", "8");
        booking(102, "1", {4, 5}, {4, 12}, 3, 3, "400,00", "8");
        booking(11, "2", {3, 12}, {3, 14}, 1, 1, "120,00", "NULL");
        // The invoice stores 350,00 as its remainder, yet the list is expected to show 0,00 for
        // booking 10: 500,00 less the payments of 150,00 and 350,00.
        insertRow(DBTables::AI, {{"N:ID", "7"}, {"N:DATE", seconds(2025, 3, 1)}, {"REM_AMOUNT", "350,00"}});
        // Dated in the afternoon of the last day, so a search up to the start of 31 March would
        // miss it. Its remainder is that of three bookings: 734,50 + 265,50 + 400,00 less the
        // 200,00 paid.
        insertRow(DBTables::AI, {{"N:ID", "8"},
                                 {"N:DATE", QString::number(civilSecondsOf(QDate(2025, 3, 31), QTime(14, 30)))},
                                 {"REM_AMOUNT", "1200,00"}});
        // Payment 42 is linked to its booking and its invoice, 43 and 44 to an invoice alone. The
        // missing booking is once 0 and once NULL, and both have to be read as no link.
        payment(42, "10", "7", {2, 20}, "150,00", "Bar", "A-17");
        payment(43, "0", "7", {3, 5}, "350,00", "Überweisung", "");
        payment(44, "NULL", "8", {3, 6}, "200,00", "Überweisung", "K-8");
        payment(45, "11", "NULL", {3, 12}, "99,00", "Bar", "R-1");
    }

    // Lets the calls write a date as {3, 10}; the helpers add the year 2025.
    struct Day {
        int month;
        int day;
    };

    // Links are passed as text so that "NULL" can stand for a missing one. The company defaults to
    // "1", the first company.
    void booking(int id, const char *type, Day start, Day end, int object, int guest, const char *amount,
                 const char *invoice, const QString &company = "1")
    {
        insertBooking(id, {{"TYPE", type},
                           {"N:START_DATE", seconds(2025, start.month, start.day)},
                           {"N:END_DATE", seconds(2025, end.month, end.day)},
                           {"N:RENTOBJECT", QString::number(object)},
                           {"N:CUSTOMER", QString::number(guest)},
                           {"AMOUNT", amount},
                           {"N:INVOICE_ID", invoice},
                           {"COMPANY_ID", company}});
    }

    void payment(int id, const char *booking, const char *invoice, Day day, const char *amount, const QString &type,
                 const char *voucher)
    {
        insertRow(DBTables::PA, {{"N:ID", QString::number(id)},
                                 {"N:ASSIGNMENT_ID", booking},
                                 {"N:INVOICE_ID", invoice},
                                 {"N:DATE", seconds(2025, day.month, day.day)},
                                 {"AMOUNT", amount},
                                 {"PAY_TYPE", type},
                                 {"VOUCHER_ID", voucher}});
    }

    // Sets the state of each entry, so an earlier choice does not linger. A caption that is not in
    // the list is passed over without an error.
    void checkColumns(const QStringList &captions) const
    {
        QListWidget *list = control<QListWidget>("CheckListBox1");
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(captions.contains(list->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
    }

    // Boxes that are not named are unchecked, so one call fixes the whole choice.
    void checkDetails(const QStringList &boxes) const
    {
        for (const char *name : {"cbZahlungenDate", "cbZahlungenAmount", "cbZahlungenType", "cbZahlungenVoucherNr",
                                 "cbZahlungenNr", "cbZahlungenBreak"})
            control<QCheckBox>(name)->setChecked(boxes.contains(QString::fromLatin1(name)));
    }

    // findText gives -1 for a text the box does not have, which clears the selection instead of
    // failing; the texts must match exactly.
    void sortBy(const QString &first, const QString &direction) const
    {
        QComboBox *order = control<QComboBox>("cbOrderBy1");
        order->setCurrentIndex(order->findText(first));
        QComboBox *ascDesc = control<QComboBox>("cbASCDESC");
        ascDesc->setCurrentIndex(ascDesc->findText(direction));
    }

    // Sets which date the period is compared with: 0 is the arrival, 1 the departure and 3 the
    // invoice date. With -1 nothing is selected.
    void chooseBasis(int index) const { control<QComboBox>("cbZahlungenBezogenAuf")->setCurrentIndex(index); }

    // Clicks the search button and returns the list of the new tab, or null when the click opened
    // none. The tabs are counted before and after because the current tab could otherwise be one
    // of an earlier search.
    TResultListView *search()
    {
        const int tabs = results().count();
        control<QPushButton>("Button3")->click();
        if (results().count() == tabs)
            return nullptr;
        return qobject_cast<TResultListView *>(results().tabView(results().currentIndex()));
    }

    TSearchResults &results() const { return *control<TSearchResults>("SearchResults"); }

    // Puts the caption, which is the first column, before the sub-items, so an index into the
    // result is the column number. A row that does not exist comes back as an empty one and fails
    // the comparison rather than crashing.
    static QStringList row(const TResultListView &view, int index)
    {
        const ResultRow row = view.table().rows.value(index);
        return QStringList{row.caption} + row.subItems;
    }

    static QStringList bookingNumbers(const TResultListView &view)
    {
        QStringList numbers;
        const ResultTable table = view.table();
        // The last three rows are two blank ones and the sum, so a table of 7 rows gives 4 numbers
        // and an empty table none. Sub-item 2 is column 3, the booking number only while the
        // columns before it are shown.
        for (int index = 0; index + 3 < table.rows.size(); ++index)
            numbers << table.rows[index].subItems.value(2);
        return numbers;
    }

    // Runs the builder for March without a search in the form; of the form's settings only the
    // company condition is used. The dictionary is a parameter so that a test can pass one with
    // table prefixes.
    BookingMap collect(const DBAdapter &dictionary, int basis)
    {
        const QString selection = PaymentListStatements::selection(
            dictionary, {basis, seconds(2025, 3, 1), seconds(2025, 3, 31), form->getCompanyCondition(DBTables::AS)});
        return PaymentListBuilder(*mainSql, dictionary).collect(selection, QString(), {}).bookings;
    }

    TAppSortGroups groups;
    CompanyRecords companies;
    ScopedProgramFolder folder;
};

TEST_P(PaymentListForm, ListsEveryBookingWithItsPaymentsAndTheSums)
{
    TResultListView *view = search();
    ASSERT_NE(view, nullptr);
    expectNoErrors();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(results().tabText(results().currentIndex()), "Zahlungsliste (0)   [X]");
    EXPECT_EQ(view->objectName(), "Zahlungsliste_0_ListView");
    // Four bookings, two blank rows and the sum.
    ASSERT_EQ(view->topLevelItemCount(), 7);
    // A booking without an invoice shows dashes for its number and date, and with nothing paid the
    // whole amount remains.
    EXPECT_EQ(row(*view, 0), (QStringList{"Möwe", "03.03.2025", "08.03.2025", "9", " - ", " - ", "0,00", "300,00",
                                          "300,00", "Meier, Anna", ""}));
    EXPECT_EQ(row(*view, 1), (QStringList{"Ahorn", "10.03.2025", "17.03.2025", "10", "7", "01.03.2025", "500,00",
                                          "500,00", "0,00", "Müller, Jörg", Details10}));
    // The collective invoice 8 shows its payment and its remaining amount (April's 102 included)
    // once, under its first booking.
    EXPECT_EQ(row(*view, 2), (QStringList{"Kiefer", "20.03.2025", "27.03.2025", "100", "8", "31.03.2025", "200,00",
                                          "734,50", "1200,00", "Zander, Ute", Details44}));
    EXPECT_EQ(row(*view, 3), (QStringList{"Linde", "22.03.2025", "29.03.2025", "101", "8", "31.03.2025", "0,00",
                                          "265,50", "0,00", "Zander, Ute", ShownUnder100}));
    EXPECT_EQ(row(*view, 4).join(QString()), "");
    EXPECT_EQ(row(*view, 5).join(QString()), "");
    // Paid: 500,00 + 200,00. Total: 300,00 + 500,00 + 734,50 + 265,50. Remaining: 300,00 + 0,00 +
    // 1200,00, with the invoice's remainder counted once although two of its bookings are listed.
    EXPECT_EQ(row(*view, 6),
              (QStringList{"Summe:", "-", "-", "-", "-", "-", "700,00", "1800,00", "1500,00", "-", "-"}));
    QList<qint64> data;
    for (const ResultRow &r : view->table().rows)
        data << r.data;
    // A row carries the number of its booking as data; the blank rows and the sum carry 0.
    EXPECT_EQ(data, (QList<qint64>{9, 10, 100, 101, 0, 0, 0}));
    for (int column = 0; column < AllColumns.size(); ++column) {
        EXPECT_EQ(view->columnTag(column), 4);
        EXPECT_EQ(view->headerItem()->text(column), AllColumns[column]);
    }
    EXPECT_EQ(view->headerItem()->textAlignment(6) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(view->headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The search alone has already filled these variables, as nothing is printed in this test.
    auto &variables = documents.groups["Zahlungsliste (0)"];
    EXPECT_EQ(variables["SEARCH.TITLE"], QStringList{"Zahlungsliste"});
    EXPECT_EQ(variables["SEARCH.TYPE"], QStringList{"S:Zahlungsliste"});
    EXPECT_EQ(variables["SEARCH.FROM"], QStringList{"01.03.2025"});

    // Descending, the empty rows and the sum stay last.
    sortBy("Buchungsnummer", "absteigend");
    view = search();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(bookingNumbers(*view), (QStringList{"101", "100", "10", "9"}));
    EXPECT_EQ(row(*view, 6).value(0), "Summe:");
    // The second search opens a further tab with the next number and leaves the first one in
    // place.
    EXPECT_EQ(results().tabText(results().currentIndex()), "Zahlungsliste (1)   [X]");

    form->resize(1130, 650);
    keepPicture(pictureOf(*form), QStringLiteral("SucheNew_payments"));
}

// The payments of a collective invoice stand under the booking listed first, its booking numbers
// compared as numbers (99 before 100), in every order the list is sorted in, and nowhere else.
TEST_P(PaymentListForm, ACollectiveInvoiceCountsItsPaymentsOnceUnderTheBookingListedFirst)
{
    // Invoice 8 covers 99 and 100 only, 1000,00 of which 250,00 were paid in two payments.
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET invoice_id = NULL WHERE assignment_id = 102"));
    // Turns booking 101 into 99. Compared as text, "100" would come before "99", so the pair shows
    // whether the numbers are compared as numbers.
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET assignment_id = 99 WHERE assignment_id = 101"));
    ASSERT_TRUE(mainSql->Execute("UPDATE ai SET rem_amount = '750,00' WHERE invoice_id = 8"));
    // A second payment on the invoice makes 200,00 + 50,00 = 250,00, which fits the remainder of
    // 750,00 set above.
    payment(47, "0", "8", {3, 9}, "50,00", "Bar", "K-9");
    checkColumns({"Buchungsnummer", "Zahlungsbetrag", "Gesamtbetrag", "Restbetrag", "Zahlungsdetails"});
    checkDetails({"cbZahlungenNr"});
    // With these columns the booking number is the first one, so it is read from column 0;
    // bookingNumbers would look in the wrong place.
    const auto listed = [](const TResultListView &view) {
        QStringList numbers;
        for (int index = 0; index < 4; ++index)
            numbers << row(view, index).value(0);
        return numbers;
    };
    // Checks the two bookings of invoice 8 wherever they stand: the holder has the paid amount,
    // the remainder and both payments, the other has zeros and the reference to the invoice. Rows
    // 9 and 10 are passed over, and the sums must be the same in every order.
    const auto expectHolder = [&](const TResultListView &view, const QString &holder, const char *order) {
        for (int index = 0; index < 4; ++index) {
            const QStringList shown = row(view, index);
            if (shown.value(0) == "99" || shown.value(0) == "100") {
                // 99 is the former 101 and keeps its amount of 265,50.
                const QString total = shown.value(0) == "99" ? "265,50" : "734,50";
                if (shown.value(0) == holder) {
                    EXPECT_EQ(shown.mid(1, 3), (QStringList{"250,00", total, "750,00"})) << order;
                    EXPECT_TRUE(shown.value(4).contains("Nr: 44") && shown.value(4).contains("Nr: 47"))
                        << shown.value(4).toStdString();
                } else {
                    EXPECT_EQ(shown.mid(1), (QStringList{"0,00", total, "0,00", ShownUnder100})) << order;
                }
            }
        }
        // Paid: 150 + 350 for 10 and 200 + 50 on invoice 8; unpaid: 300 for 9 and 750 on invoice 8.
        EXPECT_EQ(row(view, 6), (QStringList{"Summe:", "750,00", "1800,00", "1050,00", "-"})) << order;
    };
    for (const auto &[direction, numbers] : {std::pair{"aufsteigend", QStringList{"9", "10", "99", "100"}},
                                             std::pair{"absteigend", QStringList{"100", "99", "10", "9"}}}) {
        sortBy("Buchungsnummer", direction);
        TResultListView *view = search();
        ASSERT_NE(view, nullptr);
        expectNoErrors();
        ASSERT_EQ(listed(*view), numbers);
        // The holder is taken from the expected order: whichever of the two numbers stands first
        // in it.
        expectHolder(*view, numbers.indexOf("99") < numbers.indexOf("100") ? "99" : "100", direction);
    }
    // A click on the column sorts anew, and the payments follow the booking now listed first.
    TResultListView *view = search();
    ASSERT_NE(view, nullptr);
    // The search before this still sorts in descending order, so the first click visibly turns the
    // rows to ascending and the second one turns them back.
    form->MainListViewColumnClick(view, 0);
    ASSERT_EQ(listed(*view), (QStringList{"9", "10", "99", "100"}));
    expectHolder(*view, "99", "click");
    form->MainListViewColumnClick(view, 0);
    ASSERT_EQ(listed(*view), (QStringList{"100", "99", "10", "9"}));
    expectHolder(*view, "100", "second click");
}

TEST_P(PaymentListForm, TheBuilderFilesTheBookingsByteWise)
{
    const BookingMap bookings = collect(DBAdapter::getInstance(), 0);
    expectNoErrors();
    // The map is keyed by the booking number as text, hence "100" before "9". The order by number
    // that the list shows is therefore not the order of this map.
    EXPECT_EQ(bookings.keys(), (QStringList{"10", "100", "101", "9"}));
    EXPECT_EQ(bookings["10"].paymentDetails, Details10);
    EXPECT_EQ(bookings["10"].iid, "7");
    EXPECT_EQ(bookings["9"].iid, "");
    EXPECT_EQ(bookings["9"].remAmount, "300,00");

    // With table prefixes on, the data set's reading of "table." names gives the same keys.
    DBAdapter prefixed;
    // Set on an adapter of its own, so the shared instance the other tests use keeps its setting.
    prefixed.setUseTablePrefix();
    const BookingMap again = collect(prefixed, 0);
    expectNoErrors();
    // The keys are compared first because looking up a missing key in the constant map gives an
    // empty booking, not an error.
    EXPECT_EQ(again.keys(), bookings.keys());
    for (const QString &key : bookings.keys()) {
        EXPECT_EQ(again[key].paymentDetails, bookings[key].paymentDetails) << key.toStdString();
        EXPECT_EQ(again[key].iid, bookings[key].iid) << key.toStdString();
        EXPECT_EQ(again[key].payments, bookings[key].payments) << key.toStdString();
    }
}

TEST_P(PaymentListForm, ChosenColumnsAndDetailParts)
{
    checkColumns({"Zahlungsbetrag", "Gast"});
    TResultListView *view = search();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(row(*view, 0).value(0), "0,00");
    // The paid amount is now the first column, where the word for the sum also stands, so both
    // share one cell. The guest column has no sum and shows a dash.
    EXPECT_EQ(row(*view, 6), (QStringList{"Summe:700,00", "-"}));

    checkColumns({"Buchungsnummer", "Zahlungsdetails"});
    checkDetails({"cbZahlungenNr"});
    sortBy("Buchungsnummer", "aufsteigend");
    view = search();
    ASSERT_NE(view, nullptr);
    // Only the payment number is chosen, and both payments of booking 10 still share one cell.
    EXPECT_EQ(row(*view, 1), (QStringList{"10", "Nr: 42,     Nr: 43"}));

    // The group of rental objects restricts the bookings and both kinds of payment.
    QComboBox *group = control<QComboBox>("cbAppartmentGroup");
    group->setCurrentIndex(group->findText("Wald"));
    view = search();
    ASSERT_NE(view, nullptr);
    // Booking 10, two blank rows and the sum; the other bookings are in objects outside the group.
    ASSERT_EQ(view->topLevelItemCount(), 4);
    EXPECT_EQ(row(*view, 0), (QStringList{"10", "Nr: 42,     Nr: 43"}));
    expectNoErrors();
}

TEST_P(PaymentListForm, TheInvoiceDateTakesTheWholeLastDay)
{
    chooseBasis(3);
    TResultListView *view = search();
    ASSERT_NE(view, nullptr);
    expectNoErrors();
    // The period now applies to the invoice. Booking 9 has none and drops out, while 102 comes in
    // with invoice 8 although its guest arrives in April.
    EXPECT_EQ(bookingNumbers(*view), (QStringList{"10", "100", "101", "102"}));
    EXPECT_EQ(row(*view, 1).mid(6, 5), (QStringList{"200,00", "734,50", "1200,00", "Zander, Ute", Details44}));
    EXPECT_EQ(row(*view, 3).mid(6, 5), (QStringList{"0,00", "400,00", "0,00", "Zander, Ute", ShownUnder100}));
    // Total: 500,00 + 734,50 + 265,50 + 400,00 = 1900,00. The 1200,00 remaining is that of invoice
    // 8 alone, as booking 10 is paid.
    EXPECT_EQ(row(*view, 6),
              (QStringList{"Summe:", "-", "-", "-", "-", "-", "700,00", "1900,00", "1200,00", "-", "-"}));

    // The departure: 9 leaves in March, 102 in April; the booking date: none was booked in March.
    chooseBasis(1);
    view = search();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(bookingNumbers(*view), (QStringList{"9", "10", "100", "101"}));
    // With no basis selected the list still finds the four bookings that arrive in March.
    chooseBasis(-1);
    view = search();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(bookingNumbers(*view), (QStringList{"9", "10", "100", "101"}));
    expectNoErrors();
}

TEST_P(PaymentListForm, TheCompanyChoosesTheBookings)
{
    // These four differ in their company: none, an empty text, the second company, and a name
    // whose apostrophe would end an SQL string early if it were not escaped.
    booking(20, "1", {3, 2}, {3, 4}, 1, 1, "10,00", "NULL", "NULL");
    booking(21, "1", {3, 2}, {3, 4}, 1, 1, "20,00", "NULL", "");
    booking(22, "1", {3, 2}, {3, 4}, 1, 1, "30,00", "NULL", "2");
    booking(23, "1", {3, 2}, {3, 4}, 1, 1, "40,00", "NULL", "O'Hara");
    payment(46, "23", "NULL", {3, 2}, "5,00", "Bar", "");
    // Booking 20's NULL was written as text by the fixture on some engines: make it NULL.
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET company_id = NULL WHERE assignment_id = 20"));
    QComboBox *company = control<QComboBox>("comboCompanyId");
    company->addItem("O'Hara", "O'Hara");
    // Bookings without a company, 20 and 21, are listed with the first company, also when nothing
    // is selected. The last entry is the one added above, so its index comes from the count.
    const struct {
        int index;
        QStringList bookings;
    } cases[] = {
        {-1, {"9", "10", "20", "21", "100", "101"}},
        {0, {"9", "10", "20", "21", "100", "101"}},
        {1, {"22"}},
        {company->count() - 1, {"23"}},
    };
    for (const auto &c : cases) {
        company->setCurrentIndex(c.index);
        TResultListView *view = search();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(bookingNumbers(*view), c.bookings) << c.index;
    }
    // The last case leaves O'Hara selected, so this search lists booking 23 and its payment of
    // 5,00.
    EXPECT_EQ(row(*search(), 0).value(6), "5,00");
    expectNoErrors();
}

TEST_P(PaymentListForm, NoMatchShowsTheMessageAndAnEmptyTabNoColumnAsksForOne)
{
    control<QDateTimeEdit>("Startdate")->setDate(QDate(2024, 3, 1));
    control<QDateTimeEdit>("Enddate")->setDate(QDate(2024, 3, 31));
    TResultListView *view = search();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topLevelItemCount(), 0);
    // The requests pile up over the test, so the second message below is expected at index 1.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Keine Zahlungen gefunden!");
    EXPECT_EQ(dialogs.requests()[0].buttons, buttonBit(MessageButton::Ok));
    EXPECT_EQ(results().tabText(results().currentIndex()), "Zahlungsliste (0)   [X]");

    checkColumns({});
    // Here the search stops at the message and opens no tab, unlike the search without a match,
    // whose empty tab is the one still counted below.
    EXPECT_EQ(search(), nullptr);
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[1].text, "Bitte wählen Sie mindestens eine Spalte aus.");
    EXPECT_EQ(results().count(), 1);
    expectNoErrors();
}

TEST_P(PaymentListForm, PrintsTheRowsAndTheSums)
{
    // The template's type is the text the search puts into SEARCH.TYPE.
    insertRow(DBTables::DC, {{"N:ID", "1"},
                             {"NAME", "Zahlungen"},
                             {"TYPE", "S:Zahlungsliste"},
                             {"PATH", "/vorlagen/zahlungen.odt"},
                             {"COPYS", "1"}});
    // Printing works on a result, so the search has to come first.
    ASSERT_NE(search(), nullptr);
    control<QPushButton>("btnPrint")->click();
    ASSERT_EQ(documents.printed.size(), 1);
    auto &variables = documents.groups["Zahlungsliste (0)"];
    EXPECT_EQ(variables["SPAY.ASSIGNMENT_ID"], (QStringList{"9", "10", "100", "101"}));
    EXPECT_EQ(variables["SPAY.SUM_PAYMENTS"], QStringList{"700,00"});
    // In print the payments stand on lines of their own, with a line break for the semicolon. The
    // copy is needed because replace changes the string it is called on and Details10 is constant.
    EXPECT_EQ(variables["SPAY.PAYMENT_DETAILS"].value(1), QString(Details10).replace(u';', u'\n'));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PaymentListForm);

// A history around the March of the list: bookings of other months with their invoices and
// payments kept on them, a payment on an invoice without booking, one on no invoice at all and
// more on the collective invoice of March.
class PaymentListHistory : public PaymentListForm {
protected:
    void SetUp() override
    {
        PaymentListForm::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // Booking 30 lies before the period, and 31 after it but with an invoice dated in March.
        // 32 arrives in March with type 2, and 33 arrives in March with invoice 0, which stands
        // for not yet invoiced.
        booking(30, "1", {1, 5}, {1, 9}, 1, 1, "80,00", "20");
        booking(31, "1", {6, 1}, {6, 5}, 2, 2, "90,00", "21");
        booking(32, "2", {3, 4}, {3, 6}, 3, 1, "70,00", "22");
        booking(33, "1", {3, 10}, {3, 12}, 4, 3, "60,00", "0");
        insertRow(DBTables::AI, {{"N:ID", "20"}, {"N:DATE", seconds(2025, 1, 10)}, {"REM_AMOUNT", "0,00"}});
        insertRow(DBTables::AI, {{"N:ID", "21"}, {"N:DATE", seconds(2025, 3, 20)}, {"REM_AMOUNT", "40,00"}});
        insertRow(DBTables::AI, {{"N:ID", "22"}, {"N:DATE", seconds(2025, 3, 21)}, {"REM_AMOUNT", "70,00"}});
        payment(50, "NULL", "20", {1, 9}, "50,00", "Bar", "H-1");
        payment(51, "0", "20", {1, 12}, "30,00", "Bar", "H-2");
        payment(52, "NULL", "21", {3, 25}, "50,00", "Bar", "H-3");
        // Invoice 99 exists neither as an invoice nor on a booking, so this payment has nothing to
        // be joined to.
        payment(53, "NULL", "99", {3, 26}, "10,00", "Bar", "H-4");
        payment(54, "0", "8", {3, 27}, "20,00", "Bar", "H-5");
        payment(55, "NULL", "NULL", {3, 28}, "5,00", "Bar", "H-6");
        // Linked to booking 101 as well as to invoice 8, so it belongs to the linked payments and
        // must not come back among those of the invoices.
        payment(56, "101", "8", {3, 29}, "7,00", "Bar", "H-7");
        payment(57, "NULL", "22", {3, 30}, "70,00", "Bar", "H-8");
        payment(58, "0", "0", {3, 31}, "15,00", "Bar", "H-9");
        payment(59, "NULL", "0", {2, 1}, "25,00", "Bar", "H-10");
    }

    // The rows of a statement, each row's values joined, in a fixed order.
    QStringList rows(const QString &statement)
    {
        // An ASSERT would not compile here, as it can only leave a function that returns nothing.
        EXPECT_TRUE(mainSql->Query(statement)) << statement.toStdString();
        QStringList read;
        KxDataSet &result = mainSql->getDataSet();
        for (result.first(); !result.eof(); result.next()) {
            QStringList values;
            for (int column = 0; column < result.fieldCount(); ++column)
                values << result.field(column).asString();
            read << values.join(u'|');
        }
        // Neither statement has to return its rows in a given order, and the engines may differ,
        // so the rows are sorted before they are compared.
        read.sort();
        return read;
    }
};

// The payments kept on invoices are read through the period's bookings: the same rows as the
// statement that reads every payment without a booking link and joins the bookings after, less
// the free payments (invoice 0) it pairs with every booking not yet invoiced, which the list
// drops.
TEST_P(PaymentListHistory, TheInvoicePaymentsAreThoseOfTheStatementOverEveryUnlinkedPayment)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (const int basis : {0, 1, 2, 3}) {
        for (const QString &company : {QString(), QStringLiteral(" AND (a.company_id='1') ")}) {
            for (const QString &filter : {QString(), QStringLiteral(" AND a.rentobject IN (3, 4)")}) {
                SCOPED_TRACE(testing::Message() << "basis " << basis << company.toStdString() << filter.toStdString());
                const QString selection = PaymentListStatements::selection(
                    dictionary, {basis, seconds(2025, 3, 1), seconds(2025, 3, 31), company});
                // The same selection and filter go into both statements, and the second one reuses
                // these fields, so the rows can be compared column by column.
                const SelectParts parts = PaymentListStatements::invoicePayments(dictionary, selection, filter);
                const QString unbounded =
                    "SELECT " + parts.fields +
                    " FROM pa LEFT JOIN ai ON pa.invoice_id = ai.invoice_id LEFT JOIN a ON pa.invoice_id = "
                    "a.invoice_id" +
                    selection + u' ' + filter +
                    " AND (pa.assignment_id IS NULL OR pa.assignment_id = '0' OR pa.assignment_id = 0 ) AND "
                    "(a.assignment_id IS NOT NULL AND a.assignment_id != '0') AND pa.invoice_id != 0 ";
                const QStringList expected = rows(unbounded);
                EXPECT_EQ(rows("SELECT " + parts.fields + " FROM " + parts.table + parts.condition), expected);
                // Guards against two empty results that agree. Payment 43 meets booking 10, and
                // payments 44 and 54 on invoice 8 each meet bookings 100 and 101, so 1 + 2 x 2 =
                // 5. The company makes no difference, as these bookings belong to company "1".
                if (basis == 0 && filter.isEmpty())
                    EXPECT_EQ(expected.size(), 5) << expected.join(u'\n').toStdString();
            }
        }
    }
    expectNoErrors();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PaymentListHistory);

// SQLite's plan of the payment list on a database with the program's indexes, where it is that
// of a large agency's: the payments are found through the bookings of the period, never by
// reading the payments of the whole history.
class PaymentListPlans : public PaymentListHistory {
protected:
    void SetUp() override
    {
        PaymentListHistory::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
        // Attached after the setup, so the selects that ran before are not recorded.
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &text) { statements << text; };
    }

    QStringList statements;
};

TEST_P(PaymentListPlans, ThePaymentListReadsThePaymentsOfThePeriodsBookings)
{
    for (const int basis : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "basis " << basis);
        // Drops the statements of the previous basis, as the count below expects the three of a
        // single run.
        statements.clear();
        collect(DBAdapter::getInstance(), basis);
        ASSERT_EQ(statements.size(), 3) << statements.join(u'\n').toStdString();
        for (const QString &statement : statements) {
            SCOPED_TRACE(statement.toStdString());
            EXPECT_EQ(planScans(*mainSql, statement, "pa"), QStringList());
            // The bookings are held to an index for the arrival basis alone; the payments must not
            // be scanned for any of the four.
            if (basis == 0)
                EXPECT_EQ(planScans(*mainSql, statement, "a"), QStringList());
        }
        // The last of the three statements reads the payments kept on invoices. It may touch the
        // payments once, and through the index on their invoice number.
        const QStringList invoicePayments = planReads(*mainSql, statements.last(), "pa");
        ASSERT_EQ(invoicePayments.size(), 1) << invoicePayments.join(u'\n').toStdString();
        EXPECT_TRUE(invoicePayments[0].contains("pa_invoice_id")) << invoicePayments[0].toStdString();
    }
    expectNoErrors();
}

// EXPLAIN QUERY PLAN is SQLite's.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(PaymentListPlans, TestDatabase::SQLite);

} // namespace
