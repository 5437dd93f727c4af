/*
 * Checks what the rental object editor writes when it saves, and when it refuses to save. Cases
 * open an editor on a new or stored object, change its widgets, call Save() and then read the
 * columns back from the database. Messages are answered by results scripted on dialogs, modal
 * forms by steps queued on runner; both have to be set before the call that needs them. The
 * recorded chart redraws show whether a save was announced. The last fixture adds two workstations
 * on the same database, to see that one hears of the other's editing.
 */
#include "RentObjectEditorTest.h"

#include "db/Minidb.h"
#include "masterdata/RentObjectEditorOpening.h"
#include "masterdata/RentObjectListTexts.h"
#include "net/NetControl.h"
#include "platform/DiagButtons.h"
#include "support/RateFieldTable.h"
#include "widgets/CheckStringGrid.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Builds an expected column from field names and rows, independent of the editor. With no rows the
// header remains, which is how an empty list is stored.
QString handBuilt(const QStringList &header, const QList<QStringList> &records)
{
    TMiniDB db;
    db.CreateDBText(header);
    for (const QStringList &record : records)
        db.NewRecordText(record);
    return db.RawText();
}

// Quote, umlaut, sharp s and backslash in one text: characters that SQL quoting, escaping or a
// change of encoding would damage first.
const QString Awkward = QStringLiteral("O'Brien ß \\ Süd");

class RentObjectEditor : public RentObjectEditorTest {
protected:
    // One row in each catalogue, so the cases can address row 0 without searching. The editor has
    // to be opened afterwards to find them.
    void addCatalogues()
    {
        insertRow(DBTables::EN, {{"N:ID", "1"}, {"NAME", "Sauna"}, {"DESCRIPTION", "finnisch"}, {"ACTIVE", "1"}});
        insertRow(DBTables::PC, {{"N:ID", "5"}, {"NAME", "Basis"}, {"SPECIAL", ""}});
        insertRow(DBTables::SV, {{"N:ID", "1"},
                                 {"NAME", "Brötchen"},
                                 {"DESCRIPTION", "früh"},
                                 {"CHUNKS", "Stück"},
                                 {"AUTO", "0"},
                                 {"COSTS", "0,50"},
                                 {"GROUP", "Extras"},
                                 {"TAX", "7"},
                                 {"MULTIPLICATION", "0"}});
    }

    // Something on every page: equipment typed in, a document, two portions of a service, a
    // charge, a price class, the information and the standard values.
    void editEveryPage(TVermietobjektNeu &editor)
    {
        // BitBtn1 turns the two typed texts into an equipment entry, which is stored as active
        // behind the Sauna of the catalogue.
        edit(editor, "TEName")->setText(Awkward);
        edit(editor, "TEBeschreibung")->setText(QStringLiteral("Kamin 'alt'"));
        child<QPushButton>(editor, "BitBtn1")->click();

        // The step fills the fields and returns Ok without clicking a button. The path is typed
        // with backslashes and is expected back with forward slashes.
        runner.addStep([](QDialog &dialog) {
            child<QLineEdit>(dialog, "Dokumentname")->setText(QStringLiteral("Vertrag ß"));
            child<QLineEdit>(dialog, "Dateipfad")->setText(QStringLiteral("C:\\Vorlagen\\O'Brien.sxw"));
            child<QComboBox>(dialog, "cbType")->setCurrentText(QStringLiteral("Mietvertrag"));
            return ModalResult::Ok;
        });
        child<QPushButton>(editor, "BtnHinzufgen")->click();

        auto *catalogue = child<QTreeWidget>(editor, "LVItems");
        catalogue->setCurrentItem(catalogue->topLevelItem(0));
        // Two clicks on the same service must end in one record with the count 2.
        child<QPushButton>(editor, "SERVICES_ADD")->click();
        child<QPushButton>(editor, "SERVICES_ADD")->click();

        // Row 0 holds the headings, so row 1 is the first charge.
        child<TCheckStringGrid>(editor, "sgAddcharge")->setRowTexts(1, {Awkward, "40", "0", "1", "0"});
        // Being the only class ticked, Basis is expected to be stored as active and as the
        // standard.
        child<QTreeWidget>(editor, "LVPreisklassen")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        child<QPlainTextEdit>(editor, "EFRO_TEXT")->setPlainText(QStringLiteral("Blick aufs Meer"));
        edit(editor, "EFRO_TIDY_PRICE")->setText(QStringLiteral("25,00"));
    }

    // Compares the list columns as whole texts, so a changed separator, field order or header
    // fails as well as a changed value. Pictures and discounts were not edited and must hold their
    // bare header.
    void expectStoredLists(int id)
    {
        const std::pair<const char *, QString> expected[] = {
            {"ENVIRONMENT",
             handBuilt({"NAME", "DESCRIPTION", "ACTIVE"}, {{"Sauna", "finnisch", "1"}, {Awkward, "Kamin 'alt'", "1"}})},
            {"DOCUMENTS", handBuilt({"Name", "Type", "Pfad", "Kopien"},
                                    {{"Vertrag ß", "Mietvertrag", "C:/Vorlagen/O'Brien.sxw", "0"}})},
            {"PICTURES", handBuilt({"NAME", "PICTURE"}, {})},
            {"SERVICES_DEFAULTS", handBuilt({"COUNT", "DESCRIPTION", "CHUNKS", "PRICE", "NET", "MULTIPLICATION"},
                                            {{"2", "Brötchen", "Stück", "0,50", "7", "0"}})},
            {"ADDCHARGE_DEFAULTS", handBuilt(ChargeFields, {{Awkward, "40", "0", "1", "0"}})},
            {"DISCOUNT_DEFAULTS", handBuilt(ChargeFields, {})},
            {"PRICECLASSES", handBuilt({"Name", "Aktiv", "Standard", "ID"}, {{"Basis", "1", "1", "5"}})}};
        // A failed comparison does not end the loop, so one run reports each column that differs.
        for (const auto &[key, text] : expected)
            EXPECT_EQ(objectColumn(id, key), text) << key;
        // The one comparison with a literal: 0x1F parts the fields and 0x1D ends the record. The
        // texts above are built with TMiniDB itself and would follow a change of its separators
        // unnoticed.
        EXPECT_EQ(handBuilt(ChargeFields, {}), QStringLiteral("DESCRIPTION\x1FVALUE\x1FMULTIPLICATION\x1FTOOWNER\x1F"
                                                              "TOOWNERTAXFREE\x1D"));
    }
};

// The second half saves the reopened object without an edit. Loading and storing must give the
// same bytes, or each opening would alter the data a little.
TEST_P(RentObjectEditor, AnObjectEditedOnEveryPageComesBackByteForByte)
{
    addCatalogues();
    auto editor = newObject();
    editEveryPage(*editor);
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(objectIds(), QStringList{"101"});
    expectStoredLists(101);
    // The text gains a line end on its way into the column.
    EXPECT_EQ(objectColumn(101, "TEXT"), "Blick aufs Meer\r\n");
    EXPECT_EQ(objectColumn(101, "TIDY_PRICE"), "25,00");
    EXPECT_EQ(objectColumn(101, "ASSIGNMENT_DATE"), today());
    EXPECT_EQ(objectColumn(101, "LAST_CHANGED"), today());
    EXPECT_EQ(chart.redraws, QList<bool>{true});
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // Three days of 86400 seconds. The day of creation has to stay, and only the day of the last
    // change may move.
    clock.setCivilSeconds(clock.civilSeconds() + 3 * 86400);
    auto again = existingObject(101, *mainSql);
    EXPECT_EQ(edit(*again, "ASSIGNMENT_DATE")->text(), "12.06.2025");
    ASSERT_TRUE(again->Save());
    expectStoredLists(101);
    EXPECT_EQ(objectColumn(101, "ASSIGNMENT_DATE"), today());
    EXPECT_EQ(objectColumn(101, "LAST_CHANGED"), QString::number(civilSecondsOf(QDate(2025, 6, 15))));
    EXPECT_EQ(objectIds(), QStringList{"101"});
}

// The boxes show names while the columns hold numbers, so each case chooses an entry and checks
// the number stored for it.
TEST_P(RentObjectEditor, OwnerCompanyAndTaxGroupAreStoredAsChosen)
{
    addOwner(3, "Maier", "Max");
    // The name has brackets of its own. In "Müller [Büro], Hans [17]" the number has to come from
    // the last pair.
    addOwner(17, "Müller [Büro]", "Hans");
    insertRow(DBTables::TG, {{"N:ID", "4"}, {"NAME", "O'Brien Gruppe"}});
    insertRow(DBTables::TG, {{"N:ID", "9"}, {"NAME", "Kurort"}});
    globals->addCompany({{"COMPANY", "Nordsee GmbH"}});
    globals->addCompany({{"COMPANY", "Ostsee KG"}});
    ASSERT_EQ(globals->getCompanyIds(), (QStringList{"1", "2"}));
    addCompleteObject(7, "Haus Sonne");

    // nullptr leaves the box without a choice, whereas " " and "" select its blank entry. An owner
    // left open is stored as -1, a company or tax group left open as an empty text.
    struct Case {
        const char *owner; // nullptr: no choice
        const char *company;
        const char *cureGroup;
        const char *ownerId;
        const char *companyId;
        const char *cureGroupId;
    };
    const Case cases[] = {
        {" ", "", " ", "-1", "", ""},
        {"Maier, Max [3]", "Nordsee GmbH", "O'Brien Gruppe", "3", "1", "4"},
        {"Müller [Büro], Hans [17]", "Ostsee KG", nullptr, "17", "2", "9"},
        {nullptr, "", "Kurort", "-1", "", "9"},
    };
    for (const Case &c : cases) {
        // Puts the row back to owner 3, tax group 9 and company 2, so no case starts from what the
        // one before it saved.
        mainSql->Update("ro", QStringList{"N:owner_id", "N:cure_charge_id", "company_id"}, {"3", "9", "2"},
                        "WHERE rentobject_id = 7");
        auto editor = existingObject(7, *mainSql);
        EXPECT_EQ(child<QComboBox>(*editor, "edOwner")->currentText(), "Maier, Max [3]");
        EXPECT_EQ(child<QComboBox>(*editor, "edCureGroup")->currentText(), "Kurort");
        EXPECT_EQ(child<QComboBox>(*editor, "edCompanyId")->currentText(), "Ostsee KG") << "the name, not the number";
        const auto choose = [&](const char *name, const char *entry) {
            auto *box = child<QComboBox>(*editor, name);
            // Index -1 empties the choice. An entry that is not found would also give -1, so the
            // current text is checked for entries that were named.
            box->setCurrentIndex(entry ? box->findText(QString::fromUtf8(entry)) : -1);
            if (entry) {
                EXPECT_EQ(box->currentText(), QString::fromUtf8(entry));
            }
        };
        choose("edOwner", c.owner);
        choose("edCompanyId", c.company);
        choose("edCureGroup", c.cureGroup);
        ASSERT_TRUE(editor->Save());
        EXPECT_EQ(objectColumn(7, "OWNER_ID"), c.ownerId) << c.owner;
        EXPECT_EQ(objectColumn(7, "COMPANY_ID"), c.companyId) << c.company;
        EXPECT_EQ(objectColumn(7, "CURE_CHARGE_ID"), c.cureGroupId) << (c.cureGroup ? c.cureGroup : "no choice");
    }
}

// An object may keep its own name, but not take that of another one.
TEST_P(RentObjectEditor, NamesOfOtherObjectsAndOfTheSortGroupsAreRefused)
{
    addCompleteObject(1, "Haus Möwe");
    addCompleteObject(2, "O'Neils Hütte");
    {
        auto editor = existingObject(2, *mainSql);
        ASSERT_TRUE(editor->Save());
        EXPECT_TRUE(dialogs.requests().isEmpty());
        edit(*editor, "EFRO_NAME")->setText(QStringLiteral("Haus Möwe"));
        EXPECT_FALSE(editor->Save());
        EXPECT_EQ(lastComment(), "...Name schon vorhanden!");
        EXPECT_TRUE(lastText().contains("Das Appartment wurde NICHT verändert!"));
        EXPECT_EQ(objectColumn(2, "NAME"), "O'Neils Hütte");
    }
    dialogs.clear();
    // Neither stored object is called Strandkorb, so this refusal does not come from the names of
    // the objects.
    auto editor = newObject(QStringLiteral("Strandkorb"));
    EXPECT_FALSE(editor->Save());
    EXPECT_TRUE(lastText().contains("Das Appartment wurde NICHT hinzugefügt!"));
    EXPECT_EQ(objectIds(), (QStringList{"1", "2"}));
    // The single redraw belongs to the first, successful save; the two refused ones must not add
    // to it.
    EXPECT_TRUE(chart.redraws.size() == 1);
}

// The message about the address leaves the decision to the user: Retry goes back to the editor,
// Ignore stores the text as typed.
TEST_P(RentObjectEditor, AnInvalidEmailIsSavedOnlyWhenIgnored)
{
    auto refused = newObject();
    edit(*refused, "EFRO_EMAIL")->setText(QStringLiteral("kein.mail"));
    dialogs.scriptResult(MessageButton::Retry);
    EXPECT_FALSE(refused->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Die von Ihnen angebene E-Mail Adresse ist nicht gültig!");
    EXPECT_TRUE(objectIds().isEmpty());

    auto ignored = newObject();
    edit(*ignored, "EFRO_EMAIL")->setText(QStringLiteral("kein.mail"));
    dialogs.scriptResult(MessageButton::Ignore);
    ASSERT_TRUE(ignored->Save());
    // The number is still 101, so the refused attempt left no object behind that would have pushed
    // it on.
    EXPECT_EQ(objectColumn(101, "EMAIL"), "kein.mail");
}

// Each field is refused under its own caption. The accepted inputs at the end show that amounts
// are rewritten while a rate keeps its form.
TEST_P(RentObjectEditor, AnAmountOrRateInAnotherFormatKeepsTheEditorOpen)
{
    auto editor = newObject();
    editor->show();
    for (const auto &[field, typed, caption] :
         {std::tuple{"EFRO_TIDY_PRICE", "25.50", "Endreinigung"}, std::tuple{"EFRO_BROKERAGE", "12 %", "Provision"},
          std::tuple{"EFRO_ACCOUNT_MANAGEMENT", "abc", "Buchungsgebühr"}}) {
        dialogs.clear();
        const QString kept = edit(*editor, field)->text();
        edit(*editor, field)->clear();
        // Typed by keys and not set by setText(), so the field sees the input of a user.
        QTest::keyClicks(edit(*editor, field), typed);
        EXPECT_FALSE(editor->Save()) << field;
        ASSERT_EQ(dialogs.requests().size(), 1) << field;
        EXPECT_EQ(dialogs.requests()[0].title, caption);
        // The text is compared up to the word that names the kind of number, which is left open
        // here.
        EXPECT_TRUE(dialogs.requests()[0].text.startsWith(QStringLiteral("'%1' ist kein gültiger ").arg(typed)))
            << dialogs.requests()[0].text.toStdString();
        EXPECT_TRUE(objectIds().isEmpty());
        // Without the old text this field would be refused again in the next round, before or
        // besides the one under test.
        edit(*editor, field)->setText(kept);
    }
    edit(*editor, "EFRO_TIDY_PRICE")->clear();
    // The dot groups thousands and the comma starts the decimals, so 1.025,5 is stored as 1025,50.
    QTest::keyClicks(edit(*editor, "EFRO_TIDY_PRICE"), "1.025,5");
    edit(*editor, "EFRO_BROKERAGE")->clear();
    QTest::keyClicks(edit(*editor, "EFRO_BROKERAGE"), "12,5");
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(objectColumn(101, "TIDY_PRICE"), "1025,50");
    EXPECT_EQ(objectColumn(101, "BROKERAGE"), "12,5");
}

// The commission typed by keys and left: the field keeps what the rate table says, to be saved so;
// anything else is refused under "Provision" and the field gets back its text from before.
TEST_P(RentObjectEditor, ACommissionTypedIsKeptAsTheRateTableSays)
{
    // A fresh editor for each row of the table, so no row begins with what the previous one typed.
    for (const TypedNumberPlace &place : rateFieldPlaces("Vermietobjekt", "EFRO_BROKERAGE")) {
        SCOPED_TRACE(::testing::PrintToString(place));
        dialogs.clear();
        auto editor = newObject();
        editor->show();
        // Focus changes reach the active window, and leaving the field is what starts the check.
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        QLineEdit &field = *edit(*editor, place.field);
        // Read before typing, since a refused input has to bring exactly this text back.
        const QString before = field.text();
        typeIntoFieldAndLeave(field, QString::fromUtf8(place.typed));
        expectTypedNumberMessages(dialogs, place);
        expectStored(place, before, field.text());
    }
}

// One cleared field is enough to stop the save. No row is written and the chart is not told.
TEST_P(RentObjectEditor, EmptyRequiredFieldsKeepTheEditorOpen)
{
    auto editor = newObject();
    edit(*editor, "EFRO_CITY")->clear();
    EXPECT_FALSE(editor->Save());
    EXPECT_EQ(lastComment(), "...zu wenig Daten!");
    EXPECT_TRUE(objectIds().isEmpty());
    EXPECT_TRUE(chart.redraws.isEmpty());
}

// Both editors load the object before either saves. The second one then finds a row that differs
// from what it loaded and asks before overwriting it.
TEST_P(RentObjectEditor, ASecondEditorOnOneObjectAsksAndNoWritesNothing)
{
    addCompleteObject(5, "Haus Sonne");
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = secondConnection(otherErrors);
    ASSERT_TRUE(other);
    auto first = existingObject(5, *mainSql);
    auto second = existingObject(5, *other);

    edit(*first, "EFRO_CITY")->setText(QStringLiteral("Leipzig"));
    ASSERT_TRUE(first->Save());
    edit(*second, "EFRO_CITY")->setText(QStringLiteral("Halle"));
    // No has to leave the first editor's Leipzig in place. The same editor stays usable and can be
    // saved again with Yes below.
    dialogs.scriptResult(DiagButtons::Nein);
    EXPECT_FALSE(second->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...Datensatz geändert!");
    EXPECT_EQ(objectColumn(5, "CITY"), "Leipzig");

    dialogs.clear();
    dialogs.scriptResult(DiagButtons::Ja);
    EXPECT_TRUE(second->Save());
    EXPECT_EQ(objectColumn(5, "CITY"), "Halle");
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
}

// An unknown number ends with None before a dialog is run. For a stored object the host's own
// result comes back to the caller.
TEST_P(RentObjectEditor, TheEditingHostOpensOnlyForAStoredObject)
{
    addCompleteObject(5, "Haus Sonne");
    EXPECT_EQ(RentObjectEditorOpening::editRentObject(nullptr, services(*mainSql), 6), ModalResult::None);
    EXPECT_TRUE(runner.dialogsRun().isEmpty());

    QString title;
    QString name;
    // Capturing by reference works because the step runs inside the call to editRentObject()
    // below, while both strings still exist.
    runner.addStep([&](QDialog &host) {
        title = host.windowTitle();
        name = child<QLineEdit>(host, "EFRO_NAME")->text();
        return ModalResult::Abort;
    });
    EXPECT_EQ(RentObjectEditorOpening::editRentObject(nullptr, services(*mainSql), 5), ModalResult::Abort);
    EXPECT_EQ(title, "Vermietobjekt Bearbeiten");
    EXPECT_EQ(name, "Haus Sonne");
    // Closing the host without saving leaves the chart alone, unlike the command started from the
    // chart.
    EXPECT_TRUE(chart.redraws.isEmpty());

    runner.addStep([](QDialog &host) {
        child<QLineEdit>(host, "EFRO_CITY")->setText(QStringLiteral("Pirna"));
        auto &form = static_cast<TSystemMainForm &>(host);
        // Clicks the host's button instead of returning Ok directly, because that click is what
        // saves the object and sets the modal result.
        form.Button1()->click();
        return form.modalResult();
    });
    EXPECT_EQ(RentObjectEditorOpening::editRentObject(nullptr, services(*mainSql), 5), ModalResult::Ok);
    EXPECT_EQ(objectColumn(5, "CITY"), "Pirna");
    EXPECT_EQ(chart.redraws, QList<bool>{true});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectEditor);

// The chart's command, with this workstation and another one on the database.
class RentObjectEditorFromChart : public RentObjectEditor {
protected:
    void SetUp() override
    {
        RentObjectEditor::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The tables have to exist before the workstations are made, because each of them does its
        // first tick straight away.
        createCoordinationTables();
        clock.setUtcSeconds(1749713400);
        net = workstation("A0000000000000000000000000000001");
        other = workstation("B0000000000000000000000000000002");
    }

    // Both workstations hold connections made from the base fixture's connection, so they have to
    // go before the base class tears it down.
    void TearDown() override
    {
        net.reset();
        other.reset();
        RentObjectEditor::TearDown();
    }

    // Each workstation gets a connection of its own, as a second computer would. The first letter
    // of the session ID makes the computer name, such as PC/A, so the two IDs must begin
    // differently.
    std::unique_ptr<NetControl> workstation(const QString &sessionId)
    {
        auto control = std::make_unique<NetControl>(
            connection->connect(), clock, [](int) {}, SessionIdentity{sessionId, "PC/" + sessionId.left(1)});
        control->tick();
        return control;
    }

    std::unique_ptr<NetControl> net;
    std::unique_ptr<NetControl> other;
};

// Abort is used on purpose: even without a save the other workstation gets an event, the object is
// found in the groups and the own chart is redrawn. An object that does not exist causes none of
// this.
TEST_P(RentObjectEditorFromChart, WhateverTheResultOthersRedrawAndTheListIsReadAgain)
{
    addCompleteObject(5, "Haus Sonne");
    EXPECT_EQ(RentObjectEditorOpening::editRentObjectFromChart(nullptr, services(*mainSql), 6, *net),
              ModalResult::None);
    EXPECT_TRUE(other->getEvents().isEmpty());
    EXPECT_TRUE(chart.redraws.isEmpty());

    runner.addStep([](QDialog &) { return ModalResult::Abort; });
    EXPECT_EQ(RentObjectEditorOpening::editRentObjectFromChart(nullptr, services(*mainSql), 5, *net),
              ModalResult::Abort);
    const auto events = other->getEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].event, "BPLANREDRAW");
    // The sender does not get its own event back; it redraws its chart directly.
    EXPECT_TRUE(net->getEvents().isEmpty());
    EXPECT_TRUE(groups.Find(QStringLiteral("Haus Sonne")).found);
    EXPECT_EQ(chart.redraws, QList<bool>{true});
}

// Runs the case declared on this fixture. Those of RentObjectEditor are not repeated with the
// workstations.
BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectEditorFromChart);

} // namespace
