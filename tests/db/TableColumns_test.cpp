#include "db/TableColumns.h"

#include "db/DBField.h"
#include "db/SqlDialect.h"
#include "support/KxsqlEngineTest.h"

#include <gtest/gtest.h>

namespace {

class TableColumnsOnEngine : public KxsqlEngineTest {};

// The engine's catalogue answers in lower case whatever case the names were written in; a
// column added or dropped by the dialect's statements shows at once.
TEST_P(TableColumnsOnEngine, ListsTheColumnsAsTheyAreNow)
{
    createTable("CREATE TABLE tcol (ID integer, Name_Of VARCHAR(30))");
    EXPECT_EQ(TableColumns::of(*sql, "tcol"), QStringList({"id", "name_of"}));

    const DBField text30{"EXTRA", "extra", SqlType::Text30, FieldKind::Text, 0, false, false, false, "", ""};
    ASSERT_TRUE(sql->Execute(sql->dialect().addColumnStatement("tcol", "extra", text30)));
    EXPECT_TRUE(TableColumns::has(*sql, "tcol", "EXTRA"));
    ASSERT_TRUE(sql->Execute("INSERT INTO tcol (ID, extra) VALUES (1, 'x')"));

    ASSERT_TRUE(sql->Execute(sql->dialect().dropColumnStatement("tcol", "name_of")));
    EXPECT_EQ(TableColumns::of(*sql, "tcol"), QStringList({"id", "extra"}));
    EXPECT_TRUE(TableColumns::of(*sql, "no_such_table").isEmpty());
    EXPECT_TRUE(errors.errors().isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(TableColumnsOnEngine);

} // namespace
