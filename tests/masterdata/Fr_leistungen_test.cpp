/*
 * Drives the service catalogue frame and its entry dialog against a test database, checking what
 * the list shows, what the table sv holds and which messages appear. Where a dialog takes part, a
 * test first queues a step with the runner and then clicks a frame button: the modal dialog opens
 * inside that click and is played by the queued step. Additions and edits stay in the frame until
 * SaveAndClose writes them, whereas a delete reaches the table at once. The fixture's recorded
 * dialog requests pile up until dialogs.clear(), so a test that counts messages depends on what
 * ran before it.
 */
#include "masterdata/ServiceCatalogueTest.h"

#include "db/Leistungen.h"
#include "dialogs/KxDialogService.h"
#include "masterdata/Fo_neueleistung.h"
#include "masterdata/Fr_leistungen.h"
#include "platform/DiagButtons.h"
#include "support/DialogHeaderTexts.h"
#include "support/PersonTyping.h"
#include "support/RateFieldTable.h"
#include "widgets/ModalDialog.h"
#include "widgets/ModalResult.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the user types into the service dialog before pressing a button.
struct Typed {
    QString name;
    QString unit;
    QString price;
    QString rate;
    // Ok makes answerDialog press the dialog's Ok button, so the entry is checked; another value
    // closes the dialog with that result and leaves the button alone.
    int result = ModalResult::Ok;
};

// Reads the rows as the user sees them, formatted and limited to the group chosen in the combo
// box. Services of other groups are missing here even though the frame holds them.
QList<QStringList> listed(const TLeistungenFrame &frame)
{
    auto *list = control<QTreeWidget>(frame, "LVItems");
    QList<QStringList> rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts << list->topLevelItem(row)->text(column);
        rows << texts;
    }
    return rows;
}

QStringList groups(const TLeistungenFrame &frame)
{
    auto *box = control<QComboBox>(frame, "CBLGruppen");
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The row must exist: topLevelItem returns null for an index out of range, and then no row would
// be current for the edit or delete that follows.
void selectRow(const TLeistungenFrame &frame, int row)
{
    auto *list = control<QTreeWidget>(frame, "LVItems");
    list->setCurrentItem(list->topLevelItem(row));
}

// QPushButton::click runs the connected slots before it returns, so the whole life of a modal
// dialog lies inside this call and its outcome can be checked on the next line. A disabled button
// ignores the call.
void click(const TLeistungenFrame &frame, const char *button)
{
    control<QPushButton>(frame, button)->click();
}

// Every open() builds a new frame over the same database, so what a second frame shows has to come
// from the table and not from the memory of the first.
class ServicesFrame : public ServiceCatalogueTest {
protected:
    // With askDelete set, the frame asks before it deletes; without it, a delete goes through with
    // no question. The frame belongs to the caller, and destroying it without SaveAndClose drops
    // its unsaved additions.
    std::unique_ptr<TLeistungenFrame> open(bool askDelete = false)
    {
        return std::make_unique<TLeistungenFrame>(*mainSql, dictionary, askDelete);
    }

    // Plays the user's part in the next service dialog; `seen` receives what it showed.
    void answerDialog(const Typed &typed, QStringList *seen = nullptr)
    {
        // The step runs later, when the dialog opens, so the typed values are captured as a copy.
        // `seen` is captured as a pointer and must still be alive at the click; it is filled
        // before the fields are overwritten.
        runner.addStep([this, typed, seen](QDialog &dialog) {
            auto &entry = static_cast<TNeueLeistung &>(dialog);
            if (seen)
                *seen = QStringList{entry.glWizardHeader1()->captions().value(0), entry.Desc()->text(),
                                    entry.Chunks()->currentText(), entry.Price()->text(), entry.Tax()->text()};
            entry.Desc()->setText(typed.name);
            entry.Chunks()->setEditText(typed.unit);
            entry.Price()->setText(typed.price);
            entry.Tax()->setText(typed.rate);
            // Leaves before Ok is pressed, so resultAfterOk keeps the value of an earlier dialog
            // and should not be read after such an answer.
            if (typed.result != ModalResult::Ok)
                return typed.result;
            // A refused entry keeps the dialog open; the user then gives up.
            entry.findChild<QPushButton *>("OkBtn")->click();
            // Taken straight after the click because the step then returns Cancel for a refused
            // entry, and the refusal could no longer be told from a user who cancelled.
            resultAfterOk = entry.modalResult();
            return resultAfterOk == ModalResult::Ok ? ModalResult::Ok : ModalResult::Cancel;
        });
    }

    // Presses Ok on the next service dialog as it was filled; `seen` receives what it showed.
    void confirmUnchanged(QStringList *seen)
    {
        runner.addStep([seen](QDialog &dialog) {
            auto &entry = static_cast<TNeueLeistung &>(dialog);
            *seen = QStringList{entry.glWizardHeader1()->captions().value(0), entry.Desc()->text(),
                                entry.Chunks()->currentText(), entry.Price()->text(), entry.Tax()->text()};
            entry.findChild<QPushButton *>("OkBtn")->click();
            // Lets pending events run before the result is read, so that work queued by the Ok
            // click is done by then.
            QApplication::processEvents();
            return entry.modalResult();
        });
    }

    // The step has to be queued before Button2 is clicked, since the click opens the dialog and
    // does not return until it is closed.
    void add(TLeistungenFrame &frame, const Typed &typed)
    {
        answerDialog(typed);
        click(frame, "Button2");
    }

    // Returns one value per service in the order of services_id, so an index into the result
    // follows the ids and not the order in the list widget. The parameter hides the inherited
    // method of the same name, hence this->.
    QStringList stored(const QString &column)
    {
        return this->column("SELECT " + column + " FROM sv ORDER BY services_id");
    }

    // The dialog's result right after the last Ok pressed by answerDialog: None while it stays open.
    int resultAfterOk = ModalResult::None;
};

TEST_P(ServicesFrame, AnEmptyTableShowsTheStandardGroupAlone)
{
    auto frame = open();
    EXPECT_THAT(groups(*frame), ElementsAre("Standard"));
    EXPECT_EQ(control<QComboBox>(*frame, "CBLGruppen")->currentText(), "Standard");
    EXPECT_THAT(listed(*frame), IsEmpty());
}

TEST_P(ServicesFrame, ListsTheServicesOfTheChosenGroupWithStandardFirst)
{
    // The service with the lowest id is in another group, so Standard coming first in the combo
    // box cannot be a result of the row order. Wäsche and wäsche differ in case alone and yield a
    // single entry.
    storeService(1, "Wäsche", "Bettwäsche", "Person", "12,555", "7,5");
    storeService(2, "Standard", "Endreinigung", "pauschal", "45", "19", true);
    storeService(3, "wäsche", "Handtuch", "Stück", "3", "19");
    auto frame = open();
    EXPECT_THAT(groups(*frame), ElementsAre("Standard", "Wäsche"));
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Endreinigung", "pauschal", "Ja", "45,00", "19", "Nein"}));
    control<QComboBox>(*frame, "CBLGruppen")->setCurrentIndex(1);
    // The stored price 12,555 is shown with two decimals as 12,56, while the rate 7,5 is shown
    // without padding. The row filed as wäsche is not listed under the entry Wäsche.
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Bettwäsche", "Person", "Nein", "12,56", "7,5", "Nein"}));
}

TEST_P(ServicesFrame, EmptyPriceAndRateAreStoredAsZero)
{
    auto frame = open();
    // For a new service, empty number fields count as zero. The same empty fields are refused when
    // an existing service is edited, as ARefusedEditKeepsTheServicesValues checks.
    add(*frame, {"Endreinigung", "pauschal", "", ""});
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Endreinigung", "pauschal", "Ja", "0,00", "0", "Nein"}));
    EXPECT_THAT(stored("name"), IsEmpty()) << "nothing is written before Schließen";
    frame->SaveAndClose();
    EXPECT_THAT(stored("costs"), ElementsAre("0"));
    EXPECT_THAT(stored("tax"), ElementsAre("0"));
    EXPECT_THAT(stored("description"), ElementsAre("none"));
    EXPECT_THAT(stored("service_group"), ElementsAre("Standard"));
    EXPECT_THAT(stored("auto_val"), ElementsAre("1"));
    EXPECT_THAT(messageTexts(), IsEmpty());
}

// The dialog checks the numbers first, then the frame checks name and unit; each refusal says why,
// keeps the dialog open and adds nothing.
TEST_P(ServicesFrame, RefusedEntriesAddNothingAndSayWhy)
{
    // Each case pairs one entry with the single message it must cause. The last case breaks three
    // rules at once, name, unit and price, and expects the price message, which pins the order of
    // the checks.
    struct Case {
        Typed typed;
        QStringList shown; // title, header, comment and text of the message
    };
    const QString product = QStringLiteral("Brelvo® Vurizizara");
    const Case cases[] = {
        {{"", "Stück", "1", "19"},
         {product, "Fehler...", "...kein Name angegeben!",
          "Sie haben keinen Name angegeben!\r\nDie Leistung wurde NICHT hinzugefügt!"}},
        {{"Handtuch", "", "1", "19"},
         {product, "Fehler...", "...keine Einheit angegeben!",
          "Sie haben keine Einheit angegeben!\r\nDie Leistung wurde NICHT hinzugefügt!"}},
        {{"Handtuch", "Stück", "12.50", "19"}, {"Preis", "", "", "'12.50' ist kein gültiger Gleitkommawert"}},
        {{"Handtuch", "Stück", "3", "19%"},
         {"Mwst", "", "",
          "'19%' ist kein gültiger Prozentwert: erlaubt sind 0 bis 100 mit höchstens zwei Nachkommastellen"}},
        {{"", "", "12.50", "19"}, {"Preis", "", "", "'12.50' ist kein gültiger Gleitkommawert"}},
    };
    // One frame serves all cases, so an entry wrongly added by an early case would also show up in
    // the list checks of the later ones.
    auto frame = open();
    for (const Case &c : cases) {
        // Drops the message of the previous case; without it the count below would grow from case
        // to case and first() would return an old message.
        dialogs.clear();
        add(*frame, c.typed);
        EXPECT_EQ(resultAfterOk, ModalResult::None) << c.shown.last().toStdString();
        EXPECT_THAT(listed(*frame), IsEmpty()) << c.shown.last().toStdString();
        // ASSERT rather than EXPECT, because first() below needs a non-empty list.
        ASSERT_EQ(dialogs.requests().size(), 1) << c.shown.last().toStdString();
        const DialogRequest &shown = dialogs.requests().first();
        EXPECT_EQ((QStringList{shown.title, shown.header, shown.comment, shown.text}), c.shown);
        // Just the messages of this type have their icon and buttons compared; the title and texts
        // are compared for every case.
        if (shown.type == DialogRequest::Type::ShowDiag) {
            EXPECT_EQ(shown.icon, 0);
            EXPECT_EQ(shown.buttons, 4);
        }
    }
    // These are valid values, so the cancelled dialog is the one reason left for the list to stay
    // empty.
    add(*frame, {"Handtuch", "Stück", "3", "19", ModalResult::Cancel});
    EXPECT_THAT(listed(*frame), IsEmpty());
}

// A refused entry is mended in the same dialog: nothing typed is lost.
TEST_P(ServicesFrame, AnEntryRefusedForItsUnitKeepsTheDialogWithItsFieldsUntilTheUnitIsGiven)
{
    auto frame = open();
    runner.addStep([this](QDialog &dialog) {
        auto &entry = static_cast<TNeueLeistung &>(dialog);
        entry.show();
        entry.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&entry));
        // Typed with no field chosen first: the text goes to whichever field has the focus, so
        // finding it in Desc afterwards proves that the dialog opens with the name field focused.
        typeAsPerson("Brötchen");
        entry.Price()->setFocus();
        typeAsPerson("0,50");
        entry.findChild<QPushButton *>("OkBtn")->click();
        QTest::qWait(20);
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.modalResult(), ModalResult::None);
        EXPECT_EQ(entry.Desc()->text(), "Brötchen");
        EXPECT_EQ(entry.Price()->text(), "0,50");
        // The refusal must move the focus to the unit field. The next typing relies on it, as it
        // goes to the focused field without setting one.
        EXPECT_TRUE(entry.Chunks()->hasFocus());
        EXPECT_THAT(messageTexts(),
                    ElementsAre("Sie haben keine Einheit angegeben!\r\nDie Leistung wurde NICHT hinzugefügt!"));

        typeAsPerson("pro Stück");
        entry.findChild<QPushButton *>("OkBtn")->click();
        QTest::qWait(20);
        EXPECT_FALSE(entry.isVisible());
        return entry.modalResult();
    });
    click(*frame, "Button2");
    EXPECT_EQ(runner.stepsLeft(), 0);
    // The rate was never touched in the dialog, so it is listed as 0.
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Brötchen", "pro Stück", "Ja", "0,50", "0", "Nein"}));
}

// A service with the name, unit and price of one in another group cannot be filed: the refusal
// names that group and keeps the dialog with what was typed, so the price can be mended.
TEST_P(ServicesFrame, AServiceEqualToOneOfAnotherGroupIsRefusedNamingThatGroup)
{
    storeService(1, "Wäsche", "Handtuch", "Stück", "3", "19");
    auto frame = open();
    runner.addStep([this](QDialog &dialog) {
        auto &entry = static_cast<TNeueLeistung &>(dialog);
        entry.show();
        entry.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&entry));
        const auto typeInto = [](QWidget *field, const QString &text) {
            field->setFocus();
            typeAsPerson(text);
        };
        typeInto(entry.Desc(), "Handtuch");
        typeInto(entry.Chunks(), "Stück");
        // The stored price is 3 and the typed one 3,00, so prices must be compared by value and
        // not as text. The rate differs too, 7 against 19, which shows that it does not count
        // towards equality.
        typeInto(entry.Price(), "3,00");
        typeInto(entry.Tax(), "7");
        QTest::mouseClick(entry.findChild<QPushButton *>("OkBtn"), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.modalResult(), ModalResult::None);
        EXPECT_EQ((QStringList{entry.Desc()->text(), entry.Chunks()->currentText(), entry.Price()->text(),
                               entry.Tax()->text()}),
                  (QStringList{"Handtuch", "Stück", "3,00", "7"}));
        EXPECT_EQ(dialogs.requests().size(), 1);
        // An ASSERT cannot be used in a lambda that returns a value, since it expands to a plain
        // return. The EXPECT above reports a missing message and this condition keeps first() off
        // an empty list.
        if (!dialogs.requests().isEmpty()) {
            const DialogRequest &shown = dialogs.requests().first();
            EXPECT_EQ((QStringList{shown.header, shown.comment, shown.text}),
                      (QStringList{"Fehler...", "...Leistung schon vorhanden!",
                                   "Die Gruppe \"Wäsche\" enthält bereits eine Leistung mit diesem Namen, dieser "
                                   "Einheit und diesem Preis!\r\nDie Leistung wurde NICHT hinzugefügt!"}));
        }

        entry.Price()->setFocus();
        // Selects the old text so that typing replaces it; otherwise 3,5 would be added to the
        // 3,00 already there.
        pressAsPerson(Qt::Key_A, Qt::ControlModifier);
        typeAsPerson("3,5");
        QTest::mouseClick(entry.findChild<QPushButton *>("OkBtn"), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_FALSE(entry.isVisible());
        return entry.modalResult();
    });
    click(*frame, "Button2");
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Handtuch", "Stück", "Ja", "3,50", "7", "Nein"}));
    // Counts the services of all groups, the stored one in Wäsche and the new one in Standard,
    // while the list above shows just the chosen group.
    EXPECT_EQ(frame->services().Count(), 2);
    // Still the one refusal from the first Ok: the mended entry went through without a second
    // message.
    EXPECT_EQ(dialogs.requests().size(), 1);
}

TEST_P(ServicesFrame, ARateOfSevenAndAHalfKeepsItsDecimalsThroughAnUnchangedEdit)
{
    auto frame = open();
    add(*frame, {"Frühstück", "Person", "9,5", "7,5"});
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Frühstück", "Person", "Ja", "9,50", "7,5", "Nein"}));
    // A frame without a host dialog can be used on after saving, so the edit below works on the
    // same object that has just been written.
    frame->SaveAndClose();
    EXPECT_THAT(stored("tax"), ElementsAre("7,5"));

    QStringList seen;
    confirmUnchanged(&seen);
    selectRow(*frame, 0);
    click(*frame, "Button3");
    EXPECT_THAT(seen, ElementsAre("Leistung bearbeiten...", "Frühstück", "Person", "9,50", "7,5"));
    frame->SaveAndClose();
    EXPECT_THAT(stored("tax"), ElementsAre("7,5"));
    // One row with one id: saving the edited service changed its row and did not insert another.
    EXPECT_THAT(stored("services_id"), ElementsAre("101"));
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

TEST_P(ServicesFrame, OkIsRefusedWhilePriceOrRateIsNotANumberOfTheWorkstation)
{
    storeService(1, "Standard", "Bettwäsche", "Person", "12", "7,5");
    auto frame = open();
    QStringList refusals;
    runner.addStep([&refusals, this](QDialog &dialog) {
        auto &entry = static_cast<TNeueLeistung &>(dialog);
        entry.show();
        QApplication::setActiveWindow(&entry);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&entry));
        // A comma is the decimal sign here, so 12.50 and 7.5 are refused. An empty price is
        // refused as well, because this dialog edits an existing service.
        for (const auto &[field, typed] : {std::pair{entry.Price(), "12.50"}, std::pair{entry.Price(), ""},
                                           std::pair{entry.Tax(), "7.5"}, std::pair{entry.Tax(), "19 %"}}) {
            const QString kept = field->text();
            field->clear();
            QTest::keyClicks(field, typed);
            entry.findChild<QPushButton *>("OkBtn")->click();
            QApplication::processEvents();
            EXPECT_EQ(entry.modalResult(), ModalResult::None) << typed;
            // Pressing the button through click() does not itself move the focus, so the focus
            // found here was put on the faulty field by the refusal.
            EXPECT_TRUE(field->hasFocus()) << typed;
            // Restores the valid text so that the next round fails for its own field alone.
            // Without this, a bad price would hide the rate checks.
            field->setText(kept);
        }
        for (const DialogRequest &request : dialogs.requests())
            refusals << request.title + ": " + request.text;
        // A point is accepted as a thousands separator when it stands in the right place: 1.234,5
        // is read as 1234.5, listed as 1234,50 and stored as 1234,5.
        entry.Price()->setText("1.234,5");
        entry.findChild<QPushButton *>("OkBtn")->click();
        QApplication::processEvents();
        return entry.modalResult();
    });
    selectRow(*frame, 0);
    click(*frame, "Button3");
    EXPECT_THAT(
        refusals,
        ElementsAre(
            "Preis: '12.50' ist kein gültiger Gleitkommawert", "Preis: '' ist kein gültiger Gleitkommawert",
            "Mwst: '7.5' ist kein gültiger Prozentwert: erlaubt sind 0 bis 100 mit höchstens zwei Nachkommastellen",
            "Mwst: '19 %' ist kein gültiger Prozentwert: erlaubt sind 0 bis 100 mit höchstens zwei Nachkommastellen"));
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Bettwäsche", "Person", "Nein", "1234,50", "7,5", "Nein"}));
    frame->SaveAndClose();
    EXPECT_THAT(stored("costs"), ElementsAre("1234,5"));
    EXPECT_THAT(stored("tax"), ElementsAre("7,5"));
}

// The rate typed by keys into the service dialog and left, then Ok: a rate of the rate table is
// stored as typed; any other text is refused under "Mwst", and the service keeps the empty rate
// from before, stored as 0.
TEST_P(ServicesFrame, ARateTypedIsStoredAsTheRateTableSays)
{
    // Counts services across all rounds, as the table is not emptied between them. It makes each
    // name unique and also locates the newest row.
    int added = 0;
    for (const TypedNumberPlace &place : rateFieldPlaces("Neue Leistung", "Tax")) {
        SCOPED_TRACE(::testing::PrintToString(place));
        dialogs.clear();
        auto frame = open();
        runner.addStep([&place, &added, this](QDialog &dialog) {
            auto &entry = static_cast<TNeueLeistung &>(dialog);
            entry.show();
            QApplication::setActiveWindow(&entry);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&entry));
            // Every round must add exactly one service, even when its rate is refused on leaving
            // the field, or the index used after saving would point at the wrong row.
            entry.Desc()->setText(QStringLiteral("Handtuch %1").arg(++added));
            entry.Chunks()->setEditText("Stück");
            entry.Price()->setText("3");
            typeIntoFieldAndLeave(*entry.Tax(), QString::fromUtf8(place.typed));
            expectTypedNumberMessages(dialogs, place);
            entry.findChild<QPushButton *>("OkBtn")->click();
            QApplication::processEvents();
            return entry.modalResult();
        });
        click(*frame, "Button2");
        EXPECT_EQ(runner.stepsLeft(), 0);
        frame->SaveAndClose();
        // New services get rising ids and stored() sorts by id, so the service of this round is
        // the last one, at index added - 1.
        expectStored(place, "0", stored("tax").value(added - 1));
    }
}

TEST_P(ServicesFrame, APriceOfThreeDecimalsShowsRoundedAndIsStoredSoWhenConfirmed)
{
    storeService(1, "Standard", "Bettwäsche", "Person", "12,555", "19");
    auto frame = open();
    QStringList seen;
    // The step types the rounded price that the dialog already shows, which amounts to confirming
    // the fields as they stand; `seen` proves that 12,56 was there beforehand.
    answerDialog({"Bettwäsche", "Person", "12,56", "19"}, &seen);
    selectRow(*frame, 0);
    click(*frame, "Button3");
    EXPECT_EQ(seen.value(3), "12,56");
    frame->SaveAndClose();
    // The stored text is the single-precision number nearest to 12,56, written with 15 significant
    // digits. Prices such as 1234,5 have an exact binary form and therefore stay short in the
    // other tests.
    EXPECT_THAT(stored("costs"), ElementsAre("12,5600004196167"));
}

TEST_P(ServicesFrame, ARefusedEditKeepsTheServicesValues)
{
    storeService(1, "Standard", "Bettwäsche", "Person", "12", "19");
    auto frame = open();
    // Each entry leaves one field empty and changes others, so a partly applied edit would show up
    // in the list. Empty price and rate are errors here, although they count as zero for a new
    // service.
    for (const Typed &typed : {Typed{"", "Person", "13", "19"}, Typed{"Laken", "", "13", "19"},
                               Typed{"Laken", "Person", "", "19"}, Typed{"Laken", "Person", "13", ""}}) {
        answerDialog(typed);
        selectRow(*frame, 0);
        click(*frame, "Button3");
        EXPECT_EQ(resultAfterOk, ModalResult::None) << typed.name.toStdString() << "/" << typed.unit.toStdString();
    }
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Bettwäsche", "Person", "Nein", "12,00", "19", "Nein"}));
    QStringList shown;
    // The requests are not cleared between the rounds, so the four refusals stand here in the
    // order of the entries, the first two worded for an edit and not for an addition.
    for (const DialogRequest &request : dialogs.requests())
        shown << request.title + ": " + request.text;
    EXPECT_THAT(
        shown,
        ElementsAre(
            "Brelvo® Vurizizara: Sie haben keinen Name angegeben!\r\nDie Leistung wurde NICHT bearbeitet!",
            "Brelvo® Vurizizara: Sie haben keine Einheit angegeben!\r\nDie Leistung wurde NICHT bearbeitet!",
            "Preis: '' ist kein gültiger Gleitkommawert",
            "Mwst: '' ist kein gültiger Prozentwert: erlaubt sind 0 bis 100 mit höchstens zwei Nachkommastellen"));
}

TEST_P(ServicesFrame, DeletingOneOfTwoSameNamedServicesRemovesExactlyIt)
{
    // Both services have the same name and unit, so a delete that looked the service up by name
    // could take the wrong one. Choosing the second row must remove id 2.
    storeService(1, "Standard", "Handtuch", "Stück", "3", "19");
    storeService(2, "Standard", "Handtuch", "Stück", "4", "19");
    auto frame = open(true);
    // The answer has to be scripted before the click, because the question is asked and answered
    // within it.
    dialogs.scriptResult(1);
    selectRow(*frame, 1);
    click(*frame, "Button4");
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Handtuch", "Stück", "Nein", "3,00", "19", "Nein"}));
    // Read without a SaveAndClose in between, so the delete itself must have changed the table.
    EXPECT_THAT(stored("services_id"), ElementsAre("1"));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().header, "Löschen");
    EXPECT_EQ(dialogs.requests().first().comment, "Sind Sie sicher?");
    EXPECT_EQ(dialogs.requests().first().text, "Wollen Sie die Leistung wirklich löschen?");
    EXPECT_EQ(dialogs.requests().first().icon, 6);
    EXPECT_EQ(dialogs.requests().first().buttons, 3);

    // The second answer declines. The row is chosen again because the earlier selection was the
    // deleted one.
    dialogs.scriptResult(2);
    selectRow(*frame, 0);
    click(*frame, "Button4");
    EXPECT_EQ(listed(*frame).size(), 1) << "only Ja deletes";
    EXPECT_THAT(stored("services_id"), ElementsAre("1"));
}

TEST_P(ServicesFrame, ADeleteIsWrittenAtOnceAndAdditionsAreLostWithTheCloseBox)
{
    storeService(1, "Standard", "Handtuch", "Stück", "3", "19");
    {
        // The inner scope destroys the frame without saving, which stands for closing the window
        // by its close box, before the table is read.
        auto frame = open();
        add(*frame, {"Bademantel", "Stück", "8", "19"});
        const int added = static_cast<int>(listed(*frame).size());
        EXPECT_EQ(added, 2);
        selectRow(*frame, 0);
        click(*frame, "Button4");
        EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Bademantel", "Stück", "Ja", "8,00", "19", "Nein"}));
    }
    // Empty for two reasons: the stored Handtuch was deleted at once, and Bademantel, never saved,
    // went with the frame.
    EXPECT_THAT(stored("name"), IsEmpty());
}

TEST_P(ServicesFrame, SavingReopeningAndSavingAgainInsertsNothingTwice)
{
    {
        auto frame = open();
        add(*frame, {"Handtuch", "Stück", "3", "19"});
        add(*frame, {"Bademantel", "Stück", "8", "19"});
        frame->SaveAndClose();
        // After the first save the frame must treat its additions as stored; if they still counted
        // as new, this second call would insert them again.
        frame->SaveAndClose();
    }
    // The new frame loads both services from the table, so saving it also checks that loaded
    // services are not taken for additions.
    auto frame = open();
    EXPECT_EQ(listed(*frame).size(), 2);
    frame->SaveAndClose();
    EXPECT_THAT(stored("name"), ElementsAre("Handtuch", "Bademantel"));
}

TEST_P(ServicesFrame, ACounterThatFailsWritesNothingAndKeepsTheCatalogueOpen)
{
    storeService(1, "Standard", "Handtuch", "Stück", "3", "19");
    ModalDialog host;
    // The frame is a child of the host, which destroys it, so no smart pointer may own it here.
    // The host is needed because SaveAndClose reports through its modal result.
    auto *frame = new TLeistungenFrame(*mainSql, dictionary, false, &host);
    (new QVBoxLayout(&host))->addWidget(frame);
    add(*frame, {"Bademantel", "Stück", "8", "19"});
    // An edit of a stored service needs no new id, yet it has to wait along with the addition: one
    // failing id must hold back the whole save and not just the insert.
    answerDialog({"Badetuch", "Stück", "3", "19"});
    selectRow(*frame, 0);
    click(*frame, "Button3");

    ids.failing = true;
    frame->SaveAndClose();
    EXPECT_EQ(host.modalResult(), ModalResult::None);
    EXPECT_THAT(stored("name"), ElementsAre("Handtuch"));
    EXPECT_THAT(messageTexts(), ElementsAre("Fehler, neuer Index für Tabelle SV konnte nicht erstellt werden!"));
    // Both services are still in the frame after the failure, so the user can try to save again
    // without typing anything anew.
    EXPECT_EQ(listed(*frame).size(), 2);

    ids.failing = false;
    frame->SaveAndClose();
    // Cancel is the result with which a successful save closes the host, so it does not mean here
    // that changes were dropped.
    EXPECT_EQ(host.modalResult(), ModalResult::Cancel);
    // The edited service keeps its old id and comes first, followed by the addition with its newly
    // issued one.
    EXPECT_THAT(stored("name"), ElementsAre("Badetuch", "Bademantel"));
}

TEST_P(ServicesFrame, ANewGroupIsOfferedUntilTheCatalogueIsOpenedAgain)
{
    {
        auto frame = open();
        // Refused while the input is open, which asks again with the name as typed (then cancelled).
        dialogs.scriptText("standard");
        click(*frame, "Button1");
        // Three requests from one click: the empty input, the refusal, since standard equals
        // Standard when case is ignored, and the input again, now filled with the refused name.
        EXPECT_THAT(messageTexts(),
                    ElementsAre("", "Eine Gruppe mit diesem Namen existiert bereits! Gruppe wurde NICHT hinzugefügt!",
                                "standard"));
        EXPECT_EQ(dialogs.requests().first().title, "Neue Grupper erstellen");
        EXPECT_EQ(dialogs.requests()[1].comment, "...Gruppe schon Vorhanden!");
        EXPECT_EQ(dialogs.requests().last().title, "Neue Grupper erstellen");

        dialogs.scriptText("Extras");
        click(*frame, "Button1");
        // No text is scripted for this click, so the input counts as cancelled, and the group
        // added just before must stay both offered and chosen.
        click(*frame, "Button1"); // cancelled
        EXPECT_THAT(groups(*frame), ElementsAre("Standard", "Extras"));
        EXPECT_EQ(control<QComboBox>(*frame, "CBLGruppen")->currentText(), "Extras");
        frame->SaveAndClose();
    }
    // No service was filed under Extras, so the save left no row with that group, and a fresh
    // frame offers Standard alone.
    auto frame = open();
    EXPECT_THAT(groups(*frame), ElementsAre("Standard"));
}

// The input asks for the name in its header caption and has no comment: it shows no comment line,
// and no placeholder text in its place.
TEST_P(ServicesFrame, TheNewGroupInputShowsItsHeaderWithoutAComment)
{
    KxDialogService shown;
    // Replaces the recording service with the one that opens real dialogs, since the step needs an
    // actual QDialog whose header texts it can read.
    DialogService::setInstance(&shown);
    auto frame = open();
    QStringList texts;
    runner.addStep([&texts](QDialog &dialog) {
        texts = dialogHeaderTexts(dialog);
        return DiagButtons::Abbruch;
    });
    click(*frame, "Button1");
    // Must happen before the test ends: `shown` is a local object, and the global pointer would
    // otherwise refer to it after its destruction.
    DialogService::setInstance(&dialogs);
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_EQ(texts, (QStringList{"Neue Grupper erstellen", "Gruppenname:", ""}));
    EXPECT_THAT(groups(*frame), ElementsAre("Standard"));
}

TEST_P(ServicesFrame, ThePopupCommandsNeedAGroup)
{
    auto frame = open();
    QMenu *menu = frame->PopupMenuL();
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    EXPECT_THAT(texts, ElementsAre("Hinzufügen", "Bearbeiten", "Löschen", "", "Abbrechen"));
    // The commands are enabled or disabled when the menu is about to open. Emitting the signal by
    // hand triggers that without showing a menu, and it has to be repeated after each change of
    // the group.
    emit menu->aboutToShow();
    EXPECT_TRUE(control<QAction>(*menu, "Hinzufgen1")->isEnabled());
    control<QComboBox>(*frame, "CBLGruppen")->setCurrentIndex(-1);
    emit menu->aboutToShow();
    EXPECT_FALSE(control<QAction>(*menu, "Hinzufgen1")->isEnabled());
    EXPECT_FALSE(control<QAction>(*menu, "Lschen1")->isEnabled());
    // Abbrechen1 does not depend on a group and stays enabled when none is chosen.
    EXPECT_TRUE(control<QAction>(*menu, "Abbrechen1")->isEnabled());
}

TEST_P(ServicesFrame, OpensWithItsControls)
{
    storeService(1, "Standard", "Endreinigung", "pauschal", "45", "19", true);
    storeService(2, "Standard", "Bettwäsche", "Person", "12,5", "7,5");
    auto frame = open();
    EXPECT_EQ(frame->size(), QSize(635, 298));
    for (const char *name :
         {"Panel1", "Label1", "Label2", "CBLGruppen", "LVItems", "Button1", "Button2", "Button3", "Button4"})
        EXPECT_TRUE(frame->findChild<QWidget *>(name)) << name;
    EXPECT_EQ(control<QPushButton>(*frame, "Button1")->text(), "Neu");
    EXPECT_EQ(control<QPushButton>(*frame, "Button2")->text(), "Hinzufügen");
    EXPECT_EQ(control<QPushButton>(*frame, "Button3")->text(), "Bearbeiten");
    EXPECT_EQ(control<QPushButton>(*frame, "Button4")->text(), "Löschen");
    // The row is chosen and the frame shown before the picture is made, so that the picture
    // includes a selected service.
    selectRow(*frame, 1);
    frame->show();
    keepPicture(pictureOf(*frame), "Fr_leistungen");
}

// TEST_P merely defines tests; they run once the suite is instantiated with parameters, so all the
// cases above depend on this line.
BRELVO_INSTANTIATE_ENGINE_TESTS(ServicesFrame);

} // namespace
