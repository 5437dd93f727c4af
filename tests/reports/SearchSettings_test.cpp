/*
 * Drives the report form through opening, changing pages and closing, and checks what it reads
 * from and writes to suche.ini, where each page has its own section. A SettingsCase brings the
 * file's content, the page to open and two functions, act and expect, that run in turn on the
 * fixture. Leaving a page or closing the form saves that page's section, and entering a page loads
 * its own. The tests after the cases cover Escape, the search period and the state right after
 * construction.
 */
#include "ReportFormFixture.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QTest>
#include <functional>

namespace {

// Declared ahead because the cases take the fixture as a parameter, while the fixture is itself
// derived from an interface over the cases.
class SearchSettings;

// The file is written first, then the form opens on the page, then act and expect run. The two
// flags have defaults and stand last, so a case names them only when it differs; setting
// windows1252 means giving extendedArrivalSearch too.
struct SettingsCase {
    const char *name;
    const char *file; // suche.ini before the form opens, as UTF-8; null for none
    int page;
    std::function<void(SearchSettings &)> act;
    std::function<void(SearchSettings &)> expect;
    bool extendedArrivalSearch = true;
    bool windows1252 = false; // the file is written in the old code page
};

// GoogleTest finds this by the argument's type and prints the name in its messages; without it a
// case would appear as raw bytes.
void PrintTo(const SettingsCase &c, std::ostream *out)
{
    *out << c.name;
}

// The functions of the cases are lambdas outside the class and reach only public members, so the
// helpers of ReportFormTest are made public here.
class SearchSettings : public ReportFormTest, public ::testing::WithParamInterface<SettingsCase> {
public:
    using ReportFormTest::captions;
    using ReportFormTest::check;
    using ReportFormTest::checkedCaptions;
    using ReportFormTest::close;
    using ReportFormTest::comboItems;
    using ReportFormTest::settings;
    using ReportFormTest::settingsPath;
    template <typename T> T *get(const char *name) const { return control<T>(name); }
    TSucheNew &shown() const { return *form; }
    const RecordingDialogService &messages() const { return dialogs; }
    // Has to run before the form opens, since the opened page takes its choices from the file.
    void writeFile(const QString &text, bool windows1252)
    {
        folder.writeFile(QStringLiteral("data/suche.ini"),
                         windows1252 ? TextCodec::fromUnicode(text, "WINDOWS-1252") : text.toUtf8());
    }
    // Takes away the folder that holds suche.ini, so that later saves fail.
    void removeDataFolder() { QDir(folder.filePath(QStringLiteral("data"))).removeRecursively(); }
};

const QString Booking = QStringLiteral("BUCHUNGSLISTE");

const SettingsCase Cases[] = {
    {"ANewFileOnPage1ShowsTheBookingColumnsUnchecked", nullptr, 1, [](SearchSettings &) {},
     [](SearchSettings &t) {
         EXPECT_EQ(t.captions().size(), 19);
         EXPECT_EQ(t.captions().first(), QStringLiteral("Buchungsnummer"));
         EXPECT_TRUE(t.checkedCaptions().isEmpty());
         EXPECT_EQ(t.get<QComboBox>("cbOrderBy1")->count(), 0);
         EXPECT_EQ(t.get<QComboBox>("cbOrderBy2")->count(), 0);
         EXPECT_EQ(t.get<QComboBox>("cbBuchungsListeBezogenAuf")->currentText(), QStringLiteral("Anreisedatum"));
         EXPECT_FALSE(t.shown().hasCheckedColumns());
         // Closing is what writes the section, so the file is read only afterwards.
         t.close();
         const IniFile file = t.settings();
         // An unchecked column is written as "0" rather than left out.
         EXPECT_EQ(file.readString(Booking, QStringLiteral("Buchungsnummer"), {}), QStringLiteral("0"));
         EXPECT_EQ(file.readString(Booking, QStringLiteral("cbBezogenAuf"), {}), QStringLiteral("Anreisedatum"));
         EXPECT_EQ(file.readString(Booking, QStringLiteral("cbASCDESC"), {}), QStringLiteral("aufsteigend"));
         // The apartment or owner choice is not among the keys saved for this page, and pages that
         // were not shown get no section.
         EXPECT_FALSE(file.valueExists(Booking, QStringLiteral("rbAppartment")));
         EXPECT_EQ(file.readSections(), QStringList{Booking});
     }},
    {"CheckingAColumnOffersItAsSortKeyWithoutSelection", nullptr, 1,
     [](SearchSettings &t) { t.check("CheckListBox1", QStringLiteral("Buchungsnummer"), true); },
     [](SearchSettings &t) {
         // Checking a column puts it into both sort lists, but the index stays -1 until a sort key
         // is picked.
         EXPECT_EQ(t.comboItems("cbOrderBy1"), QStringList{QStringLiteral("Buchungsnummer")});
         EXPECT_EQ(t.comboItems("cbOrderBy2"), QStringList{QStringLiteral("Buchungsnummer")});
         EXPECT_EQ(t.get<QComboBox>("cbOrderBy1")->currentIndex(), -1);
         EXPECT_EQ(t.get<QComboBox>("cbOrderBy2")->currentIndex(), -1);
         EXPECT_TRUE(t.shown().hasCheckedColumns());
     }},
    {"LeavingPage1ForPage2SavesOneSectionAndLoadsTheOther",
     "[RECHNUNGSLISTE]\nRechnungsdatum=1\ncbOrderBy1=rechnungsdatum\n", 1,
     [](SearchSettings &t) {
         // "Tage" is now the only checked column and so the only entry in the sort list, which is
         // why index 0 below selects it.
         t.check("CheckListBox1", QStringLiteral("Tage"), true);
         t.get<QComboBox>("cbOrderBy1")->setCurrentIndex(0);
         t.get<QComboBox>("comboCompanyId")->setCurrentIndex(1);
         t.get<QTabWidget>("PageControl1")->setCurrentIndex(2);
     },
     [](SearchSettings &t) {
         // The form is still open: changing the page was enough to save the booking section.
         const IniFile file = t.settings();
         EXPECT_EQ(file.readString(Booking, QStringLiteral("Tage"), {}), QStringLiteral("1"));
         EXPECT_EQ(file.readString(Booking, QStringLiteral("cbOrderBy1"), {}), QStringLiteral("Tage"));
         EXPECT_EQ(t.shown().pageIndex(), 2);
         EXPECT_EQ(t.captions().size(), 14);
         EXPECT_EQ(t.checkedCaptions(), QStringList{QStringLiteral("Rechnungsdatum")});
         // The file holds "rechnungsdatum" in lower case, so a stored sort key finds its caption
         // regardless of case.
         EXPECT_EQ(t.get<QComboBox>("cbOrderBy1")->currentText(), QStringLiteral("Rechnungsdatum"));
         EXPECT_TRUE(t.get<QComboBox>("comboCompanyId")->isVisibleTo(&t.shown()));
         // The company is kept from one page to the next and is not reset by loading the new
         // section.
         EXPECT_EQ(t.get<QComboBox>("comboCompanyId")->currentIndex(), 1);
     }},
    {"AStoredSortKeyThatIsNotACheckedColumnLeavesNoSelection",
     "[BUCHUNGSLISTE]\nTage=1\ncbOrderBy1=Anreise\ncbOrderBy2=TAGE\n", 1, [](SearchSettings &) {},
     [](SearchSettings &t) {
         // "Anreise" is not checked and therefore not in the sort list, so nothing is selected;
         // "TAGE" finds the checked "Tage".
         EXPECT_EQ(t.get<QComboBox>("cbOrderBy1")->currentIndex(), -1);
         EXPECT_EQ(t.get<QComboBox>("cbOrderBy2")->currentText(), QStringLiteral("Tage"));
     }},
    {"Page10LacksTheInvoiceDateAndThePaymentPageReadsItsOwnSection",
     "[UNGEDRUCKTERECHNUNGEN]\ncbBezogenAuf=Rechnungsdatum\n[ZAHLUNGSLISTE]\ncbBezogenAuf=buchungsdatum\ncbNr=0\n", 10,
     [](SearchSettings &t) { t.get<QTabWidget>("PageControl1")->setCurrentIndex(3); },
     [](SearchSettings &t) {
         // The stored "Rechnungsdatum" is not an entry of this page's list, so it selects nothing.
         EXPECT_EQ(t.get<QComboBox>("cbUngedruckterechnungenBezogenAuf")->currentIndex(), -1);
         // Leaving page 10 saved the missing selection as empty text. The default "-" would show
         // up if the key were absent.
         EXPECT_EQ(t.settings().readString(QStringLiteral("UNGEDRUCKTERECHNUNGEN"), QStringLiteral("cbBezogenAuf"),
                                           QStringLiteral("-")),
                   QString());
         EXPECT_EQ(t.get<QComboBox>("cbZahlungenBezogenAuf")->currentText(), QStringLiteral("Buchungsdatum"));
         EXPECT_FALSE(t.get<QCheckBox>("cbZahlungenNr")->isChecked());
         // The section says nothing about this box, so it keeps its default, checked, while cbNr=0
         // clears the other one.
         EXPECT_TRUE(t.get<QCheckBox>("cbZahlungenBreak")->isChecked());
         EXPECT_TRUE(t.get<QComboBox>("comboCompanyId")->isVisibleTo(&t.shown()));
     }},
    {"Page9ShareKeysBetweenColumnsAndBookingTypesAndTheColumnIsWrittenLast",
     "[APPARTMENTAUSLASTUNG]\nBuchungen=1\nStornierungen=1\n", 9,
     [](SearchSettings &t) {
         // Both lists save under the same keys, and the two captions are set in opposite ways to
         // see which list wins. "Sperrungen" ends as 0 and "Kontingente" as 1, the states in
         // CheckListBox1, so that list is written after CheckListBox2.
         t.check("CheckListBox2", QStringLiteral("Sperrungen"), true);
         t.check("CheckListBox1", QStringLiteral("Sperrungen"), false);
         t.check("CheckListBox2", QStringLiteral("Kontingente"), false);
         t.check("CheckListBox1", QStringLiteral("Kontingente"), true);
         t.close();
     },
     [](SearchSettings &t) {
         const QString section = QStringLiteral("APPARTMENTAUSLASTUNG");
         const IniFile file = t.settings();
         EXPECT_EQ(file.readString(section, QStringLiteral("Sperrungen"), {}), QStringLiteral("0"));
         EXPECT_EQ(file.readString(section, QStringLiteral("Kontingente"), {}), QStringLiteral("1"));
         EXPECT_EQ(file.readString(section, QStringLiteral("Buchungen"), {}), QStringLiteral("1"));
         EXPECT_EQ(file.readString(section, QStringLiteral("Stornierungen"), {}), QStringLiteral("1"));
         EXPECT_FALSE(t.get<QComboBox>("comboCompanyId")->isVisibleTo(&t.shown()));
     }},
    {"Page9LoadsBothListsFromTheSharedKeys", "[APPARTMENTAUSLASTUNG]\nBuchungen=1\nStornierungen=1\n", 9,
     [](SearchSettings &) {},
     [](SearchSettings &t) {
         // One key checks "Buchungen" in both lists. "Stornierungen" is set as well but appears
         // only among the booking types.
         EXPECT_EQ(t.checkedCaptions(), QStringList{QStringLiteral("Buchungen")});
         EXPECT_EQ(t.checkedCaptions("CheckListBox2"),
                   QStringList({QStringLiteral("Buchungen"), QStringLiteral("Stornierungen")}));
     }},
    {"Page5ChecksItsColumnsAndLocksTheChoice", "[PERSONENPROTAG]\nDatum=0\ncbAbreisen=1\n", 5, [](SearchSettings &) {},
     [](SearchSettings &t) {
         // Datum=0 in the file has no effect here: both columns of this page are checked anyway,
         // and the list is disabled so that they stay so.
         EXPECT_EQ(t.checkedCaptions(), QStringList({QStringLiteral("Datum"), QStringLiteral("Personen")}));
         EXPECT_TRUE(t.get<QCheckBox>("cbPersonenprotagAbreisen")->isChecked());
         EXPECT_FALSE(t.get<QCheckBox>("cbPersonenprotagAnreisen")->isChecked());
         for (const char *name : {"CheckListBox1", "rbAppartment", "rbOwner", "cbAppartmentGroup", "cbOwnerGroup"})
             EXPECT_FALSE(t.get<QWidget>(name)->isEnabled()) << name;
         // Only the choice of columns and of apartment or owner is locked; the sort key can still
         // be picked.
         EXPECT_TRUE(t.get<QWidget>("cbOrderBy1")->isEnabled());
     }},
    {"Page0OffersTheNextArrivalByTheSetting", nullptr, 0, [](SearchSettings &) {},
     [](SearchSettings &t) {
         // The setting is on unless a case turns it off, and it adds one column at the end: 15
         // captions instead of the 14 in the next case.
         EXPECT_EQ(t.captions().size(), 15);
         EXPECT_EQ(t.captions().last(), QStringLiteral("nächste Anreise"));
     }},
    {"Page0WithoutTheSettingOffersTheGenericColumns", nullptr, 0, [](SearchSettings &) {},
     [](SearchSettings &t) {
         EXPECT_EQ(t.captions().size(), 14);
         EXPECT_EQ(t.captions().last(), QStringLiteral("Zusatzausstattung"));
     },
     false},
    {"UmlautKeysOfAWindows1252FileAreReadAndWrittenBackAsUtf8", "[AN_AB_REISE]\nnächste Anreise=1\ncbAnsicht=geteilt\n",
     0, [](SearchSettings &t) { t.close(); },
     [](SearchSettings &t) {
         EXPECT_EQ(t.checkedCaptions(), QStringList{QStringLiteral("nächste Anreise")});
         EXPECT_EQ(t.get<QComboBox>("cbAnsicht")->currentText(), QStringLiteral("geteilt"));
         // Read as raw bytes, because reading through IniFile would give the decoded key and not
         // show which encoding was written.
         QFile file(t.settingsPath());
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         const QByteArray bytes = file.readAll();
         EXPECT_TRUE(bytes.contains(QStringLiteral("nächste Anreise=1").toUtf8())) << bytes.toStdString();
     },
     true, true},
    {"AStoredOwnerChoiceSwitchesTheListsAndAKeptChoiceLeavesBothEnabled",
     "[RECHNUNGSLISTE]\nrbAppartment=0\nrbOwner=1\n", 1,
     [](SearchSettings &t) {
         // The file has no section for page 1, so the apartment button just keeps its state.
         // Nothing switches, and both lists stay enabled.
         EXPECT_TRUE(t.get<QRadioButton>("rbAppartment")->isChecked());
         EXPECT_TRUE(t.get<QWidget>("cbAppartmentGroup")->isEnabled());
         EXPECT_TRUE(t.get<QWidget>("cbOwnerGroup")->isEnabled());
         t.get<QTabWidget>("PageControl1")->setCurrentIndex(2);
     },
     [](SearchSettings &t) {
         // Loading page 2 does change the choice, and that change disables the list of the button
         // no longer checked.
         EXPECT_FALSE(t.get<QRadioButton>("rbAppartment")->isChecked());
         EXPECT_TRUE(t.get<QRadioButton>("rbOwner")->isChecked());
         EXPECT_FALSE(t.get<QWidget>("cbAppartmentGroup")->isEnabled());
         EXPECT_TRUE(t.get<QWidget>("cbOwnerGroup")->isEnabled());
     }},
    {"AnUnwritableFolderGivesOneMessagePerOpening", nullptr, 1,
     [](SearchSettings &t) {
         // Two page changes and the closing make three saves that fail, yet only one message may
         // appear while the form is open.
         t.removeDataFolder();
         t.get<QTabWidget>("PageControl1")->setCurrentIndex(2);
         t.get<QTabWidget>("PageControl1")->setCurrentIndex(3);
         t.close();
     },
     [](SearchSettings &t) {
         // Has to stop the function on a wrong count, since taking the first of an empty list is
         // not allowed.
         ASSERT_EQ(t.messages().requests().size(), 1);
         const DialogRequest &message = t.messages().requests().first();
         EXPECT_EQ(message.kind, MessageKind::Information);
         EXPECT_TRUE(
             message.text.startsWith(QStringLiteral("Die Sucheinstellungen konnten nicht gespeichert werden:\n")))
             << message.text.toStdString();
         // The text after the first line break must not be empty, so the message carries more than
         // its fixed heading.
         EXPECT_GT(message.text.section(u'\n', 1).size(), 0);
         // A failed save does not hold the user back: the page still changed.
         EXPECT_EQ(t.shown().pageIndex(), 3);
     }},
};

TEST_P(SearchSettings, EachPageKeepsItsChoicesInItsSection)
{
    const SettingsCase &c = GetParam();
    // Without a file the form starts from its defaults, which is a case of its own and differs
    // from an empty file.
    if (c.file)
        writeFile(QString::fromUtf8(c.file), c.windows1252);
    open(c.page, c.extendedArrivalSearch);
    c.act(*this);
    c.expect(*this);
}

// The case names become test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SearchSettings, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<SettingsCase> &info) { return info.param.name; });

} // namespace

namespace {

class ReportFormClosing : public ReportFormTest {};

TEST_F(ReportFormClosing, EscapeClosesTheFormThroughItsCloseButtonAndSavesThePage)
{
    TSucheNew &shown = open(3);
    QTest::keyClick(&shown, Qt::Key_Escape);
    // Lets the events posted by the key press be handled before the form's state is checked.
    QTest::qWait(0);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(settings().readSections(), QStringList{QStringLiteral("ZAHLUNGSLISTE")});
}

TEST_F(ReportFormClosing, ThePeriodStartsTodayForAWeekAndAMonthIsOneOfThisYear)
{
    TSucheNew &shown = open(1);
    QString start;
    QString end;
    shown.getSearchPeriod(start, end);
    EXPECT_EQ(start, QStringLiteral("1736899200")); // 15.01.2025
    // The end lies 518400 seconds, or six days, after the start, so the week counts both its first
    // and its last day.
    EXPECT_EQ(end, QStringLiteral("1737417600"));   // 21.01.2025
    // The second tab switches from free dates to a month. "Dez" then runs from 1 December to the
    // midnight that begins 31 December 2025.
    control<QTabWidget>("SuchDatum")->setCurrentIndex(1);
    control<QComboBox>("cmbMonat")->setCurrentText(QStringLiteral("Dez"));
    shown.getSearchPeriod(start, end);
    EXPECT_EQ(start, QStringLiteral("1764547200"));
    EXPECT_EQ(end, QStringLiteral("1767139200"));
    control<QComboBox>("cmbMonat")->setCurrentIndex(-1);
    shown.getSearchPeriod(start, end);
    // With no month selected there is no period, and getSearchPeriod leaves the caller's text as
    // it was: start still holds the value for December.
    EXPECT_EQ(start, QStringLiteral("1764547200"));
}

} // namespace

namespace {

class ReportFormOpening : public ReportFormTest {};

TEST_F(ReportFormOpening, TheDesignPageLoadsItsSectionBeforeTheListsAreFilled)
{
    folder.writeFile(QStringLiteral("data/suche.ini"), "[BUCHUNGSLISTE]\ncbAppartmentGroup=strand\nTage=1\n");
    // Built directly instead of through open(), to see what the constructor alone has done before
    // a page is set and the form shown.
    form = std::make_unique<TSucheNew>(nullptr, ReportFormServices{sql, DBAdapter::getInstance(), groups, companies});
    EXPECT_EQ(form->pageIndex(), 1);
    EXPECT_EQ(checkedCaptions(), QStringList{QStringLiteral("Tage")});
    EXPECT_EQ(comboItems("cbAppartmentGroup"),
              QStringList({QStringLiteral("Alle Appartments"), QStringLiteral("Strand")}));
    // The section was loaded while the group list was still empty, so the stored "strand" found no
    // entry; the list was filled afterwards without a selection.
    EXPECT_EQ(control<QComboBox>("cbAppartmentGroup")->currentIndex(), -1);
    form->setPageIndex(1);
    form->show();
    // After the page is set again and the form shown, the stored group finds its entry: "strand"
    // matches "Strand" at index 1, again regardless of case.
    EXPECT_EQ(control<QComboBox>("cbAppartmentGroup")->currentIndex(), 1);
}

} // namespace
