/*
 * Edits the lists of additional charges and discounts in their host and compares the text that
 * ends up in the globals. A test passes run() an edit and a choice of button; run() queues both as
 * a modal step and then starts the command, which meets that step. Reading the globals afterwards
 * shows what was stored, and a second run shows how the stored text is read back into the grid.
 * The runner must be installed before a command starts and is removed before the connection is
 * torn down.
 */
#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "dialogs/SystemMainForm.h"
#include "main/GlobalDefaultsCommand.h"
#include "masterdata/RentObjectListTexts.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalResult.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// 0x1F separates the fields and 0x1D closes the header. Records follow it, each closed by 0x1E, so
// a list without records is this text alone.
const QString HeaderOnly = QStringLiteral("DESCRIPTION\x1FVALUE\x1FMULTIPLICATION\x1FTOOWNER\x1FTOOWNERTAXFREE\x1D");

// The agency-wide charges and discounts edited in their frame through the main window's command.
class GlobalDefaultsCommand : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own SetUp. Without this
        // check the lines below would go on without a usable connection.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::GL);
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        // The globals were given the main connection, so they go before the base takes it down.
        // After a skipped SetUp the pointer is null and the reset does nothing.
        globals.reset();
        MainConnectionTest::TearDown();
    }

    // The name must be that of an existing grid, because the found pointer is dereferenced
    // unchecked.
    static TCheckStringGrid &grid(QDialog &host, const char *name) { return *host.findChild<TCheckStringGrid *>(name); }

    static QList<QStringList> rows(const TCheckStringGrid &grid)
    {
        QList<QStringList> result;
        // Row 0 holds the column titles, so the data starts at 1.
        for (int row = 1; row < grid.rowCount(); ++row)
            result << grid.rowTexts(row);
        return result;
    }

    // Runs the command; the step edits the host's frame and answers with a button.
    void run(const std::function<void(QDialog &)> &edit, bool ok)
    {
        // The edit and the choice are copied into the step. What the edit itself captured by
        // reference need only live until run() returns, as the command runs inside it.
        runner.addStep([edit, ok](QDialog &host) {
            edit(host);
            auto &form = static_cast<TSystemMainForm &>(host);
            (ok ? form.Button1() : form.Button2())->click();
            return form.modalResult();
        });
        runGlobalDefaultsCommand(nullptr, *globals);
    }

    std::unique_ptr<TAppGlobals> globals;
    ScriptedModalRunner runner;
};

// Nothing is stored yet, so both grids open with one blank row whose number and flag cells are
// "0". It has no name, so "Ok" writes only the header.
TEST_P(GlobalDefaultsCommand, OkStoresBothListsAndAnEmptyGridAsItsHeader)
{
    QString title;
    run(
        [&](QDialog &host) {
            title = host.windowTitle();
            EXPECT_EQ(rows(grid(host, "sgAddcharge")), (QList<QStringList>{{"", "", "0", "0", "0"}}));
            EXPECT_EQ(rows(grid(host, "sgDiscount")), (QList<QStringList>{{"", "", "0", "0", "0"}}));
        },
        true);
    EXPECT_EQ(title, "Zusatz-Kosten/Abzüge");
    EXPECT_EQ(globals->getGlobalValue(GlKeys::AddChargeDefaults), HeaderOnly);
    EXPECT_EQ(globals->getGlobalValue(GlKeys::DiscountDefaults), HeaderOnly);
}

TEST_P(GlobalDefaultsCommand, ChargesAreStoredInGridOrderWithoutNamelessRowsAndShownAgain)
{
    run(
        [](QDialog &host) {
            // Two clicks add two rows to the blank one, which gives rows 1 to 3 for the texts
            // below.
            host.findChild<QPushButton *>("btnAddchargeAdd")->click();
            host.findChild<QPushButton *>("btnAddchargeAdd")->click();
            TCheckStringGrid &charges = grid(host, "sgAddcharge");
            charges.setRowTexts(1, {"Endreinigung", "40", "0", "0", "0"});
            // Has a value and set flags but no name, and is therefore missing from the stored
            // text.
            charges.setRowTexts(2, {"", "12", "1", "1", "0"});
            charges.setRowTexts(3, {"Parkplatz", "5", "1", "0", "1"});
        },
        true);
    // The literals are split because a hexadecimal escape takes in every hex digit that follows:
    // "\x1F40" would be read as one character code instead of a separator and "40".
    const QString expected = HeaderOnly + QStringLiteral("Endreinigung\x1F"
                                                         "40\x1F"
                                                         "0\x1F"
                                                         "0\x1F"
                                                         "0\x1EParkplatz\x1F"
                                                         "5\x1F"
                                                         "1\x1F"
                                                         "0\x1F"
                                                         "1\x1E");
    EXPECT_EQ(globals->getGlobalValue(GlKeys::AddChargeDefaults), expected);

    QList<QStringList> shown;
    // Cancelled, so this run only reads back what the first one stored.
    run([&](QDialog &host) { shown = rows(grid(host, "sgAddcharge")); }, false);
    EXPECT_EQ(shown, (QList<QStringList>{{"Endreinigung", "40", "0", "0", "0"}, {"Parkplatz", "5", "1", "0", "1"}}));
}

TEST_P(GlobalDefaultsCommand, CancelStoresNothingAndAListOfOtherFieldsIsReplacedOnOk)
{
    // Four fields A to D and one record x, y, z, w, where the frame works with five fields of its
    // own.
    const QString fourFields = QStringLiteral("A\x1F"
                                              "B\x1F"
                                              "C\x1F"
                                              "D\x1Dx\x1Fy\x1Fz\x1Fw\x1E");
    globals->setGlobalValue(GlKeys::DiscountDefaults, fourFields);
    run([](QDialog &host) { grid(host, "sgDiscount").setRowTexts(1, {"Rabatt", "10", "0", "0", "0"}); }, false);
    EXPECT_EQ(globals->getGlobalValue(GlKeys::DiscountDefaults), fourFields);
    // The charges were never stored, so cancelling must not leave even a header there.
    EXPECT_EQ(globals->getGlobalValue(GlKeys::AddChargeDefaults), QString());

    QList<QStringList> shown;
    run([&](QDialog &host) { shown = rows(grid(host, "sgDiscount")); }, true);
    // The record of the four-field list is not taken over: the grid shows the blank row, and "Ok"
    // then replaces the old text with the header.
    EXPECT_EQ(shown, (QList<QStringList>{{"", "", "0", "0", "0"}}));
    EXPECT_EQ(globals->getGlobalValue(GlKeys::DiscountDefaults), HeaderOnly);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GlobalDefaultsCommand);

} // namespace
