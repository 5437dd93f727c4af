/*
 * Saves the controls of a guest form through DBAdapter into a real table cu and loads them back.
 * The id control decides the way of a save: empty means an insert under the counter's next id, a
 * number means an update of that row, and anything else is refused with a message. Loading takes
 * the row at which the result of the KxSQL object stands, so a test selects first and loads then.
 * GuestUserFields adds columns of the agency's own, which must exist before the adapter looks for
 * them, and a panel that shows them.
 */
#include "support/KxsqlEngineTest.h"

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "platform/DialogService.h"
#include "widgets/LabeledEdit.h"
#include "widgets/UserFields.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Hands out scripted ids and remembers the counters asked for.
class ScriptedIds : public IdSource {
public:
    // Gives the same id however often it is asked; a test sets next to -1 to play a counter that
    // fails.
    int getNextId(const QString &name) override
    {
        counters.append(name);
        return next;
    }

    int next = 42;
    QStringList counters;
};

// A guest editor on a real guest table: a few of the guest's controls, the id control among them.
class GuestEditor : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        // An assertion or skip in the base SetUp leaves only that function, so it has to be asked
        // for here before sql is used.
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_TRUE(sql->Execute(adapter.getCreateTableScript(DBTables::CU, sql->dialect()))) << errors.told();
        sql->setUseAddSlashes(true);
        // Both handlers collect the text of completed statements, so a test can tell an insert
        // from an update and see that nothing was written.
        sql->OnInsertComplete = [this](KxSQL *, const QString &text) { statements << text; };
        sql->OnUpdateComplete = [this](KxSQL *, const QString &text) { statements << text; };
        adapter.setIdSource(&ids);
        // The service is set for the whole program and points to a member of this fixture, so
        // TearDown has to take it back before the member is gone.
        DialogService::setInstance(&dialogs);
        id = edit("ID");
        name = edit("NAME");
        city = edit("CITY");
        lastChanged = edit("LAST_CHANGED");
        stays = control<QPlainTextEdit>("STAYS");
    }

    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        KxsqlEngineTest::TearDown();
    }

    // The adapter finds a control by its object name, so the name has to come from the adapter as
    // well. The form is the parent and deletes the control.
    template <typename Control> Control *control(const QString &key)
    {
        auto *widget = new Control(&form);
        widget->setObjectName(adapter.getControlName(DBTables::CU, key));
        return widget;
    }

    LabeledEdit *edit(const QString &key) { return control<LabeledEdit>(key); }

    void insertGuest(int guestId, const QString &guestName)
    {
        ASSERT_TRUE(sql->Insert("cu", {"N:guest_id", "name", "city", "N:last_changed"},
                                {QString::number(guestId), guestName, "Bonn", "5"}, ""));
        // Forgets the insert of the preparation, so that the tests count the statements of the
        // save alone.
        statements.clear();
    }

    // The guest's row, read into the result.
    KxDataSet &row(int guestId)
    {
        // The result stays with sql, and some tests call this just for that: loadFormFields reads
        // the row selected here.
        EXPECT_TRUE(sql->Select("cu", "*", "WHERE guest_id = " + QString::number(guestId)));
        return sql->getDataSet();
    }

    QString column(int guestId, const QString &name) { return row(guestId).fieldByName(name).asString(); }

    int rowCount()
    {
        EXPECT_TRUE(sql->Query("SELECT COUNT(*) FROM cu"));
        return sql->getDataSet().field(0).asInteger();
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests())
            texts.append(request.text);
        return texts;
    }

    DBAdapter adapter;
    ScriptedIds ids;
    RecordingDialogService dialogs;
    QWidget form;
    QStringList statements;
    LabeledEdit *id = nullptr;
    LabeledEdit *name = nullptr;
    LabeledEdit *city = nullptr;
    LabeledEdit *lastChanged = nullptr;
    QPlainTextEdit *stays = nullptr;
};

TEST_P(GuestEditor, IdUpdatesThatRowLeavingAnEmptyIntegerOutAndWritingAnEmptyText)
{
    insertGuest(17, "Alt");
    // The number in the id control makes this save an update; city and LAST_CHANGED stay empty on
    // purpose.
    id->setText("17");
    name->setText("O'Brien; \"Grüße\" \\");
    stays->setPlainText("2019\n2020");

    ASSERT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, nullptr), FormSaveResult::Saved);

    ASSERT_EQ(statements.size(), 1);
    const QString &update = statements[0];
    EXPECT_TRUE(update.endsWith("WHERE guest_id = 17")) << update.toStdString();
    EXPECT_FALSE(update.contains("last_changed")) << "an empty integer edit is left out";
    EXPECT_FALSE(update.contains("street")) << "a missing control is skipped";
    EXPECT_TRUE(ids.counters.isEmpty());
    EXPECT_EQ(column(17, "name"), "O'Brien; \"Grüße\" \\");
    EXPECT_EQ(column(17, "city"), "") << "an empty text is written";
    // Empty text replaces "Bonn" and is stored as text, not as NULL. An empty integer edit has no
    // such value to write, so LAST_CHANGED keeps its 5.
    EXPECT_FALSE(row(17).fieldByName("city").isNull());
    EXPECT_EQ(column(17, "last_changed"), "5");
    // Each line is stored with CR and LF, the last one too, although the control's text ends
    // without a line break.
    EXPECT_EQ(column(17, "stays"), "2019\r\n2020\r\n");
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(GuestEditor, EmptyIdInsertsUnderTheNextIdOfTheGuestCounter)
{
    name->setText("Neu");
    lastChanged->setText("1700000000");

    ASSERT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, nullptr), FormSaveResult::Saved);

    EXPECT_EQ(ids.counters, QStringList{"CU"});
    ASSERT_EQ(statements.size(), 1);
    EXPECT_TRUE(statements[0].startsWith("INSERT")) << statements[0].toStdString();
    EXPECT_EQ(column(42, "name"), "Neu");
    EXPECT_EQ(column(42, "last_changed"), "1700000000");
    EXPECT_EQ(id->text(), "") << "the new id is not written into the form";
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(GuestEditor, NoIdFromTheCounterWritesNothing)
{
    ids.next = -1;
    name->setText("Neu");

    EXPECT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, nullptr), FormSaveResult::Failed);

    EXPECT_TRUE(statements.isEmpty());
    EXPECT_EQ(rowCount(), 0);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Fehler, neuer Index für Tabelle CU konnte nicht erstellt werden!");
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Error);
}

// Another workstation deleted the guest while the editor was open: the save says so, names the
// record's kind, and makes no row in its place. A save that changes no value still finds its row
// (MariaDB counts it only with found rows).
TEST_P(GuestEditor, ARowDeletedElsewhereIsToldAndNotMadeAgain)
{
    insertGuest(17, "Alt");
    id->setText("17");
    name->setText("Alt");
    city->setText("Bonn");
    // The four edits now hold what insertGuest wrote, so even the first save changes none of these
    // values.
    lastChanged->setText("5");
    // The second save writes what the first wrote.
    for (const char *save : {"first", "same values again"})
        EXPECT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, nullptr), FormSaveResult::Saved) << save;
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // A connection of its own plays the other workstation, so the editor's side learns of the
    // deletion only when it saves.
    std::unique_ptr<KxSQL> other = connection->connect();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->Delete("cu", "WHERE guest_id = 17"));
    name->setText("Neu");

    EXPECT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, nullptr), FormSaveResult::Deleted);

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.requests()[0].text,
              "Der Gast wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert werden.");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(ids.counters.isEmpty());
    // The form keeps what the user typed, even though it could not be stored.
    EXPECT_EQ(name->text(), "Neu");
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

struct IdCase {
    const char *name;
    std::optional<QString> idText; // nothing: the form has no id control
};

TEST_P(GuestEditor, MissingOrNonNumericIdWritesNothing)
{
    insertGuest(17, "Alt");
    // The whole text has to be a number: "17 OR 1=1" starts with one and is refused all the same.
    // A single blank does not count as empty either, or it would lead to an insert.
    const IdCase cases[] = {{"missing", std::nullopt}, {"text", "abc"}, {"condition", "17 OR 1=1"}, {"blank", " "}};
    for (const IdCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are counted per case, so those of the previous case have to go.
        dialogs.clear();
        if (c.idText)
            id->setText(*c.idText);
        else
            id->setObjectName("somethingElse");
        name->setText("Überschrieben");

        EXPECT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, nullptr), FormSaveResult::Failed);

        EXPECT_TRUE(statements.isEmpty());
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].text, "Fehler, Index nicht gefunden!");
        // The first case hid the control by renaming it; without its name back, the later cases
        // would test a missing control again.
        id->setObjectName(adapter.getControlName(DBTables::CU, "ID"));
    }
    EXPECT_EQ(column(17, "name"), "Alt");
    EXPECT_TRUE(ids.counters.isEmpty());
}

// The agency added two columns: DF_Hobby, and df_x, which is no user field by its lower-case
// prefix (Firebird keeps that case only for a quoted name; unquoted it would be DF_X).
class GuestUserFields : public GuestEditor {
protected:
    void SetUp() override
    {
        GuestEditor::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        const bool firebird = db->engine() == TestDatabase::Firebird;
        ASSERT_TRUE(sql->Execute("ALTER TABLE cu ADD DF_Hobby VARCHAR(255)"));
        ASSERT_TRUE(
            sql->Execute(firebird ? "ALTER TABLE cu ADD \"df_x\" VARCHAR(30)" : "ALTER TABLE cu ADD df_x VARCHAR(30)"))
            << errors.told();
        // Runs after both columns have been added, since it finds user fields by looking at the
        // table; the panel is then filled from what it found.
        adapter.loadDynFields(DBTables::CU, *sql);
        host.resize(400, 300);
        panel = std::make_unique<TUserFields>(&host);
        panel->createFrame();
        QStringList keys;
        adapter.getDynFieldKeys(&keys, DBTables::CU);
        for (const QString &key : keys)
            panel->addField(key, adapter.getDynFieldName(DBTables::CU, key), "");
    }

    void TearDown() override
    {
        panel.reset();
        GuestEditor::TearDown();
    }

    // The label is the column's name without "DF_". Firebird stores an unquoted name in capitals,
    // so DF_Hobby becomes DF_HOBBY there and the label HOBBY.
    QString label() const { return db->engine() == TestDatabase::Firebird ? "HOBBY" : "Hobby"; }

    QWidget host;
    std::unique_ptr<TUserFields> panel;
};

TEST_P(GuestUserFields, OneDynamicFieldIsRegisteredAndShown)
{
    const DynDBFieldMap &fields = adapter.getDynFields(DBTables::CU);
    ASSERT_EQ(fields.size(), 1u);
    const DynDBField &hobby = fields.begin()->second;
    // The key is in capitals on all engines, while label and column keep the case of the database;
    // a lookup by "hobby" finds the field too.
    EXPECT_EQ(hobby.key, "HOBBY");
    EXPECT_EQ(hobby.label, label());
    EXPECT_EQ(hobby.column, "DF_" + label());
    EXPECT_TRUE(hobby.registered);
    EXPECT_EQ(adapter.getDynFieldName(DBTables::CU, "hobby"), label());
    EXPECT_EQ(adapter.getDynFieldName(DBTables::CU, "X"), "");
    // Fields were loaded for the guest table alone, so another table has none.
    EXPECT_TRUE(adapter.getDynFields(DBTables::OW).empty());
    ASSERT_EQ(host.findChildren<QLineEdit *>().size(), 1);
    EXPECT_EQ(host.findChildren<LabeledEdit *>()[0]->labelText(), label() + ":");
}

TEST_P(GuestUserFields, PanelValueIsSavedAndReadBack)
{
    name->setText("Neu");
    panel->setValue("HOBBY", "Angeln");
    ASSERT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, panel.get()), FormSaveResult::Saved);
    EXPECT_EQ(column(42, "DF_Hobby"), "Angeln");

    QWidget otherHost;
    otherHost.resize(400, 300);
    TUserFields other(&otherHost);
    other.createFrame();
    other.addField("HOBBY", label(), "");
    // Makes the new row the current result for the load below. The second panel starts empty,
    // which lets the load fill it.
    row(42);
    adapter.loadFormFields(form, DBTables::CU, *sql, &other);
    EXPECT_EQ(other.getValue("hobby"), "Angeln");
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(GuestUserFields, FieldHoldingTextKeepsItOnLoad)
{
    insertGuest(17, "Alt");
    ASSERT_TRUE(sql->Update("cu", QStringList{"DF_Hobby"}, QStringList{"Segeln"}, "WHERE guest_id = 17"));
    // A load fills a user field only while it is empty: "Tippen" stays although the row says
    // "Segeln". After the field is emptied below, the same load brings "Segeln".
    panel->setValue("HOBBY", "Tippen");
    row(17);
    adapter.loadFormFields(form, DBTables::CU, *sql, panel.get());
    EXPECT_EQ(panel->getValue("HOBBY"), "Tippen");

    panel->setValue("HOBBY", "");
    row(17);
    adapter.loadFormFields(form, DBTables::CU, *sql, panel.get());
    EXPECT_EQ(panel->getValue("HOBBY"), "Segeln");
}

TEST_P(GuestUserFields, DynamicFieldsAreReadFromTheCurrentRow)
{
    insertGuest(1, "Erster");
    insertGuest(2, "Zweiter");
    ASSERT_TRUE(sql->Execute("UPDATE cu SET DF_Hobby = 'eins' WHERE guest_id = 1"));
    ASSERT_TRUE(sql->Execute("UPDATE cu SET DF_Hobby = 'zwei' WHERE guest_id = 2"));
    ASSERT_TRUE(sql->Select("cu", "*", "ORDER BY guest_id"));
    // The result starts at guest 1, so one step leads to guest 2. Controls and user fields must
    // both follow it instead of reading the first row.
    sql->getDataSet().next();
    adapter.loadFormFields(form, DBTables::CU, *sql, panel.get());
    EXPECT_EQ(name->text(), "Zweiter");
    EXPECT_EQ(panel->getValue("HOBBY"), "zwei");
}

TEST_P(GuestUserFields, EmptyPanelValueWritesAnEmptyText)
{
    insertGuest(17, "Alt");
    ASSERT_TRUE(sql->Update("cu", QStringList{"DF_Hobby"}, QStringList{"Segeln"}, "WHERE guest_id = 17"));
    id->setText("17");
    ASSERT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, panel.get()), FormSaveResult::Saved);
    // The panel was passed with an empty field, so the save overwrites "Segeln" with empty text,
    // not with NULL.
    EXPECT_EQ(column(17, "DF_Hobby"), "");
    EXPECT_FALSE(row(17).fieldByName("DF_Hobby").isNull());
}

TEST_P(GuestUserFields, FailedDiscoveryLeavesNoDynamicFields)
{
    // SetUp has already registered the hobby field. When the table can no longer be read, that old
    // entry must go as well.
    ASSERT_TRUE(sql->Execute("DROP TABLE cu"));
    adapter.loadDynFields(DBTables::CU, *sql);
    EXPECT_TRUE(adapter.getDynFields(DBTables::CU).empty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GuestEditor);
// The derived fixture is a suite of its own and needs its own instantiation; the tests of
// GuestEditor are not repeated under it.
BRELVO_INSTANTIATE_ENGINE_TESTS(GuestUserFields);

// Guests written into the SQLite file by other software, with bytes of Windows-1252 where the
// program writes UTF-8: the editor shows their characters, and saving the guest back keeps each
// one, now written as UTF-8. A guest the program wrote is saved back as it was, byte for byte.
using GuestWrittenElsewhere = GuestEditor;

TEST_P(GuestWrittenElsewhere, SavingTheGuestBackKeepsEveryCharacterNowAsUtf8)
{
    // The literal is split after \xDF and \xFC because the next letters, e and d, are hex digits
    // and would be read as part of the escape.
    const QByteArray longForeign = QByteArray("Hafenstra\xDF"
                                              "e 12, 2. Stock, Blick aufs Meer, 30\xB0 S\xFC"
                                              "dlage, Eingang hinten\r\n");
    // Ends with CR and LF because a save closes the last line that way; otherwise the text would
    // come back longer than it was.
    const QString longShown =
        QStringLiteral("Hafenstraße 12, 2. Stock, Blick aufs Meer, 30° Südlage, Eingang hinten\r\n");
    // The check mark does not exist in Windows-1252, so this text can be kept only as UTF-8.
    const QString longUtf8 = QStringLiteral("Hafenstraße 12, 2. Stock, Blick aufs Meer, Südlage ✓, Eingang hinten\r\n");
    // The first three guests hold single bytes of Windows-1252, among them 80 and 9F, which are €
    // and Ÿ there but control characters in Latin-1. The last guest is UTF-8 already and must not
    // be converted again.
    const struct {
        QByteArray name;
        QByteArray city;
        QByteArray stays; // 64 bytes or more: kept as bytes until read
        QString shownName;
        QString shownCity;
        QString shownStays;
    } cases[] = {
        {"30\xB0"
         "C-Haus",
         "K\xF6ln", longForeign, QStringLiteral("30°C-Haus"), QStringLiteral("Köln"), longShown},
        {"M\xE4rz", "Bonn", "", QStringLiteral("März"), QStringLiteral("Bonn"), QString()},
        {"Preis 5\x80",
         "\x9F"
         "a",
         "", QStringLiteral("Preis 5€"), QStringLiteral("Ÿa"), QString()},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x9C\x93",
         "K\xC3\xB6ln", longUtf8.toUtf8(), QStringLiteral("Grüße ✓"), QStringLiteral("Köln"), longUtf8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shownName.toStdString());
        ASSERT_TRUE(sql->Execute("DELETE FROM cu"));
        // A hex literal cast to TEXT stores the bytes as given, where a bound string would arrive
        // as UTF-8. "K\xF6ln" goes in as x'4bf66c6e'.
        ASSERT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (guest_id, name, city, stays) VALUES "
                                                "(17, CAST(x'%1' AS TEXT), CAST(x'%2' AS TEXT), CAST(x'%3' AS TEXT))")
                                     .arg(QString::fromLatin1(c.name.toHex()), QString::fromLatin1(c.city.toHex()),
                                          QString::fromLatin1(c.stays.toHex()))));
        ASSERT_TRUE(sql->Select("cu", "*", "WHERE guest_id = 17"));
        adapter.loadFormFields(form, DBTables::CU, *sql, nullptr);
        EXPECT_EQ(name->text(), c.shownName);
        EXPECT_EQ(city->text(), c.shownCity);

        // The load has put 17 into the id control, so this save updates the guest instead of
        // adding one.
        ASSERT_EQ(adapter.saveFormFields(form, DBTables::CU, *sql, nullptr), FormSaveResult::Saved);
        // Compares the stored bytes, since reading the text would show the same characters in
        // either encoding. Köln must now be 4BC3B66C6E, with C3B6 in place of F6.
        ASSERT_TRUE(sql->Query("SELECT hex(name), hex(city), hex(stays) FROM cu WHERE guest_id = 17"));
        const KxDataSet &stored = sql->getDataSet();
        const QStringList shown{c.shownName, c.shownCity, c.shownStays};
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(stored.field(column).asString(), QString::fromLatin1(shown[column].toUtf8().toHex().toUpper()))
                << column;
        EXPECT_EQ(column(17, "name"), c.shownName);
        EXPECT_EQ(column(17, "city"), c.shownCity);
        EXPECT_EQ(column(17, "stays"), c.shownStays);
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

// The bytes of other software are a matter of the SQLite file, which such software writes.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(GuestWrittenElsewhere, TestDatabase::SQLite);

} // namespace
