#pragma once

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

// A fresh database of one engine with the program's main connection on it (escaping on, as the
// main window has it) and every error it reports recorded; tables come from the data dictionary
// and rows are written by column key.
class MainConnectionTest : public EngineTest {
public:
    using Columns = QList<std::pair<QString, QString>>; // column key and value; "N:" before a number

protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        connection = std::make_unique<KxsqlTestConnection>(*db);
        mainSql = connect(mainErrors);
        ASSERT_TRUE(mainSql);
    }

    void TearDown() override
    {
        mainSql.reset();
        connection.reset();
        EngineTest::TearDown();
    }

    // A further connection configured as the main one, reporting to the recorder.
    std::unique_ptr<KxSQL> connect(ErrorRecorder &errors) const
    {
        std::unique_ptr<KxSQL> sql = connection->connect();
        if (sql) {
            sql->setUseAddSlashes(true);
            errors.attachTo(*sql);
        }
        return sql;
    }

    // The tables through which the workstations coordinate: time server, named locks and counters,
    // period locks, events, sessions.
    void createCoordinationTables()
    {
        for (DBTable table : {DBTables::NC, DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
    }

    void createTable(DBTable table)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString script = dictionary.getCreateTableScript(table, mainSql->dialect());
        ASSERT_TRUE(mainSql->Execute(script.trimmed())) << mainErrors.told();
        // Firebird holds an indexed expression's value in a column that the search-index step adds,
        // as the program runs it on every table it creates; the statements read that column.
        if (db->engine() != TestDatabase::Firebird)
            return;
        QList<SearchIndexes::Index> indexes = SearchIndexes::missing(*mainSql, dictionary);
        indexes.removeIf([&](const SearchIndexes::Index &index) {
            return !index.ofExpression || index.table != dictionary.getTableName(table);
        });
        for (const SearchIndexes::Failure &failure : SearchIndexes::create(*mainSql, indexes))
            ADD_FAILURE() << failure.statement.toStdString() << ": " << failure.reason.toStdString();
    }

    // Inserts a row through the main connection; columns are named by their keys.
    void insertRow(DBTable table, const Columns &columns)
    {
        const auto [keys, values] = namedFields(table, columns);
        ASSERT_TRUE(mainSql->Insert(DBAdapter::getInstance().getTableName(table), keys, values, QString()))
            << mainErrors.told();
    }

    // Sets the columns, named by their keys, of the rows the condition ("WHERE ...") selects.
    void updateRows(DBTable table, const Columns &columns, const QString &condition)
    {
        const auto [keys, values] = namedFields(table, columns);
        ASSERT_TRUE(mainSql->Update(DBAdapter::getInstance().getTableName(table), keys, values, condition))
            << mainErrors.told();
    }

    // Every row of the statement, its columns as texts.
    QList<QStringList> rows(const QString &statement)
    {
        QList<QStringList> found;
        if (!mainSql->Query(statement)) {
            ADD_FAILURE() << "refused: " << statement.toStdString();
            return found;
        }
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next()) {
            QStringList row;
            for (int column = 0; column < data.fieldCount(); ++column)
                row << data.field(column).asString();
            found << row;
        }
        return found;
    }

    // The first column of every row.
    QStringList column(const QString &statement)
    {
        QStringList values;
        for (const QStringList &row : rows(statement))
            values << row.value(0);
        return values;
    }

    QString value(const QString &statement) { return column(statement).value(0); }

    int count(const QString &table, const QString &where = QString())
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table + u' ' + where).toInt();
    }

    // The field names of the keys, "N:" kept before a number's, and their values.
    static std::pair<QStringList, QStringList> namedFields(DBTable table, const Columns &columns)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QStringList keys;
        QStringList values;
        for (const auto &[key, value] : columns) {
            const bool numeric = key.startsWith(QStringLiteral("N:"));
            keys << (numeric ? QStringLiteral("N:") : QString()) +
                        dictionary.getFieldName(table, key.mid(numeric ? 2 : 0));
            values << value;
        }
        return {keys, values};
    }

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> mainSql;
    ErrorRecorder mainErrors;
};

// The same with every table of the program, as the program creates a new database (its indexes
// included).
class ProgramTablesTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        DBAdapter::getInstance().createTables(mainSql.get(), {}, mainSql->dialect());
    }
};
