/*
 * Compares the starter templates with the files shipped for them and with the rows of table dc
 * after a start. The first test only reads files: the field names found in each document must be
 * among the variable names PlaceholderGroups gives. The fixture's tests run whole starts through
 * the harness and then read dc back through the main form's connection, one for a database the
 * start has to create, the other for one that exists beforehand.
 */
#include "main/StartUpHarness.h"

#include "documents/PlaceholderGroups.h"
#include "main/NewDatabase.h"
#include "masterdata/StarterTemplates.h"
#include "support/KxsqlTestConnection.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every variable a template can be written with, as the document bar offers them.
QSet<QString> offeredVariables()
{
    PlaceholderGroups groups(DBAdapter::getInstance());
    groups.buildFieldGroups();
    QSet<QString> names;
    for (const QString &group : groups.groups()) {
        for (const QString &display : groups.displayNames(group))
            names.insert(groups.variableName(group, display));
    }
    return names;
}

// The user fields the Writer document shows.
QStringList shownFields(const QByteArray &document)
{
    QStringList names;
    // Captures the name up to its closing quote. A field shown twice is listed twice, so the size
    // of the result counts occurrences, not different names.
    static const QRegularExpression field(QStringLiteral("<text:user-field-get text:name=\"([^\"]+)\""));
    for (const QRegularExpressionMatch &match : field.globalMatch(QString::fromUtf8(document)))
        names << match.captured(1);
    return names;
}

TEST(StarterTemplates, EachIsShippedAndWrittenOnlyWithTheProgramsDocumentVariables)
{
    const QSet<QString> offered = offeredVariables();
    for (const DocumentTemplate &starter : StarterTemplates::all()) {
        QFile file(QDir(KxsqlTestConnection::shippedProgramFolder()).filePath(starter.path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << starter.path.toStdString();
        const QStringList fields = shownFields(file.readAll());
        // Without this lower bound, a document in which the pattern finds nothing would pass,
        // since the loop below would have no name to check.
        EXPECT_GT(fields.size(), 10) << starter.path.toStdString();
        for (const QString &name : fields)
            EXPECT_TRUE(offered.contains(name)) << starter.path.toStdString() << ": " << name.toStdString();
    }
}

class StarterTemplatesAtStart : public ::testing::Test {
protected:
    // Needs a started harness, as it reads through mainForm. The rows come in the order of
    // documents_id, so comparing them with the expected list checks their order too.
    QList<QStringList> catalogue()
    {
        QList<QStringList> rows;
        KxSQL &sql = harness.mainForm->SQL();
        if (!sql.Query("SELECT name, type_val, path, copys FROM dc ORDER BY documents_id") || !sql.isDataAvailable())
            return rows;
        KxDataSet &found = sql.getDataSet();
        for (found.first(); !found.eof(); found.next())
            rows << QStringList{found.field(0).asString(), found.field(1).asString(), found.field(2).asString(),
                                found.field(3).asString()};
        return rows;
    }

    StartUpHarness harness;
};

TEST_F(StarterTemplatesAtStart, ANewDatabaseCataloguesThemOnceAndEachOpensInTheProgramFolder)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    QList<QStringList> expected;
    for (const DocumentTemplate &starter : StarterTemplates::all()) {
        expected << QStringList{starter.name, starter.type, starter.path, starter.copies};
        EXPECT_TRUE(QFile::exists(harness.folder.filePath(starter.path))) << starter.path.toStdString();
    }
    EXPECT_EQ(catalogue(), expected);

    // The second start meets the database the first one made; templates entered again would double
    // the rows and break the equality.
    ASSERT_EQ(harness.start().startUpOk(), 1);
    EXPECT_EQ(catalogue(), expected);
}

TEST_F(StarterTemplatesAtStart, AnExistingDatabaseKeepsItsCatalogueAsItIs)
{
    harness.chooseConnection("Vorhanden");
    harness.writeConnectionEntry("Vorhanden", {{"Type", "SQLITE"}, {"Database", "data/vorhanden.sqlite"}});
    {
        // The block ends this connection before the program starts and opens the same database
        // itself.
        KxSQL sql;
        sql.SetConnectionPath(harness.folder.filePath("Connections") + u'/');
        sql.SetFilePath(harness.folder.path() + u'/');
        ASSERT_EQ(sql.setDBConnectionMode("Vorhanden"), 1);
        ASSERT_TRUE(NewDatabase::createCurrentSchema(sql, DBAdapter::getInstance()));
    }
    ASSERT_EQ(harness.start().startUpOk(), 1);
    EXPECT_TRUE(catalogue().isEmpty());
}

} // namespace
