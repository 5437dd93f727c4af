#include "db/SecretRedaction.h"
#include "support/KxsqlEngineTest.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString Password = QStringLiteral("geheim4711x");

// Every piece of the password of four characters or more.
QStringList passwordPieces()
{
    QStringList pieces;
    for (qsizetype start = 0; start + 4 <= Password.size(); ++start)
        pieces << Password.mid(start);
    for (qsizetype end = 4; end <= Password.size(); ++end)
        pieces << Password.left(end);
    return pieces;
}

class SecretsInErrors : public KxsqlEngineTest {
protected:
    QString trace() const
    {
        QFile file(connection->folder().filePath(QStringLiteral("sqldebug.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// The server rejects each statement and quotes it from the failing point in its message.
TEST_P(SecretsInErrors, ARejectedStatementLeavesNoPartOfItsPasswordInTraceOrMessage)
{
    sql->SetSQLMonActive(true);
    const QString statements[] = {
        "CREATE USER brelvo_nobody IDENTIFIED BY '" + Password + "; SELECT 1",
        "CREATE USER brelvo_nobody IDENTIFIED BY '" + Password,
        "SET PASSWORD FOR brelvo_nobody = PASSWORD('" + Password + "') )",
    };
    for (const QString &statement : statements)
        EXPECT_FALSE(sql->Execute(statement)) << statement.toStdString();
    ASSERT_EQ(errors.errors().size(), 3);
    ASSERT_FALSE(trace().isEmpty());
    for (const QString &piece : passwordPieces()) {
        SCOPED_TRACE(piece.toStdString());
        EXPECT_FALSE(trace().contains(piece)) << trace().toStdString();
        for (const ReportedError &error : errors.errors())
            EXPECT_FALSE(error.message.contains(piece)) << error.message.toStdString();
    }
}

// A syntax error at the second FROM, the statement's password beginning 80 - cut characters after it.
QString statementFailingBeforePassword(int cut)
{
    return "SELECT 1 FROM FROM " + QString(59 - cut, u'x') + " IDENTIFIED BY '" + Password + "'";
}

// The server's excerpt of the statement ends one, two or three characters into the password.
TEST_P(SecretsInErrors, AnExcerptCutInsideThePasswordLeavesNoCharacterOfIt)
{
    for (const int cut : {1, 2, 3}) {
        EXPECT_FALSE(sql->Execute(statementFailingBeforePassword(cut))) << cut;
        ASSERT_EQ(errors.errors().size(), cut);
        const QString message = errors.errors().last().message;
        EXPECT_FALSE(message.contains("'" + Password.left(cut))) << message.toStdString();
        if (GetParam() == TestDatabase::MySQL)
            EXPECT_TRUE(message.contains("near '***' at line 1")) << message.toStdString();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SecretsInErrors);

struct MessageCase {
    QString statement;
    QString message;
    QString blanked;
};

void PrintTo(const MessageCase &c, std::ostream *out)
{
    *out << c.message.toStdString();
}

class SecretsInMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SecretsInMessages, AreBlankedAsInTheStatement)
{
    EXPECT_EQ(withoutSecrets(GetParam().message, GetParam().statement), GetParam().blanked);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SecretsInMessages,
    ::testing::Values(
        // The failing point at the literal, inside it, or after it.
        MessageCase{"CREATE USER x IDENTIFIED BY 'geheim; SELECT 1", "near ''geheim; SELECT 1' at line 1",
                    "near '***' at line 1"},
        MessageCase{"CREATE USER x IDENTIFIED BY 'geheim' WITH x", "near 'heim' WITH x' at line 1",
                    "near '***' at line 1"},
        MessageCase{"CREATE USER x IDENTIFIED BY 'Sommer2025Winter' WITH x", "Token unknown: r2025Win",
                    "Token unknown: ***"},
        // The server's excerpt of a statement with a password goes whole, wherever it starts.
        MessageCase{"CREATE USER x IDENTIFIED BY 'geheim' WITH x", "near 'WITH x' at line 1",
                    "near '***' at line 1"},
        MessageCase{"SET PASSWORD = PASSWORD('ge''heim')", "Fehler: ge''heim", "Fehler: ***"},
        MessageCase{"GRANT ALL TO a IDENTIFIED BY 'eins' IDENTIFIED BY 'zwei'", "'eins' 'zwei'", "'***' '***'"},
        // Nothing of other literals is blanked.
        MessageCase{"SELECT NAME FROM cu WHERE NAME = 'geheim'", "near 'geheim'", "near 'geheim'"},
        MessageCase{"SELECT NAME FROM cu WHERE NAME = 'geheim' FROM", "near 'FROM' at line 1",
                    "near 'FROM' at line 1"}));

// MariaDB quotes 80 characters from the failing point; the statement's password begins 79, 78 and
// 77 characters after it, so the excerpt ends one, two and three characters into the password.
QList<MessageCase> excerptsCutInsidePassword()
{
    const QString syntaxError = QStringLiteral("You have an error in your SQL syntax; check the manual that corresponds "
                                               "to your MariaDB server version for the right syntax to use near '");
    QList<MessageCase> cases;
    for (const int cut : {1, 2, 3}) {
        const QString statement = statementFailingBeforePassword(cut);
        const QString excerpt = statement.mid(statement.indexOf("FROM FROM") + 5, 80);
        cases << MessageCase{statement, syntaxError + excerpt + "' at line 1", syntaxError + "***' at line 1"};
    }
    return cases;
}

TEST(SecretsInMessages, TheCutExcerptsEndInsideThePassword)
{
    for (const int cut : {1, 2, 3})
        EXPECT_TRUE(excerptsCutInsidePassword()[cut - 1].message.endsWith("'" + Password.left(cut) + "' at line 1"));
}

INSTANTIATE_TEST_SUITE_P(ExcerptsCutInsidePassword, SecretsInMessages, ::testing::ValuesIn(excerptsCutInsidePassword()));

} // namespace
