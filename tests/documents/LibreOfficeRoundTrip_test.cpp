/*
 * Takes a letter from template to PDF through a real office and then checks that the office ends.
 * The test connects, inspects the office's processes under /proc, builds a template with user
 * fields, loads it as a template, fills it, exports it and reads the PDF's text back with
 * pdftotext. The KXOpenOffice object lives in an inner block because the office has to outlast it
 * and end at UnoOfficeSession::endProgramOffice(). The process checks depend on Linux's /proc.
 */
#include "documents/KXOpenOffice.h"
#include "documents/UnoOfficeSession.h"
#include "support/OfficeProcesses.h"
#include "support/ProcessDisplay.h"
#include "support/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The two lists belong together by index: the test writes FieldValues[i] into the field
// FieldNames[i], so an entry added to one needs its partner in the other. The umlauts also show
// whether text survives the whole way into the PDF.
const QStringList FieldNames{"AS.START_DATE", "CU.NAME", "DEFAULT.USER.COMPANY"};
const QStringList FieldValues{"01.02.2007", "Jürgen Größer", "Agentur Seeblick GmbH"};

// The inodes of the machine's listening TCP sockets.
QSet<QByteArray> listeningTcpSockets()
{
    QSet<QByteArray> inodes;
    // IPv6 sockets have a table of their own. A table that cannot be opened is skipped, and its
    // sockets are then missing from the result.
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Files under /proc report a size of 0, so the content is read in one go instead of
        // looping until atEnd().
        for (const QByteArray &line : file.readAll().split('\n')) {
            // simplified() folds the padding between columns into single blanks, which keeps the
            // indexes fixed. The heading line drops out because its column 3 is not "0A", the
            // empty piece after the last newline because it has too few columns.
            const QList<QByteArray> columns = line.simplified().split(' ');
            // Column 3 is the state, 0A is LISTEN; column 9 the socket's inode.
            if (columns.size() > 9 && columns[3] == "0A")
                inodes.insert(columns[9]);
        }
    }
    return inodes;
}

// The inodes of the sockets the process holds open.
QSet<QByteArray> socketsOf(qint64 pid)
{
    QSet<QByteArray> inodes;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    // A descriptor of a socket is a link whose target exists under no path. QDir treats such
    // broken links as system entries, so without QDir::System they would not be listed.
    for (const QFileInfo &descriptor : descriptors.entryInfoList(QDir::Files | QDir::System)) {
        const QByteArray target = descriptor.symLinkTarget().toUtf8();
        // Qt may put the folder in front of the link's target, so the marker is searched for and
        // not expected at the start. From "socket:[4711]" the 8 characters of the marker and the
        // closing bracket are cut, which leaves "4711", the same form as the inode column of the
        // TCP tables.
        const qsizetype open = target.indexOf("socket:[");
        if (open >= 0)
            inodes.insert(target.mid(open + 8).chopped(1));
    }
    return inodes;
}

QString pdfText(const QString &pdf)
{
    // The final "-" sends the text to standard output. If the tool cannot be started the result is
    // empty, and the caller's search for the field values fails.
    QProcess process;
    process.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    process.waitForFinished(60'000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs the real office: headless, as in CI.
class LibreOfficeRoundTrip : public ::testing::Test {
protected:
    ProcessDisplay m_headless;

    // A template with the three user fields at the view cursor, made through the link.
    void buildTemplate(KXOpenOffice &office, const QString &path)
    {
        const DispatchObject document = office.loadDocument(QString(), {}, true);
        ASSERT_TRUE(document) << office.getLastErrorText().toStdString();
        const DispatchObject masters = office.getTextFieldMasters(document);
        const DispatchObject cursor = office.getViewCursor(office.getCurrentController(document));
        const DispatchObject text = office.getText(document);
        ASSERT_TRUE(masters && cursor && text);
        for (const QString &name : FieldNames) {
            // The field's first content is its own name in angle brackets, such as "<CU.NAME>", so
            // a field left unfilled cannot pass for a filled one. A user field has to be attached
            // to its master before it is inserted into the text.
            const DispatchObject master = office.setUserField(document, masters, name, "<" + name + ">");
            const DispatchObject field = office.createUserField(document);
            ASSERT_TRUE(office.attachFieldMaster(master, field)) << name.toStdString();
            ASSERT_EQ(office.insertTextContent(text, field, cursor), Dispatch::Ok) << name.toStdString();
        }
        ASSERT_EQ(office.storeDocument(document, path), Dispatch::Ok)
            << office.getExcepInfo().description.toStdString();
        EXPECT_EQ(office.closeDocument(document), Dispatch::Ok);
    }

    // The name under which the office shows the paragraph style of a new document.
    QString styleDisplayName(KXOpenOffice &office, const QString &style)
    {
        const DispatchObject document = office.loadDocument(QString(), {}, true);
        const DispatchObject families = office.CallGetter(document, "getStyleFamilies");
        const DispatchObject paragraphs = office.CallMethodObject(families, "getByName", {"ParagraphStyles"});
        QVariant name;
        office.GetProperty(office.CallMethodObject(paragraphs, "getByName", {style}), "DisplayName", name);
        office.closeDocument(document);
        return name.toString();
    }

    ScopedProgramFolder m_folder;
};

TEST_F(LibreOfficeRoundTrip, FillsATemplateIntoAPdfOverAPipeAndEndsTheOffice)
{
    // The blank and the "#" are deliberate: in a file URL an unescaped "#" would start a fragment
    // and cut the name short.
    const QString templatePath = m_folder.filePath("Vorlage mit #.odt");
    const QString pdfPath = m_folder.filePath("Brief.pdf");
    {
        KXOpenOffice office;
        const int connected = office.connect();
        // Our own runtime has no desktop: only the office's is there.
        EXPECT_EQ(connected, -2);

        const QMap<qint64, QByteArray> processes = officeProcesses(m_folder.path());
        // With no process found, the loop below would check nothing and still pass.
        ASSERT_FALSE(processes.isEmpty());
        const QSet<QByteArray> listening = listeningTcpSockets();
        // Not each process of the office needs to hold a socket, so one is enough. Without this
        // check, unreadable descriptor folders would look like an office that does not listen on
        // TCP.
        bool pipeSeen = false;
        for (auto process = processes.cbegin(); process != processes.cend(); ++process) {
            EXPECT_TRUE(process.value().contains("--headless")) << process.value().toStdString();
            EXPECT_TRUE(process.value().contains("--accept=pipe,name=brelvo-")) << process.value().toStdString();
            const QSet<QByteArray> sockets = socketsOf(process.key());
            pipeSeen = pipeSeen || !sockets.isEmpty();
            // The listening set covers the whole machine, so it is compared with this process's
            // own sockets. The office's pipe is a Unix domain socket: it appears among the
            // descriptors but not in the TCP tables.
            EXPECT_FALSE(sockets.intersects(listening)) << process.value().toStdString();
        }
        // The office's sockets are seen: it holds the pipe.
        EXPECT_TRUE(pipeSeen);

        buildTemplate(office, templatePath);
        // A failed ASSERT inside buildTemplate() leaves just that helper, so the test has to stop
        // here itself when no template was stored.
        ASSERT_TRUE(QFile::exists(templatePath));
        // The office speaks German: its styles carry German names.
        EXPECT_EQ(styleDisplayName(office, "Heading 1"), QString::fromUtf8("Überschrift 1"));

        // With AsTemplate set to true the office opens a new untitled document based on the file,
        // so filling the fields does not touch the template.
        const DispatchObject asTemplate = office.createPropertyValue();
        office.setPropertyText(asTemplate, "Name", "AsTemplate");
        office.setPropertyBool(asTemplate, "Value", true);
        const DispatchObject document = office.loadDocument(templatePath, asTemplate);
        ASSERT_TRUE(document) << office.getLastErrorText().toStdString();
        const DispatchObject masters = office.getTextFieldMasters(document);
        for (qsizetype i = 0; i < FieldNames.size(); ++i)
            EXPECT_TRUE(office.setUserField(document, masters, FieldNames[i], FieldValues[i]));
        ASSERT_EQ(office.storeDocument(document, pdfPath, "writer_pdf_Export"), Dispatch::Ok)
            << office.getExcepInfo().description.toStdString();
        EXPECT_EQ(office.closeDocument(document), Dispatch::Ok);
    }
    // The KXOpenOffice object is gone by now, yet the office must still run until it is ended
    // explicitly.
    EXPECT_FALSE(officeProcesses(m_folder.path()).isEmpty()) << "the office ended before the program";
    UnoOfficeSession::endProgramOffice();
    EXPECT_TRUE(officeProcesses(m_folder.path()).isEmpty());

    const QString text = pdfText(pdfPath);
    for (const QString &value : FieldValues)
        EXPECT_TRUE(text.contains(value)) << text.toStdString();
}

} // namespace
