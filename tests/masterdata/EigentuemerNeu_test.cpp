/*
 * Tests the editor for a single owner: what it stores, what it refuses to store, how it notices
 * that the row was changed or deleted by someone else, and how its fields react to typing. A test
 * takes a filled new editor or one loaded from a stored row, changes some fields and calls Save(),
 * then compares its answer, the recorded messages and the table. The window tests at the end need
 * an active window, because they follow the keyboard focus from field to field.
 */
#include "MasterDataEditorTest.h"

#include "db/RecordDeletedMessage.h"
#include "masterdata/EigentuemerNeu.h"
#include "platform/DiagButtons.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class OwnerEditor : public MasterDataEditorTest {
protected:
    // Fills enough fields for Save() to succeed and leaves birthday and email empty. Tests of a
    // refusal start from here and spoil a single field, so that it alone can be the reason.
    std::unique_ptr<TEigentuemerNeu> newOwner()
    {
        auto editor = std::make_unique<TEigentuemerNeu>(*mainSql);
        edit(*editor, "EFOW_FIRSTNAME")->setText("Sean");
        edit(*editor, "EFOW_NAME")->setText("O'Neil");
        editor->findChild<QComboBox *>("EFOW_TITLE")->setCurrentText("Herr");
        edit(*editor, "EFOW_STREET")->setText("Quay");
        edit(*editor, "EFOW_STREET_NUMBER")->setText("7");
        edit(*editor, "EFOW_ZIP_CODE")->setText("12345");
        edit(*editor, "EFOW_CITY")->setText("Cork");
        return editor;
    }

    // An editor on a stored owner, loaded as the owner list loads it, on the given connection.
    std::unique_ptr<TEigentuemerNeu> existingOwner(int id, KxSQL &sql)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // The row is selected and the data set placed on it before the editor is created, and
        // loadRow() follows on the same connection. Passing the connection in lets two editors
        // work on one owner independently.
        EXPECT_TRUE(sql.Select(dictionary.getTableName(DBTables::OW), "*",
                               QStringLiteral("WHERE owner_id = %1").arg(id)));
        sql.getDataSet().first();
        auto editor = std::make_unique<TEigentuemerNeu>(sql);
        editor->loadRow(id);
        return editor;
    }

    // A missing field is reported by name and returned as null, which the calling code does not
    // check.
    static QLineEdit *edit(TEigentuemerNeu &editor, const char *name)
    {
        QLineEdit *found = editor.findChild<QLineEdit *>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no edit " << name;
        return found;
    }

    QString ownerColumn(int id, const QString &column) { return cell("ow", "owner_id", id, column); }
};

TEST_P(OwnerEditor, ANewOwnerIsStoredWithBothStampsAndAnEmptyBirthday)
{
    auto editor = newOwner();
    ASSERT_TRUE(editor->Save());
    // The first owner stored in a test gets the number 101.
    EXPECT_EQ(ownerColumn(101, "name"), "O'Neil");
    EXPECT_EQ(ownerColumn(101, "assignment_date"), today());
    EXPECT_EQ(ownerColumn(101, "last_changed"), today());
    // A birthday left blank is stored as empty text and not as some default date.
    EXPECT_EQ(ownerColumn(101, "birthday"), "");
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(OwnerEditor, AnExistingOwnerKeepsItsCreationDateAndListsItsRentalObjects)
{
    addOwner(5, "Maier", "Max", "Dresden");
    // addOwner() sets only a few columns. The others are added here because the editor refuses to
    // save while mandatory fields are empty.
    mainSql->Update("ow", QStringList{"title", "street", "street_number", "zip_code", "assignment_date", "birthday"},
                    QStringList{"Frau", "Weg", "1", "01067", "86400", "03.01.1990"}, "WHERE owner_id = 5");
    addRentObject(7, "Haus Sonne", 5);
    addRentObject(8, "Haus Mond", 5);
    // Belongs to owner 6 and must not turn up in the list for owner 5.
    addRentObject(9, "Fremd", 6);
    auto editor = existingOwner(5, *mainSql);
    QStringList objects;
    auto *list = editor->findChild<QListWidget *>("lbRentObjects");
    for (int i = 0; i < list->count(); ++i)
        objects << list->item(i)->text();
    // Sorted, so the test does not depend on the order in which the editor lists the objects.
    objects.sort();
    EXPECT_EQ(objects, (QStringList{"Haus Mond", "Haus Sonne"}));
    // The stored 86400 seconds are one day after 1 January 1970. The birthday is stored as text
    // and is split over three fields.
    EXPECT_EQ(edit(*editor, "ASSIGNMENT_DATE")->text(), "02.01.1970");
    EXPECT_EQ(edit(*editor, "EDStartD")->text(), "03");
    EXPECT_EQ(edit(*editor, "EDStartM")->text(), "01");
    EXPECT_EQ(edit(*editor, "EDStartY")->text(), "1990");

    ASSERT_TRUE(editor->Save());
    // The creation date is shown as a day but comes back as the same number of seconds, while the
    // second stamp moves to today.
    EXPECT_EQ(ownerColumn(5, "assignment_date"), "86400");
    EXPECT_EQ(ownerColumn(5, "last_changed"), today());
    EXPECT_EQ(ownerColumn(5, "birthday"), "03.01.1990");
}

TEST_P(OwnerEditor, AnInvalidEmailIsNeverStored)
{
    // Ignore is no way round the check: both answers leave the owner unsaved. Each round starts
    // with a new editor and an emptied recorder.
    for (int answer : {MessageButton::Retry, MessageButton::Ignore}) {
        auto editor = newOwner();
        edit(*editor, "EFOW_EMAIL")->setText("kein.mail");
        dialogs.clear();
        dialogs.scriptResult(answer);
        EXPECT_FALSE(editor->Save());
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].text, "Die von Ihnen angebene E-Mail Adresse ist nicht gültig!");
        EXPECT_EQ(MasterDataTest::column("ow", "owner_id", ""), QStringList());
    }
}

TEST_P(OwnerEditor, RefusesAFutureBirthdayAndEmptyMandatoryFields)
{
    auto editor = newOwner();
    // 13.06.2025 is a proper calendar date and is refused for lying ahead, so the day the editor
    // takes as today has to be earlier.
    edit(*editor, "EDStartD")->setText("13");
    edit(*editor, "EDStartM")->setText("06");
    edit(*editor, "EDStartY")->setText("2025");
    EXPECT_FALSE(editor->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...Geburtsdatum!");

    // The birthday is made valid before the town is cleared, so the second refusal can only come
    // from the missing field.
    edit(*editor, "EDStartD")->setText("3");
    edit(*editor, "EDStartM")->setText("1");
    edit(*editor, "EDStartY")->setText("1990");
    edit(*editor, "EFOW_CITY")->clear();
    dialogs.clear();
    EXPECT_FALSE(editor->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...zu wenig Daten!");

    edit(*editor, "EFOW_CITY")->setText("Cork");
    ASSERT_TRUE(editor->Save());
    // Typed as 3, 1 and 1990, stored with leading zeros. The number is still 101, so the two
    // refused attempts did not use one up.
    EXPECT_EQ(ownerColumn(101, "birthday"), "03.01.1990");
}

TEST_P(OwnerEditor, ASecondEditorOnOneOwnerAsksBeforeOverwriting)
{
    addOwner(5, "Maier", "Max", "Dresden");
    mainSql->Update("ow", QStringList{"title", "street", "street_number", "zip_code"},
                    QStringList{"Frau", "Weg", "1", "01067"}, "WHERE owner_id = 5");
    // Declared before the connection that reports to it, so that it is destroyed after it.
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = secondConnection(otherErrors);
    ASSERT_TRUE(other);
    // Both editors load before either saves. The second therefore still holds the row as it was
    // before the town became Leipzig, and that difference is what it has to notice.
    auto first = existingOwner(5, *mainSql);
    auto second = existingOwner(5, *other);

    edit(*first, "EFOW_CITY")->setText("Leipzig");
    ASSERT_TRUE(first->Save());
    edit(*second, "EFOW_CITY")->setText("Halle");
    // "Nein" makes Save() return false and leaves the first editor's town in the table.
    dialogs.scriptResult(DiagButtons::Nein);
    EXPECT_FALSE(second->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...Datensatz geändert!");
    EXPECT_EQ(dialogs.requests()[0].buttons, DiagButtons::Ja | DiagButtons::Nein);
    EXPECT_EQ(ownerColumn(5, "city"), "Leipzig");

    dialogs.clear();
    // The same editor can try again after the refusal, and "Ja" replaces Leipzig with Halle.
    dialogs.scriptResult(DiagButtons::Ja);
    EXPECT_TRUE(second->Save());
    EXPECT_EQ(ownerColumn(5, "city"), "Halle");
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
}

TEST_P(OwnerEditor, AnUnchangedRowSavedTwiceNeverAsksAndADeletedOneIsTold)
{
    addOwner(5, "Maier", "Max", "Dresden");
    mainSql->Update("ow", QStringList{"title", "street", "street_number", "zip_code"},
                    QStringList{"Frau", "Weg", "1", "01067"}, "WHERE owner_id = 5");
    {
        // The block destroys this editor before the next one loads the row, so the second load
        // sees what the first save wrote.
        auto editor = existingOwner(5, *mainSql);
        ASSERT_TRUE(editor->Save());
    }
    {
        // Saves the same values once more, today's stamp included; that must not be mistaken for a
        // change made by somebody else.
        auto editor = existingOwner(5, *mainSql);
        ASSERT_TRUE(editor->Save());
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());

    auto editor = existingOwner(5, *mainSql);
    // The row disappears while the editor is open. Saving must tell the user and must not bring
    // the owner back as a new row, which the empty table at the end confirms.
    mainSql->Delete("ow", "WHERE owner_id = 5");
    EXPECT_FALSE(editor->Save());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, recordDeletedText(DBTables::OW));
    EXPECT_EQ(MasterDataTest::column("ow", "owner_id", ""), QStringList());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerEditor);

// Separates the tests that show the window, so that they run on SQLite only.
class OwnerEditorWindow : public OwnerEditor {};

TEST_P(OwnerEditorWindow, KeysOfBirthdayAndPostcodeAndTheProposedSalutation)
{
    auto editor = newOwner();
    editor->show();
    // hasFocus() is true only inside the active window, so the focus checks below depend on this
    // wait.
    QApplication::setActiveWindow(editor.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QLineEdit *day = edit(*editor, "EDStartD");
    QLineEdit *month = edit(*editor, "EDStartM");
    day->setFocus();
    // No day has 5 as its first of two digits, so the field completes it to "05". The focus
    // nevertheless stays in the field.
    QTest::keyClicks(day, "5");
    EXPECT_EQ(day->text(), "05");
    EXPECT_TRUE(day->hasFocus());
    day->clear();
    // The 3 could begin 30 or 31 and is kept; the 5 would make 35 and is dropped. The 1 typed next
    // completes 31, and a full field passes the focus on to the month.
    QTest::keyClicks(day, "35");
    EXPECT_EQ(day->text(), "3");
    QTest::keyClicks(day, "1");
    EXPECT_EQ(day->text(), "31");
    EXPECT_TRUE(month->hasFocus());
    // There is no month 13, so only the 1 stays.
    QTest::keyClicks(month, "13");
    EXPECT_EQ(month->text(), "1");
    // The first Backspace removes the 1, and the second, in the now empty field, moves back to the
    // day.
    QTest::keyClick(month, Qt::Key_Backspace);
    QTest::keyClick(month, Qt::Key_Backspace);
    EXPECT_EQ(month->text(), "");
    EXPECT_TRUE(day->hasFocus());

    QLineEdit *zip = edit(*editor, "EFOW_ZIP_CODE");
    zip->clear();
    // The letter and the comma are dropped and the input stops after five digits, so 6, 7 and 8
    // are lost.
    QTest::keyClicks(zip, "12a,345678");
    EXPECT_EQ(zip->text(), "12345");

    QLineEdit *salutation = edit(*editor, "EFOW_SALUTATION");
    salutation->setFocus();
    EXPECT_EQ(salutation->text(), "Sehr geehrter Herr O'Neil");

    // The proposal follows name and title as they are typed, until the salutation is typed by hand.
    QLineEdit *name = edit(*editor, "EFOW_NAME");
    name->setFocus();
    // Selects the old name, so that the typing replaces it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "Byrne");
    EXPECT_EQ(salutation->text(), "Sehr geehrter Herr Byrne");
    auto *title = editor->findChild<QComboBox *>("EFOW_TITLE");
    title->setFocus();
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    // The title changes the ending as well: "geehrter" for Herr becomes "geehrte" for Frau.
    QTest::keyClicks(title, "Frau");
    EXPECT_EQ(salutation->text(), "Sehr geehrte Frau Byrne");
    salutation->setFocus();
    QTest::keyClick(salutation, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(salutation, "Liebe Mary");
    name->setFocus();
    // The name changes again, but the salutation typed by hand has to survive it.
    QTest::keyClicks(name, "-Walsh");
    EXPECT_EQ(salutation->text(), "Liebe Mary");
}

// The colours the separator between day and month shows inside the birthday box.
QSet<QRgb> separatorColours(TEigentuemerNeu &editor)
{
    QWidget *box = editor.findChild<QWidget *>("Edit1");
    QWidget *separator = editor.findChild<QWidget *>("Edit4");
    // Grabs the whole box and not the separator alone, so that the picture has what is really seen
    // at that spot. The separator's area is translated into box coordinates, which match the
    // picture's pixels at a device pixel ratio of 1.
    const QImage picture = box->grab().toImage();
    const QRect area(separator->mapTo(box, QPoint(0, 0)), separator->size());
    QSet<QRgb> colours;
    // bottom() and right() of a QRect are the last pixels inside it, hence the comparison with <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(picture.pixel(x, y));
    }
    return colours;
}

// An empty birthday shows an empty box, the same colour as the empty day field; the dots come
// with the date.
TEST_P(OwnerEditorWindow, AnEmptyBirthdayShowsEmptyAndATypedOneItsDots)
{
    auto editor = newOwner();
    editor->show();
    QApplication::setActiveWindow(editor.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // Takes the focus out of the birthday, so that no cursor or focus mark disturbs the colours.
    edit(*editor, "EFOW_NAME")->setFocus();
    QLineEdit *day = edit(*editor, "EDStartD");
    const QImage dayField = day->grab().toImage();
    // The middle pixel of the empty day field gives the background colour to compare with. The
    // separator must show this one colour and nothing else, which rules out a dot.
    const QRgb empty = dayField.pixel(dayField.width() / 2, dayField.height() / 2);
    EXPECT_EQ(separatorColours(*editor), QSet<QRgb>{empty});

    day->setFocus();
    QTest::keyClicks(day, "24");
    QTest::keyClicks(edit(*editor, "EDStartM"), "12");
    QTest::keyClicks(edit(*editor, "EDStartY"), "1970");
    // The dots are looked for after the focus has left the date.
    edit(*editor, "EFOW_NAME")->setFocus();
    // A second colour means that something is drawn on the background.
    EXPECT_GT(separatorColours(*editor).size(), 1);
    // The fields on the box are tall enough for their digits.
    EXPECT_GE(day->height(), day->fontMetrics().height());
    keepPicture(editor->findChild<QWidget *>("Edit1")->grab().toImage(), "owner_editor_birthday");

    // Clearing all three parts has to take the dots away again, not just keep them from appearing
    // at first.
    for (const char *field : {"EDStartD", "EDStartM", "EDStartY"})
        edit(*editor, field)->clear();
    EXPECT_EQ(separatorColours(*editor), QSet<QRgb>{empty});
}

TEST_P(OwnerEditorWindow, OpensWithItsControls)
{
    auto editor = newOwner();
    for (const char *name : {"Groupbox", "GBDaten", "POptions", "B_Daten", "B_Bemerkung", "B_Benutzerdaten", "PDaten",
                             "PBemerkungObjekte", "PBenuzerdefiniert", "EFOW_TITLE", "EFOW_ID", "EFOW_BIRTHDAY", "Edit1",
                             "EDStartD", "Edit4", "EDStartM", "Edit2", "EDStartY", "EFOW_COMMENT", "lbRentObjects",
                             "EFOW_TAX_NR", "EFOW_REGISTRATION_CITY", "ASSIGNMENT_DATE", "LAST_CHANGED"})
        EXPECT_NE(editor->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    TSystemMainForm host;
    host.setWindowTitle("Eigentümer erstellen");
    host.setHeader("Neuer Eigentümer", "Legen Sie hier bitte die Daten des Eigentümers fest.");
    // From here on the host is the parent and will delete the editor. It was declared later and is
    // therefore destroyed first, so without release() at the end the pointer would delete the
    // editor a second time.
    editor->setParent(&host);
    host.setFrame(editor.get());
    host.show();
    keepPicture(pictureOf(host), "owner_editor");
    // The buttons switch between pages: one panel appears and the other is hidden. isVisible() is
    // meaningful here because the host has been shown.
    editor->findChild<QToolButton *>("B_Bemerkung")->click();
    EXPECT_TRUE(editor->findChild<QWidget *>("PBemerkungObjekte")->isVisible());
    EXPECT_FALSE(editor->findChild<QWidget *>("PDaten")->isVisible());
    keepPicture(pictureOf(host), "owner_editor_bank");
    editor.release(); // the host owns it now
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(OwnerEditorWindow, TestDatabase::SQLite);

} // namespace
