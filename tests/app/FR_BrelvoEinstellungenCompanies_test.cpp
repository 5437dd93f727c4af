/*
 * Drives the company tab of the settings frame through its real controls: choosing a company,
 * editing, entering a new one and saving. A table pairs the record fields with their line edits
 * and says which may be changed, and most tests walk it instead of naming fields. The fixture
 * opens the frame on the TAppGlobals of the database fixture, and a second connection with its own
 * TAppGlobals reads back what reached the store. Messages to the user are caught by a recording
 * dialog service, so an empty request list means that saving raised no complaint.
 */
#include "AppDatabaseTest.h"

#include "../widgets/WidgetPictures.h"
#include "app/FR_BrelvoEinstellungen.h"
#include "app/Globalvars.h"
#include "app/RasManager.h"
#include "app/WorkstationSettings.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "support/DatabaseOutage.h"
#include "support/FieldTextStart.h"
#include "support/ProgramFolder.h"
#include "widgets/FieldStartShowing.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Field, the control that shows it, and whether the tab may change it.
struct CompanyControl {
    const char *field;
    const char *control;
    bool editable;
};

// Fifteen fields, the first six fixed and the other nine editable. shown() and valuesOf() both
// follow this order, so their lists can be compared directly. A field added here is covered by the
// loops, but the literal 15 in the tests has to follow.
const CompanyControl CompanyControls[] = {
    {"COMPANY", "lblCompany", false},
    {"FIRSTNAME", "lblFirstname", false},
    {"LASTNAME", "lblLastname", false},
    {"STREET", "lblStreet", false},
    {"ZIP", "lblZip", false},
    {"CITY", "lblCity", false},
    {"PHONE", "lblPhone", true},
    {"FAX", "lblFax", true},
    {"EMAIL", "lblEmail", true},
    {"BANK", "lblBank", true},
    {"BANK_ACCOUNT_CODE", "lblBankAccountCode", true},
    {"BANK_CODE", "lblBankCode", true},
    {"USTIDNR", "lblUstId", true},
    {"STEUERNUMMER", "lblSteuernummer", true},
    {"HBRNR", "lblHbr", true},
};

// Gives each field a value of its own, such as "Erste PHONE", so that a value landing in the wrong
// control or the wrong company is noticed.
CompanyRecord company(const QString &tag)
{
    CompanyRecord record;
    for (const CompanyControl &control : CompanyControls)
        record[QString::fromLatin1(control.field)] = tag + u' ' + QString::fromLatin1(control.field);
    return record;
}

class CompanyTabTest : public AppDatabaseTest {
public:
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        // The base SetUp() may have skipped or failed the test. The return inside it only leaves
        // that function, so this one has to stop by itself.
        if (IsSkipped() || HasFailure())
            return;
        DialogService::setInstance(&dialogs);
        config = openConfigIni();
    }

    void TearDown() override
    {
        // The frame works with the dialog service, the config and the globals, so it goes before
        // the service is withdrawn and the base fixture takes down the database.
        frame.reset();
        DialogService::setInstance(nullptr);
        AppDatabaseTest::TearDown();
    }

    // Builds a new frame, replacing an earlier one, and loads the companies into it. Records a
    // test wants to see in the choice have to be added to globals before this call.
    TAEinstellungen &open()
    {
        frame = std::make_unique<TAEinstellungen>(
            nullptr, SettingsFrameServices{settings, *config, *globals, nullptr, RasPhoneBook::standard(), {}, {}});
        frame->loadCompanies();
        return *frame;
    }

    QLineEdit *edit(const char *name) const { return frame->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    // Whether the field is drawn as one that takes typing, like the phone field always is.
    bool looksEditable(const char *name) const
    {
        const auto background = [](QLineEdit *field) {
            return field->grab().toImage().pixel(field->width() - 4, field->height() / 2);
        };
        return background(edit(name)) == background(edit("lblPhone"));
    }
    QLabel *savedSign() const { return frame->findChild<QLabel *>(QStringLiteral("lblUserDataSaved")); }
    QComboBox *chooser() const { return frame->findChild<QComboBox *>(QStringLiteral("lblCompanyId")); }
    // click() runs the connected slots before it returns, so the result can be checked on the next
    // line.
    void save() const { frame->findChild<QAbstractButton *>(QStringLiteral("btnSaveUserData"))->click(); }

    // What each control shows, in the order of the table.
    QStringList shown() const
    {
        QStringList texts;
        for (const CompanyControl &control : CompanyControls)
            texts << edit(control.control)->text();
        return texts;
    }

    static QStringList valuesOf(const CompanyRecord &record)
    {
        QStringList texts;
        for (const CompanyControl &control : CompanyControls)
            texts << record.at(QString::fromLatin1(control.field));
        return texts;
    }

    ScopedProgramFolder folder;
    RecordingDialogService dialogs;
    std::unique_ptr<IniFile> config;
    WorkstationSettings settings;
    // Declared last, so that it is destroyed before the settings, config and dialogs above even if
    // TearDown() did not reset it.
    std::unique_ptr<TAEinstellungen> frame;
};

} // namespace

TEST_P(CompanyTabTest, SavingChangesOnlyTheNineEditableFieldsAndReachesAnotherConnection)
{
    const QString first = globals->addCompany(company(QStringLiteral("Erste")));
    const QString second = globals->addCompany(company(QStringLiteral("Zweite")));
    // Puts both companies in the store first, so that the reader below can tell fields that were
    // left alone from fields that were overwritten.
    ASSERT_TRUE(globals->saveCompanies());
    open();
    // The companies by name; each keeps its number.
    ASSERT_EQ(chooser()->count(), 2);
    EXPECT_EQ(chooser()->itemText(0), "Erste COMPANY");
    EXPECT_EQ(chooser()->itemText(1), "Zweite COMPANY");
    EXPECT_EQ(chooser()->itemData(0).toString(), first);
    EXPECT_EQ(chooser()->itemData(1).toString(), second);
    EXPECT_EQ(chooser()->currentIndex(), 0);
    EXPECT_EQ(shown(), valuesOf(company(QStringLiteral("Erste"))));
    for (const CompanyControl &control : CompanyControls)
        EXPECT_EQ(edit(control.control)->isReadOnly(), !control.editable) << control.field;

    chooser()->setCurrentIndex(1);
    // setText() also works on a read-only line edit. The fixed fields therefore hold changed text
    // too, and saving has to leave them out by itself. The quotes test the way into the database.
    for (const CompanyControl &control : CompanyControls)
        edit(control.control)->setText(QStringLiteral("neu ") + QString::fromLatin1(control.field) + " 'quote\"");
    save();
    EXPECT_TRUE(dialogs.requests().isEmpty());

    ErrorRecorder otherErrors;
    // A separate connection sees what was really written, not what the frame's globals hold in
    // memory.
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    ASSERT_TRUE(other);
    TAppGlobals reader;
    reader.initSQL(*other);
    ASSERT_EQ(reader.getCompanyIds(), QStringList({first, second}));
    for (const CompanyControl &control : CompanyControls) {
        const QString field = QString::fromLatin1(control.field);
        // For the second company PHONE becomes "neu PHONE 'quote\"" while CITY stays "Zweite
        // CITY". The first company must not change at all.
        const QString expected =
            control.editable ? QStringLiteral("neu ") + field + " 'quote\"" : QStringLiteral("Zweite ") + field;
        EXPECT_EQ(reader.getCompanyValue(second, field), expected) << control.field;
        EXPECT_EQ(reader.getCompanyValue(first, field), QStringLiteral("Erste ") + field) << control.field;
    }
}

TEST_P(CompanyTabTest, WithoutRecordsSavingShowsTheFirstMessage)
{
    open();
    EXPECT_EQ(chooser()->count(), 0);
    // With no company to show, the fifteen controls are empty.
    EXPECT_EQ(shown(), QStringList(15, QString()));
    save();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().constFirst().kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests().constFirst().text,
              "Fehler, Userdaten wurden nicht geladen. Fehlt die Datenbankverbindung?");
    // The refused save must not leave a table without records behind in the global value.
    EXPECT_EQ(globals->getGlobalValue(QStringLiteral("COMPANIES")), "");
}

// A fresh agency has no company: "Neue Firma" takes the whole record, name and address included,
// and from "Speichern" on the company is one of the records, its name and address fixed again.
TEST_P(CompanyTabTest, ANewCompanyIsEnteredWholeAndStoredUnderTheNextNumber)
{
    // Only added in memory, not saved. The save of the new company below writes the whole set,
    // which is why the reader finds both ids.
    globals->addCompany(company(QStringLiteral("Erste")));
    open();
    auto *newCompany = frame->findChild<QAbstractButton *>(QStringLiteral("btnNewCompany"));
    ASSERT_TRUE(newCompany->isEnabled());
    newCompany->click();
    // Without a name yet, the new company shows its number.
    EXPECT_EQ(chooser()->count(), 2);
    EXPECT_EQ(chooser()->currentText(), "2");
    EXPECT_EQ(chooser()->currentData().toString(), "2");
    EXPECT_EQ(shown(), QStringList(15, QString()));
    // While the company is new, the six otherwise fixed fields are open as well, since this is the
    // one time they can be entered in this tab.
    for (const CompanyControl &control : CompanyControls) {
        EXPECT_FALSE(edit(control.control)->isReadOnly()) << control.field;
        edit(control.control)->setText(QStringLiteral("Neue ") + QString::fromLatin1(control.field));
    }
    // A second click keeps the one company being entered.
    newCompany->click();
    EXPECT_EQ(chooser()->count(), 2);
    save();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(chooser()->currentText(), "Neue COMPANY") << "stored, it shows its name";
    EXPECT_EQ(chooser()->currentData().toString(), "2");
    for (const CompanyControl &control : CompanyControls)
        EXPECT_EQ(edit(control.control)->isReadOnly(), !control.editable) << control.field;

    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    ASSERT_TRUE(other);
    TAppGlobals reader;
    reader.initSQL(*other);
    // Exactly two ids also show that the second click on the button made no third company.
    ASSERT_EQ(reader.getCompanyIds(), QStringList({"1", "2"}));
    for (const CompanyControl &control : CompanyControls)
        EXPECT_EQ(reader.getCompanyValue("2", QString::fromLatin1(control.field)),
                  QStringLiteral("Neue ") + QString::fromLatin1(control.field))
            << control.field;
}

// Where the companies were not loaded (the maintenance window), no company can be made.
TEST_P(CompanyTabTest, WithoutLoadedCompaniesNoCompanyIsMade)
{
    // Built by hand instead of with open(), because open() would load the companies and so enable
    // the button.
    frame = std::make_unique<TAEinstellungen>(
        nullptr, SettingsFrameServices{settings, *config, *globals, nullptr, RasPhoneBook::standard(), {}, {}});
    EXPECT_FALSE(frame->findChild<QAbstractButton *>(QStringLiteral("btnNewCompany"))->isEnabled());
}

TEST_P(CompanyTabTest, AnotherIdDiscardsUnsavedEdits)
{
    globals->addCompany(company(QStringLiteral("Erste")));
    globals->addCompany(company(QStringLiteral("Zweite")));
    open();
    // Changes the control alone. The globals get the text on saving, so switching away and back
    // brings the stored value again.
    edit("lblPhone")->setText(QStringLiteral("nicht gespeichert"));
    chooser()->setCurrentIndex(1);
    EXPECT_EQ(shown(), valuesOf(company(QStringLiteral("Zweite"))));
    chooser()->setCurrentIndex(0);
    EXPECT_EQ(shown(), valuesOf(company(QStringLiteral("Erste"))));
    EXPECT_EQ(globals->getCompanyValue(chooser()->itemData(0).toString(), QStringLiteral("PHONE")), "Erste PHONE");
}

TEST_P(CompanyTabTest, AFailingStoreShowsItsMessage)
{
    globals->addCompany(company(QStringLiteral("Erste")));
    open();
    // Takes away the table while the connection itself stays up, so the write fails with a
    // database error and the tab's own message is expected.
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("DROP TABLE ") + DBAdapter::getInstance().getTableName(DBTables::GL)));
    edit("lblPhone")->setText(QStringLiteral("0171"));
    save();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().constFirst().kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests().constFirst().text, "Fehler, Userdaten konnten nicht gespeichert werden!");
    // The page keeps what was typed; the process keeps what is stored.
    EXPECT_EQ(edit("lblPhone")->text(), "0171");
    EXPECT_EQ(globals->getCompanyValue(chooser()->currentData().toString(), QStringLiteral("PHONE")), "Erste PHONE");
}

// A save the database does not answer leaves the new company as it was typed: open to typing,
// under its number in the choice and not among the stored companies; the next "Speichern" stores
// it once.
TEST_P(CompanyTabTest, AFailedSaveOfANewCompanyLeavesItOpenAndTheNextSaveStoresItOnce)
{
    globals->addCompany(company(QStringLiteral("Erste")));
    ASSERT_TRUE(globals->saveCompanies());
    open();
    frame->findChild<QAbstractButton *>(QStringLiteral("btnNewCompany"))->click();
    for (const CompanyControl &control : CompanyControls)
        edit(control.control)->setText(QStringLiteral("Neue ") + QString::fromLatin1(control.field));
    // Taken before the failing save, to compare the controls with it afterwards.
    const QStringList typed = shown();
    // Lists the entries as "text=id", so one comparison covers the name shown, the number behind
    // it, the order and the count.
    const auto choice = [this] {
        QStringList items;
        for (int index = 0; index < chooser()->count(); ++index)
            items << chooser()->itemText(index) + u'=' + chooser()->itemData(index).toString();
        return items;
    };
    ASSERT_EQ(choice(), QStringList({"Erste COMPANY=1", "2=2"}));

    DatabaseOutage outage(*db, globals->connection());
    // Saves while the database does not answer and collects what the user is told meanwhile.
    const QString told = outage.toldDuring([this] { save(); });
    EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    EXPECT_EQ(choice(), QStringList({"Erste COMPANY=1", "2=2"}));
    EXPECT_EQ(chooser()->currentData().toString(), "2");
    EXPECT_EQ(shown(), typed);
    for (const CompanyControl &control : CompanyControls)
        EXPECT_FALSE(edit(control.control)->isReadOnly()) << control.field;
    // The frame is not shown in this test, so isVisible() would be false in any case. isHidden()
    // tells whether the label itself was hidden.
    EXPECT_TRUE(savedSign()->isHidden());
    // The failed save must take the new record out of the globals again. If it stayed, the next
    // save would add a second one.
    EXPECT_EQ(globals->getCompanyIds(), QStringList({"1"}));

    // Clears the messages of the failed save, so that the check below speaks for the second save
    // alone.
    dialogs.clear();
    save();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(choice(), QStringList({"Erste COMPANY=1", "Neue COMPANY=2"}));
    EXPECT_EQ(chooser()->currentData().toString(), "2");
    for (const CompanyControl &control : CompanyControls)
        EXPECT_EQ(edit(control.control)->isReadOnly(), !control.editable) << control.field;
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    ASSERT_TRUE(other);
    TAppGlobals reader;
    reader.initSQL(*other);
    // The number 2 is used again and not skipped, and the company is there once.
    EXPECT_EQ(reader.getCompanyIds(), QStringList({"1", "2"}));
    EXPECT_EQ(reader.getCompanyValue("2", QStringLiteral("COMPANY")), "Neue COMPANY");
}

// Name and address look like the fields they are: grey while fixed, editable while a new company
// is typed; after "Speichern" the page says the data are stored.
TEST_P(CompanyTabTest, TheFieldsShowWhetherTheyTakeTypingAndSavingIsConfirmedInThePage)
{
    globals->addCompany(company(QStringLiteral("Erste")));
    open();
    // The company controls lie on this page. Were another page current, they would count as not
    // visible even after frame->show().
    frame->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(4);
    frame->show();
    ASSERT_NE(savedSign(), nullptr);
    EXPECT_FALSE(savedSign()->isVisible());
    for (const char *address : {"lblCompany", "lblCity"})
        EXPECT_FALSE(looksEditable(address)) << address;

    frame->findChild<QAbstractButton *>(QStringLiteral("btnNewCompany"))->click();
    for (const char *address : {"lblCompany", "lblCity"})
        EXPECT_TRUE(looksEditable(address)) << address;
    EXPECT_FALSE(savedSign()->isVisible());
    edit("lblCompany")->setFocus();
    // Types through key events, as a user would, so this also shows that the field really accepts
    // input and not just that it looks open.
    QTest::keyClicks(edit("lblCompany"), "Ferienhof Ost");
    save();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(savedSign()->isVisible());
    EXPECT_EQ(savedSign()->text(), "Die Daten wurden gespeichert.");
    keepPicture(pictureOf(*frame), QStringLiteral("Einstellungen_EigeneDaten_gespeichert"));
    for (const char *address : {"lblCompany", "lblCity"})
        EXPECT_FALSE(looksEditable(address)) << address;

    // Saving left the new company chosen, at index 1, so this is a real change of choice, and that
    // takes the confirmation away.
    chooser()->setCurrentIndex(0);
    EXPECT_FALSE(savedSign()->isVisible());
}

// A name longer than the field, typed for a new company and saved, stays read from its start in
// the fixed field, as the program's fields show every text they are not edited in; pointing at
// the field reads it whole.
TEST_P(CompanyTabTest, ASavedLongNameReadsFromItsStartAndWholeInItsToolTip)
{
    // Installed on the application before the frame opens, since it is this helper that the test
    // expects to show fields from their start.
    FieldStartShowing::install(*qApp);
    const QString name = QStringLiteral("Ferienwohnungen Müller GmbH & Co. KG");
    open();
    frame->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(4);
    frame->show();
    frame->activateWindow();
    // Focus events reach the widgets only in an active window, and the switch from name to city
    // below depends on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->findChild<QAbstractButton *>(QStringLiteral("btnNewCompany"))->click();
    QLineEdit &firm = *edit("lblCompany");
    firm.setFocus();
    // Leaves the cursor behind the last letter, so the field has scrolled to the end of the name,
    // the state from which it has to come back.
    firm.insert(name); // typed
    edit("lblCity")->setFocus();
    QTest::keyClicks(edit("lblCity"), QStringLiteral("Norddeich"));
    save();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    ASSERT_TRUE(firm.isReadOnly());
    ASSERT_EQ(firm.text(), name);
    // A name that fits would show its start anyway, and the checks below would pass without
    // proving anything.
    EXPECT_FALSE(FieldStartShowing::textFits(firm)) << "the test reaches no cut name";
    keepPicture(pictureOf(*frame), QStringLiteral("Einstellungen_EigeneDaten_langer_Name"));
    EXPECT_TRUE(showsItsStart(firm));
    EXPECT_EQ(toolTipShownBy(firm), name);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(CompanyTabTest);
