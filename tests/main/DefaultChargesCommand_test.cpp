/*
 * Drives the command that edits the default charges and discounts through its real dialog and
 * checks what ends up in the GL table. A test creates that table, seeds it if needed, loads the
 * globals from it and then calls edit(), which queues a step for the scripted modal runner and
 * starts the command. The step plays the user: it reads or fills the two grids and returns the
 * modal result. Afterwards the stored texts are compared with lists built here from the same
 * separators. The order matters, because the globals must exist before edit() and are loaded after
 * the seeding.
 */
#include "main/DefaultChargesCommand.h"

#include "app/AppGlobals.h"
#include "app/GlTable.h"
#include "dialogs/SystemMainForm.h"
#include "main/WorkstationCutOff.h"
#include "masterdata/GlobalAddchargeDiscount.h"
#include "platform/ModalRunner.h"
#include "support/DatabaseOutage.h"
#include "support/MainConnectionTest.h"
#include "support/ShortBusyWait.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

const QString Unit = QString(QChar(0x1F));
const QString Group = QString(QChar(0x1D));
const QString Record = QString(QChar(0x1E));
// Built from Unit and Group, so it must stay below them: constants of one source file are
// initialised in the order they are written. The field names are joined by Unit and closed by
// Group, and the records follow directly.
const QString Header =
    QStringList{"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"}.join(Unit) + Group;

QString record(const QStringList &values)
{
    return values.join(Unit) + Record;
}

// Gives one text per data row, its five cells joined by "|". Counting starts at 1, matching
// setGridRows, so row 0 never appears in the result. A row with two empty texts and three zeros
// reads "||0|0|0".
QStringList gridRows(const TCheckStringGrid &grid)
{
    QStringList rows;
    for (int row = 1; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < 5; ++col)
            cells << grid.cell(col, row);
        rows << cells.join("|");
    }
    return rows;
}

void setGridRows(TCheckStringGrid &grid, const QList<QStringList> &rows)
{
    // One row more than the data, for row 0. Three rows give a count of 4 and fill rows 1 to 3; an
    // empty list gives a count of 1, which gridRows reads as no rows.
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (qsizetype row = 0; row < rows.size(); ++row)
        grid.setRowTexts(static_cast<int>(row) + 1, rows[row]);
}

// The command on a database of its own, the host played by a scripted step.
class DefaultCharges : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or failure inside the base SetUp only returns from that function, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFailure())
            return;
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // The runner is a member of this fixture, so the global pointer to it must be gone before
        // the fixture is destroyed.
        ModalRunner::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    void useGlobals()
    {
        // Replaces any earlier globals with new ones, so a second call in a test acts like a
        // restart that knows only what the database holds.
        globals.emplace();
        globals->initSQL(*mainSql);
    }

    // Runs the command; the step sees both grids and gives the host's result.
    void edit(const std::function<int(TSystemMainForm &, TGlobalAddchargeDiscount &)> &step)
    {
        runner.addStep([&](QDialog &dialog) {
            auto &host = static_cast<TSystemMainForm &>(dialog);
            EXPECT_EQ(host.windowTitle(), "Zusatz-Kosten/Abzüge");
            auto *frame = host.findChild<TGlobalAddchargeDiscount *>();
            EXPECT_NE(frame, nullptr);
            return step(host, *frame);
        });
        editDefaultCharges(*globals, nullptr);
        // A step left over would mean the dialog never ran, and the expectations inside the step
        // would have been passed over silently.
        EXPECT_EQ(runner.stepsLeft(), 0);
    }

    static int clickOk(TSystemMainForm &host)
    {
        host.Button1()->click();
        // Returns what the click left in the host instead of a fixed value, so a refused "Ok" is
        // not reported as accepted.
        return host.modalResult();
    }

    // The substitute text tells a missing row from one stored with an empty value.
    QString stored(const QString &key) { return GlTable::read(*mainSql, key).value_or("<none>"); }

    ScriptedModalRunner runner;
    std::optional<TAppGlobals> globals;
};

TEST_P(DefaultCharges, WithoutStoredListsBothGridsShowOneEmptyRowAndOkStoresTheFieldNames)
{
    createTable(DBTables::GL);
    useGlobals();
    edit([](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        EXPECT_EQ(gridRows(frame.sgAddcharge()), QStringList{"||0|0|0"});
        EXPECT_EQ(gridRows(frame.sgDiscount()), QStringList{"||0|0|0"});
        return clickOk(host);
    });
    EXPECT_EQ(stored("ADDCHARGE_DEFAULTS"), Header);
    EXPECT_EQ(stored("DISCOUNT_DEFAULTS"), Header);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(DefaultCharges, OkStoresBothListsInGridOrderWithoutNamelessRowsAndTheyReopenSo)
{
    createTable(DBTables::GL);
    useGlobals();
    edit([](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        // The nameless row sits between two named ones and has other cells filled. It must drop
        // out for its missing name alone, and the third row must follow the first without a gap.
        setGridRows(
            frame.sgAddcharge(),
            {{"Endreinigung", "40", "0", "0", "0"}, {"", "9", "1", "1", "0"}, {"Parkplatz", "5", "1", "0", "1"}});
        setGridRows(frame.sgDiscount(), {{"Stammgast", "10", "0", "1", "0"}});
        return clickOk(host);
    });
    const QString charges =
        Header + record({"Endreinigung", "40", "0", "0", "0"}) + record({"Parkplatz", "5", "1", "0", "1"});
    EXPECT_EQ(stored("ADDCHARGE_DEFAULTS"), charges);
    EXPECT_EQ(stored("DISCOUNT_DEFAULTS"), Header + record({"Stammgast", "10", "0", "1", "0"}));
    // The running program must see the new list too, without loading the globals again.
    EXPECT_EQ(globals->getAddChargeDefaults(), charges);

    // A fresh start reads them back in that order.
    useGlobals();
    edit([](TSystemMainForm &, TGlobalAddchargeDiscount &frame) {
        EXPECT_EQ(gridRows(frame.sgAddcharge()), (QStringList{"Endreinigung|40|0|0|0", "Parkplatz|5|1|0|1"}));
        EXPECT_EQ(gridRows(frame.sgDiscount()), QStringList{"Stammgast|10|0|1|0"});
        return ModalResult::Cancel;
    });
}

TEST_P(DefaultCharges, CancelAndTheCloseBoxStoreNothing)
{
    createTable(DBTables::GL);
    GlTable::write(*mainSql, "ADDCHARGE_DEFAULTS", Header + record({"Endreinigung", "40", "0", "0", "0"}));
    GlTable::write(*mainSql, "DISCOUNT_DEFAULTS", Header + record({"Stammgast", "10", "0", "1", "0"}));
    const QString charges = stored("ADDCHARGE_DEFAULTS");
    const QString discounts = stored("DISCOUNT_DEFAULTS");
    useGlobals();
    // Both grids are changed before leaving, so a store of either list would show up in the
    // comparison below.
    const auto changeBoth = [](TGlobalAddchargeDiscount &frame) {
        setGridRows(frame.sgAddcharge(), {{"Neu", "1", "0", "0", "0"}});
        setGridRows(frame.sgDiscount(), {});
    };
    edit([&](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        changeBoth(frame);
        host.Button2()->click();
        return host.modalResult();
    });
    edit([&](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        changeBoth(frame);
        host.reject();
        return host.modalResult();
    });
    EXPECT_EQ(stored("ADDCHARGE_DEFAULTS"), charges);
    EXPECT_EQ(stored("DISCOUNT_DEFAULTS"), discounts);
}

TEST_P(DefaultCharges, AFailingSecondStoreLeavesBothAsTheyWere)
{
    // The discounts' row cannot be written.
    QString script = DBAdapter::getInstance().getCreateTableScript(DBTables::GL, mainSql->dialect()).trimmed();
    const QString key = DBAdapter::getInstance().getFieldName(DBTables::GL, "KEY");
    // Put before the last closing parenthesis, the check becomes part of the table definition. The
    // database then accepts the charges' row and refuses the discounts' row, so the save fails
    // halfway.
    script.insert(script.lastIndexOf(')'), ", CHECK (" + key + " <> 'DISCOUNT_DEFAULTS')");
    ASSERT_TRUE(mainSql->Execute(script)) << script.toStdString();
    const QString charges = Header + record({"Endreinigung", "40", "0", "0", "0"});
    ASSERT_TRUE(GlTable::write(*mainSql, "ADDCHARGE_DEFAULTS", charges));
    useGlobals();

    edit([](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        setGridRows(frame.sgAddcharge(), {{"Parkplatz", "5", "1", "0", "1"}});
        return clickOk(host);
    });
    // Still "Endreinigung" and not "Parkplatz": the charges must not be kept when the discounts
    // fail, and the globals must stay with the old list as well.
    EXPECT_EQ(stored("ADDCHARGE_DEFAULTS"), charges);
    EXPECT_EQ(stored("DISCOUNT_DEFAULTS"), "<none>");
    EXPECT_EQ(globals->getAddChargeDefaults(), charges);
}

// The database did not answer the save: told, the host stays with what was typed, and the next
// "Ok" stores it.
TEST_P(DefaultCharges, AStoreTheDatabaseDidNotTakeKeepsTheHostOpenAndTheNextOkStoresIt)
{
    createTable(DBTables::GL);
    useGlobals();
    const ShortBusyWait shortWait(*mainSql);
    const QString toldWith = WorkstationCutOff::toldWith(*db);
    QString told;
    QStringList afterTheFailedOk;
    edit([&](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        setGridRows(frame.sgAddcharge(), {{"Parkplatz", "5", "1", "0", "1"}});
        {
            // Lives only in this inner block, so the second click comes after it has ended.
            const WorkstationCutOff cutOff(*db, 30s);
            told = toldByOutage([&] { QTest::mouseClick(host.Button1(), Qt::LeftButton); });
        }
        // Noted between the two clicks, since the second one changes the modal result. None means
        // the host is still open, and the row shows that the typed values survived.
        afterTheFailedOk << QString::number(host.modalResult()) << gridRows(frame.sgAddcharge());
        QTest::mouseClick(host.Button1(), Qt::LeftButton);
        return host.modalResult();
    });
    EXPECT_TRUE(told.startsWith(toldWith)) << told.toStdString();
    EXPECT_EQ(afterTheFailedOk, QStringList({QString::number(ModalResult::None), "Parkplatz|5|1|0|1"}));
    EXPECT_EQ(stored("ADDCHARGE_DEFAULTS"), Header + record({"Parkplatz", "5", "1", "0", "1"}));
    EXPECT_EQ(stored("DISCOUNT_DEFAULTS"), Header);
}

TEST_P(DefaultCharges, AStoredListOfFourFieldsShowsTheDesignedGridAndOkReplacesIt)
{
    createTable(DBTables::GL);
    // The header lacks TOOWNERTAXFREE and the record has four values. Such a list is not shown
    // even in part: the grid has its one empty row, and "Ok" then overwrites "Alt" with the bare
    // header.
    const QString fourFields = QStringList{"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER"}.join(Unit) + Group +
                               "Alt" + Unit + "1" + Unit + "0" + Unit + "0" + Record;
    GlTable::write(*mainSql, "ADDCHARGE_DEFAULTS", fourFields);
    useGlobals();
    edit([](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        EXPECT_EQ(gridRows(frame.sgAddcharge()), QStringList{"||0|0|0"});
        return clickOk(host);
    });
    EXPECT_EQ(stored("ADDCHARGE_DEFAULTS"), Header);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(DefaultCharges);

// A suite of its own, because engines are chosen per fixture class: the window test runs on SQLite
// only, while the fixture's helpers are inherited unchanged.
class DefaultChargesWindow : public DefaultCharges {};

TEST_P(DefaultChargesWindow, TheHostIsSizedAroundTheFrame)
{
    createTable(DBTables::GL);
    useGlobals();
    edit([](TSystemMainForm &host, TGlobalAddchargeDiscount &frame) {
        setGridRows(frame.sgAddcharge(), {{"Endreinigung", "40", "0", "0", "0"}, {"Parkplatz", "5", "1", "0", "1"}});
        EXPECT_EQ(host.PanelTop()->shownCaption(), "Zusatz-Kosten/Abzüge");
        EXPECT_EQ(host.PanelTop()->shownComment(),
                  "Hier können Sie die Standardwerte für Zusatzkosten und Zusatzabzüge eintragen.");
        EXPECT_EQ(host.width(), host.PanelLeft()->width() + frame.width());
        host.show();
        // The picture is taken only once the window is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        keepPicture(pictureOf(host), "ZusatzKostenAbzge");
        return ModalResult::Cancel;
    });
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(DefaultChargesWindow, TestDatabase::SQLite);

} // namespace
