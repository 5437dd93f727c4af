#include "db/DBAdapter.h"
#include "db/SchemaDialect.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Characters that try escaping, multi-byte UTF-8 and characters outside the 16-bit range.
const QList<char32_t> textPattern = {U'A', U'ä', U'\'', U'\\', U';', U'"', U'€', U'ß', U'😀', U'z'};

QString textOfLength(qsizetype characters)
{
    QString text;
    for (qsizetype i = 0; i < characters; ++i)
        text += QString::fromUcs4(&textPattern[i % textPattern.size()], 1);
    return text;
}

// Far beyond the largest sized text.
constexpr qsizetype longTextLength = 10000;

// The fullest value a column's type takes, distinct per column.
QVariant fullValue(const DBField &field, int columnNumber)
{
    switch (field.sqlType) {
    case SqlType::Integer:
        return 2147483647 - columnNumber;
    case SqlType::LongText:
    case SqlType::UnlimitedText:
        return textOfLength(longTextLength - columnNumber);
    default:
        return textOfLength(DBAdapter::getVarcharSize(field.sqlType).toInt());
    }
}

class SchemaLive : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        m_connection = db->open(QStringLiteral("schema"));
        ASSERT_TRUE(m_connection.isOpen()) << m_connection.lastError().text().toStdString();
    }

    void TearDown() override
    {
        m_connection.close();
        m_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
        EngineTest::TearDown();
    }

    const SchemaDialect &dialect() const { return SchemaDialect::forConnectionType(db->engine()); }

    void run(const QString &statement)
    {
        QSqlQuery query(m_connection);
        ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString() << "\n"
                                           << statement.left(200).toStdString();
        if (dialect().commitsEachDefinition())
            m_connection.commit();
    }

    void createSchema()
    {
        static const QRegularExpression end(QStringLiteral("(?<=;\n)"));
        for (const QString &statement : m_dictionary.getSchemaScript(dialect()).split(end, Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty())
                run(statement);
        }
    }

    qlonglong count(const QString &statement)
    {
        QSqlQuery query(m_connection);
        if (!query.exec(statement) || !query.next())
            return -1;
        return query.value(0).toLongLong();
    }

    DBAdapter m_dictionary;
    QSqlDatabase m_connection;
};

TEST_P(SchemaLive, WholeSchemaIsCreated)
{
    createSchema();
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        const QSqlRecord record = m_connection.record(m_dictionary.getTableName(table));
        EXPECT_EQ(record.count(), qsizetype(m_dictionary.getTableFields(table).size()))
            << m_dictionary.getTableName(table).toStdString();
    }
    if (db->engine() == TestDatabase::MySQL) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM information_schema.tables"
                        " WHERE table_schema = DATABASE() AND engine = 'InnoDB'"),
                  25);
        EXPECT_EQ(count("SELECT COUNT(DISTINCT table_name, index_name) FROM information_schema.statistics"
                        " WHERE table_schema = DATABASE() AND index_name = 'PRIMARY'"),
                  18);
        EXPECT_EQ(count("SELECT COUNT(DISTINCT table_name, index_name) FROM information_schema.statistics"
                        " WHERE table_schema = DATABASE() AND index_name <> 'PRIMARY'"),
                  13);
    } else if (db->engine() == TestDatabase::Firebird) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"), 18);
        EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$INDICES"
                        " WHERE RDB$SYSTEM_FLAG = 0 AND RDB$INDEX_NAME NOT STARTING WITH 'RDB$'"),
                  13);
    } else {
        EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"), 0);
    }
}

TEST_P(SchemaLive, FullestRowOfEveryTableReadsBackUnchanged)
{
    createSchema();
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        const QString tableName = m_dictionary.getTableName(table);
        QStringList columns;
        QVariantList values;
        for (const auto &[key, field] : m_dictionary.getTableFields(table)) {
            columns << field.column;
            values << fullValue(field, int(columns.size()));
        }
        QSqlQuery insert(m_connection);
        ASSERT_TRUE(insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tableName, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','))))
            << insert.lastError().text().toStdString();
        for (const QVariant &value : values)
            insert.addBindValue(value);
        ASSERT_TRUE(insert.exec()) << tableName.toStdString() << ": " << insert.lastError().text().toStdString();

        QSqlQuery select(m_connection);
        ASSERT_TRUE(select.exec(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), tableName)));
        ASSERT_TRUE(select.next()) << tableName.toStdString();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QVariant read = select.value(int(i));
            if (values[i].typeId() == QMetaType::Int)
                EXPECT_EQ(read.toLongLong(), values[i].toLongLong())
                    << tableName.toStdString() << '.' << columns[i].toStdString();
            else
                EXPECT_EQ(read.toString(), values[i].toString())
                    << tableName.toStdString() << '.' << columns[i].toStdString();
        }
        EXPECT_FALSE(select.next());
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SchemaLive);

} // namespace
