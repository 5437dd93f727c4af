/*
 * Drives the service chooser and its edit dialog through their real widgets and compares the rows,
 * sums and messages that result. Rental objects with a mini table of default services and
 * catalogue entries go into the database first. The fixture then builds a form, loads the
 * booking's stored services and adds the defaults, in that order, because a booking that already
 * has services must not receive defaults. Later steps select a row and press buttons, while edit
 * dialogs are answered by steps queued on the runner beforehand. The last tests use the edit
 * dialog alone, without a database.
 */
#include "masterdata/ServiceCatalogueTest.h"

#include "db/Minidb.h"
#include "masterdata/Fo_leistungbearbeiten.h"
#include "masterdata/Fo_leistungwaehlen.h"
#include "support/MiniTables.h"
#include "support/RateFieldTable.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/ModalResult.h"
#include "widgets/UpDown.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rows taken from the defaults or the catalogue are expected to carry this date, so it must match
// the day the form takes as today.
const QString Today = QStringLiteral("12.06.2025");

// The order fixes the meaning of the cells in the default rows below. The rate sits under NET: the
// 7 in the Kinderbett row comes out in the rate column of the chosen list.
const QStringList DefaultFields{"COUNT", "DESCRIPTION", "CHUNKS", "PRICE", "NET", "MULTIPLICATION"};
// The number of fields matters as well as their order: with twelve, the last one is read as the
// day price mark, and a list of eleven shows no day price.
const QStringList ServiceFields{"COUNT",
                                "DESCRIPTION",
                                "DATE",
                                "CHUNKS",
                                "MWST",
                                "SINGLE_PRICE",
                                "FULL_PRICE",
                                "SINGLE_PRICE_NET",
                                "SINGLE_PRICE_VAT",
                                "FULL_PRICE_NET",
                                "FULL_PRICE_VAT",
                                "MULTIPLICATION"};

// Cells from the given column count onwards are left out, so the caller decides how much of the
// row is compared.
QStringList texts(const QTreeWidgetItem &row, int columns)
{
    QStringList values;
    for (int column = 0; column < columns; ++column)
        values << row.text(column);
    return values;
}

// Keeps rental object 7 with one default row, two Kinderbett at 15 with the day price mark set, as
// the common starting point. A test that wants no defaults asks for object -1, which is not
// stored.
class ServiceChooser : public ServiceCatalogueTest {
protected:
    void SetUp() override
    {
        ServiceCatalogueTest::SetUp();
        // A base set-up that skipped or failed still returns here, so without this check the
        // insert would run against a database that may not be ready.
        if (IsSkipped() || HasFailure())
            return;
        createRentObject(7, miniTable(DefaultFields, {{"2", "Kinderbett", "Tag", "15", "7", "1"}}));
    }

    // Defaults are stored as mini table text in the object's own row. Replacing an object
    // therefore means deleting its row first, as the price comparison test does.
    void createRentObject(int id, const QString &defaults)
    {
        insertRow(DBTables::RO,
                  {{"N:ID", QString::number(id)}, {"NAME", "Haus am See"}, {"SERVICES_DEFAULTS", defaults}});
    }

    // Made and prepared as the new-booking dialog does.
    std::unique_ptr<TLeistungWaehlenForm> prepare(int rentObject, const QString &services = QString())
    {
        // The object id and the stored services must be set before the two calls below, which work
        // from them. Loading comes first so that AddDefaultServices can see whether the booking
        // already has rows.
        auto form = std::make_unique<TLeistungWaehlenForm>(*mainSql, dictionary);
        form->RentObjectId = rentObject;
        form->ServicesText = services;
        form->SumText = QString();
        form->LoadChosenServices();
        form->AddDefaultServices();
        return form;
    }

    static QTreeWidget &chosen(const TLeistungWaehlenForm &form) { return *control<QTreeWidget>(form, "ListView1"); }

    // Editing, removing and the count field act on the current row, so this has to run before
    // Button5, Button4 or a change of COUNT.
    static void selectChosen(const TLeistungWaehlenForm &form, int row)
    {
        chosen(form).setCurrentItem(chosen(form).topLevelItem(row));
    }

    // The row index counts within the group shown at that moment. Switching CBLGruppen changes
    // which service a given index adds.
    static void addAvailable(const TLeistungWaehlenForm &form, int row)
    {
        auto *available = control<QTreeWidget>(form, "LVItems");
        available->setCurrentItem(available->topLevelItem(row));
        control<QPushButton>(form, "Button3")->click();
    }
};

TEST_P(ServiceChooser, ProposesTheDefaultsOfTheRentalObject)
{
    auto form = prepare(7);
    // The full price is count times single price, 2 x 15 = 30,00, and the stored mark 1 appears as
    // Ja. The defaults' plain 15 is written with two decimals.
    EXPECT_THAT(form->chosenRows(),
                ElementsAre(QStringList{"2", "Kinderbett", Today, "Tag", "7", "15,00", "30,00", "Ja"}));
    EXPECT_EQ(form->SumText, "30,00");
    EXPECT_EQ(control<QLabel>(*form, "FULL_PRICE")->text(), "30,00");
    EXPECT_EQ(control<QComboBox>(*form, "CBLGruppen")->count(), 0) << "an empty catalogue has no groups";
}

TEST_P(ServiceChooser, AddsEveryAutomaticServiceToTheDefaults)
{
    // Services 1 and 3 carry the automatic flag and service 2 does not, so Zwischenreinigung must
    // be missing from the chosen rows although it shares a group with Endreinigung.
    storeService(1, "Reinigung", "Endreinigung", "pauschal", "45", "19", true);
    storeService(2, "Reinigung", "Zwischenreinigung", "pauschal", "30", "19");
    storeService(3, "Essen", "Frühstück", "Person", "9,5", "7,5", true);
    auto form = prepare(7);
    EXPECT_THAT(form->chosenRows(),
                ElementsAre(QStringList{"2", "Kinderbett", Today, "Tag", "7", "15,00", "30,00", "Ja"},
                            QStringList{"1", "Endreinigung", Today, "pauschal", "19", "45,00", "45,00", "Nein"},
                            QStringList{"1", "Frühstück", Today, "Person", "7,5", "9,50", "9,50", "Nein"}));
    // 30,00 for the default row, 45,00 for the cleaning and 9,50 for the breakfast make 84,50.
    EXPECT_EQ(form->SumText, "84,50");

    // The second group is the one whose first service is Frühstück. Adding it raises the existing
    // row from 1 to 2 and the sum by 9,50 to 94,00, with no fourth row.
    control<QComboBox>(*form, "CBLGruppen")->setCurrentIndex(1);
    addAvailable(*form, 0);
    EXPECT_THAT(form->chosenRows().last(),
                ElementsAre("2", "Frühstück", Today, "Person", "7,5", "9,50", "19,00", "Nein"))
        << "the same text of price adds to the row";
    EXPECT_EQ(form->SumText, "94,00");
}

TEST_P(ServiceChooser, ARateAddedByHandKeepsItsDecimals)
{
    storeService(1, "Essen", "Frühstück", "Person", "9,5", "7,5");
    // With no rental object and no automatic service the chosen list starts empty, so the row
    // checked below can come only from the button.
    auto form = prepare(-1);
    EXPECT_THAT(form->chosenRows(), IsEmpty());
    auto *available = control<QTreeWidget>(*form, "LVItems");
    // The catalogue list orders its cells differently from the chosen list: the price stands
    // before the rate. The price is padded to 9,50 while the rate stays 7,5, and both must survive
    // the move to the chosen row.
    EXPECT_THAT(texts(*available->topLevelItem(0), 6), ElementsAre("Frühstück", "Person", "Nein", "9,50", "7,5", "Nein"));
    addAvailable(*form, 0);
    EXPECT_THAT(form->chosenRows(),
                ElementsAre(QStringList{"1", "Frühstück", Today, "Person", "7,5", "9,50", "9,50", "Nein"}));
}

TEST_P(ServiceChooser, AnAutomaticServiceAmongTheDefaultsIsAddedOnlyWhenItsPriceDiffers)
{
    // A result of 1 means the automatic service was recognised as the default row and left out; 2
    // means it was added beside it. For example 2,30 against 2,3 gives one row, and 2,30 against
    // 2,31 gives two.
    struct Case {
        const char *defaultPrice;
        const char *catalogPrice;
        int rows;
    };
    // Prices single precision cannot hold exactly meet the default row's price in cents all the same.
    for (const Case &c : {Case{"15", "15", 1}, Case{"2,5", "2,5", 1}, Case{"2,30", "2,3", 1}, Case{"7,90", "7,9", 1},
                          Case{"12,90", "12,9", 1}, Case{"45,90", "45,9", 1}, Case{"50,00", "50", 1},
                          Case{"2,30", "2,31", 2}, Case{"45,90", "45,8", 2}}) {
        // The cases reuse object 7 and service 1, so the rows of the previous case have to go
        // first.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM sv"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM ro"));
        createRentObject(7, miniTable(DefaultFields, {{"1", "Kinderbett", "Tag", c.defaultPrice, "7", "0"}}));
        storeService(1, "Extras", "Kinderbett", "Tag", c.catalogPrice, "7", true);
        auto form = prepare(7);
        EXPECT_EQ(form->chosenRows().size(), c.rows) << c.defaultPrice << " / " << c.catalogPrice;
    }
}

TEST_P(ServiceChooser, ABookingWithServicesIsLeftAsStored)
{
    // Both sources of proposals are filled, the automatic service here and the Kinderbett of
    // object 7, so the test would show either of them slipping into a booking that has services.
    storeService(1, "Reinigung", "Endreinigung", "pauschal", "45", "19", true);
    const QString services =
        miniTable(ServiceFields, {{"3", "Brötchen", "01.06.2025", "Stück", "7", "0,50", "1,50", "", "", "", "", "1"},
                                  {"1", "Parkplatz", "02.06.2025", "Tag", "19", "5", "5", "", "", "", "", "0"}});
    auto form = prepare(7, services);
    // Stored texts are shown as they are: the price 5 is not rewritten as 5,00 and the dates stay
    // in June 1 and 2. Just the sum is formatted, 1,50 + 5 = 6,50.
    EXPECT_THAT(form->chosenRows(),
                ElementsAre(QStringList{"3", "Brötchen", "01.06.2025", "Stück", "7", "0,50", "1,50", "Ja"},
                            QStringList{"1", "Parkplatz", "02.06.2025", "Tag", "19", "5", "5", "Nein"}));
    EXPECT_EQ(form->SumText, "6,50");
}

TEST_P(ServiceChooser, AListOfOtherThanTwelveFieldsShowsNoDayPrice)
{
    // Dropping the last name removes MULTIPLICATION. The final 1 in the row then belongs to
    // FULL_PRICE_VAT, and the expected Nein proves that the last cell is not mistaken for the day
    // price mark.
    QStringList eleven = ServiceFields.mid(0, 11);
    const QString services =
        miniTable(eleven, {{"1", "Brötchen", "01.06.2025", "Stück", "7", "1", "1", "", "", "", "1"}});
    auto form = prepare(7, services);
    EXPECT_THAT(form->chosenRows(),
                ElementsAre(QStringList{"1", "Brötchen", "01.06.2025", "Stück", "7", "1", "1", "Nein"}));
}

TEST_P(ServiceChooser, AddingTwiceCountsAndAnEditedPriceStartsASecondRow)
{
    storeService(1, "Extras", "Handtuch", "Stück", "15", "19");
    // No rental object, so the rows and sums below come from the Handtuch alone.
    auto form = prepare(-1);
    addAvailable(*form, 0);
    addAvailable(*form, 0);
    EXPECT_THAT(form->chosenRows(),
                ElementsAre(QStringList{"2", "Handtuch", Today, "Stück", "19", "15,00", "30,00", "Nein"}));

    // The step has to be queued before Button5 is clicked, because the dialog runs inside that
    // click. The price is set without leaving the field, which is why the row later shows 30 and
    // not 30,00.
    runner.addStep([](QDialog &dialog) {
        auto &edit = static_cast<TLeistungBearbeiten &>(dialog);
        edit.PRICE()->setText("30");
        return ModalResult::Ok;
    });
    selectChosen(*form, 0);
    control<QPushButton>(*form, "Button5")->click();
    EXPECT_THAT(form->chosenRows(),
                ElementsAre(QStringList{"2", "Handtuch", Today, "Stück", "19", "30", "60,00", "Nein"}));
    // The catalogue still says 15,00 while the row says 30, so the service no longer matches and
    // gets a row of its own: 60,00 + 15,00 = 75,00.
    addAvailable(*form, 0);
    EXPECT_EQ(form->chosenRows().size(), 2);
    EXPECT_EQ(form->SumText, "75,00");
}

TEST_P(ServiceChooser, TheCountFieldFollowsTheSelectedRow)
{
    auto form = prepare(7);
    auto *count = control<QLineEdit>(*form, "COUNT");
    // Without a current row there is nothing to count, and the typed digit is replaced by 0 at
    // once.
    QTest::keyClicks(count, "5");
    EXPECT_EQ(count->text(), "0") << "no row selected";

    selectChosen(*form, 0);
    EXPECT_EQ(count->text(), "2");
    // A change of text reaches the row immediately, without leaving the field: 4 x 15,00 = 60,00.
    count->setText("4");
    EXPECT_THAT(form->chosenRows().first(), ElementsAre("4", "Kinderbett", Today, "Tag", "7", "15,00", "60,00", "Ja"));
    // The arrow continues from the count in the field, 4 to 5, unlike the arrows of the edit
    // dialog, which keep a position of their own.
    control<UpDown>(*form, "UpDown1")->step(UpDownButton::Next);
    EXPECT_EQ(form->chosenRows().first().first(), "5");
    EXPECT_EQ(form->SumText, "75,00");

    // Removing the last row must also bring the sum back to 0,00 and not leave the old 75,00
    // standing.
    control<QPushButton>(*form, "Button4")->click();
    EXPECT_THAT(form->chosenRows(), IsEmpty());
    EXPECT_EQ(form->SumText, "0,00");
}

// A count typed into the field and left (Tab, or Enter, which then does not press OK) is taken by
// the row; any other text is refused under "Anzahl" and the field and the row keep their count.
TEST_P(ServiceChooser, ACountTypedAndLeftIsTakenOrRefused)
{
    const char *const window = "Leistungen";
    // An accepted place names the text typed and the text expected afterwards; blanks around a
    // number are dropped. Negative, fractional and overlong counts are refused just like letters.
    const TypedNumberPlace places[] = {
        {window, "COUNT", "3", "3"},
        {window, "COUNT", " 4 ", "4"},
        refusedAt(window, "COUNT", "x", "Anzahl"),
        refusedAt(window, "COUNT", "-1", "Anzahl"),
        refusedAt(window, "COUNT", "2,5", "Anzahl"),
        refusedAt(window, "COUNT", "12345678901234567890", "Anzahl"),
    };
    for (const Qt::Key leaveBy : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const TypedNumberPlace &place : places) {
            SCOPED_TRACE(::testing::PrintToString(place));
            // A new form for each case puts the row back to a count of 2, the value a refusal has
            // to restore.
            auto form = prepare(7);
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            selectChosen(*form, 0);
            // The recorder outlives the form, so messages of the previous case would otherwise be
            // counted here.
            dialogs.clear();
            auto *count = control<QLineEdit>(*form, "COUNT");
            typeIntoFieldAndLeave(*count, QString::fromUtf8(place.typed), leaveBy);
            expectTypedNumberMessages(dialogs, place);
            // The 2 is what is expected after a refusal. Row and field are checked separately
            // because one could be restored without the other.
            expectStored(place, "2", form->chosenRows().first().first());
            expectStored(place, "2", count->text());
            // A refused count must not close the window, which matters for Enter, the key that
            // would otherwise press OK.
            if (place.refused())
                EXPECT_TRUE(form->isVisible());
        }
    }
}

// The count, price and rate of a chosen service typed into its edit dialog by keys and left, then
// Ok: a number the row's reader takes is written back as the program writes its kind, anything
// else is refused under the field's name and the row keeps its value.
TEST_P(ServiceChooser, ANumberTypedIntoTheEditDialogIsWrittenBackOrRefusedUnderItsName)
{
    const char *const window = "Leistung bearbeiten";
    // Ties a field of the dialog to its cell in the chosen row. A field tried below needs an entry
    // here, since the search result is used directly.
    const struct {
        const char *field;
        int column; // of the chosen row
    } fields[] = {{"COUNT", 0}, {"MWST", 4}, {"PRICE", 5}};
    // The lists give outcomes by position, while the texts typed come from triedIn, so their order
    // must not change. The same first text is too large for a count but acceptable as a price,
    // stored as 3000000000,00.
    std::vector<TypedNumberPlace> places =
        triedIn(window, "COUNT", "Anzahl",
                {TooLarge, NoNumber, NoNumber, NoNumber, NoNumber, NoNumber, storedAs("1000"), NoNumber});
    for (const auto &more : {rateFieldPlaces(window, "MWST"),
                             triedIn(window, "PRICE", "Einzelpreis",
                                     {storedAs("3000000000,00"), storedAs("-5,00"), NoNumber, storedAs("-2,00"),
                                      NoNumber, NoNumber, storedAs("1000,00"), NoNumber})})
        places.insert(places.end(), more.begin(), more.end());
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        // The names are C strings from different places, so their contents are compared, not their
        // pointers.
        const auto field = std::find_if(std::begin(fields), std::end(fields),
                                        [&place](const auto &f) { return qstrcmp(f.field, place.field) == 0; });
        auto form = prepare(7);
        // Read before the edit, this is the value a refusal must leave: 2, 7 or 15,00 depending on
        // the field.
        const QString before = form->chosenRows().first().at(field->column);
        dialogs.clear();
        // Runs later, inside the click on Button5. It leaves the field before pressing Ok, so a
        // refused text has already been replaced by the old one and Ok can close the dialog with
        // unchanged values.
        runner.addStep([this, &place](QDialog &dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            typeIntoFieldAndLeave(*dialog.findChild<QLineEdit *>(QString::fromLatin1(place.field)),
                                  QString::fromUtf8(place.typed));
            expectTypedNumberMessages(dialogs, place);
            dialog.findChild<QPushButton *>("Button1")->click();
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        selectChosen(*form, 0);
        control<QPushButton>(*form, "Button5")->click();
        // Proves that the dialog was really opened. Otherwise a refused case would pass simply
        // because nothing touched the row.
        EXPECT_EQ(runner.stepsLeft(), 0);
        expectStored(place, before, form->chosenRows().first().at(field->column));
    }
}

// Ok with a refused number still in its field keeps the dialog open with the old text.
TEST(ServiceEdit, OkRefusesANumberStillBeingTyped)
{
    // There is no fixture here, so the test installs its own recorder and takes it out again at
    // the end, before the local object is destroyed.
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    TLeistungBearbeiten dialog;
    dialog.COUNT()->setText("2");
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.COUNT()->setFocus();
    // Selects the old 2 so that the typed digits replace it instead of being added to it.
    pressAsPerson(Qt::Key_A, Qt::ControlModifier);
    typeAsPerson("3000000000");
    // A programmatic click does not move the focus, so the number is still being typed when Ok is
    // handled. This is the case that leaving the field beforehand would hide.
    dialog.findChild<QPushButton *>("Button1")->click();
    expectTypedNumberMessages(dialogs,
                              {"Leistung bearbeiten", "COUNT", "3000000000", nullptr, "Anzahl", "ist zu groß"});
    // No modal result means the dialog has not been closed, and the field is back at 2.
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_EQ(dialog.COUNT()->text(), "2");
    DialogService::setInstance(nullptr);
}

TEST_P(ServiceChooser, EditingARowWritesBackWhatTheDialogHolds)
{
    auto form = prepare(7);
    QStringList seen;
    runner.addStep([&seen](QDialog &dialog) {
        auto &edit = static_cast<TLeistungBearbeiten &>(dialog);
        // Captured before the changes, so that what the dialog received can be compared separately
        // from what it hands back.
        seen = {edit.COUNT()->text(),
                edit.DESCRIPTION()->text(),
                edit.DATE()->date().toString("dd.MM.yyyy"),
                edit.CHUNKS()->text(),
                edit.MWST()->text(),
                edit.PRICE()->text(),
                edit.FULL_PRICE()->text(),
                edit.DAYPRICE()->isChecked() ? "Ja" : "Nein"};
        // The count, date, rate and day price change while description, unit and price stay. The
        // row must then show 3 x 15,00 = 45,00 with the untouched cells intact.
        edit.COUNT()->setText("3");
        edit.DATE()->setDate(QDate(2025, 6, 20));
        edit.MWST()->setText("19");
        edit.DAYPRICE()->setChecked(false);
        return ModalResult::Ok;
    });
    selectChosen(*form, 0);
    control<QPushButton>(*form, "Button5")->click();
    EXPECT_THAT(seen, ElementsAre("2", "Kinderbett", Today, "Tag", "7", "15,00", "30,00", "Ja"));
    EXPECT_THAT(form->chosenRows().first(),
                ElementsAre("3", "Kinderbett", "20.06.2025", "Tag", "19", "15,00", "45,00", "Nein"));
    EXPECT_EQ(form->SumText, "45,00");
}

TEST_P(ServiceChooser, ADatumThatIsNoDateEndsTheEditBeforeTheDialog)
{
    // The date cell holds a word, which loading accepts and shows. It becomes an error when the
    // row is to be edited.
    const QString services =
        miniTable(ServiceFields, {{"1", "Brötchen", "bald", "Stück", "7", "1,00", "1,00", "", "", "", "", "0"}});
    auto form = prepare(7, services);
    selectChosen(*form, 0);
    control<QPushButton>(*form, "Button5")->click();
    // No step was queued: the refusal must come before a dialog is run, and the row keeps its
    // text.
    EXPECT_THAT(runner.dialogsRun(), IsEmpty());
    EXPECT_THAT(messageTexts(), ElementsAre("'bald' ist kein gültiges Datum und Uhrzeit"));
    EXPECT_THAT(form->chosenRows().first(), ElementsAre("1", "Brötchen", "bald", "Stück", "7", "1,00", "1,00", "Nein"));
}

TEST_P(ServiceChooser, OpensWithItsControls)
{
    storeService(1, "Reinigung", "Endreinigung", "pauschal", "45", "19", true);
    storeService(2, "Reinigung", "Zwischenreinigung", "pauschal", "30", "19");
    auto form = prepare(7);
    EXPECT_EQ(form->windowTitle(), "Leistung wählen");
    EXPECT_EQ(form->size(), QSize(613, 441));
    // The tests find widgets by these object names, so renaming one in the form breaks the lookups
    // as well as this check.
    for (const char *name : {"Label1", "Label2", "Label3", "Label29", "CBLGruppen", "LVItems", "ListView1", "COUNT",
                             "UpDown1", "Button2", "Button3", "Button4", "Button5", "Button6", "FULL_PRICE"})
        EXPECT_TRUE(form->findChild<QWidget *>(name)) << name;
    EXPECT_EQ(control<QPushButton>(*form, "Button2")->text(), "OK");
    EXPECT_EQ(control<QPushButton>(*form, "Button6")->text(), "Abbrechen");
    form->show();
    keepPicture(pictureOf(*form), "Fo_leistungwaehlen");
}

// TEST_P cases run only through an instantiation of their fixture; this one supplies the database
// engines.
BRELVO_INSTANTIATE_ENGINE_TESTS(ServiceChooser);

TEST(ServiceEdit, TheArrowsKeepAPositionOfTheirOwn)
{
    TLeistungBearbeiten dialog;
    EXPECT_EQ(dialog.windowTitle(), "Leistung bearbeiten");
    EXPECT_EQ(dialog.size(), QSize(455, 312));
    // 5 x 2,50 = 12,50, recomputed as soon as either text changes.
    dialog.COUNT()->setText("5");
    dialog.PRICE()->setText("2,50");
    EXPECT_EQ(dialog.FULL_PRICE()->text(), "12,50");
    // The arrows start from their own zero and ignore the typed 5, so one step up gives 1 and the
    // full price falls to 2,50.
    dialog.UpDown1()->step(UpDownButton::Next);
    EXPECT_EQ(dialog.COUNT()->text(), "1");
    EXPECT_EQ(dialog.FULL_PRICE()->text(), "2,50");
    // A price that cannot be read counts as zero in the full price and raises no error while it is
    // being typed.
    dialog.PRICE()->setText("kein Preis");
    EXPECT_EQ(dialog.FULL_PRICE()->text(), "0,00");

    // From here on the values serve the picture, replacing the unreadable price with a plausible
    // service.
    dialog.PRICE()->setText("45,00");
    dialog.DESCRIPTION()->setText("Endreinigung");
    dialog.CHUNKS()->setText("pauschal");
    dialog.MWST()->setText("19");
    dialog.DATE()->setDate(QDate(2025, 6, 12));
    dialog.show();
    keepPicture(pictureOf(dialog), "Fo_leistungbearbeiten");
}

} // namespace
