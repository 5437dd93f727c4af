// On Firebird a schema change does its work when its transaction commits: a unique index is
// checked against the rows, an index is built over them. A statement of the program's run outside
// a transaction is committed as the statement's own step: what the commit refuses is told as the
// statement's refusal and its transaction ends on the server, and a commit that outlasts the piece
// after which a write of the window's thread is cancelled (to tell a wait for another
// workstation's row) is not cancelled with it.
#include "support/KxsqlEngineTest.h"

#include <QSqlQuery>
#include <QThread>

namespace {

class FirebirdWriteCommit : public KxsqlEngineTest {
protected:
    // Read through a connection of its own: only what was committed is there.
    int indexesNamed(const QString &name)
    {
        return countOnOtherConnection(
            QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(name));
    }
    // Whether the server keeps no transaction open for the other connections of the database's
    // users: a dropped connection's is rolled back once the server has seen it go.
    bool othersTransactionsEnd()
    {
        const QString openOfOthers = QStringLiteral(
            "SELECT COUNT(*) FROM MON$TRANSACTIONS t JOIN MON$ATTACHMENTS a ON a.MON$ATTACHMENT_ID = "
            "t.MON$ATTACHMENT_ID WHERE a.MON$SYSTEM_FLAG = 0 AND a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        for (int tries = 0; tries < 100; ++tries) {
            if (countOnOtherConnection(openOfOthers) == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

private:
    int countOnOtherConnection(const QString &statement)
    {
        const QString connectionName = QStringLiteral("other");
        int found = -1;
        {
            QSqlDatabase other = db->open(connectionName);
            QSqlQuery query(other);
            if (query.exec(statement) && query.next())
                found = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(connectionName);
        return found;
    }
};

TEST_P(FirebirdWriteCommit, AUniqueIndexTheRowsRefuseIsToldAndTheSessionWorksOn)
{
    createGuestTable(2);
    ASSERT_TRUE(sql->Execute(QStringLiteral("UPDATE cu SET NAME = 'gleich'")));

    EXPECT_FALSE(sql->Execute(QStringLiteral("CREATE UNIQUE INDEX cu_name ON cu(NAME)")));

    ASSERT_EQ(errors.errors().size(), 1);
    EXPECT_TRUE(errors.errors()[0].message.contains(QStringLiteral("duplicate"))) << errors.told();
    EXPECT_EQ(indexesNamed(QStringLiteral("CU_NAME")), 0);
    EXPECT_TRUE(othersTransactionsEnd()) << "the refused commit's transaction still holds its work";
    EXPECT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (3, 'gleich')"))) << errors.told();
    EXPECT_TRUE(sql->Execute(QStringLiteral("DROP TABLE cu"))) << errors.told();
}

TEST_P(FirebirdWriteCommit, AnIndexBuiltLongerThanAWritesPieceIsKept)
{
    createTable(QStringLiteral("CREATE TABLE big (ID INTEGER NOT NULL, V INTEGER, T VARCHAR(120))"));
    // About two seconds of building on a quiet machine, against the piece of one second.
    ASSERT_TRUE(sql->Execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200000) DO "
                                            "BEGIN INSERT INTO big (ID, V, T) VALUES (:I, MOD(:I * 7919, 100003), "
                                            "LPAD(:I, 100, 'y')); I = I + 1; END END")))
        << errors.told();

    EXPECT_TRUE(sql->Execute(QStringLiteral("CREATE INDEX big_v ON big(V, T)"))) << errors.told();

    EXPECT_EQ(indexesNamed(QStringLiteral("BIG_V")), 1);
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(FirebirdWriteCommit, TestDatabase::Firebird);

} // namespace
