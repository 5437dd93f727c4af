#include "main/DatabaseUpgrade.h"

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/PeriodEntries.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "db/TableColumns.h"
#include "main/MaintenanceSwitches.h"
#include "main/OwnerExpenseConversion.h"
#include "main/RecordingBatchView.h"
#include "platform/AppPaths.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/KxsqlEngineTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Column = std::pair<DBTable, QString>;

// The tables the upgrade changes, and gl for the version.
const QList<DBTable> UpgradedTables = {DBTables::AS, DBTables::AI, DBTables::ASR, DBTables::OI,
                                       DBTables::RO, DBTables::PC, DBTables::SV,  DBTables::GL};

const QString Pending = QStringLiteral("OWNER_EXPENSES_1.0.5");

// Columns a database of each version still lacks, compared with a new database.
QList<Column> missingSince1090(const QString &version)
{
    if (version == u"1.0.9.0")
        return {};
    QList<Column> missing = {{DBTables::AS, "passengers"}, {DBTables::ASR, "passengers"}};
    if (version == u"1.0.8.2")
        return missing;
    missing << Column{DBTables::RO, "addcharge_defaults"} << Column{DBTables::RO, "discount_defaults"}
            << Column{DBTables::RO, "services_defaults"} << Column{DBTables::SV, "multiplication"};
    if (version == u"1.0.8.1")
        return missing;
    for (const char *column :
         {"addcharge_occup_from_val", "discount_occup_from_val", "addcharge_occup_use_from", "discount_occup_use_from"})
        missing << Column{DBTables::PC, column};
    if (version == u"1.0.7.3")
        return missing;
    missing << Column{DBTables::RO, "company_id"} << Column{DBTables::AS, "company_id"}
            << Column{DBTables::ASR, "company_id"} << Column{DBTables::AI, "company_id"}
            << Column{DBTables::AI, "company_invoice_id"} << Column{DBTables::OI, "company_id"}
            << Column{DBTables::OI, "company_owner_invoice_id"} << Column{DBTables::PC, "sgroup_idx"};
    if (version == u"1.0.5.1")
        return missing;
    missing << Column{DBTables::OI, "cancel_bookings"} << Column{DBTables::OI, "cancel_date"}
            << Column{DBTables::OI, "cancel_text"};
    if (version == u"1.0.5")
        return missing;
    for (const DBTable table : {DBTables::AS, DBTables::ASR, DBTables::OI}) {
        if (table != DBTables::OI)
            missing << Column{table, "owner_expenses"};
        for (const char *column : {"owner_expenses_val", "owner_expenses_val_vat", "owner_expenses_val_net"})
            missing << Column{table, column};
    }
    return missing;
}

// A cancellation text longer than any short column, with every character that needs escaping.
QString longCancelText()
{
    QString text;
    while (text.size() < 3000)
        text += QStringLiteral("Storno \"Müller\" wegen O'Brien; Pfad C:\\daten\\x 50%_ ");
    return text;
}

QString listOf(const QString &gross, const QString &net, const QString &vat)
{
    return QStringLiteral("NAME\x1FVALUE\x1FVALUE_NET\x1FVALUE_VAT\x1D"
                          "Auslagen\x1F") +
           gross + u'\x1F' + net + u'\x1F' + vat + u'\x1E';
}

const QStringList UpgradeTargets = {"1.0.4", "1.0.5", "1.0.5.1", "1.0.7.3", "1.0.8.1", "1.0.9.0"};

// Databases of older versions made from the current schema: the columns a version lacks are
// dropped, and a 1.0.3 database gets back its single owner-expense amounts.
class DatabaseUpgradeTest : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        sql->setUseAddSlashes(true);
        for (const DBTable table : UpgradedTables)
            ASSERT_TRUE(sql->Execute(dictionary.getCreateTableScript(table, sql->dialect()).trimmed()))
                << errors.told();
        globals.initSQL(*sql);
        DialogService::setInstance(&dialogs);
        ModalRunner::setEndRequested(false);
    }

    void TearDown() override
    {
        ModalRunner::setEndRequested(false);
        DialogService::setInstance(nullptr);
        KxsqlEngineTest::TearDown();
    }

    QString name(DBTable table) const { return dictionary.getTableName(table); }

    // Starts again from the current schema. Table gl stays, emptied: the services' own
    // connection reads it, and a server will not drop a table another connection uses.
    void recreateTables()
    {
        for (const DBTable table : UpgradedTables) {
            if (table == DBTables::GL)
                continue;
            ASSERT_TRUE(sql->Execute("DROP TABLE " + name(table)));
            ASSERT_TRUE(sql->Execute(dictionary.getCreateTableScript(table, sql->dialect()).trimmed()));
        }
        ASSERT_TRUE(sql->Execute("DELETE FROM gl"));
    }

    // As a version step drops a column: the search indexes on it first.
    void dropColumns(const QList<Column> &columns)
    {
        for (const auto &[table, column] : columns) {
            for (const QString &statement : SearchIndexes::releasing(*sql, dictionary, name(table), column))
                ASSERT_TRUE(sql->Execute(statement)) << statement.toStdString();
            ASSERT_TRUE(sql->Execute(sql->dialect().dropColumnStatement(name(table), column)))
                << column.toStdString() << errors.told();
        }
    }

    void addTextColumn(DBTable table, const QString &column)
    {
        const DBField &typeOf = dictionary.getTableFields(DBTables::AS).at(QStringLiteral("OWNER_EXPENSES_VAL"));
        ASSERT_TRUE(sql->Execute(sql->dialect().addColumnStatement(name(table), column, typeOf)));
    }

    void insert(DBTable table, const QStringList &keys, const QStringList &values)
    {
        ASSERT_TRUE(sql->Insert(name(table), keys, values, QString())) << errors.told();
    }

    // A database of the version with a booking, a removed booking, an owner statement and an
    // invoice; versions before 1.0.5 keep the expenses in their old columns.
    void makeDatabase(const QString &version, const QString &storedVersion)
    {
        const bool oldExpenses = version == u"1.0.3" || version == u"1.0.4";
        dropColumns(missingSince1090(version));
        if (oldExpenses) {
            for (const DBTable table : {DBTables::AS, DBTables::ASR, DBTables::OI})
                for (const char *column : {"expenses", "expenses_net", "expenses_vat"})
                    addTextColumn(table, column);
        }
        const QStringList amounts =
            oldExpenses ? QStringList{"expenses", "expenses_net", "expenses_vat"}
                        : QStringList{"owner_expenses_val", "owner_expenses_val_net", "owner_expenses_val_vat"};
        const QStringList values = {"12,50", "10,50", "2,00", "1"};
        insert(DBTables::AS, amounts + QStringList{"N:assignment_id"}, values);
        insert(DBTables::ASR, amounts + QStringList{"N:remove_id"}, values);
        insert(DBTables::OI, amounts + QStringList{"N:owner_invoice_id"}, values);
        insert(DBTables::AI, {"N:invoice_id", "cancel_text"}, {"1", longCancelText()});
        if (!storedVersion.isNull())
            globals.setDBVersion(storedVersion);
    }

    DatabaseUpgrade upgrade(std::function<bool(const QString &)> runStatement = {})
    {
        DatabaseUpgrade::Services services;
        services.sql = sql.get();
        services.dictionary = &dictionary;
        services.globals = &globals;
        services.convertOwnerExpenses = [this] {
            ++conversions;
            return convertOwnerExpenses(*sql, view, dictionary);
        };
        services.showWaitText = [this](const QString &text) { waitTexts << text; };
        services.runStatement = std::move(runStatement);
        return DatabaseUpgrade(std::move(services));
    }

    void answer(int okCount, bool thenCancel)
    {
        for (int i = 0; i < okCount; ++i)
            dialogs.scriptResult(MessageButton::Ok);
        if (thenCancel)
            dialogs.scriptResult(MessageButton::Cancel);
    }

    // The upgrade targets the questions named, in order.
    QStringList askedTargets() const
    {
        QStringList targets;
        for (const DialogRequest &request : dialogs.requests()) {
            EXPECT_EQ(request.kind, MessageKind::Error);
            targets << request.text.section(QStringLiteral("Update "), 1).section(u' ', 0, 0);
        }
        return targets;
    }

    QString value(DBTable table, const QString &idColumn, const QString &column)
    {
        if (!sql->Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3=1").arg(column, name(table), idColumn)) ||
            !sql->isDataAvailable())
            return QStringLiteral("<none>");
        return sql->getDataSet().field(0).asString();
    }

    QStringList columnsOf(DBTable table)
    {
        QStringList columns = TableColumns::of(*sql, name(table));
        columns.sort();
        return columns;
    }

    QStringList newDatabaseColumns(DBTable table) const
    {
        QStringList columns;
        for (const auto &[key, field] : dictionary.getTableFields(table))
            columns << field.column.toLower();
        columns.sort();
        return columns;
    }

    // What a complete upgrade of the 1.0.3 database leaves.
    void expectCompleteAndNothingLost()
    {
        for (const DBTable table : UpgradedTables)
            EXPECT_EQ(columnsOf(table), newDatabaseColumns(table)) << name(table).toStdString();
        EXPECT_EQ(value(DBTables::AI, "invoice_id", "cancel_text"), longCancelText());
        for (const auto &[table, idColumn] : QList<Column>{
                 {DBTables::AS, "assignment_id"}, {DBTables::ASR, "remove_id"}, {DBTables::OI, "owner_invoice_id"}}) {
            EXPECT_EQ(value(table, idColumn, "owner_expenses_val"), "12,50") << name(table).toStdString();
            EXPECT_EQ(value(table, idColumn, "owner_expenses_val_net"), "10,50") << name(table).toStdString();
            EXPECT_EQ(value(table, idColumn, "owner_expenses_val_vat"), "2,00") << name(table).toStdString();
        }
        EXPECT_EQ(value(DBTables::AS, "assignment_id", "owner_expenses"), listOf("12,50", "10,50", "2,00"));
        EXPECT_EQ(globals.getDBVersion(), "1.0.9.0");
        EXPECT_EQ(globals.getNeedUpdate(), "");
    }

    // The tables as the last version's schema made them: the integers beside the ids in 32 bits
    // on the servers (SQLite's hold 64 bits whatever the type's name).
    void makeLastVersionTables()
    {
        for (const DBTable table : UpgradedTables) {
            if (table == DBTables::GL)
                continue;
            QString script = dictionary.getCreateTableScript(table, sql->dialect()).trimmed();
            script.replace(" bigint(20)\n", " integer(11)\n").replace(" BIGINT\n", " INTEGER\n");
            ASSERT_TRUE(sql->Execute("DROP TABLE " + name(table)));
            ASSERT_TRUE(sql->Execute(script)) << script.toStdString();
        }
    }

    // The connection's statement trace once it holds the text: entries wait a moment to be
    // written together.
    static QString traceOnceWritten(const QString &text)
    {
        QFile file(AppPaths::inProgramFolder(QStringLiteral("sqldebug.log")));
        QString trace;
        const QDeadlineTimer deadline(10000);
        while (!trace.contains(text) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (file.open(QIODevice::ReadOnly)) {
                trace = QString::fromUtf8(file.readAll());
                file.close();
            }
        }
        return trace;
    }

    // Integer columns of the tables still stored in fewer than 64 bits, beside the ids.
    QStringList narrowColumns()
    {
        QStringList narrow;
        const TableColumns::NarrowIntegers stored = TableColumns::narrowIntegers(*sql);
        for (const DBTable table : UpgradedTables) {
            const auto &fields = dictionary.getTableFields(table);
            const auto id = fields.find(QStringLiteral("ID"));
            for (const QString &column : stored.value(name(table))) {
                if (id == fields.end() || column != id->second.column.toLower())
                    narrow << name(table) + u'.' + column;
            }
        }
        return narrow;
    }

    // The search indexes of the tables the database lacks.
    QStringList missingIndexes()
    {
        QStringList missing;
        for (const SearchIndexes::Index &index : SearchIndexes::missing(*sql, dictionary)) {
            if (std::ranges::any_of(UpgradedTables, [&](DBTable table) { return name(table) == index.table; }))
                missing << index.name;
        }
        return missing;
    }

    DBAdapter dictionary;
    TAppGlobals globals;
    RecordingDialogService dialogs;
    RecordingBatchView view;
    QStringList waitTexts;
    int conversions = 0;
};

TEST_P(DatabaseUpgradeTest, AVersion103DatabaseAnsweredOkThroughoutBecomesCurrentWithNothingLost)
{
    makeDatabase("1.0.3", QString());
    answer(6, false);

    EXPECT_TRUE(upgrade().run());

    EXPECT_EQ(askedTargets(), UpgradeTargets);
    EXPECT_EQ(conversions, 1);
    expectCompleteAndNothingLost();
    const QString processing = QStringLiteral("Daten werden verarbeitet, NICHT ABBRECHEN!");
    EXPECT_EQ(waitTexts, QStringList({processing, "Daten werden gesendet, NICHT ABBRECHEN!", "", processing,
                                      "OI-Felder werden in der DB erweitert, NICHT ABBRECHEN!", "", processing,
                                      "DB-Felder werden in der DB erweitert, NICHT ABBRECHEN!", "", processing,
                                      "Felder werden in der DB erweitert, NICHT ABBRECHEN!", "", processing,
                                      "Felder werden in der DB erweitert, NICHT ABBRECHEN!", ""}));
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();

    // The next start passes without a question.
    dialogs.clear();
    EXPECT_TRUE(upgrade().run());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(DatabaseUpgradeTest, AVersion105DatabaseMarkedForTheConversionConvertsWithoutQuestionFirst)
{
    makeDatabase("1.0.5", "1.0.5");
    globals.setNeedUpdate(Pending);
    answer(4, false);

    EXPECT_TRUE(upgrade().run());

    EXPECT_EQ(askedTargets(), UpgradeTargets.mid(2));
    EXPECT_EQ(conversions, 1);
    expectCompleteAndNothingLost();
}

TEST_P(DatabaseUpgradeTest, AVersion1082DatabaseGetsOnlyThePassengers)
{
    makeDatabase("1.0.8.2", "1.0.8.2");
    dropColumns({{DBTables::RO, "addcharge_defaults"}});
    answer(1, false);

    EXPECT_TRUE(upgrade().run());

    EXPECT_EQ(askedTargets(), QStringList{"1.0.9.0"});
    EXPECT_TRUE(TableColumns::has(*sql, "a", "passengers"));
    EXPECT_TRUE(TableColumns::has(*sql, "ar", "passengers"));
    EXPECT_FALSE(TableColumns::has(*sql, "ro", "addcharge_defaults"));
    EXPECT_EQ(globals.getDBVersion(), "1.0.9.0");
}

TEST_P(DatabaseUpgradeTest, ACurrentDatabaseIsNotAskedAnything)
{
    makeDatabase("1.0.9.0", "1.0.9.0");

    EXPECT_TRUE(upgrade().run());

    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(conversions, 0);
}

// Every start weighs a current database: a few statements, not a read of the catalogue per table.
TEST_P(DatabaseUpgradeTest, ACurrentDatabaseIsWeighedInAFewStatements)
{
    makeDatabase("1.0.9.0", "1.0.9.0");
    sql->SetSQLMonActive(true);

    EXPECT_TRUE(upgrade().run());

    // The columns of the invoices for their print mark and of the owner statements for their
    // transfer run, and the integer columns of every table.
    const QString end = QStringLiteral("SELECT 1 FROM gl WHERE 1=0");
    ASSERT_TRUE(sql->Query(end));
    const QString run = traceOnceWritten(end).section(QStringLiteral("select: ") + end, 0, 0);
    EXPECT_LE(run.count(QStringLiteral("select: ")) + run.count(QStringLiteral("execute: ")), 3) << run.toStdString();
}

// A database of the current version made before invoices kept the mark of their print, and owner
// statements the bank-file run that marked them, gets the columns once, asked like a step; its
// invoices carry no mark, so none counts as unprinted.
TEST_P(DatabaseUpgradeTest, ACurrentDatabaseWithoutThePrintMarkGetsIt)
{
    struct Case {
        const char *version;
        int answers;
        bool cancel;
        bool result;
        QStringList asked;
        bool marked;
    };
    const Case cases[] = {
        {"1.0.9.0", 1, false, true, {"1.0.9.0"}, true},
        {"1.0.9.0", 0, true, false, {"1.0.9.0"}, false},
        // Asked once for the step and the column together.
        {"1.0.8.2", 1, false, true, {"1.0.9.0"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.cancel ? " cancelled" : ""));
        recreateTables();
        dialogs.clear();
        makeDatabase(c.version, c.version);
        dropColumns({{DBTables::AI, "printed"}, {DBTables::OI, "dta_run"}});
        answer(c.answers, c.cancel);
        EXPECT_EQ(upgrade().run(), c.result);
        EXPECT_EQ(askedTargets(), c.asked);
        EXPECT_EQ(TableColumns::has(*sql, name(DBTables::AI), "printed"), c.marked);
        EXPECT_EQ(TableColumns::has(*sql, name(DBTables::OI), "dta_run"), c.marked);
        if (!c.marked)
            continue;
        EXPECT_EQ(value(DBTables::AI, "invoice_id", "printed"), "");
        dialogs.clear();
        EXPECT_TRUE(upgrade().run());
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
}

// Dates after 19.01.2038 pass 2^31 seconds: a database of the current version whose integers
// are stored in 32 bits gets them widened once, asked like a step, under the wait window, its
// values and search indexes kept; the same connection then stores such dates exactly.
TEST_P(DatabaseUpgradeTest, IntegersStoredIn32BitsAreWidenedOnceAndHoldDatesAfter2038)
{
    makeLastVersionTables();
    makeDatabase("1.0.9.0", "1.0.9.0");
    ASSERT_TRUE(sql->Execute("UPDATE a SET start_date=1751328000, rentobject=7 WHERE assignment_id=1"));
    SearchIndexes::createMissing(*sql, dictionary);
    ASSERT_EQ(missingIndexes(), QStringList());
    const bool narrow = !narrowColumns().isEmpty();
    answer(1, false);

    EXPECT_TRUE(upgrade().run());

    EXPECT_EQ(askedTargets(), narrow ? QStringList("1.0.9.0") : QStringList());
    const QString processing = QStringLiteral("Daten werden verarbeitet, NICHT ABBRECHEN!");
    EXPECT_EQ(waitTexts, narrow ? QStringList({processing, "Felder werden in der DB erweitert, NICHT ABBRECHEN!", ""})
                                : QStringList());
    EXPECT_EQ(narrowColumns(), QStringList());
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "start_date"), "1751328000");
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "rentobject"), "7");
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "owner_expenses_val"), "12,50");
    SearchIndexes::createMissing(*sql, dictionary);
    EXPECT_EQ(missingIndexes(), QStringList());
    ASSERT_TRUE(sql->Execute("UPDATE a SET start_date=2224713600, end_date=2225923200 WHERE assignment_id=1"));
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "start_date"), "2224713600");
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "end_date"), "2225923200");
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();

    dialogs.clear();
    EXPECT_TRUE(upgrade().run());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// The widening ended after any of its statements, as a process killed there: the next start
// finishes it, every date (also after 2038 once widened), amount and id kept, and the search
// indexes and the columns holding their values whole. Meanwhile another workstation, whose reads
// found the stay lengths whole at its start, is answered by its period reads.
TEST_P(DatabaseUpgradeTest, AWideningEndedAfterAnyStatementIsFinishedByTheNextStart)
{
    struct Ended {};
    for (int stopAfter = 0;; ++stopAfter) {
        SCOPED_TRACE(testing::Message() << "ended after " << stopAfter << " statements");
        if (stopAfter > 0)
            recreateTables();
        makeLastVersionTables();
        makeDatabase("1.0.9.0", "1.0.9.0");
        ASSERT_TRUE(sql->Execute("UPDATE a SET start_date=1751328000, end_date=1755000000, rentobject=7 "
                                 "WHERE assignment_id=1"));
        // Of the tables the test holds; those of the others cannot be made.
        SearchIndexes::createMissing(*sql, dictionary);
        ASSERT_EQ(missingIndexes(), QStringList());
        if (narrowColumns().isEmpty())
            GTEST_SKIP() << "the engine stores every integer in 64 bits";
        const std::unique_ptr<KxSQL> other = connection->connect();
        ASSERT_TRUE(other);
        ErrorRecorder otherErrors;
        otherErrors.attachTo(*other);
        SearchIndexes::readWholeAdditions(*other, dictionary);
        const auto otherReads = [&] {
            EXPECT_TRUE(
                other->Select("a", "a.assignment_id",
                              "WHERE " + PeriodEntries::touching(*other, dictionary, "1751328000", "1752537600")));
            return other->isDataAvailable() ? other->getDataSet().field(0).asString() : QString();
        };
        ASSERT_EQ(otherReads(), "1");

        int run = 0;
        bool ended = false;
        answer(1, false);
        try {
            upgrade([&](const QString &statement) {
                if (run == stopAfter)
                    throw Ended{};
                ++run;
                return sql->Execute(statement);
            }).run();
        } catch (const Ended &) {
            ended = true;
        }
        EXPECT_EQ(otherReads(), "1");
        answer(1, false);
        EXPECT_TRUE(upgrade().run());

        EXPECT_EQ(narrowColumns(), QStringList());
        EXPECT_EQ(missingIndexes(), QStringList());
        EXPECT_EQ(value(DBTables::AS, "assignment_id", "start_date"), "1751328000");
        EXPECT_EQ(value(DBTables::AS, "assignment_id", "rentobject"), "7");
        EXPECT_EQ(value(DBTables::AS, "assignment_id", "owner_expenses_val"), "12,50");
        EXPECT_EQ(value(DBTables::OI, "owner_invoice_id", "owner_expenses_val_vat"), "2,00");
        EXPECT_EQ(value(DBTables::AI, "invoice_id", "cancel_text"), longCancelText());
        ASSERT_TRUE(sql->Execute("UPDATE a SET start_date=2224713600, end_date=2225923200 WHERE assignment_id=1"));
        EXPECT_EQ(value(DBTables::AS, "assignment_id", "end_date"), "2225923200");
        EXPECT_EQ(otherReads(), "");
        EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
        EXPECT_TRUE(otherErrors.errors().isEmpty()) << otherErrors.told();
        errors.clear();
        if (!ended)
            break;
    }
}

// A bookings table another tool made, with integer types, a default and NOT NULL of its own and
// a column name in upper case, is widened as well, and only in the columns the schema knows.
TEST_P(DatabaseUpgradeTest, AForeignTablesIntegersAreWidenedToo)
{
    makeDatabase("1.0.9.0", "1.0.9.0");
    ASSERT_TRUE(sql->Execute("DROP TABLE a"));
    createTable("CREATE TABLE a (assignment_id INTEGER NOT NULL, START_DATE INTEGER, end_date SMALLINT DEFAULT 0 "
                "NOT NULL, extra_count SMALLINT, information VARCHAR(100))");
    ASSERT_TRUE(sql->Execute("INSERT INTO a (assignment_id, START_DATE, end_date, extra_count, information) "
                             "VALUES (1, 1751328000, 7, 3, 'Gast')"));
    const bool narrow = !TableColumns::narrowIntegers(*sql).value("a").isEmpty();
    answer(1, false);

    EXPECT_TRUE(upgrade().run());

    EXPECT_EQ(askedTargets(), narrow ? QStringList("1.0.9.0") : QStringList());
    // Unknown to the schema, the count keeps its type; the id keeps its own.
    QStringList stillNarrow = TableColumns::narrowIntegers(*sql).value("a");
    stillNarrow.sort();
    EXPECT_EQ(stillNarrow, narrow ? QStringList({"assignment_id", "extra_count"}) : QStringList());
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "start_date"), "1751328000");
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "end_date"), "7");
    ASSERT_TRUE(sql->Execute("UPDATE a SET start_date=2224713600, end_date=2225923200 WHERE assignment_id=1"));
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "start_date"), "2224713600");
    EXPECT_EQ(value(DBTables::AS, "assignment_id", "end_date"), "2225923200");
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(DatabaseUpgradeTest, AnUnknownVersionChangesNothing)
{
    for (const char *version : {"1.0.9.1", "1.0.3 ", "1.0.8"}) {
        SCOPED_TRACE(version);
        dialogs.clear();
        makeDatabase("1.0.3", version);
        dialogs.scriptResult(MessageButton::Ok);

        EXPECT_FALSE(upgrade().run());

        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().first().text,
                  QStringLiteral("Achtung! Sie haben eine alte Brelvo-Installation gestartet, ihre Datenbank ist "
                                 "jedoch DB-Version ") +
                      version + QStringLiteral("! Der Brelvo wird nun beendet."));
        EXPECT_EQ(globals.getDBVersion(), version);
        EXPECT_TRUE(TableColumns::has(*sql, "a", "expenses"));
        EXPECT_FALSE(TableColumns::has(*sql, "a", "owner_expenses"));
        recreateTables();
    }
    EXPECT_EQ(conversions, 0);
}

TEST_P(DatabaseUpgradeTest, AbbrechenKeepsTheLastFinishedVersion)
{
    const QStringList kept = {"", "1.0.4", "1.0.5", "1.0.5.1", "1.0.7.3", "1.0.8.1"};
    makeDatabase("1.0.3", QString());
    for (int finished = 0; finished < kept.size(); ++finished) {
        SCOPED_TRACE(finished);
        dialogs.clear();
        // Each start answers Abbrechen to the question after the one step it lets run.
        answer(finished == 0 ? 0 : 1, true);

        EXPECT_FALSE(upgrade().run());

        EXPECT_EQ(globals.getDBVersion(), kept[finished]);
        EXPECT_EQ(askedTargets(), finished == 0 ? QStringList{"1.0.4"} : UpgradeTargets.mid(finished - 1, 2));
    }
    EXPECT_EQ(globals.getNeedUpdate(), "");
    EXPECT_EQ(conversions, 1);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(DatabaseUpgradeTest);

// Each statement of the steps to 1.0.4 and 1.0.5 fails in turn; the next start completes the
// upgrade and nothing is lost. The statements are numbered from the first of the step to 1.0.4
// (6 statements) through those of the step to 1.0.5 (29) on a 1.0.3 database.
class FailingUpgradeStatement : public DatabaseUpgradeTest {
protected:
    void failInTurn(const QList<int> &failingStatements)
    {
        for (const int failing : failingStatements) {
            SCOPED_TRACE(failing);
            recreateTables();
            makeDatabase("1.0.3", QString());
            dialogs.clear();
            QStringList sent;
            answer(6, false);
            EXPECT_FALSE(upgrade([&](const QString &statement) {
                             sent << statement;
                             return sent.size() != failing && sql->Execute(statement);
                         }).run());
            ASSERT_EQ(sent.size(), failing);
            EXPECT_EQ(globals.getDBVersion(), failing <= StatementsTo104 ? "" : "1.0.4");
            EXPECT_EQ(globals.getNeedUpdate(), "");

            dialogs.clear();
            answer(6, false);
            EXPECT_TRUE(upgrade().run());
            expectCompleteAndNothingLost();
        }
    }

    // Every statement on SQLite; on the servers, whose schema changes are slow, every one of the
    // step to 1.0.4 and the first, a copy, a drop and the last of the step to 1.0.5.
    QList<int> statementsOf(int first, int last, const QList<int> &onServers) const
    {
        if (db->engine() != TestDatabase::SQLite)
            return onServers;
        QList<int> all;
        for (int statement = first; statement <= last; ++statement)
            all << statement;
        return all;
    }

    static constexpr int StatementsTo104 = 6;
    static constexpr int StatementsTo105 = 35;
};

TEST_P(FailingUpgradeStatement, OfTheStepTo104KeepsTheVersionAndTheNextStartCompletes)
{
    failInTurn(statementsOf(1, StatementsTo104, {1, 2, 3, 4, 5, 6}));
}

TEST_P(FailingUpgradeStatement, OfTheStepTo105KeepsTheVersionAndTheNextStartCompletes)
{
    failInTurn(statementsOf(StatementsTo104 + 1, StatementsTo105, {7, 11, 14, 26, 35}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(FailingUpgradeStatement);

// "/OIRESET" deletes every owner statement and frees every booking of its statement number, in
// one transaction, when answered Ja; the other switches are compared exactly.
class MaintenanceSwitch : public DatabaseUpgradeTest {
protected:
    bool runSwitch(const QString &argument)
    {
        const auto job = [this](const char *name) { return [this, name] { jobs << QString::fromLatin1(name); }; };
        const MaintenanceSwitches::BookingRuns runs{job("recalcOldBookings"), job("recalcAll1090"), job("recalcNet19"),
                                                    job("resetOldBookings")};
        return MaintenanceSwitches::run(
            argument, *sql, dictionary,
            [this](int percent, const QString &text) { progress << QString::number(percent) + " " + text; }, runs);
    }

    int count(const QString &statement)
    {
        if (!sql->Query(statement) || !sql->isDataAvailable())
            return -1;
        return sql->getDataSet().field(0).asString().toInt();
    }

    QStringList progress;
    QStringList jobs;
};

TEST_P(MaintenanceSwitch, TheBookingRunsEndTheStartUpAfterTheirSplashText)
{
    makeDatabase("1.0.9.0", "1.0.9.0");
    const struct {
        const char *argument;
        const char *job;
        const char *text;
    } cases[] = {
        {"/CALCOLD", "recalcOldBookings", "77 Berechne alte Buchungen..."},
        {"/CALC1090", "recalcAll1090", "77 Berechne alte Buchungen..."},
        {"/CALCNET19", "recalcNet19", "77 Berechne Umsatzsteuerwerte für Buchungen ab 01.01.2007 neu..."},
        {"/RESETOLD", "resetOldBookings", "77 Setze alte Buchungen zurück..."},
    };
    for (const auto &c : cases) {
        jobs.clear();
        progress.clear();
        EXPECT_FALSE(runSwitch(c.argument)) << c.argument;
        EXPECT_EQ(jobs, QStringList{c.job}) << c.argument;
        EXPECT_EQ(progress, QStringList{c.text}) << c.argument;
    }
}

TEST_P(MaintenanceSwitch, OwnerStatementResetAnsweredJaOrNein)
{
    makeDatabase("1.0.9.0", "1.0.9.0");
    ASSERT_TRUE(sql->Execute("UPDATE a SET owner_invoice_id=1"));
    const QString question = QStringLiteral("Sind Sie sicher? Alle Eigentümerabrechnungen werden \ngelöscht!");

    dialogs.scriptResult(MessageButton::No);
    EXPECT_TRUE(runSwitch("/OIRESET"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM oi"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM a WHERE owner_invoice_id=1"), 1);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.requests()[0].text, question);

    dialogs.clear();
    dialogs.scriptResult(MessageButton::Yes);
    EXPECT_FALSE(runSwitch("/OIRESET"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM oi"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM a WHERE owner_invoice_id=0"), 1);
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[1].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.requests()[1].text, "Eigentümerabrechnungen wurden zurückgesetzt.");
    EXPECT_EQ(progress, QStringList({"77 Setze alte Buchungen zurück...", "77 Setze alte Buchungen zurück..."}));
}

TEST_P(MaintenanceSwitch, SwitchesInAnotherCaseDoNothing)
{
    for (const char *argument : {"/optimizetable", "/oireset", "/calcold", "/Calc1090", "/calcnet19", "/resetold", ""})
        EXPECT_TRUE(runSwitch(argument)) << argument;
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(errors.errors().isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(MaintenanceSwitch);

} // namespace
