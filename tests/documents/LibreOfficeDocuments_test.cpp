#include "DocumentDatabaseTest.h"

#include "support/PdfTools.h"
#include "support/ProgramFolder.h"

#include <QFile>

namespace {

const QStringList FieldNames{"CU.NAME", "AS.START_DATE", "AS.CALC.DAYS", "DEFAULT.USER.COMPANY"};

// The document manager on the real office, headless as in CI.
class LibreOfficeDocuments : public DocumentDatabaseTest {
protected:
    void SetUp() override
    {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        DocumentDatabaseTest::SetUp();
        makeOffice = [this] {
            auto office = std::make_unique<KXOpenOffice>();
            m_office = office.get();
            return office;
        };
    }

    // A template with the user fields, one per line, made through the office link.
    void buildTemplate(KXOpenOffice &office, const QString &path)
    {
        const DispatchObject document = office.loadDocument(QString(), {}, true);
        ASSERT_TRUE(document) << office.getLastErrorText().toStdString();
        const DispatchObject masters = office.getTextFieldMasters(document);
        const DispatchObject cursor = office.getViewCursor(office.getCurrentController(document));
        const DispatchObject text = office.getText(document);
        ASSERT_TRUE(masters && cursor && text);
        for (const QString &name : FieldNames) {
            const DispatchObject master = office.setUserField(document, masters, name, "<" + name + ">");
            const DispatchObject field = office.createUserField(document);
            ASSERT_TRUE(office.attachFieldMaster(master, field)) << name.toStdString();
            ASSERT_EQ(office.insertTextContent(text, field, cursor), Dispatch::Ok) << name.toStdString();
        }
        ASSERT_EQ(office.storeDocument(document, path), Dispatch::Ok);
        EXPECT_EQ(office.closeDocument(document), Dispatch::Ok);
    }

    ScopedProgramFolder m_folder;
    KXOpenOffice *m_office = nullptr;
};

TEST_P(LibreOfficeDocuments, ABookingWithoutCopiesStaysOpenFilledWithItsVariables)
{
    globals.addCompany({{"COMPANY", "Agentur Seeblick GmbH"}});
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größer"}});
    insertRow(DBTables::AS, {{"N:ID", "5"},
                             {"N:CUSTOMER", "7"},
                             {"N:START_DATE", "1170288000"},
                             {"N:END_DATE", QString::number(1170288000 + 7 * 86400)}});
    const QString templatePath = m_folder.filePath("Buchung.odt");
    const QString pdfPath = m_folder.filePath("Buchung.pdf");
    {
        KXOpenOffice builder;
        builder.connect();
        buildTemplate(builder, templatePath);
    }
    ASSERT_TRUE(QFile::exists(templatePath));

    manager->printBooking(templatePath, 5, 0);
    ASSERT_TRUE(m_office);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    const DispatchObject open = m_office->getCurrentComponent();
    ASSERT_TRUE(open) << "the document was closed";
    ASSERT_EQ(m_office->storeDocument(open, pdfPath, "writer_pdf_Export"), Dispatch::Ok);
    m_office->closeDocument(open);
    manager.reset();

    const QString text = pdfText(pdfPath);
    for (const char *value : {"Jürgen Größer", "01.02.2007", "7", "Agentur Seeblick GmbH"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << text.toStdString();
}

} // namespace

// The callers keep the invoice and tell the user it was not printed only when the office's
// failure reaches them as one.
TEST_P(LibreOfficeDocuments, AnInvoiceTheOfficeCannotLoadIsReportedNotPrinted)
{
    insertRow(DBTables::AS, {{"N:ID", "5"}, {"N:START_DATE", "1170288000"}, {"N:END_DATE", "1170892800"}});
    const QString missing = m_folder.filePath("Rechnung.odt");
    EXPECT_FALSE(manager->printInvoice(missing, 5, 1));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text,
              QStringLiteral("Die Vorlage %1 konnte nicht geladen werden.").arg(missing));
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(LibreOfficeDocuments, TestDatabase::SQLite);
