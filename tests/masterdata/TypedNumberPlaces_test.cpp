// Every place of the rental-object editor where a person types a number, typed into by keys and
// left: an accepted number is stored as the program writes its kind, a refused one is said under
// the field's or column's name and the old value is what saving stores. A catalogue rate added as
// a default service keeps its decimals.

#include "RentObjectEditorTest.h"

#include "db/Minidb.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/CheckStringGrid.h"

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <vector>

namespace {

const char *const Editor = "Vermietobjekt";

QStringList firstRecord(const QString &text)
{
    TMiniDB list;
    list.WriteRawText(text);
    return list.GetRecordCount() > 0 ? list.GetRecordText(0) : QStringList();
}

class RentObjectTypedNumbers : public RentObjectEditorTest {
protected:
    void SetUp() override
    {
        RentObjectEditorTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        addCompleteObject(101, QStringLiteral("Haus Möwe"));
        insertRow(DBTables::SV, {{"N:ID", "1"},
                                 {"NAME", "Frühstück"},
                                 {"CHUNKS", "Tag"},
                                 {"AUTO", "0"},
                                 {"COSTS", "12,50"},
                                 {"GROUP", "Extras"},
                                 {"TAX", "7,5"},
                                 {"MULTIPLICATION", "1"}});
    }

    // The stored object's editor, shown and active so that keys reach its focus; the catalogue's
    // service becomes its default service and a charge of 5,00 is added, where it has none.
    std::unique_ptr<TVermietobjektNeu> shownEditor()
    {
        auto editor = existingObject(101, *mainSql);
        editor->resize(760, 620);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        auto *chosen = child<QTreeWidget>(*editor, "SERVICES");
        if (chosen->topLevelItemCount() == 0) {
            auto *catalogue = child<QTreeWidget>(*editor, "LVItems");
            catalogue->setCurrentItem(catalogue->topLevelItem(0));
            child<QPushButton>(*editor, "SERVICES_ADD")->click();
        }
        chosen->setCurrentItem(chosen->topLevelItem(0));
        auto *charges = child<TCheckStringGrid>(*editor, "sgAddcharge");
        if (charges->cell(0, 1).isEmpty())
            charges->setRowTexts(1, {QStringLiteral("Hund"), QStringLiteral("5,00"), "0", "0", "0"});
        return editor;
    }

    // Shows the page the control lies on by its button ("B_Leistungen" for "PLeistungen").
    static void showPageOf(TVermietobjektNeu &editor, QWidget &control)
    {
        for (QWidget *page = &control; page; page = page->parentWidget()) {
            const QString name = page->objectName();
            auto *button = editor.findChild<QToolButton *>(QStringLiteral("B_") + name.mid(1));
            if (name.startsWith(u'P') && button) {
                button->click();
                return;
            }
        }
    }

    void type(TVermietobjektNeu &editor, const TypedNumberPlace &place)
    {
        const QString typed = QString::fromUtf8(place.typed);
        showPageOf(editor, *editor.findChild<QWidget *>(QString::fromLatin1(place.field)));
        if (auto *grid = editor.findChild<TCheckStringGrid *>(QString::fromLatin1(place.field))) {
            grid->setFocus();
            grid->setCurrentCell(1, 1);
            typeIntoCurrentCell(typed);
            return;
        }
        typeIntoFieldAndLeave(*edit(editor, place.field), typed);
    }

    // What the object stores for the place: a field's column, the first charge's value or the
    // first default service's count.
    QString stored(const TypedNumberPlace &place)
    {
        const QString field = QString::fromLatin1(place.field);
        if (field == u"sgAddcharge")
            return firstRecord(objectColumn(101, "ADDCHARGE_DEFAULTS")).value(1);
        if (field == u"COUNT")
            return firstRecord(objectColumn(101, "SERVICES_DEFAULTS")).value(0);
        return objectColumn(101, field.mid(5).toLatin1().constData());
    }
};

TEST_P(RentObjectTypedNumbers, ANumberTypedAndLeftIsStoredAsWrittenOrRefusedUnderItsName)
{
    std::vector<TypedNumberPlace> places = {
        {Editor, "EFRO_TIDY_PRICE", "1.080,50", "1080,50"},
        refusedAt(Editor, "EFRO_TIDY_PRICE", "80.50", "Endreinigung"),
        {Editor, "EFRO_BROKERAGE", "7,50", "7,5"},
        refusedAt(Editor, "EFRO_BROKERAGE", "7.5", "Provision"),
        refusedAt(Editor, "EFRO_ACCOUNT_MANAGEMENT", "12345678901234567890", "Buchungsgebühr"),
        {Editor, "COUNT", "3", "3"},
        refusedAt(Editor, "COUNT", "x", "Anzahl"),
        refusedAt(Editor, "COUNT", "-1", "Anzahl"),
        {Editor, "sgAddcharge", "1.015", "1015,00"},
        refusedAt(Editor, "sgAddcharge", "15.00", "Wert"),
        {Editor, "EFRO_PERSONS", " 6 ", "6"},
        {Editor, "EFRO_PERSONS", "2 - 4", "2-4"},
        refusedAt(Editor, "EFRO_PERSONS", "4-2", "Personen"),
        refusedAt(Editor, "EFRO_PERSONS", "2-4-6", "Personen"),
    };
    // The persons take a whole number or a range, which the free-object search reads.
    const std::vector<TypedNumberPlace> persons =
        triedIn(Editor, "EFRO_PERSONS", "Personen",
                {TooLarge, NoNumber, NoNumber, NoNumber, NoNumber, storedAs("2-4"), storedAs("1000"), NoNumber});
    places.insert(places.end(), persons.begin(), persons.end());
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        dialogs.clear();
        ASSERT_TRUE(shownEditor()->Save());
        const QString before = stored(place);
        auto editor = shownEditor();
        type(*editor, place);
        expectTypedNumberMessages(dialogs, place);
        if (place.refused()) {
            QTest::qWait(0);
            QWidget *field = editor->findChild<QWidget *>(QString::fromLatin1(place.field));
            EXPECT_TRUE(field == QApplication::focusWidget() || field->isAncestorOf(QApplication::focusWidget()));
        }
        ASSERT_TRUE(editor->Save());
        expectStored(place, before, stored(place));
    }
}

// The catalogue lists a rate as it is typed and adding the service copies it whole.
TEST_P(RentObjectTypedNumbers, ARateWithDecimalsIsAddedAsADefaultServiceWithThem)
{
    auto editor = shownEditor();
    EXPECT_EQ(child<QTreeWidget>(*editor, "LVItems")->topLevelItem(0)->text(4), "7,5");
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(firstRecord(objectColumn(101, "SERVICES_DEFAULTS")),
              (QStringList{"1", "Frühstück", "Tag", "12,50", "7,5", "1"}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectTypedNumbers);

} // namespace
