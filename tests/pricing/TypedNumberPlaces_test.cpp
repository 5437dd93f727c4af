// Every place of the price-class windows where a person types a number, typed into by keys and
// left: an accepted number is stored as the program writes its kind, a refused one is said under
// the field's or column's name and the old value is what OK stores.

#include "pricing/PriceClassEditorTest.h"

#include "db/Minidb.h"
#include "dialogs/SystemMainForm.h"
#include "pricing/PreisklassenBearbeiten.h"
#include "pricing/PreisklassenEinstellung.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/ValueListEditor.h"

#include <QPushButton>
#include <gmock/gmock.h>

namespace {

const char *const Editor = "Preisklasse";
const char *const Details = "Preisklasse bearbeiten";

QString dayPrices(const QString &price)
{
    TMiniDB list;
    list.CreateDBText({"KEY", "VALUE"});
    list.NewRecordText({QString(), price});
    return list.RawText();
}

class PriceClassTypedNumbers : public PriceClassEditorTest {
protected:
    // The editor shown and active, so that keys reach its focus.
    std::unique_ptr<TPreisklassenBearbeiten> shownEditor()
    {
        auto editor = openEditor(3);
        editor->resize(720, 476);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return editor;
    }

    // The price of the first season typed into its cell's edit, or a field of the class.
    void typeIntoEditor(TPreisklassenBearbeiten &editor, const TypedNumberPlace &place)
    {
        if (QLatin1String(place.field) == "GPEdit") {
            grid(editor).setFocus();
            grid(editor).setCurrentCell(4, 1);
        }
        typeIntoFieldAndLeave(*editor.findChild<QLineEdit *>(QString::fromLatin1(place.field)),
                              QString::fromUtf8(place.typed));
    }

    void SetUp() override
    {
        PriceClassEditorTest::SetUp();
        if (!IsSkipped() && !HasFailure())
            storeDetail(21, 1, "80,00");
    }

    // The day prices of the second season's detail row; empty while it has none.
    QString storedDayPrices() { return detailColumn("DEFAULT_DAY_VAL").value(1); }

    QString storedOfEditor(const TypedNumberPlace &place)
    {
        if (QLatin1String(place.field) == "GPEdit")
            return detailColumn("DEFAULT_PRICE").value(0);
        return classColumn(QByteArray(place.field).mid(5).constData());
    }

    // The day price of the second season typed into its list's cell in the details dialog, which
    // OK then closes.
    void typeDayPrice(TPreisklassenBearbeiten &editor, const TypedNumberPlace &place)
    {
        runner.addStep([this, place](QDialog &dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto *days = dialog.findChild<ValueListEditor *>(QString::fromLatin1(place.field));
            days->setFocus();
            days->setCurrentCell(1, 1);
            const QString shown = days->cell(1, 1);
            days->edit(days->model()->index(0, 1));
            auto *cellEditor = days->findChild<QLineEdit *>();
            EXPECT_TRUE(cellEditor);
            if (cellEditor) {
                QTest::keyClicks(cellEditor, QString::fromUtf8(place.typed));
                QTest::keyClick(cellEditor, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            expectTypedNumberMessages(dialogs, place);
            if (place.refused()) {
                EXPECT_EQ(days->cell(1, 1), shown);
                EXPECT_EQ(days->currentCell(), (GridCoord{1, 1}));
            }
            static_cast<TSystemMainForm &>(dialog).Button1()->click();
            QTest::qWait(0);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        editor.openDetails(2);
    }
};

TEST_P(PriceClassTypedNumbers, ANumberTypedAndLeftIsStoredAsWrittenOrRefusedUnderItsName)
{
    const TypedNumberPlace places[] = {
        {Editor, "GPEdit", "1.080,50", "1080,50"},
        {Editor, "GPEdit", "85,5", "85,50"},
        refusedAt(Editor, "GPEdit", "80.50", "Grundpreis"),
        refusedAt(Editor, "GPEdit", "12345678901234567890", "Grundpreis"),
        {Editor, "EFPC_DEFAULT_FLAT_PRICE", "1.234,5", "1234,50"},
        refusedAt(Editor, "EFPC_DEFAULT_FLAT_PRICE", "1.5", "Pauschalpreis"),
        {Editor, "EFPC_ADDCHARGE_OCCUP_FROM", "3", "3"},
        refusedAt(Editor, "EFPC_ADDCHARGE_OCCUP_FROM", "-2", "Aufpreis bei Überbelegung"),
        {Editor, "EFPC_DISCOUNT_OCCUP_FROM_VAL", "7,25", "7,25"},
        refusedAt(Editor, "EFPC_DISCOUNT_OCCUP_FROM_VAL", "7.25", "Abzug bei Unterbelegung"),
        {Details, "EFPCD_DEFAULT_DAY_VAL", "80,5", "80,50"},
        refusedAt(Details, "EFPCD_DEFAULT_DAY_VAL", "80.50", "Preis"),
        refusedAt(Details, "EFPCD_DEFAULT_DAY_VAL", "1.080,505", "Preis"),
    };
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        dialogs.clear();
        auto editor = shownEditor();
        if (QLatin1String(place.window) == Details) {
            const QString before = storedDayPrices();
            typeDayPrice(*editor, place);
            EXPECT_EQ(runner.stepsLeft(), 0);
            const QString unchanged = before.isEmpty() ? dayPrices(QString()) : before;
            EXPECT_EQ(storedDayPrices(), place.refused() ? unchanged : dayPrices(QString::fromUtf8(place.stored)));
            continue;
        }
        const QString before = storedOfEditor(place);
        typeIntoEditor(*editor, place);
        expectTypedNumberMessages(dialogs, place);
        if (place.refused()) {
            QTest::qWait(0);
            EXPECT_EQ(QApplication::focusWidget(), editor->findChild<QLineEdit *>(QString::fromLatin1(place.field)));
        }
        EXPECT_TRUE(editor->saveAndClose());
        expectStored(place, before, storedOfEditor(place));
    }
}

// OK with a refused price still in the cell's edit says so and stores nothing.
TEST_P(PriceClassTypedNumbers, OkRefusesAPriceStillBeingTyped)
{
    auto editor = shownEditor();
    grid(*editor).setFocus();
    grid(*editor).setCurrentCell(4, 1);
    typeAsPerson("80.50");
    EXPECT_FALSE(editor->saveAndClose());
    expectTypedNumberMessages(dialogs, refusedAt(Editor, "GPEdit", "80.50", "Grundpreis"));
    EXPECT_EQ(grid(*editor).cell(4, 1), "80,00");
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ::testing::ElementsAre("80,00"));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassTypedNumbers);

} // namespace
