/*
 * Runs a list search in the report form, prints the result through a template into a real office
 * and checks the text of the PDF exported from it. The fixture wires clock, dialogs, document
 * manager and form together, and the manager's factory leaves a pointer to the office it creates,
 * through which the test reaches the printed document. The template has to be on disk and entered
 * in the document table before printing, and the PDF has to be exported before the document is
 * closed and the manager released.
 */
#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "documents/DocManager.h"
#include "documents/KXOpenOffice.h"
#include "documents/VarManager.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/ReportListFixture.h"
#include "reports/ResultListView.h"
#include "reports/SucheNew.h"
#include "support/PdfTools.h"
#include "support/ProcessDisplay.h"
#include "support/ProgramFolder.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace {

const QStringList FieldNames{"SBOOK.ID", "SBOOK.RENTVAL", "SBOOK.SUM_PERSONS"};

// The report form printing through the document manager on the real office, headless.
class LibreOfficeReportList : public ReportListTest {
protected:
    // Declared first, so it is constructed before and destroyed after the other members of this
    // class, the manager and its office among them.
    ProcessDisplay m_headless;

    void SetUp() override
    {
        ReportListTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the form would be built on a half-prepared fixture.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::GL);
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 1, 15), QTime(10, 0)));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        globals.initSQL(*mainSql);
        manager = std::make_unique<DocManager>(*mainSql, globals, vars, [this] {
            auto office = std::make_unique<KXOpenOffice>();
            m_office = office.get();
            return office;
        });
        groups.AddGroup(QStringLiteral("Alle"));
        // The form gets the manager as a plain pointer and the other services by reference, so all
        // of them have to outlive it.
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, manager.get()});
        form->setPageIndex(1);
        form->show();
    }

    void TearDown() override
    {
        // The form goes before the manager it points to. The two instances are taken back while
        // clock and dialogs still exist, and the base comes last because the form was using its
        // database.
        form.reset();
        manager.reset();
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        ReportListTest::TearDown();
    }

    // A template with one user field per line.
    void buildTemplate(const QString &path)
    {
        KXOpenOffice office;
        office.connect();
        const DispatchObject document = office.loadDocument(QString(), {}, true);
        ASSERT_TRUE(document) << office.getLastErrorText().toStdString();
        const DispatchObject masters = office.getTextFieldMasters(document);
        const DispatchObject cursor = office.getViewCursor(office.getCurrentController(document));
        const DispatchObject text = office.getText(document);
        ASSERT_TRUE(masters && cursor && text);
        for (const QString &name : FieldNames) {
            // The bracketed name, such as <SBOOK.ID>, is only a starting value: a field that
            // printing leaves unfilled shows up under its own name in the PDF text.
            const DispatchObject master = office.setUserField(document, masters, name, "<" + name + ">");
            const DispatchObject field = office.createUserField(document);
            // The master carries name and value, the field only displays them, so the two are
            // joined before the field goes into the text.
            ASSERT_TRUE(office.attachFieldMaster(master, field)) << name.toStdString();
            ASSERT_EQ(office.insertTextContent(text, field, cursor), Dispatch::Ok) << name.toStdString();
        }
        ASSERT_EQ(office.storeDocument(document, path), Dispatch::Ok);
        EXPECT_EQ(office.closeDocument(document), Dispatch::Ok);
    }

    template <typename T> T *control(const char *name) const
    {
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ScopedProgramFolder m_folder;
    ManualClock clock;
    RecordingDialogService dialogs;
    TAppGlobals globals;
    VarManager vars;
    TAppSortGroups groups;
    CompanyRecords companies;
    std::unique_ptr<DocManager> manager;
    std::unique_ptr<TSucheNew> form;
    // Not owned: null until the manager's factory has run, and dangling once the manager is reset.
    KXOpenOffice *m_office = nullptr;
};

TEST_P(LibreOfficeReportList, PrintsTheSortedListThroughItsTemplate)
{
    const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}});
    // The rents 100, 300 and 200 make the descending order 102, 103, 101, which matches neither
    // the order of insertion nor the booking numbers in either direction.
    insertBooking(101, {{"TYPE", "1"}, {"OW_RENTVAL", "100,00"}, {"PERSONS", persons}});
    insertBooking(102, {{"TYPE", "1"}, {"OW_RENTVAL", "300,00"}, {"PERSONS", persons}});
    insertBooking(103, {{"TYPE", "1"}, {"OW_RENTVAL", "200,00"}, {"PERSONS", persons}});
    const QString templatePath = m_folder.filePath("Buchungsliste.odt");
    const QString pdfPath = m_folder.filePath("Buchungsliste.pdf");
    buildTemplate(templatePath);
    // A failed assertion inside buildTemplate leaves only buildTemplate, so the test has to check
    // for the file itself.
    ASSERT_TRUE(QFile::exists(templatePath));
    insertRow(DBTables::DC, {{"NAME", "Liste"}, {"TYPE", "S:Buchungsliste"}, {"PATH", templatePath}, {"COPYS", ""}});

    for (const QString caption : {"Buchungsnummer", "Mietwert", "Personenanzahl"})
        control<QListWidget>("CheckListBox1")->findItems(caption, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    QComboBox *order = control<QComboBox>("cbOrderBy1");
    order->setCurrentIndex(order->findText("Mietwert"));
    QComboBox *direction = control<QComboBox>("cbASCDESC");
    direction->setCurrentIndex(direction->findText("absteigend"));
    const QPushButton *sender = control<QPushButton>("Button4");
    QString title;
    form->getResultTitle(sender, title);
    form->setSearchVariables(title, "Buchungsliste", "S:Buchungsliste");
    form->doListSearch("WHERE a.type_val = '1'", DBTables::AS, getColumnTable(2), sender, 2);
    control<QPushButton>("btnPrint")->click();

    EXPECT_TRUE(dialogs.requests().isEmpty()) << dialogs.requests().value(0).text.toStdString();
    ASSERT_TRUE(m_office);
    const DispatchObject open = m_office->getCurrentComponent();
    ASSERT_TRUE(open) << "the document was closed";
    ASSERT_EQ(m_office->storeDocument(open, pdfPath, "writer_pdf_Export"), Dispatch::Ok);
    m_office->closeDocument(open);
    // Gives up the office before the PDF is read; m_office must not be used from here on.
    manager.reset();

    const QString text = pdfText(pdfPath);
    const qsizetype first = text.indexOf("102");
    const qsizetype second = text.indexOf("103");
    const qsizetype third = text.indexOf("101");
    // indexOf returns -1 for a missing number, so a first position of at least 0 and the strict
    // order after it prove that all three bookings are there.
    EXPECT_TRUE(first >= 0 && first < second && second < third) << text.toStdString();
    // Three bookings with 2 persons each sum up to 6,00.
    EXPECT_TRUE(text.contains("6,00")) << text.toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(LibreOfficeReportList, TestDatabase::SQLite);

} // namespace
