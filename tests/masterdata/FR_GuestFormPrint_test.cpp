/*
 * Drives a guest search and output frame through its child widgets, found by object name, and
 * checks what the user would see, print or export. A test seeds guests in the database and any
 * settings or country file first, then opens the frame in one of four modes, searches, and presses
 * an output button. Printing, message boxes and template choice go to recording objects, so a test
 * scripts the answer before the click and reads the record after it. Settings travel through ini
 * files: the frame reads them while opening and writes them when it is destroyed, so the order of
 * opening and destroying frames matters.
 */
#include "GuestSearchTest.h"

#include "masterdata/FR_GuestFormPrint.h"
#include "platform/IniFile.h"
#include "support/PersonTyping.h"
#include "support/RecordingDispatch.h"
#include "support/RecordingDocumentService.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/UpDown.h"
#include "widgets/WidgetPictures.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <gmock/gmock.h>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds the seeded guests and the recorder for printed documents. Frames are local to the tests,
// so they are gone before the fixture's members they were built on.
class GuestFormPrint : public GuestSearchTest {
protected:
    void SetUp() override
    {
        GuestSearchTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFailure())
            return;
        output.openedDocument = RecordingDispatch::create();
        // The third argument shows up in list column 2. "9", "10" and "D-1" are picked to sort
        // differently as text (10, 9, D-1) and as numbers (9, 10, D-1). The birthdays lie around
        // New Year, so a range crossing the year end can be tested. Guest 3 is found only with
        // "cbPassengers" ticked.
        add(1, "Müller", "9", "30.12.1970", "0", "0", "3");
        add(2, "Abel", "10", "02.01.1980");
        add(3, "Zander", "D-1", "04.01.1990", "1", "1");
        // Inserted directly because this row leaves out zip code and birthday: it gives the sort
        // tests an empty cell. The Ł has no place in the export's one-byte character set and tests
        // the replacement by "?".
        insertRow(DBTables::CU,
                  {{"N:ID", "4"}, {"NAME", "Nowak"}, {"FIRSTNAME", "Łukasz"}, {"MAIL_MERGE", "0"}, {"TYPE", "0"}});
        // Gives guest 1 a first name with an umlaut, which the export must write as the single
        // byte FC.
        mainSql->Update("cu", QStringLiteral("firstname"), QStringLiteral("Jürgen"), "WHERE guest_id=1");
    }

    // Returns a shown frame that the caller owns. Destroying it saves its settings, so tests end a
    // scope or call reset() when they want to look at the ini file.
    std::unique_ptr<TGuestFormPrint> opened(int mode)
    {
        auto frame = std::make_unique<TGuestFormPrint>(*mainSql, output, editors);
        // Must come before the settings are loaded, because the mode decides which ini file is
        // read.
        frame->setMode(mode);
        frame->LoadSearchSettings();
        frame->resize(720, 560);
        frame->show();
        // isVisible() of a child is true only once the whole frame is shown, so the visibility
        // checks depend on this. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return frame;
    }

    // Searches the whole widget tree by object name and type. A base class such as QWidget matches
    // too, which suffices where only presence or visibility matters. A wrong name or an unfitting
    // type gives null, and the name is logged before the caller uses the pointer.
    template <typename T> static T *control(TGuestFormPrint &frame, const char *name)
    {
        T *found = frame.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    static QTreeWidget &list(TGuestFormPrint &frame) { return *control<QTreeWidget>(frame, "LV"); }

    // Reads the cells from top to bottom in the order shown, so comparing the result checks both
    // the rows found and their sorting.
    static QStringList column(TGuestFormPrint &frame, int index)
    {
        QStringList texts;
        for (int row = 0; row < list(frame).topLevelItemCount(); ++row)
            texts << list(frame).topLevelItem(row)->text(index);
        return texts;
    }

    // A click on a disabled button does nothing, so this also relies on the button being enabled
    // again after an earlier search. The tests read the list straight afterwards, so the search
    // has to finish within the click.
    static void search(TGuestFormPrint &frame) { control<QPushButton>(frame, "btnSearch")->click(); }

    static void clickTitle(TGuestFormPrint &frame, int column)
    {
        QHeaderView *titles = list(frame).header();
        // A real mouse click is needed to go the user's way to sorting. It lands five pixels
        // inside the section, since a press right on a border can start resizing the column. The
        // viewport position takes horizontal scrolling into account.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    }

    QString settingsPath(const char *file) const
    {
        return connection->folder().filePath(QStringLiteral("data/") + file);
    }

    // Turns the recorded calls into short texts in call order: an operation with a subject becomes
    // "mergeCustomer 2", one without stays "openDocument". Comparing the list therefore checks the
    // sequence too.
    QStringList operations() const
    {
        QStringList names;
        for (const RecordingDocumentService::Printed &printed : output.printed)
            names << printed.operation + (printed.subject.isEmpty() ? QString() : u' ' + printed.subject);
        return names;
    }

    // Records pile up over several clicks, so a test clears output.printed before the step it
    // wants to look at alone.
    RecordingDocumentService output;
};

TEST_P(GuestFormPrint, OpensInEachModeWithItsControls)
{
    const char *outputs[] = {"btnPrint", "btnPrintList", "btnExport", "btnPrintBirthdayList", "btnPrintBirthdayMerge"};
    // Indexed by mode - 1. Mode 4 is the one with two output buttons.
    const QList<QStringList> shown = {
        {"btnPrint"}, {"btnPrintList"}, {"btnExport"}, {"btnPrintBirthdayList", "btnPrintBirthdayMerge"}};
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        auto frame = opened(mode);
        EXPECT_EQ(frame->mode(), mode);
        for (const char *name : {"searchBirthdayPanel",
                                 "edBirthdayFrom",
                                 "edBirthdayTo",
                                 "optionsPageControl",
                                 "guestDefaultTab",
                                 "rbAll",
                                 "rbAllState",
                                 "comboState",
                                 "rbAllUntil",
                                 "edUntilMonth",
                                 "spUntilMonth",
                                 "rbAllLonger",
                                 "edAllLonger",
                                 "spAllLonger",
                                 "rbFromTill",
                                 "edFrom",
                                 "edTo",
                                 "rbWithoutBookings",
                                 "rbCreatedBetween",
                                 "edCreatedFrom",
                                 "edCreatedTo",
                                 "rbChangedBetween",
                                 "edChangedFrom",
                                 "edChangedTo",
                                 "moreOptionsTab",
                                 "cbBlocked",
                                 "cbPassengers",
                                 "cbZipCode",
                                 "edZipCodeFrom",
                                 "edZipCodeTo",
                                 "comboCountry",
                                 "cbCustomerID",
                                 "edCustomerIDFrom",
                                 "edCustomerIDTo",
                                 "exportSettingsTab",
                                 "cbIncludeFieldNames",
                                 "edFieldSeparator",
                                 "edFilename",
                                 "btnSearchFile",
                                 "FieldLV",
                                 "btnSearch",
                                 "plzSortNumber",
                                 "LV",
                                 "SPanel",
                                 "btnSelectAll",
                                 "btnSelectNone",
                                 "docCopies",
                                 "docCopiesCount"})
            control<QWidget>(*frame, name);
        // All five buttons exist in each mode; the mode only decides which are visible. None is
        // enabled yet, because nothing has been searched.
        for (const char *name : outputs) {
            EXPECT_EQ(control<QPushButton>(*frame, name)->isVisible(), shown[mode - 1].contains(name)) << name;
            EXPECT_FALSE(control<QPushButton>(*frame, name)->isEnabled()) << name;
        }
        auto *pages = control<QTabWidget>(*frame, "optionsPageControl");
        EXPECT_EQ(pages->currentIndex(), 0);
        // The third page belongs to the export, so its tab shows in mode 3 only. The field list
        // further down follows the same rule: 38 entries in mode 3, otherwise empty.
        EXPECT_EQ(pages->isTabVisible(2), mode == 3);
        EXPECT_EQ(control<QWidget>(*frame, "searchBirthdayPanel")->isVisible(), mode == 4);
        EXPECT_EQ(control<QWidget>(*frame, "docCopies")->isVisible(), mode != 3);
        EXPECT_EQ(control<QWidget>(*frame, "docCopiesCount")->isVisible(), mode != 3);
        QTreeWidget &rows = list(*frame);
        EXPECT_EQ(rows.headerItem()->text(0), "Name");
        EXPECT_EQ(rows.headerItem()->text(4), "KdNr.");
        EXPECT_EQ(rows.columnWidth(3), mode == 4 ? 100 : 120);
        EXPECT_EQ(rows.columnWidth(5), mode == 4 ? 70 : 50);
        EXPECT_EQ(control<QTreeWidget>(*frame, "FieldLV")->topLevelItemCount(), mode == 3 ? 38 : 0);
        // Each picture shows another page.
        if (mode == 2 || mode == 3)
            pages->setCurrentIndex(mode - 1);
        // Comes after the checks above, since a search enables the output buttons that were just
        // expected to be disabled.
        search(*frame);
        keepPicture(pictureOf(*frame), QStringLiteral("TGuestFormPrint_mode%1").arg(mode));
    }
}

// The expected dates are literals, so the test holds only while the frame's defaults do not follow
// the real calendar. The range runs from 12.12.2026 0:00 to 19.12.2026 23:59:59, seven days later,
// so that the last day counts in full.
TEST_P(GuestFormPrint, WithoutSettingsFileItOpensWithTheDefaults)
{
    auto frame = opened(1);
    EXPECT_TRUE(control<QRadioButton>(*frame, "rbAll")->isChecked());
    EXPECT_EQ(control<QRadioButton>(*frame, "rbAll")->text(), "alle, außer gesperrte");
    EXPECT_EQ(control<QLineEdit>(*frame, "edUntilMonth")->text(), "12");
    EXPECT_EQ(control<QLineEdit>(*frame, "edAllLonger")->text(), "12");
    EXPECT_EQ(control<QDateTimeEdit>(*frame, "edFrom")->dateTime(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
    EXPECT_EQ(control<QDateTimeEdit>(*frame, "edTo")->dateTime(), QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59)));
    EXPECT_EQ(control<QDateTimeEdit>(*frame, "edCreatedTo")->date(), QDate(2026, 12, 19));
    EXPECT_EQ(control<QDateTimeEdit>(*frame, "edBirthdayFrom")->text(), "12.12.");
    EXPECT_EQ(control<QLineEdit>(*frame, "docCopies")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(*frame, "edFieldSeparator")->text(), "|");
    EXPECT_TRUE(control<QCheckBox>(*frame, "cbIncludeFieldNames")->isChecked());
    // The caption of "rbAll" has to follow this box: once blocked guests are included, "außer
    // gesperrte" would be untrue.
    control<QCheckBox>(*frame, "cbBlocked")->click();
    EXPECT_EQ(control<QRadioButton>(*frame, "rbAll")->text(), "alle");
}

TEST_P(GuestFormPrint, TheCountryListComesFromItsFileAndTheStoredCountryStays)
{
    // Both files must be there before the frame opens, because it reads them while opening.
    connection->folder().writeFile("data/länder_ger.txt", "Deutschland\nÖsterreich\nSchweiz\n");
    // The stored country is deliberately not among the three in the list. It must appear as the
    // current text without becoming a fourth entry. Mode 1 reads this ini file, as modes 2 and 3
    // do.
    IniFile(settingsPath("birthdaysearch.ini")).writeString("GUESTSEARCH", "COMBO_COUNTRY", "Italien");
    auto frame = opened(1);
    auto *countries = control<QComboBox>(*frame, "comboCountry");
    EXPECT_EQ(countries->count(), 3);
    EXPECT_EQ(countries->itemText(1), "Österreich");
    EXPECT_EQ(countries->currentText(), "Italien");
}

TEST_P(GuestFormPrint, TheFileButtonTakesTheChosenFileName)
{
    auto frame = opened(3);
    const QString chosen = connection->folder().filePath("export.csv");
    // Queued before the click, because the dialog runs within it. The cast is unchecked, so the
    // step fits only a button that opens a QFileDialog. The returned 1 is QDialog::Accepted.
    runner.addStep([&chosen](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).selectFile(chosen);
        return 1;
    });
    control<QPushButton>(*frame, "btnSearchFile")->click();
    EXPECT_EQ(control<QLineEdit>(*frame, "edFilename")->text(), chosen);
    // No step is queued for this second dialog, so the test chooses nothing in it, and the earlier
    // name must stay in the field.
    control<QPushButton>(*frame, "btnSearchFile")->click();
    EXPECT_EQ(control<QLineEdit>(*frame, "edFilename")->text(), chosen);
}

// "…" pressed by keys, a new file name typed into the save dialog and Return, then "Gäste
// Exportieren" by keys: the new file is written. Choosing that name again asks before replacing the
// file: "Nein" keeps the dialog open, "Ja" takes the name.
TEST_P(GuestFormPrint, TheExportToANewFileNameTypedInTheChooserWritesTheFile)
{
    auto frame = opened(3);
    search(*frame);
    QString chosen;
    // Types the name into the shown dialog and presses Return; the dialog's result once it closed,
    // or Rejected while it stays open.
    const auto typeName = [&chosen](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        // Key presses go to the focused widget of the active window, so the dialog is shown,
        // activated and waited for before the name field takes the focus.
        files.show();
        QApplication::setActiveWindow(&files);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&files));
        // "fileNameEdit" is the object name inside Qt's own file dialog; a native system dialog
        // would have no such child.
        auto *name = files.findChild<QLineEdit *>("fileNameEdit");
        name->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), name);
        // Selects whatever name the dialog offers, so that the typing replaces it instead of
        // adding to it.
        pressAsPerson(Qt::Key_A, Qt::ControlModifier);
        typeAsPerson(QStringLiteral("neue gästeliste.csv"));
        // A completion offered for the name is not wanted.
        if (name->completer() && name->completer()->popup()->isVisible())
            name->completer()->popup()->hide();
        // Only the bare name is typed, so the full path is put together from the folder the dialog
        // stands in. The test later compares the field and the written file with it.
        chosen = files.directory().filePath(QStringLiteral("neue gästeliste.csv"));
        // Return accepts at once: the question, if any, is answered by the recording service.
        pressAsPerson(Qt::Key_Return);
        QApplication::processEvents();
        return files.isVisible() ? int(QDialog::Rejected) : files.result();
    };
    // The frame is the active window again once a dialog it opened has closed.
    const auto pressByKeys = [&frame](const char *button) {
        QApplication::setActiveWindow(frame.get());
        control<QPushButton>(*frame, button)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(*frame, button));
        pressAsPerson(Qt::Key_Space);
    };

    runner.addStep(typeName);
    pressByKeys("btnSearchFile");
    // Proves that the button did open the dialog; otherwise the step would still be waiting.
    EXPECT_EQ(runner.stepsLeft(), 0);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(control<QLineEdit>(*frame, "edFilename")->text(), chosen);
    pressByKeys("btnExport");
    QFile written(chosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << chosen.toStdString();
    EXPECT_FALSE(written.readAll().isEmpty());
    // A new name must not bring up the question about replacing a file.
    EXPECT_THAT(dialogs.requests(), IsEmpty());
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "Datenexport beendet.");

    bool keptOpen = false;
    // The file exists now, so Return raises the question. Each answer is scripted before the
    // Return that needs it: "No" first, which must leave the dialog visible, then "Yes" with the
    // name still in the field. The captured locals outlive the step because it runs within the
    // button press below.
    runner.addStep([&typeName, &keptOpen, this](QDialog &dialog) {
        dialogs.scriptResult(MessageButton::No);
        keptOpen = typeName(dialog) == QDialog::Rejected && dialog.isVisible();
        dialogs.scriptResult(MessageButton::Yes);
        pressAsPerson(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    // Emptied so that the final check can only succeed with the name taken from the dialog, not
    // with the one from the first round.
    control<QLineEdit>(*frame, "edFilename")->clear();
    pressByKeys("btnSearchFile");
    EXPECT_TRUE(keptOpen);
    // One question for the "No" and one for the "Yes".
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(0).text,
              QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?").arg(chosen));
    EXPECT_EQ(control<QLineEdit>(*frame, "edFilename")->text(), chosen);
}

// "Gäste Exportieren" without a file name says so and writes nothing.
TEST_P(GuestFormPrint, AnExportWithoutAFileNameIsRefused)
{
    auto frame = opened(3);
    // Without a search the export button is disabled and the click below would do nothing, so no
    // message would come.
    search(*frame);
    control<QLineEdit>(*frame, "edFilename")->clear();
    control<QPushButton>(*frame, "btnExport")->click();
    EXPECT_THAT(dialogs.texts(), ElementsAre("Bitte geben Sie einen CSV-Dateinamen an."));
    EXPECT_NE(control<QLabel>(*frame, "SPanel")->text(), "Datenexport beendet.");
}

// Changes settings in mode 3, lets the frame save them by destroying it, then checks the raw ini
// values and what later frames make of them. Modes 2 and 3 share "birthdaysearch.ini", while mode
// 4, the birthday search itself, uses "guestsearch.ini". The names are crossed, but files already
// stored depend on them.
TEST_P(GuestFormPrint, SettingsRoundTripPerModeInTheirCrossedFiles)
{
    {
        auto frame = opened(3);
        control<QRadioButton>(*frame, "rbAllLonger")->click();
        // Moves the linked number field as well; its text is checked as "24" after reopening.
        control<UpDown>(*frame, "spAllLonger")->setPosition(24);
        control<QDateTimeEdit>(*frame, "edFrom")->setDate(QDate(2026, 1, 2));
        control<QCheckBox>(*frame, "cbBlocked")->click();
        control<QCheckBox>(*frame, "cbZipCode")->click();
        control<QLineEdit>(*frame, "edZipCodeFrom")->setText("10000");
        control<QComboBox>(*frame, "comboCountry")->setCurrentText("Österreich");
        control<QLineEdit>(*frame, "edFieldSeparator")->setText(";");
        control<QLineEdit>(*frame, "edFilename")->setText("/tmp/gaeste.csv");
        control<QCheckBox>(*frame, "cbIncludeFieldNames")->click();
        control<QTreeWidget>(*frame, "FieldLV")->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    }
    // The frame was destroyed at the end of the block above, which wrote its file. The other
    // mode's file must not have been touched.
    EXPECT_FALSE(QFile::exists(settingsPath("guestsearch.ini")));
    IniFile file(settingsPath("birthdaysearch.ini"));
    EXPECT_EQ(file.readString("GUESTSEARCH", "SEARCHTYPE", ""), "4");
    EXPECT_EQ(file.readString("GUESTSEARCH", "LONGERMONTHSP", ""), "24");
    // Midnight is left out of the stored text, while the end time 23:59:59 is written along with
    // its date.
    EXPECT_EQ(file.readString("GUESTSEARCH", "FROM", ""), "02.01.2026");
    EXPECT_EQ(file.readString("GUESTSEARCH", "TO", ""), "19.12.2026 23:59:59");
    EXPECT_EQ(file.readString("GUESTSEARCH", "BLOCKED", ""), "1");
    EXPECT_EQ(file.readString("GUESTSEARCH", "PASSENGERS", ""), "0");
    // Unticked fields are stored too, as "0", so all 38 have an entry.
    EXPECT_EQ(file.readSection("EXPORT_FIELDS").size(), 38);
    EXPECT_EQ(file.readString("EXPORT_FIELDS", "ACCOUNT_BANK_CODE", ""), "0");
    EXPECT_EQ(file.readString("EXPORT_FIELDS", "ZIP_CODE", ""), "1");

    auto again = opened(2);
    EXPECT_TRUE(control<QRadioButton>(*again, "rbAllLonger")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*again, "edAllLonger")->text(), "24");
    EXPECT_EQ(control<QDateTimeEdit>(*again, "edFrom")->dateTime(), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    EXPECT_EQ(control<QRadioButton>(*again, "rbAll")->text(), "alle");
    EXPECT_EQ(control<QLineEdit>(*again, "edZipCodeFrom")->text(), "10000");
    EXPECT_EQ(control<QComboBox>(*again, "comboCountry")->currentText(), "Österreich");
    EXPECT_EQ(control<QLineEdit>(*again, "edFieldSeparator")->text(), ";");
    EXPECT_FALSE(control<QCheckBox>(*again, "cbIncludeFieldNames")->isChecked());
    // In mode 2 the field list is empty. Saving from there must leave the stored export fields
    // alone, or the choice made in mode 3 would be lost.
    again.reset();
    EXPECT_EQ(IniFile(settingsPath("birthdaysearch.ini")).readSection("EXPORT_FIELDS").size(), 38);

    // Mode 4 reads the other file, which does not exist yet, so it shows the defaults and none of
    // the values changed above.
    auto birthdays = opened(4);
    EXPECT_TRUE(control<QRadioButton>(*birthdays, "rbAll")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*birthdays, "edFieldSeparator")->text(), "|");
    auto third = opened(3);
    EXPECT_EQ(control<QTreeWidget>(*third, "FieldLV")->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(control<QTreeWidget>(*third, "FieldLV")->topLevelItem(1)->text(1), "ACCOUNT_BANK_CODE");
    EXPECT_EQ(control<QTreeWidget>(*third, "FieldLV")->topLevelItem(1)->text(0), "Bankleitzahl");
    // Forces the save while the mode 3 frame is still open. The new file gets no export section,
    // because mode 4 has no field list to store.
    birthdays.reset();
    EXPECT_TRUE(QFile::exists(settingsPath("guestsearch.ini")));
    EXPECT_FALSE(IniFile(settingsPath("guestsearch.ini")).sectionExists("EXPORT_FIELDS"));
}

TEST_P(GuestFormPrint, AStoredDateTheFormatCannotReadOpensWithItsDefault)
{
    // This object is still alive when the frame opens, so the test relies on writeString reaching
    // the file at once.
    IniFile file(settingsPath("guestsearch.ini"));
    file.writeString("GUESTSEARCH", "FROM", "31.02.x");
    file.writeString("GUESTSEARCH", "BIRTHDAY_TO", "03.01.2027");
    file.writeString("GUESTSEARCH", "UNTILMONTH", "abc");
    // No radio button belongs to this number. The frame must then leave them all unchecked, rather
    // than fall back to "rbAll".
    file.writeString("GUESTSEARCH", "SEARCHTYPE", "9");
    auto frame = opened(4);
    EXPECT_EQ(control<QDateTimeEdit>(*frame, "edFrom")->date(), QDate(2026, 12, 12));
    // A readable date beside the broken one is still taken, so one bad entry does not discard the
    // rest.
    EXPECT_EQ(control<QDateTimeEdit>(*frame, "edBirthdayTo")->date(), QDate(2027, 1, 3));
    // The spin's stored position decides the number shown.
    EXPECT_EQ(control<QLineEdit>(*frame, "edUntilMonth")->text(), "12");
    for (QRadioButton *button : frame->findChildren<QRadioButton *>())
        EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
}

TEST_P(GuestFormPrint, ASearchFillsTheListAndEnablesTheOutput)
{
    auto frame = opened(1);
    search(*frame);
    // Zander is missing until "cbPassengers" is ticked below. The rows come sorted by name without
    // a click on a title.
    EXPECT_EQ(column(*frame, 0), (QStringList{"Abel", "Müller", "Nowak"}));
    EXPECT_EQ(column(*frame, 5), (QStringList{"G", "G*", "G"}));
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "Gefunden: 3");
    EXPECT_TRUE(control<QPushButton>(*frame, "btnPrint")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*frame, "btnSearch")->isEnabled());
    control<QCheckBox>(*frame, "cbPassengers")->click();
    search(*frame);
    EXPECT_EQ(column(*frame, 0), (QStringList{"Abel", "Müller", "Nowak", "Zander"}));
    // The seeded numbers run from 1 to 4, so the range 7 to 9 finds nobody. That must empty the
    // list and disable the output again, but not count as a database error.
    control<QLineEdit>(*frame, "edCustomerIDFrom")->setText("7");
    control<QLineEdit>(*frame, "edCustomerIDTo")->setText("9");
    control<QCheckBox>(*frame, "cbCustomerID")->click();
    search(*frame);
    EXPECT_THAT(column(*frame, 0), IsEmpty());
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "Gefunden: 0");
    EXPECT_FALSE(control<QPushButton>(*frame, "btnPrint")->isEnabled());
    EXPECT_THAT(mainErrors.tags(), IsEmpty());
}

// The months and the copies typed by keys and left: a count within the arrows' range stays as
// the program writes it, anything else is refused under the field's label and the field gets its
// text from before back.
TEST_P(GuestFormPrint, ACountTypedAndLeftStaysOrIsRefusedUnderItsLabel)
{
    const char *const window = "Gäste";
    // One expected outcome for each entry of TriedTexts, in the same order. The array takes its
    // size from there: too many outcomes would not compile, but missing ones would be filled in
    // silently, so a longer TriedTexts needs more entries here.
    const std::array<TypedOutcome, TriedTexts.size()> beyondTheArrows = {TooLarge, NoNumber, NoNumber, NoNumber,
                                                                         NoNumber, NoNumber, TooLarge, NoNumber};
    std::vector<TypedNumberPlace> places;
    for (const auto &[field, caption] :
         {std::pair{"edUntilMonth", "Monate anwesend waren"}, std::pair{"edAllLonger", "Monate nicht anwesend waren"},
          std::pair{"docCopies", "Kopien"}}) {
        const std::vector<TypedNumberPlace> tried = triedIn(window, field, caption, beyondTheArrows);
        places.insert(places.end(), tried.begin(), tried.end());
        // 999 is the largest count accepted, and blanks around it are dropped. One more, 1000, is
        // refused as too large.
        places.push_back({window, field, " 999 ", "999"});
        places.push_back({window, field, "1000", nullptr, caption, "ist zu groß"});
    }
    auto frame = opened(1);
    // Leaving a field is a matter of keyboard focus, which exists only in an active window.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        auto *field = control<QLineEdit>(*frame, place.field);
        // One frame serves all the tries, so the field gets a known text and old messages are
        // cleared before each. This "12" is also what a refused entry must restore.
        field->setText("12");
        dialogs.clear();
        typeIntoFieldAndLeave(*field, QString::fromUtf8(place.typed));
        expectTypedNumberMessages(dialogs, place);
        if (place.refused()) {
            // Lets events still queued after the refusal run, since the focus may come back to the
            // field only then.
            QTest::qWait(0);
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
        expectStored(place, "12", field->text());
    }
}

// A month refused at the search, as on leaving: said under its label, and the list stays.
TEST_P(GuestFormPrint, AMonthThatIsNoCountIsRefusedAndLeavesTheList)
{
    auto frame = opened(1);
    search(*frame);
    // The month field is used by the search only with this choice, so without it the bad texts
    // would not be looked at.
    control<QRadioButton>(*frame, "rbAllUntil")->click();
    for (const char *typed : {"zwölf", "-2", "1000"}) {
        SCOPED_TRACE(typed);
        dialogs.clear();
        // Set by program, without typing or leaving the field, so the refusal has to come from the
        // search itself.
        control<QLineEdit>(*frame, "edUntilMonth")->setText(QString::fromUtf8(typed));
        search(*frame);
        expectTypedNumberMessages(dialogs, refusedAt("Gäste", "edUntilMonth", typed, "Monate anwesend waren"));
        // The three rows of the first search must survive: the text has to be refused before the
        // list is emptied.
        EXPECT_EQ(list(*frame).topLevelItemCount(), 3);
        EXPECT_TRUE(control<QPushButton>(*frame, "btnSearch")->isEnabled());
    }
}

TEST_P(GuestFormPrint, TitlesSortNameAscendingNumberDescendingAndZipAsNumber)
{
    auto frame = opened(1);
    // With both boxes ticked all four guests are listed, including "D-1", which is not a number.
    control<QCheckBox>(*frame, "cbPassengers")->click();
    control<QCheckBox>(*frame, "cbBlocked")->click();
    search(*frame);
    clickTitle(*frame, 4);
    EXPECT_EQ(column(*frame, 4), (QStringList{"4", "3", "2", "1"}));
    clickTitle(*frame, 0);
    EXPECT_EQ(column(*frame, 0), (QStringList{"Abel", "Müller", "Nowak", "Zander"}));
    clickTitle(*frame, 2);
    // Compared as text: "10" comes before "9" because "1" is less than "9". The empty zip code of
    // guest 4 comes first.
    EXPECT_EQ(column(*frame, 2), (QStringList{"", "10", "9", "D-1"}));
    control<QCheckBox>(*frame, "plzSortNumber")->click();
    // The list is already sorted by this title, so the first click turns the direction round and
    // the second brings it back to ascending. Now 9 precedes 10, the empty one stays in front and
    // "D-1" behind the numbers.
    clickTitle(*frame, 2);
    clickTitle(*frame, 2);
    EXPECT_EQ(column(*frame, 2), (QStringList{"", "9", "10", "D-1"}));
}

TEST_P(GuestFormPrint, TheSerialLetterMergesEveryTickedGuestThroughTheChosenTemplate)
{
    auto frame = opened(1);
    search(*frame);
    // The search ticks the guests it finds, in the order Abel (2), Müller (1), Nowak (4).
    // Unticking the third leaves 2 and 1 to be merged.
    list(*frame).topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    control<QLineEdit>(*frame, "docCopies")->setText("0");
    editors.chosenTemplate = "/vorlagen/serienbrief.sxw";
    control<QPushButton>(*frame, "btnPrint")->click();
    ASSERT_EQ(editors.templateRequests.size(), 1);
    EXPECT_EQ(editors.templateRequests[0].caption, "Dokumentauswahl zum Seriendruck");
    EXPECT_EQ(editors.templateRequests[0].documentType, "Gast-Seriendruck");
    // Each merge is followed by its own wait, so one letter is finished before the next guest is
    // filled in. With 0 copies the document is not closed at the end, whereas with 1 copy
    // closeDocument comes last.
    EXPECT_THAT(operations(), ElementsAre("openDocument", "mergeCustomer 2", "waitForPrinting", "mergeCustomer 1",
                                          "waitForPrinting"));
    output.printed.clear();
    control<QLineEdit>(*frame, "docCopies")->setText("1");
    frame->btnPrintClick();
    EXPECT_EQ(operations().last(), "closeDocument");
    output.printed.clear();
    // An empty choice stands for no template chosen: nothing may be opened or printed then.
    editors.chosenTemplate.reset();
    frame->btnPrintClick();
    EXPECT_THAT(output.printed, IsEmpty());
    // Copies that are no count are refused before a template is chosen.
    editors.chosenTemplate = "/vorlagen/serienbrief.sxw";
    // With a template on offer again and the old requests cleared, an empty list afterwards can
    // only mean that the copies were checked first.
    editors.templateRequests.clear();
    for (const char *typed : {"x", "-2"}) {
        dialogs.clear();
        control<QLineEdit>(*frame, "docCopies")->setText(QString::fromUtf8(typed));
        frame->btnPrintClick();
        expectTypedNumberMessages(dialogs, refusedAt("Gäste", "docCopies", typed, "Kopien"));
    }
    EXPECT_THAT(editors.templateRequests, IsEmpty());
    EXPECT_THAT(output.printed, IsEmpty());
}

TEST_P(GuestFormPrint, TheBirthdayListPassesBothShortDatesOfThePickers)
{
    auto frame = opened(4);
    // The range crosses the year end, and birth years play no part: 30.12. and 02.01. fall within
    // it, while Zander's 04.01. is one day too late even with passengers included. Nowak has no
    // birthday stored.
    control<QDateTimeEdit>(*frame, "edBirthdayFrom")->setDate(QDate(2026, 12, 28));
    control<QDateTimeEdit>(*frame, "edBirthdayTo")->setDate(QDate(2027, 1, 3));
    control<QCheckBox>(*frame, "cbPassengers")->click();
    search(*frame);
    EXPECT_EQ(column(*frame, 0), (QStringList{"Abel", "Müller"}));
    EXPECT_EQ(column(*frame, 5), (QStringList{"02.01.1980", "30.12.1970"}));
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "Gefunden: 2");
    editors.chosenTemplate = "/vorlagen/geburtstage.sxw";
    control<QPushButton>(*frame, "btnPrintBirthdayList")->click();
    EXPECT_EQ(editors.templateRequests.last().documentType, "Gast-Geburtstags-Listendruck");
    // The pickers show only day and month, but the template gets both dates with their year, which
    // tells the two sides of New Year apart.
    EXPECT_THAT(output.groups["Customer"]["SEARCH.FROM"], ElementsAre("28.12.2026"));
    EXPECT_THAT(output.groups["Customer"]["SEARCH.TO"], ElementsAre("03.01.2027"));
    // The list is one print job with all numbers in list order, unlike the serial letter with one
    // merge per guest.
    EXPECT_EQ(operations(), QStringList{"printCustomerList 2,1"});
    control<QPushButton>(*frame, "btnPrintBirthdayMerge")->click();
    EXPECT_EQ(editors.templateRequests.last().caption, "Dokumentauswahl zum Geburtstags-Seriendruck");
    EXPECT_EQ(editors.templateRequests.last().documentType, "Gast-Geburtstags-Seriendruck");
}

TEST_P(GuestFormPrint, TheExportWritesTheTickedColumnsOfTheTickedGuests)
{
    auto frame = opened(3);
    search(*frame);
    const QString file = connection->folder().filePath("gaeste.csv");
    control<QLineEdit>(*frame, "edFilename")->setText(file);
    QTreeWidget &fields = *control<QTreeWidget>(*frame, "FieldLV");
    for (int row = 0; row < fields.topLevelItemCount(); ++row) {
        // Column 1 holds the database field name, which is also the key in the ini file; column 0
        // holds the title shown.
        const QString key = fields.topLevelItem(row)->text(1);
        fields.topLevelItem(row)->setCheckState(0, key == "FIRSTNAME" || key == "NAME" ? Qt::Checked : Qt::Unchecked);
    }
    list(*frame).topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    mainSql->Delete("cu", "WHERE guest_id=3");
    control<QPushButton>(*frame, "btnExport")->click();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The separator follows each value, the last one included, and lines end in CR LF. Ü comes out
    // as the single byte FC, Ł as "?". In the literal, the letters r and l end the hex escape; a
    // following a to f would be read as part of it.
    EXPECT_EQ(written.readAll(), QByteArray("FIRSTNAME|NAME|\r\nJ\xFCrgen|M\xFCller|\r\n?ukasz|Nowak|\r\n"));
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "Datenexport beendet.");
    EXPECT_TRUE(control<QPushButton>(*frame, "btnExport")->isEnabled());
    EXPECT_THAT(dialogs.requests(), IsEmpty());

    // An empty separator is allowed and simply joins the values. The new text must replace the old
    // contents, not be added to them.
    control<QLineEdit>(*frame, "edFieldSeparator")->clear();
    control<QCheckBox>(*frame, "cbIncludeFieldNames")->click();
    control<QPushButton>(*frame, "btnExport")->click();
    // Closed and opened again so that reading starts from the beginning of the newly written file.
    written.close();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("J\xFCrgenM\xFCller\r\n?ukaszNowak\r\n"));
}

TEST_P(GuestFormPrint, AnExportWithoutFieldsWritesNoFileButEnds)
{
    auto frame = opened(3);
    search(*frame);
    const QString file = connection->folder().filePath("leer.csv");
    control<QLineEdit>(*frame, "edFilename")->setText(file);
    QTreeWidget &fields = *control<QTreeWidget>(*frame, "FieldLV");
    for (int row = 0; row < fields.topLevelItemCount(); ++row)
        fields.topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    control<QPushButton>(*frame, "btnExport")->click();
    // With no field ticked there is nothing to write, so no file may appear, yet the status line
    // still reports the end.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "Datenexport beendet.");

    // The folder "fehlt" does not exist, so the file cannot be created. One field is ticked so
    // that the export gets as far as trying. The failure gives one plain message, and the status
    // line still reports the end.
    control<QLineEdit>(*frame, "edFilename")->setText(connection->folder().filePath("fehlt/x.csv"));
    fields.topLevelItem(0)->setCheckState(0, Qt::Checked);
    control<QPushButton>(*frame, "btnExport")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Plain);
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "Datenexport beendet.");

    // Emptied because the text of the previous export would hide the result. With no guest ticked
    // the export stops before it touches the status line.
    control<QLabel>(*frame, "SPanel")->clear();
    control<QPushButton>(*frame, "btnSelectNone")->click();
    control<QPushButton>(*frame, "btnExport")->click();
    EXPECT_EQ(control<QLabel>(*frame, "SPanel")->text(), "");
}

// The tests take the database engine as their parameter, so they run only through this
// instantiation.
BRELVO_INSTANTIATE_ENGINE_TESTS(GuestFormPrint);

} // namespace
