/*
 * Tests the guest editor against a database: saving new and existing guests, the questions asked
 * on the way, fellow travellers, stays and concurrent changes. Helpers build an editor either
 * filled for a new guest or loaded from a stored row; the tests then change fields, press buttons
 * or call Save and read the table back. Answers to questions are scripted before the action that
 * raises them, and recorded requests are cleared between steps. A second fixture covers what needs
 * an active window, such as typed birthdays and the letter salutation, and includes the owner
 * editor for the birthday keys.
 */
#include "MasterDataEditorTest.h"

#include "db/RecordDeletedMessage.h"
#include "masterdata/EigentuemerNeu.h"
#include "masterdata/Fr_kundenneu.h"
#include "masterdata/HostedEditor.h"
#include "masterdata/PassengerIds.h"
#include "platform/DiagButtons.h"
#include "support/PersonTyping.h"
#include "support/ProgramFolder.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Saves the repeated set-up of guests. In these tests a newly saved guest gets the id 101, even
// with a smaller id already stored, so stored test guests use low ids that stay clear of it.
class GuestEditor : public MasterDataEditorTest {
protected:
    void SetUp() override
    {
        MasterDataEditorTest::SetUp();
        // Nothing more may be created when the base set-up skipped the test or failed.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AI);
    }

    // A guest with every mandatory field filled.
    void addFullGuest(int id, const QString &name, const QString &firstName, const QString &type = "0",
                      const QString &passengers = QString())
    {
        addGuest(id, name, firstName, type, passengers);
        // addGuest is not given a title or country, and Save on a loaded guest would refuse the
        // row without them.
        mainSql->Update("cu", QStringList{"title", "country"}, QStringList{"Herr", "Deutschland"},
                        QStringLiteral("WHERE guest_id = %1").arg(id));
    }

    // The default name contains an apostrophe, so ordinary saves also prove that texts are quoted
    // properly in SQL.
    std::unique_ptr<TKundenNeu> newGuest(const QString &name = QStringLiteral("O'Neil"))
    {
        auto editor = std::make_unique<TKundenNeu>(*mainSql, *globals);
        fill(*editor, name);
        return editor;
    }

    // Fills what Save demands and leaves birthday and email empty, so tests can add those and see
    // just their own messages.
    static void fill(TKundenNeu &editor, const QString &name)
    {
        editor.findChild<QComboBox *>("EFCU_TITLE")->setCurrentText("Herr");
        editor.findChild<QComboBox *>("EFCU_COUNTRY")->setCurrentText("Irland");
        editor.field("EFCU_FIRSTNAME").setText("Sean");
        editor.field("EFCU_NAME").setText(name);
        editor.field("EFCU_STREET").setText("Quay");
        editor.field("EFCU_STREET_NUMBER").setText("7");
        editor.field("EFCU_ZIP_CODE").setText("12345");
        editor.field("EFCU_CITY").setText("Cork");
    }

    // The data set must stand on the guest's row before the editor is made and loaded. The
    // connection is a parameter so that two editors can work on one guest through separate
    // connections.
    std::unique_ptr<TKundenNeu> existingGuest(int id, KxSQL &sql)
    {
        EXPECT_TRUE(sql.Select("cu", "*", QStringLiteral("WHERE guest_id = %1").arg(id)));
        sql.getDataSet().first();
        auto editor = std::make_unique<TKundenNeu>(sql, *globals);
        editor->loadRow(id);
        return editor;
    }

    QString guestColumn(int id, const QString &column) { return cell("cu", "guest_id", id, column); }

    // Every column of the guest's row as "column=value".
    QStringList guestRow(int id)
    {
        QStringList texts;
        EXPECT_TRUE(mainSql->Select("cu", "*", QStringLiteral("WHERE guest_id = %1").arg(id)));
        KxDataSet &row = mainSql->getDataSet();
        row.first();
        // Column names are put in lower case because engines may report them differently, and the
        // tests look for a prefix such as last_changed=.
        for (int i = 0; i < row.fieldCount(); ++i)
            texts << row.fieldNames()[i].toLower() + "=" + row.field(i).asString();
        return texts;
    }

    // Column 2 holds the ids and column 1 the first names. The ids are the default because they
    // are what the passengers column stores.
    static QStringList listed(TKundenNeu &editor, int column = 2)
    {
        QStringList texts;
        auto *list = editor.findChild<QTreeWidget *>("Mitreisende");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
};

TEST_P(GuestEditor, ANewGuestIsFoundByItsUniqueIdAndStampedWithBothDates)
{
    auto editor = newGuest();
    // Read before saving, since the unique id is the handle by which the new row is found while
    // its number is not yet known.
    const QString uniqueId = editor->field("EFCU_UNIQUEID").text();
    ASSERT_FALSE(uniqueId.isEmpty());
    ASSERT_TRUE(editor->Save());
    EXPECT_TRUE(editor->saved);
    QString firstName;
    QString name;
    int id = 0;
    globals->getCustomerByUniqueId(uniqueId, firstName, id, name);
    EXPECT_EQ(id, 101);
    EXPECT_EQ(name, "O'Neil");
    EXPECT_EQ(guestColumn(101, "assignment_date"), today());
    EXPECT_EQ(guestColumn(101, "last_changed"), today());
    EXPECT_EQ(guestColumn(101, "type_val"), "0");
    // The salutation was not filled in by the helper; it is built from title and name.
    EXPECT_EQ(guestColumn(101, "salutation"), "Sehr geehrter Herr O'Neil");

    const QStringList before = guestRow(101);
    // Moves the clock on by one day, 86400 seconds, so that a renewed stamp can be told from the
    // old one.
    clock.setCivilSeconds(clock.civilSeconds() + 86400);
    auto again = existingGuest(101, *mainSql);
    ASSERT_TRUE(again->Save());
    QStringList after = guestRow(101);
    // The loop reads both lists by index, so they must have the same length. Saving without
    // changes may alter last_changed and nothing else; the assignment date in particular stays at
    // the first day.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        if (before[i].startsWith("last_changed="))
            EXPECT_EQ(after[i], "last_changed=" + QString::number(today().toLongLong() + 86400));
        else
            EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(GuestEditor, TheDuplicateQuestionComesOnlyForANewGuest)
{
    addGuest(5, "O'Neil", "Sean");
    // First name, name, postcode and city now equal those of the new guest.
    mainSql->Update("cu", QStringList{"zip_code", "city"}, QStringList{"12345", "Cork"}, "WHERE guest_id = 5");
    auto editor = newGuest();
    // Answering No must leave the table as it was and the editor usable: the same editor is saved
    // again below, this time with Yes.
    dialogs.scriptResult(MessageButton::No);
    EXPECT_FALSE(editor->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Der Gast existiert bereits!Trozdem anlegen?");
    EXPECT_EQ(guestColumn(101, "name"), "<none>");
    dialogs.clear();
    dialogs.scriptResult(MessageButton::Yes);
    EXPECT_TRUE(editor->Save());
    EXPECT_EQ(guestColumn(101, "name"), "O'Neil");

    dialogs.clear();
    // Completes the mandatory fields, so guest 5 now also shares its address with guest 101.
    // Saving it still raises no question, because it is not new.
    mainSql->Update("cu", QStringList{"title", "country", "street", "street_number"},
                    QStringList{"Herr", "Irland", "Quay", "7"}, "WHERE guest_id = 5");
    auto existing = existingGuest(5, *mainSql);
    EXPECT_TRUE(existing->Save());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(GuestEditor, BirthdaysAndEmailAddresses)
{
    auto editor = newGuest();
    // Single digits are enough: 3, 1 and 1990 are stored as 03.01.1990.
    editor->field("EDStartD").setText("3");
    editor->field("EDStartM").setText("1");
    editor->field("EDStartY").setText("1990");
    editor->field("EFCU_EMAIL").setText("kein.mail");
    // Retry sends the user back without saving, whereas Ignore stores the odd address unchanged.
    // Two saves therefore record two requests.
    dialogs.scriptResult(MessageButton::Retry);
    EXPECT_FALSE(editor->Save());
    EXPECT_EQ(guestColumn(101, "name"), "<none>");
    dialogs.scriptResult(MessageButton::Ignore);
    EXPECT_TRUE(editor->Save());
    EXPECT_EQ(guestColumn(101, "birthday"), "03.01.1990");
    EXPECT_EQ(guestColumn(101, "email"), "kein.mail");
    EXPECT_EQ(dialogs.requests().size(), 2);

    // The secondary address counts only while the primary one is empty.
    dialogs.clear();
    auto second = newGuest("Byrne");
    second->field("EFCU_EMAIL").setText("sean@example.ie");
    second->field("EFCU_EMAIL_SECONDARY").setText("kaputt");
    EXPECT_TRUE(second->Save());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    auto third = newGuest("Walsh");
    third->field("EFCU_EMAIL_SECONDARY").setText("kaputt");
    dialogs.scriptResult(MessageButton::Retry);
    EXPECT_FALSE(third->Save());
    EXPECT_EQ(dialogs.requests().size(), 1);

    auto future = newGuest("Kelly");
    // The result depends on the test clock and not on the computer's date. No answer is scripted,
    // as this is a plain refusal.
    future->field("EDStartD").setText("13");
    future->field("EDStartM").setText("06");
    future->field("EDStartY").setText("2025");
    dialogs.clear();
    EXPECT_FALSE(future->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Das Geburtsdatum liegt in der Zukunft! Bitte korrigieren Sie das Geburtsdatum!");
}

TEST_P(GuestEditor, ListsTheStoredFellowTravellers)
{
    addGuest(12, "Kurz", "Kai", "1");
    addGuest(57, "Lang", "Lea", "1");
    // A trailing comma is tolerated, but an empty or non-numeric entry in between voids the whole
    // list: 12,x shows nobody and not just guest 12.
    const std::pair<QString, QStringList> cases[] = {
        {"12,57", {"12", "57"}}, {"12,", {"12"}}, {"", {}}, {"12,,57", {}}, {"12,x", {}}};
    for (const auto &[stored, expected] : cases) {
        mainSql->Update("cu", "passengers", stored, "WHERE guest_id = 12");
        auto editor = existingGuest(12, *mainSql);
        QStringList ids = listed(*editor);
        // The order of the rows is not part of this check. Guest 12 names itself in its own list
        // and is shown there.
        ids.sort();
        EXPECT_EQ(ids, expected) << stored.toStdString();
    }
}

TEST_P(GuestEditor, RemovingAndCancellingLeavesTheRowAndTheLimitHolds)
{
    addGuest(5, "Haupt", "Hans", "0", "12,57");
    addGuest(12, "Kurz", "Kai", "1");
    addGuest(57, "Lang", "Lea", "1");
    {
        // The block destroys the editor without Save after one of the two travellers is taken out.
        // Yes answers the question about removing.
        auto editor = existingGuest(5, *mainSql);
        auto *list = editor->findChild<QTreeWidget *>("Mitreisende");
        list->setCurrentItem(list->topLevelItem(0));
        dialogs.scriptResult(MessageButton::Yes);
        editor->findChild<QPushButton *>("Button4")->click();
        EXPECT_EQ(listed(*editor).size(), 1);
    }
    // Removal changes the list in the editor, and the stored ids follow only with Save.
    EXPECT_EQ(guestColumn(5, "passengers"), "12,57");

    // The ids fill the column; one more would not fit.
    auto editor = existingGuest(5, *mainSql);
    int next = 100000;
    // Hands out a new id on each click, so the refusal below cannot come from the check for
    // travellers already listed.
    editor->setGuestPicker([&next] {
        return std::optional<PickedGuest>(PickedGuest{"N", "V", QString::number(next++)});
    });
    for (int i = 0; i < 35; ++i)
        editor->findChild<QPushButton *>("Button2")->click();
    // Starting from 12,57 with 5 characters, each six-digit id adds 7 including its comma: 5 + 35
    // x 7 = 250.
    ASSERT_EQ(listed(*editor).join(QLatin1Char(',')).size(), 5 + 35 * 7);
    dialogs.clear();
    // Another id would make 257 characters. It is refused and the list stays at 2 + 35 = 37 rows.
    editor->findChild<QPushButton *>("Button2")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...zu viele Mitreisende!");
    EXPECT_EQ(listed(*editor).size(), 37);
}

TEST_P(GuestEditor, LoadingAGuestRefusesTheGuestItselfAndOneListedAlready)
{
    // Needs the full guest, because this one is saved at the end.
    addFullGuest(5, "Haupt", "Hans", "0", "12");
    addGuest(12, "Kurz", "Kai", "1");
    auto editor = existingGuest(5, *mainSql);
    // 5 is the guest being edited and 12 is listed already; both are refused with the same
    // message.
    for (const char *id : {"5", "12"}) {
        editor->setGuestPicker([id] { return std::optional<PickedGuest>(PickedGuest{"X", "Y", id}); });
        dialogs.clear();
        editor->findChild<QPushButton *>("Button2")->click();
        ASSERT_EQ(dialogs.requests().size(), 1) << id;
        EXPECT_EQ(dialogs.requests()[0].comment, "...Mitreisender schon vorhanden!");
    }
    editor->setGuestPicker([] { return std::optional<PickedGuest>(PickedGuest{"Neu", "Nina", "57"}); });
    editor->findChild<QPushButton *>("Button2")->click();
    // The picked guest goes to the end, and Save writes the ids in list order, separated by
    // commas.
    EXPECT_EQ(listed(*editor), (QStringList{"12", "57"}));
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(guestColumn(5, "passengers"), "12,57");
}

TEST_P(GuestEditor, ANewFellowTravellerTakesTheAddressAndIsListedWithItsId)
{
    auto editor = newGuest();
    editor->field("EFCU_COMPANY").setText("Cork Tours");
    // Ja answers the question asked before the nested editor opens, and the address fields are
    // then copied from the outer editor.
    dialogs.scriptResult(DiagButtons::Ja);
    bool passengersDisabled = false;
    // Fills in just title and names. That Save succeeds shows the other mandatory fields were
    // already taken over.
    runner.addStep([&](QDialog &dialog) {
        auto *nested = dialog.findChild<TKundenNeu *>();
        // A fellow traveller cannot have fellow travellers, so the page button is disabled in the
        // nested editor.
        passengersDisabled = !nested->findChild<QToolButton *>("B_Mitreisende")->isEnabled();
        nested->findChild<QComboBox *>("EFCU_TITLE")->setCurrentText("Frau");
        nested->field("EFCU_FIRSTNAME").setText("Siobhan");
        nested->field("EFCU_NAME").setText("O'Neil");
        return nested->Save() ? ModalResult::Ok : ModalResult::Cancel;
    });
    editor->findChild<QPushButton *>("Button3")->click();
    EXPECT_TRUE(passengersDisabled);
    // The outer guest has not been saved yet, so 101 belongs to the fellow traveller.
    EXPECT_EQ(listed(*editor), QStringList{"101"});
    EXPECT_EQ(listed(*editor, 1), QStringList{"Siobhan"});
    EXPECT_EQ(guestColumn(101, "type_val"), "1");
    EXPECT_EQ(guestColumn(101, "street"), "Quay");
    EXPECT_EQ(guestColumn(101, "city"), "Cork");
    EXPECT_EQ(guestColumn(101, "country"), "Irland");
    EXPECT_EQ(guestColumn(101, "company"), "Cork Tours");

    // The button stays disabled when the traveller is opened later as a stored guest, so this
    // depends on the stored type and not on the way the editor was opened.
    auto fellow = existingGuest(101, *mainSql);
    EXPECT_FALSE(fellow->findChild<QToolButton *>("B_Mitreisende")->isEnabled());
}

TEST_P(GuestEditor, TwoEditorsOnOneGuest)
{
    addFullGuest(5, "Maier", "Max");
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = secondConnection(otherErrors);
    ASSERT_TRUE(other);
    // Both editors must be loaded before either saves; the second then holds an outdated row and
    // has to notice it.
    auto first = existingGuest(5, *mainSql);
    auto second = existingGuest(5, *other);
    first->field("EFCU_CITY").setText("Leipzig");
    ASSERT_TRUE(first->Save());
    second->field("EFCU_CITY").setText("Halle");
    // Nein keeps the other user's Leipzig and counts as not saved. A second Save answered with Ja
    // overwrites it with Halle.
    dialogs.scriptResult(DiagButtons::Nein);
    EXPECT_FALSE(second->Save());
    EXPECT_FALSE(second->saved);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...Datensatz geändert!");
    EXPECT_EQ(guestColumn(5, "city"), "Leipzig");
    dialogs.scriptResult(DiagButtons::Ja);
    EXPECT_TRUE(second->Save());
    EXPECT_EQ(guestColumn(5, "city"), "Halle");

    auto gone = existingGuest(5, *mainSql);
    // Deleted after loading, so the editor still shows a guest who no longer exists. It must
    // report that and not create the row again.
    mainSql->Delete("cu", "WHERE guest_id = 5");
    dialogs.clear();
    EXPECT_FALSE(gone->Save());
    EXPECT_FALSE(gone->saved);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, recordDeletedText(DBTables::CU));
    // Finding the conflict must not rest on a database error; the second connection has recorded
    // none.
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
}

TEST_P(GuestEditor, ShowsTheStaysWithTheirDetails)
{
    addGuest(5, "Maier", "Max");
    addRentObject(7, "Haus Sonne", 1);
    const QString start = QString::number(civilSecondsOf(QDate(2024, 7, 1)));
    const QString end = QString::number(civilSecondsOf(QDate(2024, 7, 8)));
    // An invoice id of 0 means no invoice yet, which the details show in words where the invoice
    // date would stand.
    insertRow(DBTables::AS, {{"N:ID", "40"}, {"N:CUSTOMER", "5"}, {"N:RENTOBJECT", "7"}, {"N:ASSIGNMENT_DATE", start},
                             {"N:START_DATE", start}, {"N:END_DATE", end}, {"AMOUNT", "1234,5"}, {"N:INVOICE_ID", "0"}});
    // The same stay without AMOUNT and INVOICE_ID. It is not listed, hence the single row expected
    // below.
    insertRow(DBTables::AS, {{"N:ID", "41"}, {"N:CUSTOMER", "5"}, {"N:RENTOBJECT", "7"}, {"N:ASSIGNMENT_DATE", start},
                             {"N:START_DATE", start}, {"N:END_DATE", end}});
    auto editor = existingGuest(5, *mainSql);
    auto *stays = editor->findChild<QTreeWidget *>("StaysLV");
    ASSERT_EQ(stays->topLevelItemCount(), 1);
    EXPECT_EQ(stays->topLevelItem(0)->text(0), "01.07.2024");
    EXPECT_EQ(stays->topLevelItem(0)->text(1), "08.07.2024");
    EXPECT_EQ(stays->topLevelItem(0)->text(2), "Haus Sonne");
    // The details are filled on selection, so they are read after this.
    stays->setCurrentItem(stays->topLevelItem(0));
    auto *details = editor->findChild<QTreeWidget *>("lvStaysDetails");
    QStringList rows;
    for (int i = 0; i < details->topLevelItemCount(); ++i)
        rows << details->topLevelItem(i)->text(0) + "=" + details->topLevelItem(i)->text(1);
    // The booking number is the stay's id, the amount 1234,5 gets its second decimal, and the list
    // ends with an empty row.
    EXPECT_EQ(rows, (QStringList{"Rechnungsdatum=noch keine Rechnung", "Buchungsnummer=40", "Gesamtpreis=1234,50", "="}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GuestEditor);

// Instantiation goes by fixture, so a class of its own lets these window tests run on one engine
// while the others run on the engines set above.
class EditorWindows : public GuestEditor {};

// Day and month rules as typed, in both editors.
template <typename Editor> void typeBirthday(Editor &editor, QLineEdit &day, QLineEdit &month)
{
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    day.setFocus();
    // No day begins with 5, so the digit is completed to 05 at once, and the focus stays in the
    // field.
    QTest::keyClicks(&day, "5");
    EXPECT_EQ(day.text(), "05");
    EXPECT_TRUE(day.hasFocus());
    day.clear();
    // After a 3 just 0 or 1 can follow, so the 5 is dropped. The 1 then completes 31 and moves on
    // to the month.
    QTest::keyClicks(&day, "35");
    EXPECT_EQ(day.text(), "3");
    QTest::keyClicks(&day, "1");
    EXPECT_EQ(day.text(), "31");
    EXPECT_TRUE(month.hasFocus());
    // There is no month 13; the 3 is dropped and 1 stays, still open for a second digit.
    QTest::keyClicks(&month, "13");
    EXPECT_EQ(month.text(), "1");
    // The first Backspace empties the field, and the second, in the empty field, goes back to the
    // day.
    QTest::keyClick(&month, Qt::Key_Backspace);
    QTest::keyClick(&month, Qt::Key_Backspace);
    EXPECT_EQ(month.text(), "");
    EXPECT_TRUE(day.hasFocus());
}

TEST_P(EditorWindows, BirthdayKeysInBothEditors)
{
    auto guest = newGuest();
    typeBirthday(*guest, guest->field("EDStartD"), guest->field("EDStartM"));
    // Takes the first window away before the owner editor is shown and has to become active.
    guest->hide();
    TEigentuemerNeu owner(*mainSql);
    typeBirthday(owner, *owner.findChild<QLineEdit *>("EDStartD"), *owner.findChild<QLineEdit *>("EDStartM"));
}

TEST_P(EditorWindows, GuestPagesAndPictures)
{
    TSystemMainForm host;
    host.setWindowTitle("Neuen Gast anlegen");
    host.setHeader("Gast anlegen", "Hier können Sie einen neuen Gast anlegen.");
    // The host is the Qt parent and deletes the editor, which is why a plain pointer is enough
    // here.
    auto *editor = new TKundenNeu(*mainSql, *globals, &host);
    fill(*editor, "O'Neil");
    host.setFrame(editor);
    host.show();
    for (const char *name : {"EFCU_TITLE", "EFCU_ID", "EFCU_BIRTHDAY", "EFCU_UNIQUEID", "EFCU_TYPE", "EDStartD",
                             "EDStartM", "EDStartY", "Edit1", "Edit2", "Edit4", "Mitreisende", "StaysLV",
                             "lvStaysDetails", "MitreisendeInfo", "EFCU_MAIL_MERGE", "EFCU_COMMENT_PRO", "GroupBox1"})
        EXPECT_NE(editor->findChild<QWidget *>(name), nullptr) << name;
    keepPicture(pictureOf(host), "guest_editor_daten");
    // Pairs a button with the page it must bring up. isVisible depends on the host being shown, as
    // a page in a hidden window counts as invisible.
    const std::pair<const char *, const char *> pages[] = {{"B_Mitreisende", "PFamily"},
                                                           {"B_Bemerkung", "PBemerkung"},
                                                           {"B_Aufenthalte", "PAufenthalte"}};
    for (const auto &[button, page] : pages) {
        editor->findChild<QToolButton *>(button)->click();
        EXPECT_TRUE(editor->findChild<QWidget *>(page)->isVisible()) << page;
        keepPicture(pictureOf(host), QStringLiteral("guest_editor_%1").arg(page));
    }
    EXPECT_EQ(editor->findChild<QGroupBox *>("GroupBox1")->title(), " Aufenthalte ");
    EXPECT_FALSE(editor->findChild<QWidget *>("B_Benutzerdaten")->isVisible());

    QLineEdit &zip = editor->field("EFCU_ZIP_CODE");
    zip.clear();
    // The letter is dropped but the comma is kept and counts towards the length of five, so the
    // final 5 no longer fits: 1,234.
    QTest::keyClicks(&zip, "1a,2345");
    EXPECT_EQ(zip.text(), "1,234");
}

// The proposed letter salutation follows title and name, also after OK was refused for an empty
// mandatory field, until the user types a salutation of his own.
TEST_P(EditorWindows, TheLetterSalutationFollowsTitleAndNameUntilTypedByHand)
{
    struct Case {
        QString name;
        QString typedSalutation; // typed by hand after the refused OK; empty: none
        QString stored;
    };
    const Case cases[] = {{"O'Neil", "", "Sehr geehrter Herr O'Neil"}, {"Byrne", "Lieber Sean", "Lieber Sean"}};
    // Titles and countries typed are kept in the program folder's lists.
    const ScopedProgramFolder folder;
    // Goes through focus and keys, as a user would, and selects the old text first so that it is
    // replaced. Setting the text directly would not show whether typing is recognised as the
    // user's own.
    const auto typeInto = [](QWidget &field, const QString &text) {
        field.setFocus();
        pressAsPerson(Qt::Key_A, Qt::ControlModifier);
        typeAsPerson(text);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        dialogs.clear();
        TSystemMainForm host;
        auto *editor = new TKundenNeu(*mainSql, *globals, &host);
        // Links the editor to its host window. The save action goes to the host's button below,
        // and hosted.saved() tells later whether it succeeded.
        const MasterDataEditor hosted = hostedEditor(host, editor, [editor] { editor->FocusTitle(); });
        host.setFrame(editor);
        QObject::connect(host.Button1(), &QPushButton::clicked, &host, hosted.save);
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        QLineEdit &salutation = editor->field("EFCU_SALUTATION");

        // With just a first name the mandatory fields are missing, so OK must be refused.
        typeInto(editor->field("EFCU_FIRSTNAME"), "Sean");
        QTest::mouseClick(host.Button1(), Qt::LeftButton);
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().first().comment, "...zu wenig Daten!");
        // Title and name are both empty, so the spaces around them remain at the end of the
        // neutral form.
        EXPECT_EQ(salutation.text(), "Sehr geehrte(r)  ");
        if (!c.typedSalutation.isEmpty())
            typeInto(salutation, c.typedSalutation);

        // The title is changed once before and once after the name is typed, so a proposal that
        // followed the first change alone would end up with Frau.
        typeInto(*editor->findChild<QComboBox *>("EFCU_TITLE"), "Frau");
        typeInto(editor->field("EFCU_NAME"), c.name);
        typeInto(*editor->findChild<QComboBox *>("EFCU_TITLE"), "Herr");
        for (const auto &[field, text] : {std::pair{"EFCU_STREET", "Quay"}, std::pair{"EFCU_STREET_NUMBER", "7"},
                                          std::pair{"EFCU_ZIP_CODE", "12345"}, std::pair{"EFCU_CITY", "Cork"}})
            typeInto(editor->field(field), text);
        typeInto(*editor->findChild<QComboBox *>("EFCU_COUNTRY"), "Irland");
        EXPECT_EQ(salutation.text(), c.stored);
        QTest::mouseClick(host.Button1(), Qt::LeftButton);
        ASSERT_TRUE(hosted.saved());
        // Still the one message from the refused OK, so the second OK raised none.
        EXPECT_EQ(dialogs.requests().size(), 1);
        // The row is looked up by name, which is why the cases use different names.
        EXPECT_EQ(column_("cu", "salutation", "WHERE name = " + mainSql->quotedValue(c.name)),
                  QStringList{c.stored});
    }
}

// These tests are about keys, focus and pages, so one engine is enough.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(EditorWindows, TestDatabase::SQLite);

} // namespace
