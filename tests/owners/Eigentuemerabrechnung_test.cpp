/*
 * Drives the owner settlement frame through its named widgets and checks what reaches the screen,
 * the database, the document service and the other workstation. The fixture prepares the data and
 * services, open() builds the frame on them, and a search then fills the list that editing and
 * printing work on. Modal dialogs are answered by steps queued in the runner before the click that
 * opens them, so the order of queueing has to match the order in which the dialogs appear. A
 * second workstation on its own connection shows which locks and events get across. The print
 * tests build on the same fixture and start with a finished search.
 */
#include "OwnerSearchFixture.h"

#include "app/AppSortGroups.h"
#include "app/TransferData.h"
#include "db/KxSqlError.h"
#include "dialogs/SystemMainForm.h"
#include "net/NetControl.h"
#include "owners/DTAZalvexFrm.h"
#include "owners/FR_Eigentuemerabrechnung.h"
#include "owners/FR_OwnerInvoiceOptions.h"
#include "owners/IBookingEditOpener.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/ModalRunner.h"
#include "support/MessageMoments.h"
#include "support/RecordingDocumentService.h"
#include "support/WindowsOnScreen.h"
#include "widgets/DialogFont.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <memory>

namespace {

// Opens nothing; records the bookings asked for, whether their period was locked then, and
// answers as scripted.
class RecordingEditOpener : public IBookingEditOpener {
public:
    // The id is recorded before the callback runs and the answer is read after it, so a callback
    // already sees its booking in opened and could still change the answer.
    bool editBooking(QWidget *, int bookingId) override
    {
        opened << bookingId;
        if (whileOpen)
            whileOpen();
        return confirm;
    }

    QList<int> opened;
    // True stands for an edit the user confirmed, after which the frame tells the other
    // workstations; false is a cancelled edit.
    bool confirm = true;
    // Runs while the frame believes the editor is open, the one moment at which its period lock
    // can be observed. It may stay empty, which is why it is tested before the call: calling an
    // empty std::function throws.
    std::function<void()> whileOpen;
};

// Holds the services the frame works with and the base data behind them, but leaves creating the
// frame to open(). A test can therefore insert bookings or swap the companies first and have the
// frame see them from its construction on.
class EigentuemerabrechnungTest : public OwnerSearchFixture {
protected:
    // Coordination tables come before the workstations, which tick as they are made, and the
    // groups come last because they refer to the rental objects by number.
    void SetUp() override
    {
        OwnerSearchFixture::SetUp();
        // A skip or failure in the base class merely returns from its own SetUp, so it has to be
        // asked for here before anything uses the connection.
        if (IsSkipped() || HasFailure())
            return;
        createCoordinationTables();
        // Later expectations derive from this moment: the free page's 10.02. to 16.02.2025, the
        // year of the quarters and months, and the settlement date of printed statements.
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 2, 10), QTime(11, 30)));
        clock.setUtcSeconds(1739180000);
        net = workstation("A0000000000000000000000000000001");
        other = workstation("B0000000000000000000000000000002");
        config = std::make_unique<IniFile>(folder.filePath("config.ini"));
        // The two instances are global and point at members of this fixture, so TearDown has to
        // take them back before the fixture is gone.
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        // Names and numbers deliberately disagree in order: by name, object 3 comes before object
        // 2, and owner 8 before owner 7. An index into a combo box is thus never the number of the
        // record behind it. The apostrophe in O'Brien puts a quote character into the names as
        // well.
        insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Haus A"}});
        insertRow(DBTables::RO, {{"N:ID", "2"}, {"NAME", "O'Brien"}});
        insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Haus Sonne"}});
        insertRow(DBTables::OW, {{"N:ID", "7"}, {"NAME", "Muster"}, {"FIRSTNAME", "Max"}});
        insertRow(DBTables::OW, {{"N:ID", "8"}, {"NAME", "Adler"}, {"FIRSTNAME", "Eva"}});
        // The first group appears in the combo box as "Alle Appartments" at index 0; the others
        // follow in the order added here, so Zwei is 1, Eins is 2 and Fehlend is 3.
        for (const char *group : {"Alle", "Zwei", "Eins", "Fehlend"})
            groups.AddGroup(group);
        // Object 9 has no row among the rental objects. Zwei therefore mixes existing and missing
        // members, while Fehlend has nothing but a missing one.
        addToGroup("Zwei", "Haus A", "1");
        addToGroup("Zwei", "Nicht da", "9");
        addToGroup("Zwei", "O'Brien", "2");
        addToGroup("Eins", "O'Brien", "2");
        addToGroup("Fehlend", "Nicht da", "9");
    }

    // The frame goes first because it was given the services released after it. The workstations
    // go before the base class cleans up, since their SQL sessions come from its connection. After
    // a skipped SetUp the pointers are still null, and resetting them does nothing.
    void TearDown() override
    {
        frame.reset();
        DialogService::setInstance(nullptr);
        ModalRunner::setInstance(nullptr);
        net.reset();
        other.reset();
        OwnerSearchFixture::TearDown();
    }

    // Gives the session its own database connection, so that two workstations meet through the
    // database and not through shared objects. The first letter of the id makes the name, for
    // example "PC/A". The session has ticked once when it is returned.
    std::unique_ptr<NetControl> workstation(const QString &sessionId)
    {
        std::unique_ptr<KxSQL> sql = connection->connect();
        auto control = std::make_unique<NetControl>(
            std::move(sql), clock, [](int) {}, SessionIdentity{sessionId, "PC/" + sessionId.left(1)});
        control->tick();
        return control;
    }

    // The name serves both as the key within the group and as the item's own name. The group list
    // takes ownership of the item.
    void addToGroup(const QString &group, const QString &name, const QString &id)
    {
        auto item = std::make_unique<TAppItem>();
        item->name = name;
        item->id = id;
        groups.AddItem(group, name, std::move(item));
    }

    // Call it after the rows and companies are in place. A second call builds the new frame before
    // the old one is deleted, and every widget pointer taken from the old one is invalid from then
    // on.
    TEigentuemerabrechnung &open()
    {
        frame = std::make_unique<TEigentuemerabrechnung>(OwnerSettlementServices{
            *mainSql, *net, companies, groups, *config, clock, &opener, &documents, &converter});
        return *frame;
    }

    // Looks the widget up by object name and type, so both are part of what these tests fix. A
    // name that is not found gives null, and the callers use the result unchecked.
    template <typename T> T *control(const char *name) { return frame->findChild<T *>(name); }
    QTreeWidget *list() { return control<QTreeWidget>("lvOwnerInvoice"); }
    // Goes by the cells the row itself has, not by the columns of the list. Unsettled bookings
    // have eight cells, settled ones ten, because the two statement numbers are added.
    QStringList rowTexts(int index)
    {
        QStringList texts;
        const QTreeWidgetItem *item = list()->topLevelItem(index);
        for (int column = 0; column < item->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }
    // Booking numbers from top to bottom as displayed, which makes it the measure for the sort
    // order.
    QStringList bookingColumn()
    {
        QStringList numbers;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            numbers << list()->topLevelItem(row)->text(TEigentuemerabrechnung::BookingNumber);
        return numbers;
    }
    // Counts from zero: 0 is Q1 and 3 is Q4. The year is not chosen here but comes from the clock.
    void chooseQuarter(int quarter)
    {
        control<QTabWidget>("pcSearchType")->setCurrentIndex(1);
        control<QComboBox>("cmbQuartal")->setCurrentIndex(quarter);
    }
    // The frame appends its condition to the text it is given. Cutting off the seven characters of
    // "WHERE x" leaves just the addition, and an empty result means the search is not restricted.
    QString filter()
    {
        QString where = "WHERE x";
        frame->AddSelectionFilter(where);
        return where.mid(7);
    }

    ManualClock clock;
    std::unique_ptr<NetControl> net;
    std::unique_ptr<NetControl> other;
    QTemporaryDir folder;
    std::unique_ptr<IniFile> config;
    RecordingDialogService dialogs;
    TAppSortGroups groups;
    // Tests that need other companies assign them before open().
    CompanyRecords companies = companiesWithIds({"1", "2"});
    RecordingEditOpener opener;
    RecordingDocumentService documents;
    RecordingConverter converter;
    ScriptedModalRunner runner;
    // Declared last, so it is destroyed before the services above even where TearDown has not
    // already released it.
    std::unique_ptr<TEigentuemerabrechnung> frame;
};

// Each owner of insertQuarter gets bank data, each booking 100,00 of rent, and the first company
// bank data of its own.
class OwnerPrintFrameTest : public EigentuemerabrechnungTest {
protected:
    // Ends with the first quarter searched and its rows ticked, so a print test can go straight to
    // the Print button.
    void SetUp() override
    {
        EigentuemerabrechnungTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::DC);
        // The two types decide which template is printed: abr.odt for a statement, det.odt for the
        // details of a single booking.
        insertRow(DBTables::DC, {{"N:ID", "1"}, {"TYPE", "Eigentümerabrechnung"}, {"PATH", "abr.odt"}, {"COPYS", "1"}});
        insertRow(DBTables::DC,
                  {{"N:ID", "2"}, {"TYPE", "Eigentümerabrechnung-Details"}, {"PATH", "det.odt"}, {"COPYS", "1"}});
        // Has to happen before open(), because the frame is given the companies when it is built.
        companies = CompanyRecords::fromStoredText(
            miniTable({"ID", "COMPANY", "BANK", "BANK_CODE", "BANK_ACCOUNT_CODE", "CITY"},
                      {{"1", "Agentur Seeblick", "Seebank", "21750000", "532013000", "Grömitz"}, {"2", "Zwei"}}));
        insertQuarter();
        // Without a WHERE clause this also reaches the booking that is already settled. With equal
        // amounts a statement's total tells how many bookings it took: two make 200,00.
        mainSql->Execute("UPDATE a SET ow_rentval = '100,00'");
        mainSql->Execute("UPDATE ow SET account_bank_code = '20050550', account_number = '1234567890'");
        open();
        chooseQuarter(0);
        frame->SearchBtnClick();
    }

    // Leaves the options with the result after the step has set them.
    void answerOptions(int result, const std::function<void(QWidget &)> &set = {})
    {
        // Captures by value because the step runs later, when the print opens the dialog and this
        // function has long returned. A result of 1 goes on to the settlement, 2 cancels it.
        runner.addStep([=](QDialog &host) {
            auto *options = host.findChild<TEigentuemerAbrechnungsOptionen *>();
            EXPECT_NE(options, nullptr);
            if (options && set)
                set(*options);
            return result;
        });
    }
    // Goes through click() and not setChecked(), so the handlers for a user's click run too. A
    // disabled button ignores it, as it would the user.
    static void click(QWidget &options, const char *name) { options.findChild<QAbstractButton *>(name)->click(); }

    // One entry per statement; "1" means it has been transferred by DTA.
    QStringList marks() { return column("SELECT dta FROM oi ORDER BY owner_invoice_id"); }
};

// Checks the untouched frame first and inserts bookings only afterwards, for the picture. It stays
// with EXPECT throughout: an ASSERT would leave the function before the frame is released at the
// end.
TEST_P(EigentuemerabrechnungTest, DefaultsInItsHost)
{
    // Two statements for the company list: Z9 is known from nowhere else and has to be added,
    // while 2 is also a stored company and must not appear twice.
    insertStatement(1, "1");
    mainSql->Execute("UPDATE oi SET company_id = 'Z9' WHERE owner_invoice_id = 1");
    insertStatement(2, "1");
    mainSql->Execute("UPDATE oi SET company_id = '2' WHERE owner_invoice_id = 2");
    // The host owns the frame from here on.
    TSystemMainForm host;
    host.setWindowTitle("Eigentümerabrechnung");
    host.setHeader("Eigentümerabrechnung", "Hier können Sie eine Eigentümerabrechnung drucken.");
    // The document service and converter are left out, as nothing is printed in this test.
    frame = std::make_unique<TEigentuemerabrechnung>(
        OwnerSettlementServices{*mainSql, *net, companies, groups, *config, clock, &opener}, &host);
    host.setFrame(frame.get());
    host.PanelLeft()->hide();
    host.resize(1100, 650);

    const auto items = [](QComboBox *combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    // The companies by name, a number found only in statements as it is; the number is what counts.
    auto *company = control<QComboBox>("comboCompanyId");
    EXPECT_EQ(items(company), QStringList({"Firma 1", "Firma 2", "Z9"}));
    EXPECT_EQ(company->currentIndex(), 0);
    EXPECT_EQ(frame->searchCriteria().companyId, "1");
    company->setCurrentIndex(1);
    EXPECT_EQ(frame->searchCriteria().companyId, "2");
    company->setCurrentIndex(2);
    EXPECT_EQ(frame->searchCriteria().companyId, "Z9");
    company->setCurrentIndex(0);
    // The free page proposes a week from the clock's date: 10.02. plus six days is 16.02.
    EXPECT_EQ(control<QDateEdit>("dtStart")->date(), QDate(2025, 2, 10));
    EXPECT_EQ(control<QDateEdit>("dtEnd")->date(), QDate(2025, 2, 16));
    EXPECT_EQ(control<QTabWidget>("pcSearchType")->currentWidget()->objectName(), "Frei");
    EXPECT_EQ(control<QTabWidget>("pcSearchType")->tabText(1), "Quartalweise");
    EXPECT_EQ(control<QComboBox>("cmbQuartal")->currentText(), "Q1");
    EXPECT_EQ(control<QComboBox>("cmbMonat")->currentText(), "Jan");
    EXPECT_EQ(control<QComboBox>("cmbMonat")->count(), 12);
    EXPECT_TRUE(control<QRadioButton>("rbInvoiceWithout")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("rbOwners")->isChecked());
    EXPECT_TRUE(control<QComboBox>("cmbOwners")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("cmbApps")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("cmbAppGroups")->isEnabled());
    EXPECT_EQ(items(control<QComboBox>("cmbOwners")),
              QStringList({"Alle Eigentümer", "Adler, Eva [8]", "Muster, Max [7]"}));
    // The entry carries the owner's number as its data; index 2 is owner 7 because Adler sorts
    // before Muster.
    EXPECT_EQ(control<QComboBox>("cmbOwners")->itemData(2).toInt(), 7);
    EXPECT_EQ(items(control<QComboBox>("cmbApps")),
              QStringList({"Alle Appartments", "Haus A [1]", "Haus Sonne [3]", "O'Brien [2]"}));
    // Owners and rental objects are sorted by name, but groups keep the order in which they were
    // added.
    EXPECT_EQ(items(control<QComboBox>("cmbAppGroups")), QStringList({"Alle Appartments", "Zwei", "Eins", "Fehlend"}));
    EXPECT_EQ(control<QComboBox>("cmbBezogenAuf")->currentText(), "Anreisedatum");
    EXPECT_EQ(control<QComboBox>("cbSortPrint")->currentText(), "Abreise");
    // Printing stays disabled until a search has found something.
    EXPECT_FALSE(control<QPushButton>("PrintBtn")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("Image2")->isEnabled());
    EXPECT_EQ(control<QLabel>("lblCount")->text(), "0");
    EXPECT_EQ(control<QLabel>("lblGesBetrag")->text(), "0,00");
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    QStringList headers;
    QList<int> widths;
    for (int column = 0; column < list()->columnCount(); ++column) {
        headers << list()->headerItem()->text(column);
        widths << list()->columnWidth(column);
    }
    EXPECT_EQ(headers, QStringList({"Eigentümer", "Appartment", "Rg.Nr.", "Rg.Datum", "Abr.Betrag", "Anreise",
                                    "Abreise", "Buch.Nr.", "Abr.Nr.", "Firmen-Abr.Nr."}));
    EXPECT_EQ(widths, QList<int>({180, 140, 70, 70, 70, 70, 70, 70, 100, 100}));
    EXPECT_EQ(frame->sortColumn(), 0);

    insertQuarter();
    chooseQuarter(0);
    frame->SearchBtnClick();
    host.setFont(dialogFont());
    host.show();
    keepPicture(pictureOf(host), "Eigentuemerabrechnung");
    // The host would delete the frame as its child and the unique_ptr would delete it once more.
    // Releasing it here, while the host still exists, also removes it from the host.
    frame.reset();
}

// No placeholder entry is made up for a missing company; the combo box is left empty, for which Qt
// reports index -1.
TEST_P(EigentuemerabrechnungTest, CompaniesWithoutAnyAreEmpty)
{
    companies = companiesWithIds({});
    open();
    EXPECT_EQ(control<QComboBox>("comboCompanyId")->count(), 0);
    EXPECT_EQ(control<QComboBox>("comboCompanyId")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("comboCompanyId")->currentText(), "");
}

TEST_P(EigentuemerabrechnungTest, SearchFillsCheckedRowsCountAndTotal)
{
    insertQuarter();
    open();
    chooseQuarter(0);
    frame->SearchBtnClick();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(control<QLabel>("lblCount")->text(), "3");
    // The first row alone has 1,50, so the other two together come to -0,50: negative amounts are
    // included in the total.
    EXPECT_EQ(control<QLabel>("lblGesBetrag")->text(), "1,00");
    EXPECT_TRUE(control<QPushButton>("PrintBtn")->isEnabled());
    EXPECT_TRUE(control<QToolButton>("Image2")->isEnabled());
    // Sorted by the owner caption: "Muster Max, Berlin" twice, then booking 3's.
    EXPECT_EQ(rowTexts(0), QStringList({"Muster Max, Berlin", "Haus Sonne", "101", "20.01.2025", "1,50", "10.01.2025",
                                        "17.01.2025", "1"}));
    // A search ticks every row it finds.
    EXPECT_EQ(frame->checkedBookingIds(), QStringList({"1", "2", "3"}));
    // Button3 clears all ticks and Button1 sets them again.
    control<QPushButton>("Button3")->click();
    EXPECT_EQ(frame->checkedBookingIds(), QStringList());
    control<QPushButton>("Button1")->click();
    EXPECT_EQ(frame->checkedBookingIds(), QStringList({"1", "2", "3"}));

    // The settled ones only, then both.
    control<QRadioButton>("rbInvoiceWith")->setChecked(true);
    frame->SearchBtnClick();
    EXPECT_EQ(bookingColumn(), QStringList{"10"});
    // Skipping the eight cells common to all rows leaves the statement's number, 5, and the
    // company's own number for it, 3.
    EXPECT_EQ(rowTexts(0).mid(8), QStringList({"5", "3"}));
    control<QRadioButton>("rbInvoiceBoth")->setChecked(true);
    frame->SearchBtnClick();
    // Three open bookings and one settled. The total rises from 1,00 to 11,00, so the settled one
    // contributes 10,00.
    EXPECT_EQ(control<QLabel>("lblCount")->text(), "4");
    EXPECT_EQ(control<QLabel>("lblGesBetrag")->text(), "11,00");

    // Nothing found: the message, an empty list, the labels as they were.
    chooseQuarter(2);
    frame->SearchBtnClick();
    // Being the first request at all, it also shows that the three searches before it raised no
    // message.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.requests()[0].text, "Keine Buchungen gefunden!\r\nWurden Rechnungen für Buchungen gedruckt?");
    EXPECT_EQ(dialogs.requests()[0].buttons, buttonBit(MessageButton::Ok));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(control<QLabel>("lblCount")->text(), "4");
    EXPECT_EQ(control<QLabel>("lblGesBetrag")->text(), "11,00");
    EXPECT_TRUE(control<QPushButton>("PrintBtn")->isEnabled());
}

// Month and quarter pages hold no year of their own. Moving the clock without reopening the frame
// shows that the year is read each time the criteria are asked for.
TEST_P(EigentuemerabrechnungTest, PeriodsOfTheTabsInTheClocksYear)
{
    open();
    const auto lastDay = [this] { return civilDate(frame->searchCriteria().period.end); };
    control<QTabWidget>("pcSearchType")->setCurrentIndex(2);
    control<QComboBox>("cmbMonat")->setCurrentIndex(1);
    // Month index 1 is February: 28 days in 2025, and 29 once the clock stands in the leap year
    // 2024.
    EXPECT_EQ(lastDay(), QDate(2025, 2, 28));
    clock.setCivilSeconds(civilSecondsOf(QDate(2024, 7, 1)));
    EXPECT_EQ(lastDay(), QDate(2024, 2, 29));
    // The end of a period is the last second of its last day, midnight plus 86399, so that
    // bookings on that day still count.
    EXPECT_EQ(frame->searchCriteria().period.end, civilSecondsOf(QDate(2024, 2, 29)) + 86399);
    chooseQuarter(3);
    EXPECT_EQ(civilDate(frame->searchCriteria().period.start), QDate(2024, 10, 1));
    EXPECT_EQ(lastDay(), QDate(2024, 12, 31));
    control<QTabWidget>("pcSearchType")->setCurrentIndex(0);
    // The same day in both pickers is a period of one full day, not an empty one.
    control<QDateEdit>("dtStart")->setDate(QDate(2025, 3, 31));
    control<QDateEdit>("dtEnd")->setDate(QDate(2025, 3, 31));
    EXPECT_EQ(frame->searchCriteria().period.start, civilSecondsOf(QDate(2025, 3, 31)));
    EXPECT_EQ(frame->searchCriteria().period.end, civilSecondsOf(QDate(2025, 3, 31)) + 86399);
}

// Each of the three radio buttons makes its own combo box decide the filter, and the other two are
// then ignored. Index 0 means no restriction in all of them.
TEST_P(EigentuemerabrechnungTest, SelectionFilterTexts)
{
    open();
    EXPECT_EQ(filter(), "");
    control<QComboBox>("cmbOwners")->setCurrentIndex(2);
    EXPECT_EQ(filter(), " AND a.owner = '7'");
    // The combo box still lists the owner, but the filter asks the database again and drops the
    // condition when the record is gone.
    mainSql->Execute("DELETE FROM ow WHERE owner_id = 7");
    EXPECT_EQ(filter(), "");

    control<QRadioButton>("rbApps")->click();
    EXPECT_FALSE(control<QComboBox>("cmbOwners")->isEnabled());
    EXPECT_TRUE(control<QComboBox>("cmbApps")->isEnabled());
    EXPECT_EQ(filter(), "");
    // Index 3 is O'Brien, whose number is 2: the condition uses the number, not the position.
    control<QComboBox>("cmbApps")->setCurrentIndex(3);
    EXPECT_EQ(filter(), " AND a.rentobject = '2'");

    control<QRadioButton>("rbAppGrps")->click();
    EXPECT_TRUE(control<QComboBox>("cmbAppGroups")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("cmbApps")->isEnabled());
    EXPECT_EQ(filter(), "");
    // Zwei holds 1, 9 and 2, and the missing 9 is left out. Fehlend is left with no object at all
    // and has to give a condition that is never true, because an empty text would let every
    // booking through.
    const struct {
        int group;
        QString text;
    } groupCases[] = {
        {1, " AND (a.rentobject = '1' OR a.rentobject = '2')"}, {2, " AND (a.rentobject = '2')"}, {3, " AND (1 = 0)"}};
    for (const auto &c : groupCases) {
        control<QComboBox>("cmbAppGroups")->setCurrentIndex(c.group);
        EXPECT_EQ(filter(), c.text) << c.group;
    }
    control<QRadioButton>("rbOwners")->click();
    EXPECT_TRUE(control<QComboBox>("cmbOwners")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("cmbAppGroups")->isEnabled());
}

TEST_P(EigentuemerabrechnungTest, GroupFilterRestrictsTheSearch)
{
    insertQuarter();
    // Puts booking 3 alone on object 2, the one member of group Eins, so that the group search has
    // exactly one hit.
    mainSql->Execute("UPDATE a SET rentobject = 2 WHERE assignment_id = 3");
    open();
    chooseQuarter(0);
    control<QRadioButton>("rbAppGrps")->click();
    control<QComboBox>("cmbAppGroups")->setCurrentIndex(2);
    frame->SearchBtnClick();
    EXPECT_EQ(bookingColumn(), QStringList{"3"});
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // A group none of whose rental objects exists settles nobody.
    control<QComboBox>("cmbAppGroups")->setCurrentIndex(3);
    frame->SearchBtnClick();
    // The rows of the previous search must not remain, or a print could still settle bookings
    // outside the chosen group.
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_TRUE(frame->checkedBookingIds().isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Keine Buchungen gefunden!\r\nWurden Rechnungen für Buchungen gedruckt?");
}

TEST_P(EigentuemerabrechnungTest, SortingByCaptionAndTextColumnsKeepsEqualRowsInOrder)
{
    // The captions are b, B, ä and a, the objects 9, 10, 2 and 10. They are chosen so that case,
    // umlauts and numbers read as text each affect the order.
    insertBooking(1, {{"OWNER_DATA", ownerSnapshot("b", "", "")},
                      {"RENTOBJECT_DATA", rentObjectSnapshot("9")},
                      {"N:RENTOBJECT", "1"}});
    insertBooking(2, {{"OWNER_DATA", ownerSnapshot("B", "", "")},
                      {"RENTOBJECT_DATA", rentObjectSnapshot("10")},
                      {"N:RENTOBJECT", "2"}});
    insertBooking(3, {{"OWNER_DATA", ownerSnapshot("ä", "", "")},
                      {"RENTOBJECT_DATA", rentObjectSnapshot("2")},
                      {"N:RENTOBJECT", "3"}});
    insertBooking(4, {{"OWNER_DATA", ownerSnapshot("a", "", "")},
                      {"RENTOBJECT_DATA", rentObjectSnapshot("10")},
                      {"N:RENTOBJECT", "4"},
                      {"N:OWNER_INVOICE_ID", "6"}});
    // Gives booking 4 its statement and with it the two additional cells that set its row apart in
    // the sorts below.
    insertStatement(6, "1");
    open();
    chooseQuarter(0);
    control<QRadioButton>("rbInvoiceBoth")->setChecked(true);
    frame->SearchBtnClick();
    // Upper and lower case count as equal, so b and B stay in the order 1, 2, and ä sorts behind
    // both and not next to a.
    EXPECT_EQ(bookingColumn(), QStringList({"4", "1", "2", "3"}));
    list()->header()->sectionClicked(1);
    EXPECT_EQ(frame->sortColumn(), 1);
    // By text, "10" before "9"; booking 4 has more cells and so counts as equal to every row.
    EXPECT_EQ(bookingColumn(), QStringList({"4", "2", "3", "1"}));
    // Clicking this column leaves the rows in the order the previous sort gave them.
    list()->header()->sectionClicked(4);
    EXPECT_EQ(bookingColumn(), QStringList({"4", "2", "3", "1"}));
    // Equal captions keep the order they had.
    list()->header()->sectionClicked(0);
    // Starting from 4, 2, 3, 1, the ä of booking 3 moves to the end. Bookings 2 and 1 have equal
    // captions and stay in that order, the reverse of the first sort.
    EXPECT_EQ(bookingColumn(), QStringList({"4", "2", "1", "3"}));
}

TEST_P(EigentuemerabrechnungTest, PrintSortIndexIsKept)
{
    open();
    control<QComboBox>("cbSortPrint")->setCurrentIndex(1);
    // Called directly, so the check does not depend on which signal of the combo box leads to it.
    frame->cbSortPrintChange();
    // The default of -1 tells a missing entry from a stored index.
    EXPECT_EQ(config->readInteger("SETTINGS", "OWPRINTSORTIDX", -1), 1);
    // A new frame on the same configuration, as at the next opening of the dialog.
    open();
    EXPECT_EQ(control<QComboBox>("cbSortPrint")->currentIndex(), 1);
}

TEST_P(EigentuemerabrechnungTest, EditLocksThePeriodOpensTheBookingAndTellsTheOthers)
{
    insertQuarter();
    open();
    chooseQuarter(0);
    frame->SearchBtnClick();
    // The stay of booking 1, which is in the first row. The 3 in the lock calls is its rental
    // object, Haus Sonne.
    const int64_t arrival = civilSecondsOf(QDate(2025, 1, 10));
    const int64_t departure = civilSecondsOf(QDate(2025, 1, 17));

    // Without a selected row nothing happens.
    frame->EditBtnClick();
    EXPECT_TRUE(opener.opened.isEmpty());

    list()->setCurrentItem(list()->topLevelItem(0));
    bool lockedWhileOpen = false;
    // Tries to take the same period from the other workstation while the editor is open. A refusal
    // proves that the frame holds the lock at that moment.
    opener.whileOpen = [&] { lockedWhileOpen = !other->lockPeriod(arrival, departure, 3); };
    control<QPushButton>("EditBtn")->click();
    EXPECT_EQ(opener.opened, QList<int>{1});
    EXPECT_TRUE(lockedWhileOpen);
    // The lock has to be gone as soon as the editor closes, or the period would stay blocked for
    // the others.
    EXPECT_FALSE(net->isPeriodLocked(arrival, departure, 3));
    // The event reaches the other workstation but not the sender.
    ASSERT_EQ(other->getEvents().size(), 1);
    EXPECT_EQ(other->getEvents()[0].event, "BPLANREDRAW");
    EXPECT_TRUE(net->getEvents().isEmpty());

    // Not confirmed: no event, the lock given back.
    opener.confirm = false;
    // Without this the second edit would try to lock the period from the other workstation again.
    opener.whileOpen = nullptr;
    frame->EditBtnClick();
    EXPECT_EQ(opener.opened.size(), 2);
    // Reading the events does not remove them, so a count still at one means that no second event
    // was sent.
    EXPECT_EQ(other->getEvents().size(), 1);
    EXPECT_FALSE(net->isPeriodLocked(arrival, departure, 3));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(EigentuemerabrechnungTest, EditOfAPeriodLockedByAnotherWorkstationDoesNothing)
{
    insertQuarter();
    open();
    chooseQuarter(0);
    frame->SearchBtnClick();
    const int64_t arrival = civilSecondsOf(QDate(2025, 1, 10));
    // Locks 12.01. to 14.01., in the middle of the stay from 10.01. to 17.01. An overlap is enough
    // to refuse the edit.
    ASSERT_TRUE(other->lockPeriod(arrival + 2 * 86400, arrival + 4 * 86400, 3));
    list()->setCurrentItem(list()->topLevelItem(0));
    // Image3 starts the same edit as EditBtn.
    control<QToolButton>("Image3")->click();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(other->getEvents().isEmpty());
    // The one lock left is the other workstation's; the refused attempt adds none of its own.
    EXPECT_EQ(net->getPeriodLocks(0, arrival + 30 * 86400, {3}).size(), 1);
}

TEST_P(OwnerPrintFrameTest, TheOptionsStartWithTheirDefaultsAndCancellingChangesNothing)
{
    runner.addStep([](QDialog &host) {
        auto *options = host.findChild<TEigentuemerAbrechnungsOptionen *>();
        // Gtest's ASSERT macros need a function returning void, so steps use EXPECT and leave by
        // hand when the widget is missing.
        EXPECT_NE(options, nullptr);
        if (!options)
            return 2;
        EXPECT_EQ(host.windowTitle(), "Eigentümerabrechnungs Optionen");
        EXPECT_EQ(options->size(), QSize(389, 319));
        const auto check = [options](const char *name) { return options->findChild<QAbstractButton *>(name); };
        EXPECT_TRUE(check("rbInvoiceOwner")->isChecked());
        EXPECT_FALSE(check("rbInvoiceSingle")->isChecked());
        EXPECT_FALSE(check("cbInvoiceDetailed")->isChecked());
        EXPECT_TRUE(check("cbInvoiceDetailed")->isEnabled());
        EXPECT_FALSE(check("cbNoPrint")->isChecked());
        EXPECT_FALSE(check("cbDataDisk")->isChecked());
        EXPECT_FALSE(check("cbDataDiskOwner")->isChecked());
        EXPECT_FALSE(check("cbDataDiskOwner")->isEnabled());
        auto *date = options->findChild<QDateTimeEdit *>("cmbAbrechnungsDatum");
        // The field shows just the date but carries the time as well, and both end up in the
        // stored settlement date.
        EXPECT_EQ(date->dateTime(), QDateTime(QDate(2025, 2, 10), QTime(11, 30)));
        EXPECT_EQ(date->text(), "10.02.2025");
        EXPECT_EQ(options->findChild<QComboBox *>("cmbZahlungsArt")->currentText(), "");
        EXPECT_EQ(options->findChild<QComboBox *>("cmbZahlungsArt")->count(), 0);
        auto *useFor = options->findChild<QLineEdit *>("edUseFor");
        // The quarter searched, not the free page's pickers.
        EXPECT_EQ(useFor->text(), "Abrechnung vom 01.01.2025 bis 31.03.2025");
        EXPECT_FALSE(useFor->isEnabled());

        host.setFont(dialogFont());
        host.show();
        keepPicture(pictureOf(host), "EigentuemerAbrechnungsOptionen");

        // The DTA box enables the purpose and the re-transfer box, which keeps its tick.
        check("cbDataDisk")->click();
        EXPECT_TRUE(useFor->isEnabled());
        EXPECT_TRUE(check("cbDataDiskOwner")->isEnabled());
        check("cbDataDiskOwner")->click();
        check("cbDataDisk")->click();
        EXPECT_FALSE(useFor->isEnabled());
        EXPECT_FALSE(check("cbDataDiskOwner")->isEnabled());
        EXPECT_TRUE(check("cbDataDiskOwner")->isChecked());
        return 2;
    });
    // The queued step runs inside this click, so everything after it sees the state after
    // cancelling.
    control<QPushButton>("PrintBtn")->click();
    EXPECT_EQ(runner.dialogsRun().size(), 1);
    // The one statement that was there before; a cancelled dialog must not create another.
    EXPECT_EQ(value("SELECT COUNT(*) FROM oi"), "1");
    EXPECT_THAT(documents.printed, ::testing::IsEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// Follows one print from the options through the wizard to the database, the documents, the DTA
// file and the refreshed list.
TEST_P(OwnerPrintFrameTest, PrintSettlesTheTickedRowsPrintsAndMarksWhatTheWizardWrote)
{
    // Booking 3 stays unticked.
    list()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    ASSERT_EQ(frame->checkedBookingIds(), QStringList({"1", "2"}));
    answerOptions(1, [](QWidget &options) {
        click(options, "cbInvoiceDetailed");
        click(options, "cbDataDisk");
        options.findChild<QComboBox *>("cmbZahlungsArt")->setCurrentText("Bar");
    });
    const QString target = connection->folder().filePath("disk");
    QDir().mkpath(target);
    // Second in the queue, so it answers the wizard that follows the options.
    runner.addStep([&](QDialog &dialog) {
        // The wizard is itself the dialog, unlike the options, which sit inside a host dialog and
        // are searched for there.
        auto *wizard = qobject_cast<TDTAZalvexDlg *>(&dialog);
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return 2;
        EXPECT_FALSE(wizard->findChild<QPushButton *>("btnPrev")->isEnabled());
        // The wizard opens directly on its last step, with no way back to the pages before it.
        EXPECT_EQ(wizard->findChild<QStackedWidget *>("PageControl")->currentIndex(), 3);
        wizard->findChild<QCheckBox *>("cbPrint")->setChecked(false);
        wizard->findChild<QLineEdit *>("edDTACreateDrive")->setText(target);
        // On this page the button writes the file and leaves the wizard open; the step's own
        // result then closes it.
        wizard->findChild<QPushButton *>("btnNext")->click();
        EXPECT_TRUE(wizard->wroteDTAFile());
        return 1;
    });
    frame->PrintBtnClick();
    EXPECT_EQ(runner.stepsLeft(), 0);

    // Owner 7's bookings 1 and 2 in one new statement; booking 3 untouched.
    const QString statement = value("SELECT owner_invoice_id FROM a WHERE assignment_id = 1");
    // A booking without a statement holds 0, so any other number means it has been settled.
    EXPECT_NE(statement, "0");
    EXPECT_EQ(value("SELECT owner_invoice_id FROM a WHERE assignment_id = 2"), statement);
    EXPECT_EQ(value("SELECT owner_invoice_id FROM a WHERE assignment_id = 3"), "0");
    // Two bookings of 100,00 make 200,00. The date is the clock's, the payment type the text
    // entered above, and the mark 1 because the wizard wrote its file.
    EXPECT_EQ(
        rows("SELECT settlement_date, settlement_type, amount, dta FROM oi WHERE owner_invoice_id = " + statement),
        QList<QStringList>(
            {{QString::number(civilSecondsOf(QDate(2025, 2, 10), QTime(11, 30))), "Bar", "200,00", "1"}}));
    const QMap<QString, QString> fields = {{"SEARCH.FROM", "01.01.2025"}, {"SEARCH.TO", "31.03.2025"}};
    using Printed = RecordingDocumentService::Printed;
    // One statement covers both bookings, followed by the details of each booking in turn. The
    // statement receives the limits of the searched quarter as fields.
    EXPECT_THAT(documents.printed, ::testing::ElementsAre(Printed{"printOwnerInvoice", "abr.odt", statement, 1, fields},
                                                          Printed{"printOwnerInvoiceDetails", "det.odt", "1", 1, {}},
                                                          Printed{"printOwnerInvoiceDetails", "det.odt", "2", 1, {}}));
    // Besides the file in the chosen folder, a copy remains under tmp, with the clock's 10.02.,
    // 11:30 in its name.
    EXPECT_TRUE(QFile::exists(QDir(target).filePath("DTAUS1")));
    EXPECT_TRUE(QFile::exists(connection->folder().filePath("tmp/DTA10021130.dtc")));
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // The list is searched anew: the settled bookings are gone and the count is what is shown.
    const auto shown = [this] {
        QList<QStringList> texts;
        for (int row = 0; row < list()->topLevelItemCount(); ++row) {
            QStringList cells;
            // Uses the columns of the list here, so that a row without statement cells gives empty
            // texts and the rows stay comparable.
            for (int column = 0; column < list()->columnCount(); ++column)
                cells << list()->topLevelItem(row)->text(column);
            texts << cells;
        }
        return texts;
    };
    // Taken before any further click. When the search button gives the same rows afterwards, the
    // print must already have refreshed the list itself.
    const QList<QStringList> afterPrint = shown();
    EXPECT_LT(afterPrint.size(), 3);
    EXPECT_EQ(control<QLabel>("lblCount")->text(), QString::number(afterPrint.size()));
    control<QPushButton>("SearchBtn")->click();
    EXPECT_EQ(shown(), afterPrint);
}

// The statements and the owners' transfers name the period the search used, whichever page
// gives it.
TEST_P(OwnerPrintFrameTest, ThePurposeNamesThePeriodOfThePageShown)
{
    const struct {
        int page;
        int choice;
        const char *purpose;
    } cases[] = {
        {0, 0, "Abrechnung vom 10.02.2025 bis 16.02.2025"},
        {1, 3, "Abrechnung vom 01.10.2025 bis 31.12.2025"},
        {2, 1, "Abrechnung vom 01.02.2025 bis 28.02.2025"},
    };
    for (const auto &[page, choice, purpose] : cases) {
        control<QTabWidget>("pcSearchType")->setCurrentIndex(page);
        // The combo box of the page not under test goes back to 0. Were the wrong page read in the
        // month case, the purpose would name the first quarter instead of February.
        control<QComboBox>("cmbQuartal")->setCurrentIndex(page == 1 ? choice : 0);
        control<QComboBox>("cmbMonat")->setCurrentIndex(page == 2 ? choice : 0);
        QString shown;
        // Cancelling keeps the rows unsettled for the next case. The reference to shown is valid
        // because the step runs within the click below.
        runner.addStep([&shown](QDialog &host) {
            shown = host.findChild<QLineEdit *>("edUseFor")->text();
            return 2;
        });
        control<QPushButton>("PrintBtn")->click();
        EXPECT_EQ(shown, purpose) << page;
    }
    EXPECT_EQ(runner.stepsLeft(), 0);
}

TEST_P(OwnerPrintFrameTest, AWizardClosedWithoutFileMarksNothing)
{
    answerOptions(1, [](QWidget &options) { click(options, "cbDataDisk"); });
    runner.addStep([](QDialog &) { return 2; });
    frame->PrintBtnClick();
    EXPECT_EQ(runner.dialogsRun().size(), 2);
    // The statement already there plus one for each of the two owners. They are kept although the
    // wizard was cancelled; just the transfer mark is missing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM oi"), "3");
    for (const QString &mark : marks())
        EXPECT_NE(mark, "1");
    // Said once the wizard is closed, as it is.
    const QStringList told = dialogs.texts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Es wurde keine DTA-Datei erstellt; die Abrechnung")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("noch nicht per DTA übertragen")) << told[0].toStdString();
}

// The wizard cancelled, the run's result box stands in front of the list with the wait window
// gone, and names, by its caption, the search choice that finds the settled bookings for the
// print that transfers their statements; the search's default does not find them.
TEST_P(OwnerPrintFrameTest, ACancelledWizardsResultIsInFrontAndNamesTheSearchThatFindsItsBookings)
{
    // The frame has to be visible here, since the test looks at which windows are shown at the
    // moment of the message.
    frame->resize(900, 520);
    frame->show();
    answerOptions(1, [](QWidget &options) { click(options, "cbDataDisk"); });
    runner.addStep([](QDialog &) { return 2; });
    MessageMoments moments;
    DialogService::setInstance(&moments);
    frame->PrintBtnClick();
    // Restored before the first ASSERT can leave the function, as moments is a local object and
    // the global pointer would otherwise outlive it.
    DialogService::setInstance(&dialogs);
    ASSERT_EQ(moments.moments.size(), 1) << moments.texts().join(u'\n').toStdString();
    const MessageMoments::Moment &result = moments.moments.front();
    keepPicture(result.screen, QStringLiteral("Eigentuemerabrechnung_Ergebnis"));
    EXPECT_TRUE(result.shownWindows.contains("TEigentuemerabrechnung")) << result.shownWindows.join(u',').toStdString();
    EXPECT_FALSE(result.shownWindows.contains("TTransferData")) << result.shownWindows.join(u',').toStdString();

    const QStringList settled = {"1", "2", "3"};
    for (const QString &booking : settled)
        ASSERT_NE(value("SELECT owner_invoice_id FROM a WHERE assignment_id = " + booking), "0")
            << booking.toStdString();
    // The refreshed list still uses the default choice, bookings without a statement, and
    // therefore no longer contains them.
    EXPECT_TRUE(frame->checkedBookingIds().isEmpty());
    // Takes the caption out of the message itself and then looks for a radio button of that name,
    // so text and button cannot drift apart unnoticed.
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("findet die Suche mit \"([^\"]+)\"")).match(result.text);
    ASSERT_TRUE(named.hasMatch()) << result.text.toStdString();
    QRadioButton *choice = nullptr;
    for (QRadioButton *radio : frame->findChildren<QRadioButton *>()) {
        if (radio->text() == named.captured(1))
            choice = radio;
    }
    ASSERT_NE(choice, nullptr) << named.captured(1).toStdString();
    choice->click();
    control<QPushButton>("SearchBtn")->click();
    // A superset, because this choice also finds the booking that was settled from the start.
    EXPECT_THAT(frame->checkedBookingIds(), ::testing::IsSupersetOf(settled));
}

// The wizard's "Fertigstellen" while the statements' marks are refused: the wizard stays on its
// page without a file, and cancelled it leaves the statements untransferred, as its one message
// says.
TEST_P(OwnerPrintFrameTest, AWizardWhoseStatementsCannotBeMarkedWritesNoFile)
{
    answerOptions(1, [](QWidget &options) { click(options, "cbDataDisk"); });
    const QString target = connection->folder().filePath("disk");
    QDir().mkpath(target);
    runner.addStep([&](QDialog &dialog) {
        auto *wizard = qobject_cast<TDTAZalvexDlg *>(&dialog);
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return 2;
        wizard->findChild<QCheckBox *>("cbPrint")->setChecked(false);
        wizard->findChild<QLineEdit *>("edDTACreateDrive")->setText(target);
        // Set only now, inside the wizard, so that creating the statements goes through
        // undisturbed. It throws after an update that mentions the dta column and lets others
        // pass.
        mainSql->OnUpdateComplete = [](KxSQL *, const QString &statement) {
            if (statement.contains(QStringLiteral("dta"), Qt::CaseInsensitive))
                throw KxSqlError(QStringLiteral("injected refusal"));
        };
        wizard->findChild<QPushButton *>("btnNext")->click();
        // Taken back at once, so the updates that follow the wizard are not refused as well.
        mainSql->OnUpdateComplete = nullptr;
        // Still on the same page, where the user can try again.
        EXPECT_EQ(wizard->findChild<QStackedWidget *>("PageControl")->currentIndex(), 3);
        EXPECT_FALSE(wizard->wroteDTAFile());
        EXPECT_TRUE(QDir(target).isEmpty());
        return 2;
    });
    frame->PrintBtnClick();
    EXPECT_EQ(runner.stepsLeft(), 0);
    // A refused mark must not be left behind for any statement, or one would count as transferred
    // without a file.
    for (const QString &mark : marks())
        EXPECT_NE(mark, "1");
    EXPECT_TRUE(QDir(target).isEmpty());
    // One message for the one failure: what happened, and what retries it or transfers them later.
    EXPECT_THAT(dialogs.texts(),
                ::testing::ElementsAre(
                    "Die Abrechnungen 1 und 2 konnten nicht als per DTA übertragen markiert werden. Es wurde "
                    "keine DTA-Datei erstellt; mit \"Fertigstellen\" versuchen Sie es erneut. Brechen Sie ab, "
                    "findet die Suche ihre Buchungen mit \"" +
                    control<QRadioButton>("rbInvoiceWith")->text() +
                    "\"; ein neuer Druck von dort mit \"DTA Diskette erstellen\" überträgt sie.\n\ninjected "
                    "refusal"));
}

// While the statements are printed, the wait window stands whole on the screen: the run lets no
// events through to paint it later. With no row ticked there is nothing to settle: no wait
// window, but the reason.
TEST_P(OwnerPrintFrameTest, TheWaitWindowStandsWholeWhilePrintingAndNoneComesWithoutATickedRow)
{
    for (int row = 0; row < list()->topLevelItemCount(); ++row)
        list()->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    answerOptions(1);
    const QString statements = value("SELECT COUNT(*) FROM oi");
    {
        // Watches the first run alone; the block ends before the second run, in which the wait
        // window is expected.
        ShownWindows shown;
        frame->PrintBtnClick();
        EXPECT_FALSE(shown.classes.contains("TTransferData")) << shown.classes.join(u',').toStdString();
    }
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text, "Bitte markieren Sie mindestens eine Buchung in der Liste.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM oi"), statements);

    // Drops the first run's message, so that the final check speaks for the second run.
    dialogs.clear();
    list()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    answerOptions(1);
    QList<bool> whole;
    // Called while a document is being made, when the run is in progress and the wait window has
    // to be complete already. Visible windows alone are looked at, so a hidden one does not count.
    documents.whileMaking = [&whole] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *wait = qobject_cast<TTransferData *>(window); wait && wait->isVisible()) {
                keepPicture(onScreen(*wait), QStringLiteral("Datentransfer_Eigentuemerabrechnung"));
                whole << shownWhole(*wait);
            }
        }
    };
    frame->PrintBtnClick();
    // The callback refers to the local list, whereas the document service belongs to the fixture
    // and lives on after the test.
    documents.whileMaking = nullptr;
    // One ticked row gives one statement, so there is exactly one look at the window, and it was
    // whole.
    EXPECT_EQ(whole, QList<bool>{true});
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// Parameterised tests run only where their fixture is instantiated. The derived fixture needs a
// line of its own, as it does not take over that of its base.
BRELVO_INSTANTIATE_ENGINE_TESTS(EigentuemerabrechnungTest);
BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerPrintFrameTest);

} // namespace
