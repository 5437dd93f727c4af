/*
 * Checks withoutSecrets on whole SQL statements: each case pairs a statement with the exact text
 * that must come back, and one parameterised test compares the two. Password literals turn into
 * '***' while the text around them, keyword spelling included, stays as it was.
 */
#include "db/SecretRedaction.h"

#include <gtest/gtest.h>

namespace {

struct RedactionCase {
    QString statement;
    // Equal to statement where the literals are ordinary values, as with NAME = 'Passwort'.
    QString written;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RedactionCase.
void PrintTo(const RedactionCase &c, std::ostream *out)
{
    *out << c.statement.toStdString();
}

class SecretRedaction : public ::testing::TestWithParam<RedactionCase> {};

TEST_P(SecretRedaction, ReplacesPasswordLiterals)
{
    EXPECT_EQ(withoutSecrets(GetParam().statement), GetParam().written);
}

// In the first case neither the doubled quote nor the backslashed one ends the literal, so
// ge''h\'eim goes as a whole. A double-quoted literal comes back in single quotes, and an
// unterminated one gains a closing quote.
INSTANTIATE_TEST_SUITE_P(
    Statements, SecretRedaction,
    ::testing::Values(
        RedactionCase{"GRANT ALL ON brelvo.* TO 'brelvo'@'localhost' IDENTIFIED BY 'ge''h\\'eim'",
                      "GRANT ALL ON brelvo.* TO 'brelvo'@'localhost' IDENTIFIED BY '***'"},
        RedactionCase{"CREATE USER x identified by \"geheim\"", "CREATE USER x identified by '***'"},
        RedactionCase{"ALTER USER x IDENTIFIED WITH mysql_native_password BY 'geheim'",
                      "ALTER USER x IDENTIFIED WITH mysql_native_password BY '***'"},
        RedactionCase{"SET PASSWORD FOR 'u'@'h' = PASSWORD('geheim')", "SET PASSWORD FOR 'u'@'h' = PASSWORD('***')"},
        RedactionCase{"CREATE USER anna PASSWORD 'geheim'", "CREATE USER anna PASSWORD '***'"},
        RedactionCase{"UPDATE gl SET PASSWORD='geheim' WHERE 1=1", "UPDATE gl SET PASSWORD='***' WHERE 1=1"},
        RedactionCase{"CREATE USER x IDENTIFIED BY 'unterminated", "CREATE USER x IDENTIFIED BY '***'"},
        RedactionCase{"SELECT NAME FROM cu WHERE NAME = 'Passwort'", "SELECT NAME FROM cu WHERE NAME = 'Passwort'"},
        // Every case of the keywords' letters, and the long s that a case-insensitive match
        // takes for an "s".
        RedactionCase{"set password = 'geheim'", "set password = '***'"},
        RedactionCase{"SET PaSsWoRd('geheim')", "SET PaSsWoRd('***')"},
        RedactionCase{"create user x iDeNtIfIeD bY 'geheim'", "create user x iDeNtIfIeD bY '***'"},
        RedactionCase{QStringLiteral("CREATE USER x PA\u017F\u017FWORD 'geheim'"),
                      QStringLiteral("CREATE USER x PA\u017F\u017FWORD '***'")},
        RedactionCase{"SELECT ID FROM cu WHERE NAME = 'Wordsworth' OR NAME = 'Dent'",
                      "SELECT ID FROM cu WHERE NAME = 'Wordsworth' OR NAME = 'Dent'"}));

} // namespace
