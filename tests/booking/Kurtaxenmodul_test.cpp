/*
 * Exercises the module in which tourist tax groups, their seasons by year and the prices per
 * traveller type are kept, on each database engine. SetUp puts a fixed clock, a recording dialog
 * service and a scripted runner for modal dialogs in place of the global ones, and open() builds
 * the module on them. Tests queue answers and dialog steps first, then click or trigger, and
 * compare the grids, the recorded messages and the stored rows. The order matters, since a command
 * runs through its dialogs before the click returns. The last two tests open the module through
 * its hosts.
 */
#include "TouristTaxFixture.h"

#include "booking/Kurtaxenmodul.h"
#include "booking/KurtaxenmodulHost.h"
#include "booking/TaxSaisonAdd.h"
#include "dialogs/SystemMainForm.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "platform/TypedNumber.h"
#include "support/RateFieldTable.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/KxXPImageButton.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The module on a database of each engine, in the year 2025, with every dialog recorded.
class TouristTaxModule : public TouristTaxTest {
protected:
    void SetUp() override
    {
        TouristTaxTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // Set before a module is opened, because the year shown first comes from the clock: 15
        // June 2025 gives 2025.
        clock.setCivilSeconds(at(2025, 6, 15));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // The module works on the connection and the services below, so it has to go before they
        // are withdrawn and before the base tears down.
        frame.reset();
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        TouristTaxTest::TearDown();
    }

    // Builds a new module in place of a former one and loads it. Rows that a test inserts directly
    // must be there before this call, or need another reload to be shown. With askBefore on,
    // deleting asks for confirmation.
    TKurtaxenmodul &open(bool askBefore = false)
    {
        frame = std::make_unique<TKurtaxenmodul>(nullptr, TouristTaxServices{*mainSql, *globals, ids, askBefore});
        frame->reload();
        return *frame;
    }

    // The name must exist in the open module: the pointer is dereferenced without a check, and
    // before open() there is no frame at all.
    StringGrid &grid(const char *name) { return *frame->findChild<StringGrid *>(name); }

    // Types the text into the cell's in-place editor and ends the editing with Enter, as a person
    // does. The editor hands its text over in the next round of events; only that round runs.
    void typeIntoCell(const char *name, int col, int row, const QString &text)
    {
        // Showing and activating is needed once per module; later calls find the window active.
        // Without an active window the in-place editor would not get the focus that is looked up
        // below.
        if (!frame->isActiveWindow()) {
            frame->show();
            frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        }
        StringGrid &typedInto = grid(name);
        typedInto.setFocus();
        typedInto.setCurrentCell(col, row);
        QTest::keyClick(&typedInto, Qt::Key_F2);
        // F2 opens the editor and gives it the focus. The check makes sure that the focused line
        // edit belongs to this grid and not to another field.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor && typedInto.isAncestorOf(editor));
        // Selects the old text, so that the typed one replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // Key by key as a person types, so a character without a key of its own arrives too.
        typeAsPerson(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Runs the queued hand-over, so that a refusal is recorded and the cell updated when the
        // helper returns.
        QCoreApplication::processEvents();
    }
    // Searches for the common base class, so the same helper serves push buttons, tool buttons and
    // other button types. The click is synchronous: answers must be queued before it.
    void click(const char *name) { frame->findChild<QAbstractButton *>(name)->click(); }
    void trigger(const char *name) { frame->findChild<QAction *>(name)->trigger(); }

    // Skips the header in row 0 and joins the cells of a row with a bar. A grid without data still
    // has one blank row, so "nothing there" reads as "|" with two columns, "||" with three and
    // "|||" with four, not as an empty list.
    QStringList dataRows(const char *name)
    {
        QStringList rows;
        for (int row = 1; row < grid(name).rowCount(); ++row)
            rows << grid(name).rowTexts(row).join(u'|');
        return rows;
    }

    // The header comments of the dialogs shown since the last call.
    QStringList takeComments()
    {
        // An input is marked with a prefix to tell it from a plain message. The record is emptied
        // at the end, so a test that needs other parts of a request must read them before calling
        // this.
        QStringList comments;
        for (const DialogRequest &request : dialogs.requests())
            comments << (request.type == DialogRequest::Type::SimpleInput ? QStringLiteral("input: ") : QString()) +
                            request.comment;
        dialogs.clear();
        return comments;
    }

    ManualClock clock;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    // Declared after the services, so it is destroyed before them even if TearDown did not reset
    // it.
    std::unique_ptr<TKurtaxenmodul> frame;
};

TEST_P(TouristTaxModule, GroupsAreAddedRenamedAndDeletedWithTheirMessages)
{
    // Without any traveller type there is nothing to price, so adding a group is answered by a
    // message instead of the name input.
    globals->setTravelerGroup(TMiniDB());
    open();
    click("Button1");
    EXPECT_EQ(takeComments(), QStringList({"Keine Belegungstypen"}));
    EXPECT_EQ(dialogs.requests().size(), 0);

    TMiniDB types;
    types.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
    types.NewRecordText({"Erwachsene", "0", "0"});
    globals->setTravelerGroup(types);
    // A refused name is asked again with the text as typed: the input stays open until it is
    // mended or cancelled. Ok answers each refusal's notice.
    const QString ok;
    // Three rounds, one per trigger: an empty name is refused and then cancelled with "-1";
    // "Ostsee" is taken at once; "Ostsee" again is refused and mended to "Harz". Inputs and
    // notices draw from the same queue, so a missing answer would shift all that follow.
    for (const QStringList &answers :
         {QStringList{"", ok, "-1"}, QStringList{"Ostsee"}, QStringList{"Ostsee", ok, "Harz"}}) {
        for (const QString &answer : answers)
            dialogs.scriptText(answer);
        trigger("Hinzufgen1");
    }
    // The rounds make 3 + 1 + 3 = 7 requests, so index 6 is the last input, the one reopened after
    // the refusal. It must be read before takeComments empties the record.
    EXPECT_EQ(dialogs.requests().at(6).text, "Ostsee") << "the refused name kept";
    EXPECT_EQ(takeComments(), QStringList({"input: Hier können Sie eine neue Gruppe hinzufügen.", "Kein Name",
                                           "input: Hier können Sie eine neue Gruppe hinzufügen.",
                                           "input: Hier können Sie eine neue Gruppe hinzufügen.",
                                           "input: Hier können Sie eine neue Gruppe hinzufügen.",
                                           "..Gruppe mit diesem Namen schon vorhanden!",
                                           "input: Hier können Sie eine neue Gruppe hinzufügen."}));
    // The ids 100 and 101 follow each other although a refusal lies between the two groups: a
    // refused name uses up no id.
    EXPECT_EQ(dataRows("TaxGroups"), QStringList({"Ostsee|100", "Harz|101"}));

    // With no id to be had, one dialog is recorded and the grid keeps its two groups. The source
    // stays failing, so the renaming and deleting below must work without a new id.
    ids.failing = true;
    dialogs.scriptText("Eifel");
    click("Button1");
    EXPECT_EQ(takeComments().size(), 1);
    EXPECT_EQ(dataRows("TaxGroups").size(), 2);

    // Cells are given as column, then row: this is Harz in the second data row.
    grid("TaxGroups").setCurrentCell(0, 2);
    // The first click uses three answers and ends cancelled: Harz is refused even for the group
    // that already bears it. The second refuses the empty name and then stores Oberharz.
    for (const QString &answer : {QString("Harz"), ok, QString("-1"), QString(), ok, QString("Oberharz")})
        dialogs.scriptText(answer);
    click("Button2");
    click("Button2");
    EXPECT_EQ(
        takeComments(),
        QStringList({"input: Hier können Sie die Gruppe umbenennen.", "..Gruppe mit diesem Namen schon vorhanden!",
                     "input: Hier können Sie die Gruppe umbenennen.", "input: Hier können Sie die Gruppe umbenennen.",
                     "Kein Name", "input: Hier können Sie die Gruppe umbenennen."}));
    EXPECT_EQ(dataRows("TaxGroups"), QStringList({"Ostsee|100", "Oberharz|101"}));

    grid("TaxGroups").setCurrentCell(0, 1);
    trigger("Lschen1"); // ASKBEFORE off: no question
    EXPECT_TRUE(takeComments().isEmpty());
    EXPECT_EQ(dataRows("TaxGroups"), QStringList({"Oberharz|101"}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(TouristTaxModule, AskBeforeOnAsksBeforeDeleting)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    // The 2024 season is not shown in 2025. It is there to prove that deleting the group also
    // removes seasons of other years.
    addSeason(2, 5, "Alt", at(2024, 1, 1), at(2024, 12, 31));
    open(true);
    grid("TaxSaisons").setCurrentCell(0, 1);

    // Answer 2 declines and 1 agrees. Two questions but one season less, so the first click
    // deleted nothing.
    dialogs.scriptResult(2);
    click("Button6");
    dialogs.scriptResult(1);
    click("Button6");
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[0].text, "Wollen Sie die Kurtaxensaison wirklich löschen?");
    EXPECT_EQ(dialogs.requests()[0].buttons, 3);
    EXPECT_EQ(dialogs.requests()[0].icon, 6);
    dialogs.clear();
    EXPECT_EQ(chain(5).size(), 1);

    dialogs.scriptResult(2);
    click("Button3");
    EXPECT_EQ(dataRows("TaxGroups").size(), 1);
    dialogs.scriptResult(1);
    click("Button3");
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[1].text, "Wollen Sie die Kurtaxengruppe wirklich löschen?");
    EXPECT_EQ(dialogs.requests()[1].header, "Löschen");
    EXPECT_EQ(dialogs.requests()[1].comment, "Sind Sie sicher?");
    // What remains is the blank row of an empty grid.
    EXPECT_EQ(dataRows("TaxGroups"), QStringList({"|"}));
    EXPECT_TRUE(chain(5).isEmpty()); // the 2024 season went with its group
}

TEST_P(TouristTaxModule, SeasonsAreAddedThroughTheDialogAndShownByYear)
{
    addGroup(5, "Ostsee");
    open();
    EXPECT_EQ(frame->findChild<QToolButton *>("SpeedButton3")->text(), "2025");
    // The Ok button adds or refuses while the dialog is open; a refusal takes its result back.
    QList<int> results;
    // Queues a step for the season dialog and then opens it with the module's own Button4. Inside
    // the dialog, the same name belongs to its Ok button and Button3 to Cancel; the two lookups
    // start from different parents and do not mix.
    auto addSeason = [&](const QString &name, const QString &day, const QString &month, const char *button) {
        runner.addStep([=, &results](QDialog &dialog) {
            EXPECT_EQ(static_cast<TTaxSaisonAdd &>(dialog).groupId, 5);
            dialog.findChild<QLineEdit *>("EDSaisonName")->setText(name);
            dialog.findChild<QLineEdit *>("EDStartD")->setText(day);
            dialog.findChild<QLineEdit *>("EDStartM")->setText(month);
            dialog.findChild<TKxXPImageButton *>(button)->click();
            // Read right after the click, while the dialog is still open: 1 is added, 2 cancelled
            // and 0 refused.
            results << static_cast<ModalDialog &>(dialog).modalResult();
            // After a refusal the dialog would wait for further input, so the step ends it with 2
            // as if it were cancelled.
            return results.last() == 0 ? 2 : results.last();
        });
        click("Button4");
    };
    addSeason("Jahr", "01", "01", "Button4");
    addSeason("Sommer", "01", "07", "Button3"); // cancelled
    // The three refusals in turn: 31 February does not exist, the name Jahr is taken, and 1
    // January is already the start of Jahr.
    addSeason("Sommer", "31", "02", "Button4");
    addSeason("Jahr", "01", "03", "Button4");
    addSeason("Sommer", "01", "01", "Button4");
    addSeason("Sommer", "01", "07", "Button4");
    EXPECT_EQ(results, QList<int>({1, 2, 0, 0, 0, 1}));
    EXPECT_EQ(takeComments(), QStringList({"Datum nicht korrekt", "..Saison mit diesem Namen schon vorhanden!",
                                           "Das angegebene Startdatum existiert bereits."}));
    // A season lasts until the day before the next one. Jahr ran to 31 December until Sommer,
    // starting on 1 July, cut it to 30 June.
    EXPECT_EQ(dataRows("TaxSaisons"),
              QStringList({"Jahr|01.01.2025|30.06.2025|100", "Sommer|01.07.2025|31.12.2025|101"}));

    grid("TaxSaisons").setCurrentCell(0, 2);
    for (const QString &answer : {QString("Jahr"), QString(), QString("-1")}) // refused, Ok, then cancelled
        dialogs.scriptText(answer);
    // Uses up all three answers, so the name stays as it was; the second trigger gets a fresh
    // answer and renames.
    trigger("Umbenennen2");
    dialogs.scriptText("Hochsommer");
    trigger("Umbenennen2");
    EXPECT_EQ(takeComments(),
              QStringList(
                  {"input: Hier können Sie die Saison umbenennen.", "..Saison mit diesem Namen schon vorhanden!",
                   "input: Hier können Sie die Saison umbenennen.", "input: Hier können Sie die Saison umbenennen."}));
    EXPECT_EQ(dataRows("TaxSaisons")[1], "Hochsommer|01.07.2025|31.12.2025|101");

    // The neighbouring year has no seasons, so only the blank row is left until SpeedButton3 leads
    // back to the two of 2025.
    click("SpeedButton2");
    EXPECT_EQ(dataRows("TaxSaisons"), QStringList({"|||"}));
    click("SpeedButton3");
    EXPECT_EQ(dataRows("TaxSaisons").size(), 2);
}

TEST_P(TouristTaxModule, ThePriceGridShowsStoredPricesAndIsSavedBeforeTheYearChanges)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    // The stored table lacks both the Discount column and the row for Erwachsene. The grid fills
    // the gaps with 0,00 and 0, and takes the price of Kinder from the table.
    setPrices(1, priceTable({"Description", "Price"}, {{"Kinder", "1,20"}}));
    open();
    EXPECT_EQ(dataRows("TaxPersons"), QStringList({"Erwachsene|0,00|0", "Kinder|1,20|0"}));

    // Shows the typed forms that are put into the stored shape: the grouping dot goes, giving
    // 1234,56, and the blanks around 7,5 are dropped.
    typeIntoCell("TaxPersons", 1, 1, "1.234,56");
    typeIntoCell("TaxPersons", 2, 2, " 7,5 ");
    // Changing the year is the only command here, so the prices found in the table afterwards were
    // saved by the change itself. The grid then goes blank, as the new year has no season to
    // price.
    click("SpeedButton1");
    EXPECT_EQ(storedPrices(1), priceTable({"Description", "Price", "Discount"},
                                          {{"Erwachsene", "1234,56", "0"}, {"Kinder", "1,20", "7,5"}}));
    EXPECT_EQ(dataRows("TaxPersons"), QStringList({"||"}));
    click("SpeedButton2");
    EXPECT_EQ(dataRows("TaxPersons"), QStringList({"Erwachsene|1234,56|0", "Kinder|1,20|7,5"}));
}

TEST_P(TouristTaxModule, APriceInAnotherFormatIsRefusedAndTheStoredOneKept)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    setPrices(1, priceTable({"Description", "Price", "Discount"}, {{"Erwachsene", "2,50", "0"}}));
    open();
    // Columns 1 and 2 are price and reduction. A dot as decimal sign, a currency behind the
    // number, a sign and plain letters are each refused with a message that names the text typed.
    for (const auto &[col, typed, message] :
         {std::tuple{1, "1.50", QStringLiteral("'1.50' ist kein gültiger Gleitkommawert")},
          std::tuple{1, "2,50 EUR", QStringLiteral("'2,50 EUR' ist kein gültiger Gleitkommawert")},
          std::tuple{1, "-5",
                     QStringLiteral("'-5' ist kein gültiger Gleitkommawert: ein Vorzeichen ist nicht erlaubt")},
          std::tuple{2, "abc", TypedNumber::refusal("abc", TypedNumber::Kind::Rate)}}) {
        typeIntoCell("TaxPersons", col, 1, typed);
        ASSERT_EQ(dialogs.requests().size(), 1) << typed << ": said as the editor hands its text over";
        EXPECT_EQ(dialogs.requests().at(0).title, col == 1 ? "Preis" : "erm. %");
        EXPECT_EQ(dialogs.requests().at(0).text, message);
        // The cell shows the price from before again, not the refused text.
        EXPECT_EQ(dataRows("TaxPersons").at(0), "Erwachsene|2,50|0") << typed;
        // A further round of events lets the focus come back to the refused cell, and would also
        // bring up a second message if there were one.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid("TaxPersons").currentCell(), (GridCoord{col, 1})) << typed;
        EXPECT_TRUE(grid("TaxPersons").hasFocus()) << typed;
        EXPECT_EQ(dialogs.requests().size(), 1) << typed << ": said once";
        dialogs.clear();
    }
    // Leaving the grid writes it as it stands.
    const QString kept = priceTable({"Description", "Price", "Discount"},
                                    {{"Erwachsene", "2,50", "0"}, {"Kinder", "0,00", "0"}});
    // Moving the focus out of the price grid saves it. Kinder had no stored price and is now
    // written with 0,00 and 0.
    grid("TaxSaisons").setFocus();
    EXPECT_EQ(storedPrices(1), kept);
    // Going to the next year and back saves and reloads once more: no refused text returns and no
    // message appears.
    click("SpeedButton2");
    click("SpeedButton1");
    EXPECT_EQ(storedPrices(1), kept);
    EXPECT_EQ(dataRows("TaxPersons"), QStringList({"Erwachsene|2,50|0", "Kinder|0,00|0"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// The reduction typed into the price grid follows the rate table: written as the table says and
// saved when the grid is left, or refused under "erm. %" with the reduction from before kept.
TEST_P(TouristTaxModule, AReductionTypedIsKeptAsTheRateTableSays)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    setPrices(1, priceTable({"Description", "Price", "Discount"}, {{"Erwachsene", "2,50", "10"}}));
    open();
    // Follows what is stored from one place to the next, since the same cell is used throughout. A
    // refused text must leave the value of the last accepted one, which is not always the 10 of
    // the start.
    QString before = QStringLiteral("10");
    for (const TypedNumberPlace &place : rateFieldPlaces("Kurtaxenmodul", "TaxPersons")) {
        SCOPED_TRACE(::testing::PrintToString(place));
        dialogs.clear();
        // Erwachsene is the first data row, and column 2 holds the reduction.
        typeIntoCell("TaxPersons", 2, 1, QString::fromUtf8(place.typed));
        // Checked before the focus moves, so that the messages compared come from the typing
        // alone.
        expectTypedNumberMessages(dialogs, place);
        dialogs.clear();
        // Leaving the grid triggers the save; until then the table need not hold the new
        // reduction.
        grid("TaxSaisons").setFocus();
        const QString expected = place.refused() ? before : QString::fromUtf8(place.stored);
        EXPECT_EQ(storedPrices(1), priceTable({"Description", "Price", "Discount"},
                                              {{"Erwachsene", "2,50", expected}, {"Kinder", "0,00", "0"}}));
        before = expected;
    }
}

TEST_P(TouristTaxModule, CopyCommandsConfirmOnlyTheCopiesMade)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Winter", at(2025, 1, 1), at(2025, 4, 30));
    addSeason(2, 5, "Sommer", at(2025, 5, 1), at(2025, 9, 30));
    addSeason(3, 5, "Herbst", at(2025, 10, 1), at(2025, 12, 31));
    open();

    // Copies the three seasons shown for 2025 into 2026. The first three entries of the chain are
    // the originals and are skipped in the comparison.
    trigger("Jahrvor1");
    EXPECT_EQ(chain(5).mid(3), QStringList({"Winter 01.01.2026 00:00:00 – 30.04.2026 00:00:00",
                                            "Sommer 01.05.2026 00:00:00 – 30.09.2026 00:00:00",
                                            "Herbst 01.10.2026 00:00:00 – 31.12.2026 00:00:00"}));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Alle Saison wurde erfolgreich in das folgende Jahr kopiert!");
    dialogs.clear();

    // Every copy refused: each refusal is told, and the end says that nothing was copied.
    trigger("Jahrvor1");
    const QString taken = "..Saison mit diesem Namen schon vorhanden!";
    EXPECT_EQ(takeComments().mid(0, 3), QStringList({taken, taken, taken}));
    // Repeated because takeComments has emptied the record. This run gives four requests again,
    // three refusals and then the summary, whose text is compared here.
    trigger("Jahrvor1");
    ASSERT_EQ(dialogs.requests().size(), 4);
    EXPECT_EQ(dialogs.requests()[3].comment, "... wurden nicht kopiert!");
    EXPECT_EQ(dialogs.requests()[3].text, "Kopiert: keine\r\nNicht kopiert: Winter, Sommer, Herbst");
    dialogs.clear();

    // Row 2 is Sommer. Copied alone, it gets a refusal or a success message, but no summary
    // listing copies.
    grid("TaxSaisons").setCurrentCell(0, 2);
    trigger("KopierenJahrvor1");
    EXPECT_EQ(takeComments(), QStringList({taken}));
    trigger("KopeirenJahrzurck1");
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Die gewählte Saison wurde erfolgreich in das vorige Jahr kopiert!");
    // As the only season of 2024, the copy runs to the end of the year instead of 30 September
    // like its original.
    EXPECT_EQ(chain(5).first(), "Sommer 01.05.2024 00:00:00 – 31.12.2024 00:00:00");
    dialogs.clear();

    // Sommer is in 2024 already: the others are copied, and the end names both.
    trigger("Jahrzurck1");
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[0].comment, taken);
    EXPECT_EQ(dialogs.requests()[1].comment, "... wurden nur zum Teil kopiert!");
    EXPECT_EQ(dialogs.requests()[1].text, "Kopiert: Winter, Herbst\r\nNicht kopiert: Sommer");
    // The seasons close up around the copy that was there. Winter ends one second before Sommer
    // begins, and Herbst, starting on 1 October, shortens Sommer from 31 December to 30 September.
    EXPECT_EQ(chain(5).mid(0, 3), QStringList({"Winter 01.01.2024 00:00:00 – 30.04.2024 23:59:59",
                                               "Sommer 01.05.2024 00:00:00 – 30.09.2024 00:00:00",
                                               "Herbst 01.10.2024 00:00:00 – 31.12.2024 00:00:00"}));

    click("Button7");
    EXPECT_TRUE(frame->CopyPopUp()->isVisible());
    // The menu opens at the mouse pointer and not at the button.
    EXPECT_EQ(frame->CopyPopUp()->pos(), QCursor::pos());
    frame->CopyPopUp()->hide();
}

// The connection lost while the writing's transaction is open: its commit fails.
TEST_P(TouristTaxModule, ACopyOrSeasonTheDatabaseDidNotKeepIsToldAsNotStored)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Winter", at(2025, 1, 1), at(2025, 12, 31));
    open();
    grid("TaxSaisons").setCurrentCell(0, 1);
    const QStringList before = chain(5);
    // Lost after the last statement of the writing: its insert for a copy, the end of the season
    // before for a new one.
    const auto loseConnection = [](KxSQL *sql, const QString &) { sql->SetConnectionActive(false); };

    // The hook fires when the copy's insert is done but not yet committed. It is taken off right
    // after the command, so that it cannot cut the connection in the next part.
    mainSql->OnInsertComplete = loseConnection;
    trigger("KopierenJahrvor1");
    mainSql->OnInsertComplete = nullptr;
    EXPECT_EQ(takeComments(), QStringList({"Nicht gespeichert"}));

    // A new season also shortens the one before it, so this time the update is the last statement
    // and carries the hook.
    mainSql->OnUpdateComplete = loseConnection;
    runner.addStep([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>("EDSaisonName")->setText("Sommer");
        dialog.findChild<QLineEdit *>("EDStartM")->setText("07");
        dialog.findChild<TKxXPImageButton *>("Button4")->click();
        // Result 0 means that Ok did not close the dialog: the season was not stored and the input
        // is still there to try again.
        EXPECT_EQ(static_cast<ModalDialog &>(dialog).modalResult(), 0) << "kept open";
        return 2;
    });
    click("Button4");
    mainSql->OnUpdateComplete = nullptr;
    EXPECT_EQ(takeComments(), QStringList({"Nicht gespeichert"}));
    // Neither the copy nor the shortened end of Winter may remain, so the whole chain is compared
    // and not just its length.
    EXPECT_EQ(chain(5), before);
    // The lost connection is intended here, so the errors recorded for it are dropped.
    mainErrors.clear();
}

// Typed as a person does: the refused input stays in the open dialog until it is mended.
TEST_P(TouristTaxModule, ARefusedSeasonKeepsTheDialogOpenWithItsInput)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    open();
    QStringList shownWhileOpen;
    bool closed = false;
    // The step runs inside the click further down, while the dialog is open. It captures by
    // reference to carry its findings out to the test.
    runner.addStep([&](QDialog &dialog) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto *name = dialog.findChild<QLineEdit *>("EDSaisonName");
        auto *month = dialog.findChild<QLineEdit *>("EDStartM");
        auto *ok = dialog.findChild<QWidget *>("Button4");
        // A real mouse click on the middle of the button, followed by a round of events and the
        // collecting of the messages told so far. The list therefore shows what was said while the
        // dialog was open.
        const auto press = [&] {
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
            QCoreApplication::processEvents();
            shownWhileOpen << takeComments();
        };
        name->setFocus();
        QTest::keyClicks(name, "Jahr");
        press(); // the name is taken
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(name->text(), "Jahr");
        // Selects the refused name, so that Sommer replaces it and is not typed behind it.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "Sommer");
        press(); // 1 January is taken
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(name->text(), "Sommer");
        EXPECT_EQ(month->text(), "01");
        month->clear();
        // One digit is enough: 7 is taken as July, and the season starts on 01.07.2025.
        QTest::keyClicks(month, "7");
        press();
        closed = !dialog.isVisible();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    click("Button4");
    // Three presses but two messages: the last one is accepted silently.
    EXPECT_EQ(shownWhileOpen, QStringList({"..Saison mit diesem Namen schon vorhanden!",
                                           "Das angegebene Startdatum existiert bereits."}));
    EXPECT_TRUE(closed);
    // The season that was inserted directly keeps its id 1 and is shortened to 30 June; the new
    // one gets 100.
    EXPECT_EQ(dataRows("TaxSaisons"),
              QStringList({"Jahr|01.01.2025|30.06.2025|1", "Sommer|01.07.2025|31.12.2025|100"}));
}

TEST_P(TouristTaxModule, TheChartsHostOpensOnTheBookingsGroupAndKeepsTypedPrices)
{
    addGroup(5, "Ostsee");
    addGroup(6, "Harz");
    // Groups 5 and 7 share a name, and only 7 has a season. Opened for "5", the module stands on
    // row 3, and the price typed there ends up in season 1, which belongs to 7.
    addGroup(7, "Ostsee");
    addSeason(1, 7, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    runner.addStep([](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        EXPECT_EQ(host.windowTitle(), "Kurtaxenmodul");
        // The host is not shown yet, so isVisible would be false for any of its children.
        // isVisibleTo tells whether the button would appear together with the host.
        EXPECT_FALSE(host.Button2()->isVisibleTo(&host));
        auto *groups = dialog.findChild<StringGrid *>("TaxGroups");
        EXPECT_EQ(groups->row(), 3);
        auto *persons = dialog.findChild<StringGrid *>("TaxPersons");
        EXPECT_EQ(persons->cell(0, 1), "Erwachsene");
        dialog.show();
        persons->setFocus();
        persons->setCurrentCell(1, 1);
        // Opens the in-place editor and leaves it open: no Enter follows the 2,75. The host's
        // button must bring the text into the cell and the table on its own, which the last
        // expectation proves.
        persons->edit(persons->currentIndex());
        auto *editor = persons->viewport()->findChild<QLineEdit *>();
        EXPECT_TRUE(editor);
        if (editor)
            editor->setText("2,75");
        keepPicture(pictureOf(dialog), "TKurtaxenmodul");
        QTest::keyClick(&dialog, Qt::Key_Escape); // the chart's host: Escape does not close it
        EXPECT_TRUE(dialog.isVisible());
        host.Button1()->click();
        return host.modalResult();
    });
    EXPECT_EQ(showKurtaxenmodulForGroup(nullptr, {*mainSql, *globals, ids, false}, "5"), 1);
    EXPECT_TRUE(storedPrices(1).contains("2,75"));
}

// The counterpart to the chart's host: here Escape closes the window, and with result 1, the value
// that Button1 gives there, not the 2 of a cancelled dialog.
TEST_P(TouristTaxModule, TheMainWindowsHostClosesOnEscapeWithOk)
{
    runner.addStep([](QDialog &dialog) {
        // The dialog is shown by the step itself, so that the key press reaches a visible window.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    EXPECT_EQ(showKurtaxenmodul(nullptr, {*mainSql, *globals, ids, false}), 1);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(TouristTaxModule);

} // namespace
