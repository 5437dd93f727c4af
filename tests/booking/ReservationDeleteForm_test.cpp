// The list of released reservations on the database engines: which rows it shows and prints, and
// which it deletes, also when another workstation changed a row after the list was filled.
#include "app/IChartView.h"
#include "booking/ReservationDeleteForm.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "support/MainConnectionTest.h"
#include "support/RecordingDocumentService.h"
#include "widgets/WidgetPictures.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The chart's reload requests.
class RecordingChart : public IChartView {
public:
    // A fixed answer that merely satisfies the interface; the tests look at the redraws alone.
    int GetBookingType() const override { return 1; }
    void SetBookingType(int) override {}
    void setRedrawFull(bool full) override { redraws.push_back(full); }
    void print() override {}

    // One entry per reload request, holding its full flag. Comparing the whole vector checks the
    // number of requests and their kind together.
    std::vector<bool> redraws;
};

// Midnight unless an hour is given. Release dates are stored as midnights, while the clock is set
// to a time within the day.
int64_t may(int day, int hour = 0)
{
    return civilSecondsOf(QDate(2026, 5, day), QTime(hour, 0));
}

QString num(int64_t value)
{
    return QString::number(value);
}

// The two questions differ only in the ending of "ausgewählte", which is how a test tells whether
// the selected row or the checked rows were about to be deleted. The dialog's wording is compared
// letter by letter.
const QString AskSelected = QStringLiteral("Möchten Sie die ausgewählte Resevierungen wirklich löschen?");
const QString AskChecked = QStringLiteral("Möchten Sie die ausgewählten Resevierungen wirklich löschen?");
const QString NotAll = QStringLiteral("Nicht alle ausgewählten Reservierungen wurden gelöscht, da sie inzwischen "
                                      "geändert wurden oder keine Reservierungen sind.");

// It is 20 May 2026, 10 o'clock.
class ReservationDeleteFormTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // Without this the tables would be created on a connection that the base class may not
        // have set up.
        if (IsSkipped() || HasFailure())
            return;
        // Reservations, guests, rental objects and document templates: the dialog's list draws on
        // the first three, printing looks for its template in the last.
        for (DBTable table : {DBTables::AS, DBTables::CU, DBTables::RO, DBTables::DC})
            createTable(table);
        insertRow(DBTables::CU, {{"N:ID", "1"},
                                 {"NAME", "Muster"},
                                 {"FIRSTNAME", "Erika"},
                                 {"PHONE_PRIVATE_PREFIX", "030"},
                                 {"PHONE_PRIVATE", "1234"},
                                 {"PHONE_BUSINESS_PREFIX", "040"},
                                 {"PHONE_BUSINESS", "5678"}});
        // Has no telephone numbers, so the columns must cope with missing values, and an
        // apostrophe in the name.
        insertRow(DBTables::CU, {{"N:ID", "2"}, {"NAME", "O'Neill"}, {"FIRSTNAME", "Jo"}});
        insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Haus A"}});
        // Ten o'clock rather than midnight, so that a release date of 20 May at 0:00 is already
        // reached while 21 May is not.
        clock.setCivilSeconds(may(20, 10));
        DialogService::setInstance(&messages);
    }

    void TearDown() override
    {
        // The service is global and points at a member of this fixture, so it must be withdrawn
        // before the fixture dies. The form goes next, while the connection it was given still
        // exists; the base class comes last.
        DialogService::setInstance(nullptr);
        form.reset();
        MainConnectionTest::TearDown();
    }

    // A row of the object for the guest (0: none) from 1 to 8 June.
    void addRow(int id, int guest, int64_t freeDate, const QString &type = QStringLiteral("2"))
    {
        // Without a guest the customer is passed as the word NULL, so the row has no customer
        // rather than customer 0. Object and period are the same in every row, which leaves
        // release date, guest and type to tell rows apart.
        insertRow(DBTables::AS, {{"N:ID", num(id)},
                                 {"N:CUSTOMER", guest ? num(guest) : QStringLiteral("NULL")},
                                 {"N:RENTOBJECT", "1"},
                                 {"N:START_DATE", num(civilSecondsOf(QDate(2026, 6, 1), QTime(0, 0)))},
                                 {"N:END_DATE", num(civilSecondsOf(QDate(2026, 6, 8), QTime(0, 0)))},
                                 {"TYPE", type},
                                 {"N:FREEDATE", num(freeDate)}});
    }

    void open()
    {
        form = std::make_unique<TReservationDeleteForm>(*mainSql, DBAdapter::getInstance(), documents, &chart, clock);
        // Fills the list without showing the window, so most tests need no visible dialog.
        form->FormActivate();
    }

    QTreeWidget &list() { return *form->findChild<QTreeWidget *>(QStringLiteral("ListView1")); }

    QStringList listedIds()
    {
        // Column 6 holds the ID as text. The result is in display order, which follows the release
        // date and not the ID.
        QStringList ids;
        for (int row = 0; row < list().topLevelItemCount(); ++row)
            ids << list().topLevelItem(row)->text(6);
        return ids;
    }

    // Only adds check marks and never removes one. A test that needs a clean state has to uncheck
    // rows itself.
    void check(const QStringList &ids)
    {
        for (int row = 0; row < list().topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = list().topLevelItem(row);
            if (ids.contains(item->text(6)))
                item->setCheckState(0, Qt::Checked);
        }
    }

    QStringList storedIds()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString id = dictionary.getFieldName(DBTables::AS, "ID");
        // Asks the database directly, ordered by ID, so the result does not depend on what the
        // dialog believes it deleted. Rows of any type and release date are included.
        EXPECT_TRUE(mainSql->Select(dictionary.getTableName(DBTables::AS), id, QStringLiteral("ORDER BY ") + id));
        QStringList ids;
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            ids << rows.field(0).asString();
        return ids;
    }

    QStringList messageTexts() const { return messages.texts(); }

    QStringList variable(const char *name)
    {
        // The group is the one the dialog names when it prints the list, so these are the values a
        // template would receive.
        return documents.groups[QStringLiteral("Freigegebene Reservierungen (0)")][QString::fromLatin1(name)];
    }

    ManualClock clock;
    RecordingDocumentService documents;
    RecordingDialogService messages;
    RecordingChart chart;
    // Declared last and therefore destroyed first: the form was given the clock, the documents and
    // the chart above.
    std::unique_ptr<TReservationDeleteForm> form;
};

TEST_P(ReservationDeleteFormTest, DueRowsAreListedByReleaseDateWithTheGuestsTelephones)
{
    addRow(30, 1, may(20));      // due today
    addRow(31, 0, may(3));       // no guest
    addRow(32, 2, may(10), "1"); // of another type
    addRow(33, 1, 0);            // no release date
    addRow(34, 1, may(21));      // tomorrow
    open();
    // Rows 31, 32 and 30 remain. A row is listed if it has a release date no later than today,
    // whatever its type; 33 has none and 34 is due tomorrow.
    ASSERT_EQ(list().topLevelItemCount(), 3);
    const auto row = [this](int index) {
        QStringList texts;
        for (int column = 0; column < 7; ++column)
            texts << list().topLevelItem(index)->text(column);
        return texts;
    };
    // Row 31 has no guest, but the separators are still put between the empty parts: ", " for the
    // name and " - " for each telephone.
    EXPECT_EQ(row(0), QStringList({", ", " - ", " - ", "03.05.2026", "Haus A", "01.06.2026 - 08.06.2026", "31"}));
    EXPECT_EQ(row(1),
              QStringList({"O'Neill, Jo", " - ", " - ", "10.05.2026", "Haus A", "01.06.2026 - 08.06.2026", "32"}));
    EXPECT_EQ(row(2), QStringList({"Muster, Erika", "030 - 1234", "040 - 5678", "20.05.2026", "Haus A",
                                   "01.06.2026 - 08.06.2026", "30"}));
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(list().topLevelItem(index)->checkState(0), Qt::Unchecked);

    QStringList headers;
    for (int column = 0; column < 7; ++column)
        headers << list().headerItem()->text(column);
    EXPECT_EQ(headers, QStringList({"Gast", "Telefon priv.", "Telefon gesch.", "Freigabedatum", "Appartement",
                                    "Zeitraum", "ID"}));
    // Six widths for seven columns; the ID column is left out of the check.
    const std::vector<int> widths{150, 100, 100, 100, 120, 130};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(list().columnWidth(column), widths[static_cast<size_t>(column)]);
    // The order by release date is fixed, and a click on a header must not start a sort.
    EXPECT_FALSE(list().header()->sectionsClickable());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Reservierungen löschen"));

    // The print variables are already filled by opening the dialog, before anything is printed.
    // Their lists run parallel to the rows, so index 0 is reservation 31 in each SRES list.
    EXPECT_EQ(variable("SEARCH.TITLE"), QStringList{"Freigegebene Reservierungen"});
    EXPECT_EQ(variable("SEARCH.TYPE"), QStringList{"S:Freigegebene Reservierungen"});
    EXPECT_EQ(variable("SRES.GUEST"), QStringList({", ", "O'Neill, Jo", "Muster, Erika"}));
    EXPECT_EQ(variable("SRES.PHONE_PRIVATE"), QStringList({" - ", " - ", "030 - 1234"}));
    EXPECT_EQ(variable("SRES.PHONE_BUSINESS"), QStringList({" - ", " - ", "040 - 5678"}));
    EXPECT_EQ(variable("SRES.FREEDATE"), QStringList({"03.05.2026", "10.05.2026", "20.05.2026"}));
    EXPECT_EQ(variable("SRES.RENTOBJECT"), QStringList({"Haus A", "Haus A", "Haus A"}));
    EXPECT_EQ(variable("SRES.RANGE"), QStringList(3, "01.06.2026 - 08.06.2026"));
    EXPECT_EQ(variable("SRES.ID"), QStringList({"31", "32", "30"}));

    // Filled once: a later activation, or the show, adds nothing.
    form->FormActivate();
    form->show();
    EXPECT_EQ(list().topLevelItemCount(), 3);
    // A second filling would append the rows again and give 6 here, even if the visible list had
    // been cleared first.
    EXPECT_EQ(variable("SRES.ID").size(), 3);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ReservationDeleteFormTest, CheckedRowsAreDeletedOnlyWhileTheyAreStillDueReservations)
{
    // IDs 40 to 45 get release dates from 10 to 15 May, for example 40 - 30 = 10, so the list
    // order equals the ID order.
    for (int id = 40; id < 46; ++id)
        addRow(id, 1, may(id - 30));
    addRow(46, 2, may(17), "1"); // listed, but a booking
    open();
    ASSERT_EQ(listedIds(), QStringList({"40", "41", "42", "43", "44", "45", "46"}));

    // Cancelled: nothing; with nothing checked it still asks and reloads the chart.
    messages.scriptResult(MessageButton::Cancel);
    check({"41"});
    form->btnAusgewhltelschenClick();
    EXPECT_EQ(storedIds().size(), 7);
    EXPECT_TRUE(chart.redraws.empty());
    // Row 1 is reservation 41, checked above and kept by the Cancel. Its mark must go, so that the
    // next press really finds nothing checked.
    list().topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    messages.clear();
    messages.scriptResult(MessageButton::Ok);
    form->btnAusgewhltelschenClick();
    EXPECT_EQ(messageTexts(), QStringList{AskChecked});
    EXPECT_EQ(messages.requests().at(0).kind, MessageKind::Information);
    EXPECT_EQ(messages.requests().at(0).buttons, buttonBit(MessageButton::Ok) | buttonBit(MessageButton::Cancel));
    // One entry after two presses: Cancel requests no reload, Ok does so even though nothing was
    // deleted.
    EXPECT_EQ(chart.redraws, std::vector<bool>{true});

    // Three neighbours, one booked meanwhile by another workstation, and the listed booking.
    std::unique_ptr<KxSQL> other = connect(mainErrors);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // Turns 45 into a booking through a second connection. The open list does not notice and still
    // offers the row.
    ASSERT_TRUE(other->Update(
        dictionary.getTableName(DBTables::AS), {dictionary.getFieldName(DBTables::AS, "TYPE")}, {"1"},
        QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, "ID") + QStringLiteral(" = 45")));
    // 41, 42 and 43 stand directly below one another, so removing one moves the next into its
    // place; a loop that then advanced would miss 42. 45 and 46 must be refused, one changed
    // meanwhile and one a booking from the start.
    check({"41", "42", "43", "45", "46"});
    messages.clear();
    messages.scriptResult(MessageButton::Ok);
    form->btnAusgewhltelschenClick();
    // The rows that were not deleted stay listed too, so that list and database agree again.
    EXPECT_EQ(listedIds(), QStringList({"40", "44", "45", "46"}));
    EXPECT_EQ(storedIds(), QStringList({"40", "44", "45", "46"}));
    // Two rows were refused, but the notice comes once, after the question.
    EXPECT_EQ(messageTexts(), QStringList({AskChecked, NotAll}));
    EXPECT_EQ(messages.requests().at(1).kind, MessageKind::Information);
    // Partial success asks for a single further reload, not one per deleted row.
    EXPECT_EQ(chart.redraws, std::vector<bool>({true, true}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ReservationDeleteFormTest, TheSelectedRowAndThePopupsItems)
{
    for (int id = 50; id < 54; ++id)
        addRow(id, 1, may(id - 40));
    open();
    QMenu *popup = form->popupMenu();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), QStringLiteral("PopupMenu1"));
    // The actions are taken by position below, so their number and order are part of the check.
    ASSERT_EQ(popup->actions().size(), 2);
    QAction *selected = popup->actions().at(0);
    QAction *checked = popup->actions().at(1);
    EXPECT_EQ(selected->objectName(), QStringLiteral("Markierunglschen1"));
    EXPECT_EQ(selected->text(), QStringLiteral("Markierung löschen"));
    EXPECT_EQ(checked->objectName(), QStringLiteral("Ausgewltelschen1"));
    EXPECT_EQ(checked->text(), QStringLiteral("Ausgewälte löschen"));

    // Without a selected row: no question.
    selected->trigger();
    EXPECT_TRUE(messages.requests().isEmpty());

    // Row 1 is reservation 51, released on 11 May. It stays current after the Cancel, so the
    // second trigger asks about the same row.
    list().setCurrentItem(list().topLevelItem(1));
    messages.scriptResult(MessageButton::Cancel);
    selected->trigger();
    EXPECT_EQ(listedIds().size(), 4);
    messages.scriptResult(MessageButton::Ok);
    selected->trigger();
    // Both triggers asked, and no notice about refused rows followed, as 51 was still a due
    // reservation.
    EXPECT_EQ(messageTexts(), QStringList({AskSelected, AskSelected}));
    EXPECT_EQ(listedIds(), QStringList({"50", "52", "53"}));
    EXPECT_EQ(storedIds(), QStringList({"50", "52", "53"}));
    // A single entry: the cancelled attempt did not reload the chart.
    EXPECT_EQ(chart.redraws, std::vector<bool>{true});

    // The popup's "Ausgewälte löschen" does what the button does.
    check({"52", "53"});
    messages.clear();
    messages.scriptResult(MessageButton::Ok);
    checked->trigger();
    EXPECT_EQ(messageTexts(), QStringList{AskChecked});
    EXPECT_EQ(listedIds(), QStringList{"50"});
    EXPECT_EQ(storedIds(), QStringList{"50"});
}

TEST_P(ReservationDeleteFormTest, PrintingListsTheRowsOfTheOpening)
{
    addRow(60, 1, may(10));
    addRow(61, 2, may(11));
    open();
    // Without a template of the type.
    form->btnDruckenClick();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Druck nicht möglich, es wurde kein passendes Dokument \ngefunden.")});
    EXPECT_EQ(messages.requests().at(0).kind, MessageKind::Error);
    EXPECT_TRUE(documents.printed.isEmpty());

    // The template is found by its type, which has to equal the SEARCH.TYPE value of the list. Its
    // path and its 2 copies reappear in the recorded print call below.
    insertRow(DBTables::DC, {{"N:ID", "1"},
                             {"NAME", "Liste"},
                             {"TYPE", "S:Freigegebene Reservierungen"},
                             {"PATH", "/t/liste.odt"},
                             {"COPYS", "2"}});
    // Deletes reservation 60 after opening, which makes the list differ from the variables filled
    // at that time.
    list().topLevelItem(0)->setCheckState(0, Qt::Checked);
    messages.clear();
    messages.scriptResult(MessageButton::Ok);
    form->btnAusgewhltelschenClick();
    ASSERT_EQ(listedIds(), QStringList{"61"});
    form->findChild<QPushButton *>(QStringLiteral("btnDrucken"))->click();
    EXPECT_EQ(documents.printed, QList<RecordingDocumentService::Printed>(
                                     {{"printList", "/t/liste.odt", "Freigegebene Reservierungen (0)", 2, {}}}));
    // Still both IDs, although 60 is gone from the list: deleting does not touch the variables, so
    // printing shows the state of the opening.
    EXPECT_EQ(variable("SRES.ID"), QStringList({"60", "61"}));

    // The last row gone, printing does nothing.
    list().topLevelItem(0)->setCheckState(0, Qt::Checked);
    messages.scriptResult(MessageButton::Ok);
    form->btnAusgewhltelschenClick();
    // Drops the earlier print job, so that a further one would be seen. The template still exists,
    // so the empty list alone must prevent the printing.
    documents.printed.clear();
    form->btnDruckenClick();
    EXPECT_TRUE(documents.printed.isEmpty());

    // Set to 7 beforehand to show that a search without a match returns an empty path and leaves
    // the caller's number of copies alone.
    int copies = 7;
    EXPECT_EQ(form->findDocumentTemplate(QStringLiteral("S:Andere"), copies), QString());
    EXPECT_EQ(copies, 7);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ReservationDeleteFormTest, TheDialogAsShown)
{
    addRow(70, 1, may(12));
    addRow(71, 0, may(14));
    open();
    // Checked so that the picture shows both states of the check box.
    list().topLevelItem(1)->setCheckState(0, Qt::Checked);
    // isVisibleTo() asks whether the button would appear if the form were shown. isVisible() would
    // be false for any child here, because the form is still hidden.
    EXPECT_FALSE(form->findChild<QPushButton *>(QStringLiteral("btnHilfe"))->isVisibleTo(form.get()));
    EXPECT_EQ(form->cancelButton(), form->findChild<QPushButton *>(QStringLiteral("btnSchlien")));
    form->show();
    // One engine is enough for the picture; the remaining checks run on all of them.
    if (GetParam() == TestDatabase::SQLite)
        keepPicture(pictureOf(*form), QStringLiteral("ReservationDeleteForm"));
    form->findChild<QPushButton *>(QStringLiteral("btnSchlien"))->click();
    EXPECT_EQ(form->modalResult(), 2);
}

} // namespace

// Runs the tests above once per engine. GetParam() has a value only through this line.
BRELVO_INSTANTIATE_ENGINE_TESTS(ReservationDeleteFormTest);
