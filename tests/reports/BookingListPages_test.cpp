// The booking, invoice, guest-stay and unprinted-invoice lists: which bookings each page selects.

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/SearchIndexes.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/BookingListConditions.h"
#include "reports/ReportFormOnDatabase.h"
#include "reports/ReportListFixture.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/DatabaseOutage.h"
#include "support/ProgramFolder.h"
#include "support/QueryPlans.h"
#include "support/RecordingDocumentService.h"
#include "widgets/WidgetPictures.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace {

// Page indexes that open() hands to the form. Each page has its own search button, so the index
// and the button's name have to be changed together: page 1 goes with Button4, 2 with Button2, 7
// with Button6 and 10 with Button7.
constexpr int BookingListPage = 1;
constexpr int InvoiceListPage = 2;
constexpr int GuestStayPage = 7;
constexpr int UnprintedPage = 10;

// Trims the text and turns each run of white space into one blank, so the comparisons do not
// depend on line breaks or on the blanks around the parts that are put together.
QString simplified(const QString &text)
{
    return text.simplified();
}

// Bookings around March 2025, each in a rental object named after it ("B1" for booking 1).
class BookingListPages : public WithReportForm<ReportListTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        // Skips and failed assertions of the base class end its own SetUp() alone, so they are
        // asked for here. No form is built yet: each test calls open() for its page after the data
        // is in place.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::OW);
        groups.AddGroup(QStringLiteral("Alle"));
        companies.add({});
        companies.add({});
        addBookings();
    }

    // The two pointers tell an absent value in different ways: an empty invoice leaves the column
    // out, whereas an empty company is written as '' and only nullptr leaves it NULL. Bookings 1
    // and 2 use this to cover both forms of the default company.
    struct Booking {
        int id;
        const char *type;
        QDate start;
        QDate end;
        QDateTime booked;
        const char *invoice; // "" for NULL
        const char *company; // nullptr for NULL
    };

    void addBookings()
    {
        const QDateTime none;
        // Period of the tests: 01.03. to 31.03.2025. Booking 3 spans all of it, 4 ends the day
        // before it, 2 begins on its last day. 5 and 8 have other types than "1", so the lists
        // limited to that type must leave them out.
        const Booking bookings[] = {
            {1, "1", {2025, 3, 1}, {2025, 3, 5}, {QDate(2025, 1, 10), QTime(10, 0)}, "", nullptr},
            {2, "1", {2025, 3, 31}, {2025, 4, 4}, {QDate(2025, 3, 31), QTime(18, 0)}, "0", ""},
            {3, "1", {2025, 2, 20}, {2025, 4, 10}, {QDate(2025, 2, 1), QTime(9, 0)}, "1", "1"},
            {4, "1", {2025, 2, 15}, {2025, 2, 28}, none, "", nullptr},
            {5, "2", {2025, 3, 10}, {2025, 3, 12}, none, "", nullptr},
            {6, "1", {2025, 3, 3}, {2025, 4, 8}, none, "2", "2"},
            {7, "1", {2025, 3, 5}, {2025, 4, 6}, none, "3", "O'Hara"},
            {8, "5", {2025, 3, 10}, {2025, 3, 20}, none, "4", "1"},
            {9, "1", {2025, 3, 15}, {2025, 4, 20}, none, "", "2"},
        };
        for (const Booking &booking : bookings) {
            Columns columns = {{"TYPE", booking.type},
                               {"N:RENTOBJECT", QString::number(booking.id)},
                               {"N:START_DATE", QString::number(civilSecondsOf(booking.start))},
                               {"N:END_DATE", QString::number(civilSecondsOf(booking.end))}};
            // The default QDateTime named none is invalid and keeps the booking date out of the
            // insert, so such bookings cannot match a search by booking date.
            if (booking.booked.isValid())
                columns.append({"N:ASSIGNMENT_DATE",
                                QString::number(civilSecondsOf(booking.booked.date(), booking.booked.time()))});
            // Tests the first character, so "" is skipped while "0" of booking 2 is written as the
            // number 0. The unprinted-invoice list takes both as a booking without an invoice.
            if (*booking.invoice)
                columns.append({QStringLiteral("N:INVOICE_ID"), QString::fromUtf8(booking.invoice)});
            if (booking.company)
                columns.append({QStringLiteral("COMPANY_ID"), QString::fromUtf8(booking.company)});
            // Booking and rental object share the id, which lets shownBookings() tell the bookings
            // apart by the object's name without needing the booking number as a column.
            insertBooking(booking.id, columns);
            insertRow(DBTables::RO,
                      {{"N:ID", QString::number(booking.id)}, {"NAME", QStringLiteral("B%1").arg(booking.id)}});
        }
        // Invoice 1 of 31.3. in the afternoon; invoice 2 cancelled; invoice 3 of April.
        addInvoice(1, {QDate(2025, 3, 31), QTime(14, 35)}, "", 0);
        addInvoice(2, {QDate(2025, 3, 3), QTime(9, 0)}, "2", civilSecondsOf(QDate(2025, 3, 4)));
        // Dated after the period, yet booking 7 appears in the invoice list of O'Hara: that list
        // goes by the dates of the stay, here 05.03. to 06.04., and not by the invoice date.
        addInvoice(3, {QDate(2025, 4, 1), QTime(9, 0)}, "O'Hara", 0);
        // Belongs to booking 8, a booking of type "5", and brings it into the invoice list, which
        // does not look at the type.
        addInvoice(4, {QDate(2025, 3, 10), QTime(9, 0)}, "1", 0);
    }

    // A cancel date of 0 means not cancelled. PRINTED is not set, and bookings 6 and 7, which have
    // such invoices and arrive in the period, do not count as unprinted.
    void addInvoice(int id, const QDateTime &date, const char *company, qint64 cancelled)
    {
        insertRow(DBTables::AI, {{"N:ID", QString::number(id)},
                                 {"N:DATE", QString::number(civilSecondsOf(date.date(), date.time()))},
                                 {"COMPANY_ID", company},
                                 {"N:CANCEL_DATE", QString::number(cancelled)}});
    }

    // Replaces the form with a new one on the given page, so checked columns, combo boxes and
    // result tabs of an earlier form do not carry over. The returned reference ends with the next
    // open() or form.reset().
    TSucheNew &open(int page)
    {
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents});
        form->setPageIndex(page);
        form->show();
        control<QTabWidget>("SuchDatum")->setCurrentWidget(control<QWidget>("Frei"));
        control<QDateTimeEdit>("Startdate")->setDateTime({QDate(2025, 3, 1), QTime(9, 0)});
        // The last day counts in full although the edit holds 9:00: booking 2, booked at 18:00
        // that day, and invoice 1 of 14:35 are both found by their dates.
        control<QDateTimeEdit>("Enddate")->setDateTime({QDate(2025, 3, 31), QTime(9, 0)});
        return *form;
    }

    // Sets each row, not just the named ones, so the columns left from an earlier search are
    // unchecked. A caption that the list does not have is passed over without a failure.
    void checkColumns(const QStringList &captions) const
    {
        QListWidget &list = *control<QListWidget>("CheckListBox1");
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setCheckState(captions.contains(list.item(row)->text()) ? Qt::Checked : Qt::Unchecked);
    }

    // An index of -1 clears the selection, which the cases without a basis use; their results are
    // the same as by arrival.
    void choose(const char *combo, int index) const { control<QComboBox>(combo)->setCurrentIndex(index); }
    // findText() gives -1 for a missing text. The assertion then fails and ends this helper, but
    // the calling test goes on with nothing selected.
    void chooseText(const char *combo, const QString &text) const
    {
        QComboBox &box = *control<QComboBox>(combo);
        box.setCurrentIndex(box.findText(text));
        ASSERT_GE(box.currentIndex(), 0) << text.toStdString();
    }

    // The bookings of the list in front, by their rental objects' names, in ascending order.
    QStringList shownBookings() const
    {
        const TSearchResults &results = *control<TSearchResults>("SearchResults");
        const auto *view = qobject_cast<const TResultListView *>(results.tabView(results.currentIndex()));
        // A missing tab or one with another view must not look like a list without bookings, so it
        // gives a text that no expected result contains.
        if (!view)
            return {QStringLiteral("<no list>")};
        const ResultTable table = view->table();
        // The column is found by its caption because its place depends on which other columns are
        // checked. If it is not there, value() gives empty names and the result is an empty list.
        int column = -1;
        for (int index = 0; index < table.columns.size(); ++index) {
            if (table.columns[index].caption == QStringLiteral("Vermietobjekt"))
                column = index;
        }
        QStringList names;
        for (const ResultRow &row : table.rows) {
            const QString name = column == 0 ? row.caption : row.subItems.value(column - 1);
            // Rows of sums have no object name starting with B and drop out here, so the result
            // holds bookings alone.
            if (name.startsWith(u'B'))
                names << name;
        }
        // Sorted as text, which matches the booking order for the single digits used here; a
        // booking 10 would come before B2.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScopedProgramFolder folder;
    TAppSortGroups groups;
    CompanyRecords companies;
};

// One search with its expected bookings. basis counts only together with basisCombo, so the 0 in
// cases without a combo box has no effect.
struct PageCase {
    const char *name;
    int page;
    const char *button;
    const char *basisCombo; // nullptr: the page has none
    int basis;              // -1: no selection
    const char *company;    // nullptr: the first (default) company
    QStringList columns;    // besides "Vermietobjekt"
    QStringList expected;
};

// Columns that need the invoice table. Checking them on a list whose condition already joins that
// table shows whether the join is added once or twice.
const QStringList Invoices = {"Rechnungsnummer", "Rechnungsdatum", "Zahlungsbetrag", "Restbetrag", "Rechnungsbetrag"};

// clang-format off
const PageCase PageCases[] = {
    // A stay across the whole period is no arrival; bounds are inclusive; the default company
    // admits NULL and ''.
    {"BookingsByArrival", BookingListPage, "Button4", "cbBuchungsListeBezogenAuf", 0, nullptr, {}, {"B1", "B2"}},
    {"BookingsWithoutBasisByArrival", BookingListPage, "Button4", "cbBuchungsListeBezogenAuf", -1, nullptr, {}, {"B1", "B2"}},
    {"BookingsOfCompanyTwo", BookingListPage, "Button4", "cbBuchungsListeBezogenAuf", 0, "2", {}, {"B6", "B9"}},
    {"BookingsOfOHara", BookingListPage, "Button4", "cbBuchungsListeBezogenAuf", 0, "O'Hara", {}, {"B7"}},
    {"BookingsByDeparture", BookingListPage, "Button4", "cbBuchungsListeBezogenAuf", 1, nullptr, {}, {"B1"}},
    // Booked on 31.3. at 18:00.
    {"BookingsByBookingDate", BookingListPage, "Button4", "cbBuchungsListeBezogenAuf", 2, nullptr, {}, {"B2"}},
    // Invoiced on 31.3. at 14:35; the invoice columns join nothing twice.
    {"BookingsByInvoiceDate", BookingListPage, "Button4", "cbBuchungsListeBezogenAuf", 3, nullptr, {"Rechnungsnummer", "Rechnungsdatum"}, {"B3"}},
    // Any booking type; cancelled invoices left out; the invoice's company counts.
    {"InvoicesWithoutInvoiceColumns", InvoiceListPage, "Button2", nullptr, 0, nullptr, {}, {"B3", "B8"}},
    {"InvoicesWithAllInvoiceColumns", InvoiceListPage, "Button2", nullptr, 0, nullptr, Invoices, {"B3", "B8"}},
    {"InvoicesOfOHara", InvoiceListPage, "Button2", nullptr, 0, "O'Hara", {}, {"B7"}},
    {"GuestStays", GuestStayPage, "Button6", nullptr, 0, nullptr, {}, {"B1", "B2", "B3", "B6", "B7", "B9"}},
    // Invoice id 0 or NULL, every company.
    {"UnprintedByArrival", UnprintedPage, "Button7", "cbUngedruckterechnungenBezogenAuf", 0, nullptr, {}, {"B1", "B2", "B9"}},
    {"UnprintedByBookingDate", UnprintedPage, "Button7", "cbUngedruckterechnungenBezogenAuf", 2, nullptr, {}, {"B2"}},
    {"UnprintedWithoutBasisByArrival", UnprintedPage, "Button7", "cbUngedruckterechnungenBezogenAuf", -1, nullptr, {}, {"B1", "B2", "B9"}},
};
// clang-format on

TEST_P(BookingListPages, EachPageListsItsBookings)
{
    // By arrival and for the default company, for example, 1 and 2 remain: 3 and 4 arrive in
    // February, 5 and 8 have other types, and 6, 7 and 9 belong to other companies.
    for (const PageCase &c : PageCases) {
        SCOPED_TRACE(c.name);
        open(c.page);
        // The rental object is always checked, since shownBookings() recognizes the bookings by
        // that column.
        checkColumns(QStringList{"Vermietobjekt"} + c.columns);
        if (c.basisCombo)
            choose(c.basisCombo, c.basis);
        if (c.company)
            chooseText("comboCompanyId", QString::fromUtf8(c.company));
        control<QPushButton>(c.button)->click();
        EXPECT_EQ(shownBookings(), c.expected);
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
        // Drops the form with its result tabs before the next case opens another page.
        form.reset();
    }
}

// A list the database does not answer is told and not shown, neither empty nor in part; the same
// search shows it once the database answers.
TEST_P(BookingListPages, AListTheDatabaseDoesNotAnswerIsToldAndNotShown)
{
    open(BookingListPage);
    checkColumns({"Vermietobjekt"});
    DatabaseOutage outage(*db, *mainSql);
    // The click runs inside the outage, and what the program tells meanwhile is returned for the
    // check below.
    const QString told = outage.toldDuring([&] { control<QPushButton>("Button4")->click(); });
    EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    EXPECT_EQ(control<TSearchResults>("SearchResults")->count(), 0);
    // Nothing is set again before the second click, so the failed search must have left the page's
    // choices as they were.
    control<QPushButton>("Button4")->click();
    EXPECT_EQ(shownBookings(), QStringList({"B1", "B2"}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(BookingListPages, WithoutACheckedColumnNothingHappens)
{
    open(BookingListPage);
    checkColumns({});
    control<QPushButton>("Button4")->click();
    EXPECT_EQ(control<TSearchResults>("SearchResults")->count(), 0);
    // The search must not use up a result number either, nor record a group of variables, which
    // the next line checks.
    EXPECT_EQ(form->resultCount(), 0);
    EXPECT_TRUE(documents.groups.empty());
}

TEST_P(BookingListPages, ASearchRecordsItsHeaderVariables)
{
    open(UnprintedPage);
    checkColumns({"Vermietobjekt"});
    control<QPushButton>("Button7")->click();
    const auto &group = documents.groups[QStringLiteral("Ungedruckte Rechnungen (0)")];
    EXPECT_EQ(group.at("SEARCH.TITLE"), QStringList{"Ungedruckte Rechnungen"});
    EXPECT_EQ(group.at("SEARCH.TYPE"), QStringList{"S:Ungedruckte Rechnungen"});
    // The bounds are recorded as days, without the 9:00 that open() puts into the edits.
    EXPECT_EQ(group.at("SEARCH.FROM"), QStringList{"01.03.2025"});
    EXPECT_EQ(group.at("SEARCH.TO"), QStringList{"31.03.2025"});
}

// The sums follow the bookings at once, only the bookings carry a check box, and every header is
// readable without "Optimale Breite".
TEST_P(BookingListPages, ABookingListIsShownWithItsMarksAndSums)
{
    open(BookingListPage);
    form->resize(1100, 700);
    checkColumns({"Buchungsnummer", "Vermietobjekt", "Anreise", "Abreise", "Tage", "Mietwert", "Gast",
                  "Abrechnungswert (Brutto)"});
    control<QPushButton>("Button4")->click();
    const TSearchResults &results = *control<TSearchResults>("SearchResults");
    const auto *view = qobject_cast<const TResultListView *>(results.tabView(results.currentIndex()));
    ASSERT_NE(view, nullptr);
    // Two bookings of the default company plus the two rows of sums. The assertion guards the
    // indexes used below.
    ASSERT_EQ(view->topLevelItemCount(), 4);
    QStringList captions;
    QList<QVariant> checkBoxes;
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        captions << view->topLevelItem(row)->text(0);
        // An item without a check box has no value for this role, so the rows of sums give an
        // invalid QVariant, which is different from an unchecked box.
        checkBoxes << view->topLevelItem(row)->data(0, Qt::CheckStateRole);
    }
    EXPECT_EQ(captions.mid(2), (QStringList{"Summe:", "Durchschnitt:"}));
    EXPECT_FALSE(captions[0].isEmpty() || captions[1].isEmpty());
    EXPECT_EQ(checkBoxes, (QList<QVariant>{Qt::Checked, Qt::Checked, QVariant(), QVariant()}));
    const QTreeWidgetItem &header = *view->headerItem();
    for (int column = 0; column < view->columnCount(); ++column)
        EXPECT_GT(view->columnWidth(column), view->header()->fontMetrics().horizontalAdvance(header.text(column)))
            << header.text(column).toStdString();
    keepPicture(pictureOf(*form), QStringLiteral("BookingList"));
}

// Each result tab counts the bookings its list shows, whatever number the result has; rows of
// sums are no bookings.
TEST_P(BookingListPages, EachResultTabCountsTheBookingsItShows)
{
    open(BookingListPage);
    const TSearchResults &results = *control<TSearchResults>("SearchResults");
    const struct {
        const char *company; // nullptr: the first (default) company
        QStringList columns;
        QString caption;
    } runs[] = {
        {nullptr, {"Vermietobjekt"}, "Buchungsliste (2)"},
        {"O'Hara", {"Vermietobjekt"}, "Buchungsliste (1)"},
        {nullptr, {"Vermietobjekt", "Tage", "Mietwert"}, "Buchungsliste (2)"},
        {"2", {"Vermietobjekt", "Tage", "Mietwert"}, "Buchungsliste (2)"},
    };
    // The searches share one form, so their tabs add up to the four that are counted after the
    // loop.
    for (const auto &run : runs) {
        checkColumns(run.columns);
        // The combo box keeps the choice of the previous run, so a run for the default company has
        // to set it back to the first entry.
        if (run.company)
            chooseText("comboCompanyId", QString::fromUtf8(run.company));
        else
            choose("comboCompanyId", 0);
        control<QPushButton>("Button4")->click();
        EXPECT_EQ(results.tabCaption(results.currentIndex()), run.caption) << run.company;
    }
    ASSERT_EQ(results.count(), 4);
    // The tab text carries the running number of the result, 3 for the fourth search, while the
    // caption of the same tab counts its 2 bookings.
    EXPECT_EQ(results.tabText(3), "Buchungsliste (3)   [X]");
    keepPicture(pictureOf(*form), QStringLiteral("BookingListCounts"));
}

// The lists show the price-class value, which the edit dialog calls "Abrechnungswert", under a
// caption of that name; "Bruttobetrag" is the dialog's rent with services and charges.
TEST_P(BookingListPages, TheListsNameThePriceClassValueAsTheDialogDoes)
{
    // The net value and the tax add up to the gross one: 378,15 + 71,85 = 450,00. GROSS_AMOUNT has
    // a different value, so a list that took it for "Abrechnungswert (Brutto)" would show 495,00
    // and fail.
    updateRows(DBTables::AS,
               {{"PRICECLASS_VAL", "450,00"},
                {"PRICECLASS_VAL_NET", "378,15"},
                {"PRICECLASS_VAL_VAT", "71,85"},
                {"GROSS_AMOUNT", "495,00"}},
               "WHERE assignment_id = 1");
    const QStringList values{"Abrechnungswert (Brutto)", "Abrechnungswert (Netto)", "Abrechnungswert (USt)"};
    // Booking 1 is of the default company, arrives in the period and has no invoice, so both pages
    // list it.
    for (const auto &[page, button] : {std::pair{BookingListPage, "Button4"}, std::pair{UnprintedPage, "Button7"}}) {
        SCOPED_TRACE(page);
        open(page);
        QStringList captions;
        const QListWidget &list = *control<QListWidget>("CheckListBox1");
        for (int row = 0; row < list.count(); ++row)
            captions << list.item(row)->text();
        EXPECT_FALSE(captions.contains("Bruttobetrag"));
        checkColumns(QStringList{"Vermietobjekt"} + values);
        control<QPushButton>(button)->click();
        const TSearchResults &results = *control<TSearchResults>("SearchResults");
        const auto *view = qobject_cast<const TResultListView *>(results.tabView(results.currentIndex()));
        ASSERT_NE(view, nullptr);
        const ResultTable table = view->table();
        // Relies on the rental object being the first of the checked columns and therefore the
        // row's caption; the three values are then sub items, each one place before its column
        // index.
        const auto first = std::find_if(table.rows.begin(), table.rows.end(),
                                        [](const ResultRow &row) { return row.caption == "B1"; });
        ASSERT_NE(first, table.rows.end());
        QMap<QString, QString> shown;
        for (int column = 1; column < table.columns.size(); ++column)
            shown.insert(table.columns[column].caption, first->subItems.value(column - 1));
        // Comparing the whole map also fails on a column that is shown without having been
        // checked.
        EXPECT_EQ(shown, (QMap<QString, QString>{{values[0], "450,00"}, {values[1], "378,15"}, {values[2], "71,85"}}));
        form.reset();
    }
}

TEST_P(BookingListPages, TheInvoiceListJoinsTheInvoicesOnce)
{
    for (const QStringList &columns : {QStringList{"Anreise"}, QStringList{"Anreise"} + Invoices}) {
        // invoiceList() joins the invoices for its own condition and marks that in joinMask;
        // statement() reads the mark before adding joins for the columns. The condition therefore
        // has to be built first, and the same mask passed on.
        quint16 joinMask = 0;
        BookingListCriteria criteria{"1", "2", {}, 0, {}, {}};
        ResultListRequest listRequest = request(3, columns, {});
        listRequest.where = BookingListConditions::invoiceList(DBAdapter::getInstance(), criteria, joinMask);
        const ResultListStatement text =
            ResultListBuilder(*mainSql, DBAdapter::getInstance()).statement(listRequest, joinMask);
        EXPECT_EQ(text.wherePart.count(QStringLiteral("LEFT JOIN ai ")), 1) << text.wherePart.toStdString();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingListPages);

// With the program's indexes, which SQLite plans by alone: the lists of the bookings touching the
// period read them from around it instead of the whole table.
class BookingListPlans : public BookingListPages {};

// The booking list also reads them by its period, not by the index of companies, under which an
// agency keeps most of its bookings.
TEST_P(BookingListPlans, TheInvoiceGuestStayAndBookingListsSearchTheBookingsThroughAnIndexOfTheirDates)
{
    // The plans depend on the indexes, so they have to exist before the first search is run.
    SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
    const QString bookings = DBAdapter::getInstance().getTableName(DBTables::AS);
    // The name that the index on the company column has: the table's name, an underscore and the
    // field's name.
    const QString companyIndex =
        bookings + u'_' + DBAdapter::getInstance().getFieldName(DBTables::AS, QStringLiteral("COMPANY_ID"));
    for (const auto &[page, button] :
         {std::pair{InvoiceListPage, "Button2"}, {GuestStayPage, "Button6"}, {BookingListPage, "Button4"}}) {
        SCOPED_TRACE(button);
        open(page);
        checkColumns({"Vermietobjekt"});
        QStringList statements;
        // Collects the statements the search really runs, so the plans are those of the program's
        // own texts.
        mainSql->OnSelectComplete = [&statements](KxSQL *, const QString &text) { statements << text; };
        control<QPushButton>(button)->click();
        // Taken off before the plans are read through the same connection, so that nothing is
        // appended to the list while the loop goes through it.
        mainSql->OnSelectComplete = nullptr;
        // Without a statement the loop below would check nothing and the test would pass for no
        // reason.
        ASSERT_FALSE(statements.isEmpty());
        for (const QString &statement : std::as_const(statements)) {
            EXPECT_EQ(planScans(*mainSql, statement, bookings), QStringList()) << statement.toStdString();
            // Having no full scan is not enough: a read through the company index would also pass
            // the check above, although it can touch most of the table.
            for (const QString &read : planReads(*mainSql, statement, bookings))
                EXPECT_FALSE(read.contains(companyIndex)) << read.toStdString();
        }
        form.reset();
    }
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(BookingListPlans, TestDatabase::SQLite);

// The WHERE text of each list; on every engine but SQLite the full field names carry
// no table prefix.
TEST(BookingListConditions, TheTextsOfTheFourLists)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // These names are asked from the dictionary because they differ between engines. They stand in
    // the invoice list and in the search by invoice date; the other expected texts write the
    // prefix a. out.
    const QString start = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString end = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const QString invoiceDate = dictionary.getFullFieldName(DBTables::AI, QStringLiteral("DATE"));
    const QString g = QStringLiteral(" AND (a.rentobject = '3' OR a.rentobject = '12')");
    // list selects the function in the switch below: 0 bookings, 1 invoices, 2 guest stays, 3
    // unprinted invoices. joinMask is 2 where the text joins the invoices and 0 elsewhere.
    struct Case {
        const char *name;
        int list;
        int basis;
        QString company;
        QString expected;
        quint16 joinMask;
    };
    // Stays are compared with the upper bound as given, 200. Booking and invoice dates carry a
    // time of day, so their bound moves to the last second of that day: 200 + 86399 = 86599.
    const Case cases[] = {
        {"BookingList", 0, 0, " AND (a.company_id='2') ",
         "WHERE a.type_val = '1' AND (a.rentobject = '3' OR a.rentobject = '12') AND a.start_date >= 100 AND "
         "a.start_date <= 200 AND (a.company_id='2')",
         0},
        {"BookingListByBookingDate", 0, 2, "",
         "WHERE a.type_val = '1' AND (a.rentobject = '3' OR a.rentobject = '12') AND a.assignment_date >= 100 AND "
         "a.assignment_date <= 86599",
         0},
        {"BookingListByInvoiceDate", 0, 3, "",
         "LEFT JOIN ai ON a.invoice_id = ai.invoice_id WHERE a.type_val = '1' AND (a.rentobject = '3' OR "
         "a.rentobject = '12') AND " +
             invoiceDate + " >= 100 AND " + invoiceDate + " <= 86599",
         2},
        {"InvoiceList", 1, 0, " AND (ai.company_id='2') ",
         "LEFT JOIN ai ON a.invoice_id = ai.invoice_id WHERE (" + start + " >= 100 AND " + start + " <= 200 OR " + end +
             " >= 100 AND " + end + " <= 200 OR " + start + " <= 200 AND " + end +
             " >= 100) AND (ai.cancel_date IS NULL OR ai.cancel_date = 0) AND (ai.invoice_id IS NOT NULL OR "
             "ai.invoice_id != 0) AND (a.rentobject = '3' OR a.rentobject = '12') AND (ai.company_id='2')",
         2},
        {"GuestStays", 2, 0, "",
         "WHERE (a.start_date >= 100 AND a.start_date <= 200 OR a.end_date >= 100 AND a.end_date <= 200 OR "
         "a.start_date <= 200 AND a.end_date >= 100) AND a.type_val='1' AND (a.rentobject = '3' OR a.rentobject = "
         "'12')",
         0},
        {"Unprinted", 3, 1, "",
         "WHERE a.type_val = '1' AND (a.invoice_id IS NULL OR a.invoice_id = 0 OR a.invoice_id IN (SELECT "
         "ai.invoice_id FROM ai WHERE ai.printed = '0')) AND (a.end_date >= 100 AND a.end_date <= 200) AND "
         "(a.rentobject = '3' OR a.rentobject = '12')",
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BookingListCriteria criteria{"100", "200", g, c.basis, c.company, {}};
        // Starts at 0 for each case, because the first two functions set it through a reference.
        // The other two do not take it, so it must still be 0 after them.
        quint16 joinMask = 0;
        QString text;
        switch (c.list) {
        case 0:
            text = BookingListConditions::bookingList(dictionary, criteria, joinMask);
            break;
        case 1:
            text = BookingListConditions::invoiceList(dictionary, criteria, joinMask);
            break;
        case 2:
            text = BookingListConditions::guestStays(dictionary, criteria);
            break;
        default:
            text = BookingListConditions::unprintedInvoices(dictionary, criteria);
        }
        EXPECT_EQ(simplified(text), c.expected);
        EXPECT_EQ(joinMask, c.joinMask);
    }
}

} // namespace
