/*
 * Drives three dialogs that change a single booking row, for its release date, its company and its
 * owner, on the database engines the suite is instantiated for. The fixture stores booking 7 and
 * replaces the process-wide dialog service, modal runner and clock with recording or settable
 * ones. A test typically builds a dialog on mainSql, gives it the booking's id, presses a button
 * or key, and then compares three things: the modal result, the messages shown and the column read
 * back from the database. The id has to be set before a button is pressed, and tests that leave it
 * out check the refusal.
 */
#include "app/CompanyRecords.h"
#include "app/RecordSnapshots.h"
#include "chart/CompanyWaehlenForm.h"
#include "chart/EigentuemerWaehlenForm.h"
#include "chart/FreigabedatumAendern.h"
#include "db/Minidb.h"
#include "db/RecordDeletedMessage.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "widgets/ModalResult.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three services are installed as plain pointers to members of the fixture, so they stay valid
// for the whole test body and have to be taken out again in TearDown.
class BookingAssignDialogs : public MainConnectionTest {
protected:
    void SetUp() override
    {
        // The base sets up the connection that createTable and insertRow work on, so it goes
        // first. A skip or failure there only returns from the base's SetUp, hence the check
        // before anything touches the database.
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::OW);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        Clock::setInstance(&clock);
        // Every column that the dialogs write starts with a value that a write would change: FREE
        // goes from 1 to 0, the company from A, the owner from 3. An unchanged value therefore
        // proves that nothing was written.
        insertRow(DBTables::AS, {{"N:ID", "7"}, {"N:TYPE", "2"}, {"FREE", "1"}, {"COMPANY_ID", "A"}, {"OWNER", "3"}});
    }

    void TearDown() override
    {
        // Takes the services out in the reverse order of SetUp, before the members they point to
        // are destroyed. gtest calls TearDown even when SetUp returned early.
        Clock::setInstance(nullptr);
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    QString bookingValue(const char *key)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString column = dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
        EXPECT_TRUE(mainSql->Select(dictionary.getTableName(DBTables::AS), column,
                                    "WHERE " + dictionary.getFieldName(DBTables::AS, "ID") + "=7"));
        return mainSql->isDataAvailable() ? mainSql->getDataSet().fieldByName(column).asString() : "<none>";
    }
    // For text columns, where the value goes through Update as a value and not as a piece of SQL.
    // The ASSERT leaves only this helper; the calling test goes on, though marked as failed.
    void setBookingValue(const char *key, const QString &value)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ASSERT_TRUE(mainSql->Update(dictionary.getTableName(DBTables::AS),
                                    dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key)), value,
                                    "WHERE " + dictionary.getFieldName(DBTables::AS, "ID") + "=7"));
    }
    // A number column, unquoted.
    void setBookingNumber(const char *key, const QString &value)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // The value becomes part of the statement as it stands, so a caller can pass SQL literals
        // such as NULL or 'abc' with its quotes, and must pass valid SQL.
        ASSERT_TRUE(mainSql->Execute("UPDATE " + dictionary.getTableName(DBTables::AS) + " SET " +
                                     dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key)) + "=" + value +
                                     " WHERE " + dictionary.getFieldName(DBTables::AS, "ID") + "=7"));
    }
    void insertOwner(const QString &id, const QString &name, const QString &firstName, const QString &city)
    {
        insertRow(DBTables::OW, {{"N:ID", id}, {"NAME", name}, {"FIRSTNAME", firstName}, {"CITY", city}});
    }

    // The booking deleted at another workstation while a chooser is open for it.
    void deleteBookingElsewhere()
    {
        // Deletes over the dialog's own connection, which is enough here: the dialog's later write
        // finds no row with ID 7, whoever removed it.
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ASSERT_TRUE(mainSql->Delete(dictionary.getTableName(DBTables::AS),
                                    "WHERE " + dictionary.getFieldName(DBTables::AS, "ID") + "=7"));
    }

    // Gives one column's texts from top to bottom, so that a comparison covers the order and the
    // number of entries too.
    static QStringList column(const QTreeWidget &list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts << list.topLevelItem(row)->text(column);
        return texts;
    }
    static void select(QTreeWidget &list, int row) { list.setCurrentItem(list.topLevelItem(row)); }
    static void activate(QDialog &dialog)
    {
        // Key events and whatever a dialog does on activation need a window that is really active,
        // so this waits for it and does not just show the dialog.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    static void click(QDialog &dialog, const char *button)
    {
        // The button is looked up by object name and used without a check, so the name must exist
        // in the dialog. Pending events are then processed, so that what the click has posted is
        // done before the test looks at the result.
        dialog.findChild<QPushButton *>(button)->click();
        QApplication::processEvents();
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    ManualClock clock;
};

// ---- release date ----

TEST_P(BookingAssignDialogs, ReleaseDateHasTheControlsOfTheDialog)
{
    // The clock shows 14 July and the row holds 1 August, so the two date fields cannot be mixed
    // up: the old date must come from the booking, the new one from the clock.
    clock.setCivilSeconds(civilSecondsOf(QDate(2026, 7, 14), QTime(15, 30)));
    setBookingNumber("FREEDATE", QString::number(civilSecondsOf(QDate(2026, 8, 1))));
    TFreigabedatumAendern dialog(*mainSql);
    dialog.setBookingId(7);
    EXPECT_EQ(dialog.bookingId(), 7);
    EXPECT_EQ(dialog.windowTitle(), "Freigabedatum ändern");
    EXPECT_EQ(dialog.size(), QSize(348, 190));
    auto *header = dialog.findChild<TXPWizardHeader *>("XPWizardHeader1");
    EXPECT_THAT(header->captions(), ElementsAre("Freigabedatum ändern..."));
    EXPECT_THAT(header->comments(),
                ElementsAre("hier können Sie von der gewählten Reservierung das Freigabedatum ändern."));
    EXPECT_FALSE(dialog.findChild<QLineEdit *>("edOldDate")->isEnabled());
    EXPECT_EQ(dialog.findChild<QPushButton *>("Button1")->text(), "Übernehmen");
    EXPECT_EQ(dialog.cancelButton(), dialog.findChild<QPushButton *>("Button2"));
    EXPECT_EQ(dialog.findChild<QDateTimeEdit *>("dtNewFreedate")->date(), QDate(2026, 7, 14));
    // The old date is checked only once the window is active. Tests that show no window call
    // FormActivate themselves to get the field filled.
    activate(dialog);
    EXPECT_EQ(dialog.findChild<QLineEdit *>("edOldDate")->text(), "01.08.2026");
    keepPicture(pictureOf(dialog), "FreigabedatumAendern");
}

TEST_P(BookingAssignDialogs, ReleaseDateWithoutAStoredDayShowsADash)
{
    // NULL reads as an empty text; a text that is no number can only be stored by SQLite.
    QList<QString> stored{"NULL", "0"};
    if (GetParam() == TestDatabase::SQLite)
        stored << "'abc'";
    for (const QString &value : stored) {
        // Each value gets a dialog of its own, so that a dash left over from the previous round
        // cannot pass for the result of this one.
        setBookingNumber("FREEDATE", value);
        TFreigabedatumAendern dialog(*mainSql);
        dialog.setBookingId(7);
        dialog.FormActivate();
        EXPECT_EQ(dialog.findChild<QLineEdit *>("edOldDate")->text(), " - ") << value.toStdString();
    }
}

TEST_P(BookingAssignDialogs, ReleaseDateOfAMissingBookingLeavesTheFieldEmpty)
{
    // No booking id is set, so there is no row to read. The field then stays empty, whereas the
    // dash stands for a booking that was found but has no day stored.
    TFreigabedatumAendern dialog(*mainSql);
    dialog.FormActivate();
    EXPECT_TRUE(dialog.findChild<QLineEdit *>("edOldDate")->text().isEmpty());
}

TEST_P(BookingAssignDialogs, ReleaseDateStoresTheChosenDayAtMidnight)
{
    // The half past three is there to be dropped: the dialog starts with the clock's day, and what
    // is stored are the seconds of 14 July at 00:00, not at 15:30.
    clock.setCivilSeconds(civilSecondsOf(QDate(2026, 7, 14), QTime(15, 30)));
    TFreigabedatumAendern dialog(*mainSql);
    dialog.setBookingId(7);
    activate(dialog);
    click(dialog, "Button1");
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    EXPECT_EQ(bookingValue("FREEDATE"), QString::number(civilSecondsOf(QDate(2026, 7, 14))));
    EXPECT_EQ(bookingValue("FREE"), "0") << "written even without a change of the date";
}

// The reservation deleted at another workstation while the dialog was open: "Übernehmen" says so,
// makes no row anew and leaves the dialog open with the chosen day.
TEST_P(BookingAssignDialogs, ReleaseDateOfABookingDeletedElsewhereIsToldAndTheDialogStaysOpen)
{
    TFreigabedatumAendern dialog(*mainSql);
    dialog.setBookingId(7);
    activate(dialog);
    auto *chosen = dialog.findChild<QDateTimeEdit *>("dtNewFreedate");
    // A day other than the one the dialog starts with, so that the check at the end shows that the
    // choice itself survived the refusal.
    chosen->setDate(QDate(2026, 9, 3));
    // A second connection plays the other workstation. It is given mainErrors too, so the final
    // check for an empty error list covers both.
    std::unique_ptr<KxSQL> other = connect(mainErrors);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->Delete(DBAdapter::getInstance().getTableName(DBTables::AS),
                              "WHERE " + DBAdapter::getInstance().getFieldName(DBTables::AS, "ID") + "=7"));
    click(dialog, "Button1");
    EXPECT_THAT(
        dialogs.texts(),
        ElementsAre("Die Buchung wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert werden."));
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(chosen->date(), QDate(2026, 9, 3));
    EXPECT_EQ(bookingValue("FREEDATE"), "<none>");
    EXPECT_THAT(mainErrors.tags(), IsEmpty());
}

// ---- company ----

// The agency's companies by number and name.
CompanyRecords companies(const QList<std::pair<QString, QString>> &numbersAndNames)
{
    // Builds the list in the stored text form and has it parsed, so the dialog gets its companies
    // without a company table in the database.
    TMiniDB table;
    table.CreateDBText({"ID", "COMPANY"});
    for (const auto &[number, name] : numbersAndNames)
        table.NewRecordText({number, name});
    return CompanyRecords::fromStoredText(table.RawText());
}

TEST_P(BookingAssignDialogs, CompanyListStartsWithNoCompanyThenTheNames)
{
    // Filling the list needs no booking id. The entry for no company takes row 0, so the companies
    // passed in start at row 1.
    TCompanyWaehlenForm dialog(*mainSql, companies({{"A", "Ferien Nord"}, {"B", ""}}));
    EXPECT_EQ(dialog.windowTitle(), "Firma zuweisen");
    EXPECT_EQ(dialog.size(), QSize(384, 275));
    EXPECT_THAT(column(*dialog.LVCompanies(), 0), ElementsAre("", "Ferien Nord", "B"))
        << "a company without name by its number";
    EXPECT_EQ(dialog.LVCompanies()->headerItem()->text(0), "Name");
    EXPECT_THAT(dialog.LVCompanies()->selectedItems(), IsEmpty());
    // The default button is also the cancel button, so Enter closes the dialog without assigning
    // anything, just as Escape does.
    EXPECT_TRUE(dialog.findChild<QPushButton *>("Button1")->isDefault());
    EXPECT_EQ(dialog.cancelButton(), dialog.findChild<QPushButton *>("Button1"));
    select(*dialog.LVCompanies(), 2);
    keepPicture(pictureOf(dialog), "CompanyWaehlenForm");
}

TEST_P(BookingAssignDialogs, CompanyChoicesAreWrittenByTheirNumbers)
{
    // The apostrophe would break the statement if the number were written unescaped. The order
    // matters as well: the column goes from A to O'Hara and then to empty, so the second round
    // proves that row 0 clears a company that was really stored.
    for (const auto &[row, expected] : QList<std::pair<int, QString>>{{1, "O'Hara"}, {0, ""}}) {
        TCompanyWaehlenForm dialog(*mainSql, companies({{"O'Hara", "Reisebüro O'Hara"}}));
        dialog.setBookingId(7);
        select(*dialog.LVCompanies(), row);
        click(dialog, "btnZuweisen");
        EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
        EXPECT_EQ(bookingValue("COMPANY_ID"), expected);
    }
    EXPECT_THAT(mainErrors.tags(), IsEmpty());
}

TEST_P(BookingAssignDialogs, CompanyWithoutBookingIsRefused)
{
    // Without setBookingId the dialog has a choice but no booking to write it to. It has to report
    // that, and booking 7 must keep company A.
    TCompanyWaehlenForm dialog(*mainSql, companies({{"B", "Süd"}}));
    select(*dialog.LVCompanies(), 1);
    click(dialog, "btnZuweisen");
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().header, "Fehler...");
    EXPECT_EQ(dialogs.requests().first().comment, "...Zuweisung nicht erfolgreich!");
    EXPECT_EQ(dialogs.requests().first().text, "Die Firma konnte NICHT zugewiesen werden!");
    EXPECT_EQ(dialogs.requests().first().icon, 3);
    EXPECT_EQ(bookingValue("COMPANY_ID"), "A");
}

TEST_P(BookingAssignDialogs, CompanyWithoutChoiceOrByEnterOrEscapeWritesNothing)
{
    // Company B is selected before the key is pressed, so an assignment made by mistake would show
    // up as B in the column.
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        TCompanyWaehlenForm dialog(*mainSql, companies({{"B", "Süd"}}));
        dialog.setBookingId(7);
        activate(dialog);
        select(*dialog.LVCompanies(), 1);
        QTest::keyClick(&dialog, key);
        QApplication::processEvents();
        EXPECT_EQ(dialog.modalResult(), ModalResult::Cancel) << key;
    }
    // Here nothing is selected. Unlike the owner dialog, this one closes with Ok, yet it writes
    // nothing. The one check of COMPANY_ID below covers this dialog and both rounds of the loop.
    TCompanyWaehlenForm dialog(*mainSql, companies({{"B", "Süd"}}));
    dialog.setBookingId(7);
    click(dialog, "btnZuweisen");
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok) << "closes all the same";
    EXPECT_EQ(bookingValue("COMPANY_ID"), "A");
}

// The booking deleted elsewhere while the chooser was open: told as a save of the booking tells it,
// and the chooser stays open without Ok, so that nothing is taken as assigned.
TEST_P(BookingAssignDialogs, ACompanyForABookingDeletedElsewhereIsToldAndNotOk)
{
    TCompanyWaehlenForm dialog(*mainSql, companies({{"B", "Süd"}}));
    dialog.setBookingId(7);
    activate(dialog);
    // Deleted after the dialog was opened and before the choice is confirmed, so only the write
    // itself can notice that the row is gone.
    deleteBookingElsewhere();
    select(*dialog.LVCompanies(), 1);
    click(dialog, "btnZuweisen");
    EXPECT_THAT(dialogs.texts(), ElementsAre(recordDeletedText(DBTables::AS)));
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_EQ(bookingValue("COMPANY_ID"), "<none>");
    // An update that matches no row is not a database error, so the message to the user must be
    // the only trace of it.
    EXPECT_THAT(mainErrors.tags(), IsEmpty());
}

// ---- owner ----

TEST_P(BookingAssignDialogs, OwnerListStartsWithNoOwner)
{
    insertOwner("3", "Meier", "Anna", "Kiel");
    TEigentuemerWaehlenForm dialog(*mainSql);
    EXPECT_EQ(dialog.windowTitle(), "Eigentuemer wählen");
    EXPECT_EQ(dialog.size(), QSize(383, 275));
    // Column 0 holds the id that gets stored, column 1 the text for the user, put together as
    // "name, first name city". The entry with id -1 stands for no owner and comes first.
    EXPECT_THAT(column(*dialog.LVOwners(), 0), ElementsAre("-1", "3"));
    EXPECT_THAT(column(*dialog.LVOwners(), 1), ElementsAre("kein Eigentümer", "Meier, Anna Kiel"));
    EXPECT_TRUE(dialog.findChild<QPushButton *>("Button1")->isDefault());
    select(*dialog.LVOwners(), 1);
    keepPicture(pictureOf(dialog), "EigentuemerWaehlenForm");
}

TEST_P(BookingAssignDialogs, OwnerOkWithoutChoiceKeepsTheDialogOpen)
{
    // With nothing selected, the button neither closes the dialog nor shows a message, so the user
    // can simply go on and choose.
    TEigentuemerWaehlenForm dialog(*mainSql);
    dialog.setBookingId(7);
    activate(dialog);
    click(dialog, "btnZuweisen");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
    EXPECT_EQ(bookingValue("OWNER"), "3");
}

TEST_P(BookingAssignDialogs, OwnerDoubleClickAssignsTheSnapshotOfThatMoment)
{
    insertOwner("5", "O'Neill", "Sean", "Kiel");
    // The expected snapshot is taken before the assignment, from the same function that describes
    // an owner elsewhere, so the test does not depend on the text's format.
    const QString snapshot = RecordSnapshots::ownerData(*mainSql, 5);
    ASSERT_FALSE(snapshot.isEmpty());
    TEigentuemerWaehlenForm dialog(*mainSql);
    dialog.setBookingId(7);
    activate(dialog);
    QTreeWidget &owners = *dialog.LVOwners();
    select(owners, 1);
    // The view's double-click signal, as a double click on the entry sends it.
    emit owners.itemDoubleClicked(owners.topLevelItem(1), 1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    EXPECT_EQ(bookingValue("OWNER"), "5");
    EXPECT_EQ(bookingValue("OWNER_DATA"), snapshot);

    // Moves the owner from Kiel to Husum after the assignment. OWNER_DATA must be a copy held by
    // the booking, not something that follows the owner's row.
    const DBAdapter &dictionary = DBAdapter::getInstance();
    ASSERT_TRUE(mainSql->Update(dictionary.getTableName(DBTables::OW), dictionary.getFieldName(DBTables::OW, "CITY"),
                                "Husum", "WHERE " + dictionary.getFieldName(DBTables::OW, "ID") + "=5"));
    EXPECT_EQ(bookingValue("OWNER_DATA"), snapshot) << "the booking keeps the owner as assigned";
}

TEST_P(BookingAssignDialogs, NoOwnerWritesMinusOneAndAnEmptySnapshot)
{
    // Puts a text there first, so that the empty result shows that the old snapshot was cleared
    // and not just never written.
    setBookingValue("OWNER_DATA", "alt");
    TEigentuemerWaehlenForm dialog(*mainSql);
    dialog.setBookingId(7);
    select(*dialog.LVOwners(), 0);
    click(dialog, "btnZuweisen");
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    EXPECT_EQ(bookingValue("OWNER"), "-1");
    EXPECT_EQ(bookingValue("OWNER_DATA"), "");
}

TEST_P(BookingAssignDialogs, OwnerWithoutBookingIsRefusedAndStaysOpen)
{
    // The selection is valid, only the booking id is not set. After the message the dialog stays
    // open without a result, and owner 3 remains.
    TEigentuemerWaehlenForm dialog(*mainSql);
    select(*dialog.LVOwners(), 0);
    click(dialog, "btnZuweisen");
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().text, "Der Eigentümer konnte NICHT zugewiesen werden!");
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_EQ(bookingValue("OWNER"), "3");
}

TEST_P(BookingAssignDialogs, AnOwnerForABookingDeletedElsewhereIsToldAndNotOk)
{
    // The owner table starts empty, so without this row the list would have only the entry for no
    // owner and row 1 would not exist.
    insertOwner("3", "Meier", "Anna", "Kiel");
    TEigentuemerWaehlenForm dialog(*mainSql);
    dialog.setBookingId(7);
    activate(dialog);
    deleteBookingElsewhere();
    select(*dialog.LVOwners(), 1);
    click(dialog, "btnZuweisen");
    EXPECT_THAT(dialogs.texts(), ElementsAre(recordDeletedText(DBTables::AS)));
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
}

TEST_P(BookingAssignDialogs, OwnerEnterAndEscapeWriteNothing)
{
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        TEigentuemerWaehlenForm dialog(*mainSql);
        dialog.setBookingId(7);
        activate(dialog);
        // Row 0 would write -1, so a write by either key would show in the single check after the
        // loop, which expects the 3 from SetUp.
        select(*dialog.LVOwners(), 0);
        QTest::keyClick(&dialog, key);
        QApplication::processEvents();
        EXPECT_EQ(dialog.modalResult(), ModalResult::Cancel) << key;
    }
    EXPECT_EQ(bookingValue("OWNER"), "3");
}

// The TEST_P bodies run only through this instantiation, with the engine that GetParam() returns.
BRELVO_INSTANTIATE_ENGINE_TESTS(BookingAssignDialogs);

} // namespace
