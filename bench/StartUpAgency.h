#pragma once

// The start-up benchmarks' agency: the generated agency as the program's own database, kept from
// run to run, and taken back to the earlier version for a first start after the upgrade.
#include "AgencyHistory.h"
#include "EarlierVersionIndexes.h"
#include "StartUpFloors.h"
#include "ReportAgency.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "db/IndexedColumns.h"
#include "db/KxDataSet.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "main/DBVersion.h"
#include "support/MiniTables.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <iostream>
#include <memory>
#include <sqlite3.h>
#include <tuple>
#include <unistd.h>
#include <utility>

// The schema version of the program's earlier version.
inline const QString LastVersion = QStringLiteral("1.0.8.3");

// The generated agency of the variant in the shape, generated where none is kept yet.
class KeptReportAgency : public ReportAgency {
public:
    KeptReportAgency(AgencyVariant variant, const AgencyShape &shape) : ReportAgency(variant, shape) { generate(); }
    QString keptFile() const { return AgencyCache::fileOf(AgencyCache::shapeKey(shape())); }
};

// The names of a table's columns in the schema ("main" or an attached one).
inline QStringList columnsOf(sqlite3 *database, const QString &schema, const QString &table)
{
    QStringList columns;
    const QByteArray statement = QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table).toUtf8();
    sqlite3_stmt *query = nullptr;
    if (sqlite3_prepare_v2(database, statement.constData(), -1, &query, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(query) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, 1)));
    sqlite3_finalize(query);
    return columns;
}

// Copies the generated tables' rows from the file into the database file's tables of the same
// names, column by column name: the program's schema filled with the agency in seconds instead of
// generating it again. Returns the number of bookings copied.
inline int copyGeneratedTables(const QString &from, const QString &into)
{
    sqlite3 *database = nullptr;
    sqlite3_open(into.toUtf8().constData(), &database);
    const auto run = [database](const QString &statement) {
        sqlite3_exec(database, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    };
    run(QStringLiteral("ATTACH DATABASE '%1' AS kept").arg(from));
    run(QStringLiteral("BEGIN"));
    int bookings = 0;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::AI, DBTables::PC, DBTables::PCD, DBTables::SA}) {
        const QString name = dictionary.getTableName(table);
        const QStringList kept = columnsOf(database, QStringLiteral("kept"), name);
        QStringList columns;
        for (const QString &column : columnsOf(database, QStringLiteral("main"), name)) {
            if (kept.contains(column))
                columns << column;
        }
        const QString list = columns.join(u',');
        run(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM kept.%1").arg(name, list));
        if (table == DBTables::AS)
            bookings = sqlite3_changes(database);
    }
    run(QStringLiteral("COMMIT"));
    run(QStringLiteral("DETACH DATABASE kept"));
    sqlite3_close(database);
    return bookings;
}

// The generated agency in a database the program made as a new one, with the VAT rates of a real
// history and a person type, so that it starts on it without a question; kept from run to run as
// a whole.
class StartUpAgency : public ReportAgency {
public:
    explicit StartUpAgency(AgencyVariant variant) : ReportAgency(variant, startUpShape(variant)) {}

    // The reports' shape of the variant, but the 100k agency's five years lie around today as the
    // 1M agency's fifty do, a little more of them before it than after: its bookings reach as far
    // past the weeks the chart shows from today as the 1M agency's, so that both charts show as
    // many bookings and what a start reads grows with the table's history alone.
    static AgencyShape startUpShape(const AgencyVariant &variant)
    {
        AgencyShape shape = shapeOf(variant);
        if (variant.size == AgencyVariant::HundredThousand)
            shape.firstDay = QDate(QDate::currentDate().year() - 2, 1, 1);
        return shape;
    }

    using ReportAgency::connect;

    // Into the program's schema, with the indexes the program gives every database.
    void fill()
    {
        const int bookings =
            copyGeneratedTables(KeptReportAgency(m_variant, shape()).keptFile(), m_database.databaseName());
        m_sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        AgencyHistory::write(*m_sql, dictionary);
        SearchIndexes::createMissing(*m_sql, dictionary);
        payBookingsProperOnce();
        writeBasicData();
        std::cout << m_variant.name() << ": bookings in the table: " << bookings << "\n";
        closeConnections();
        AgencyCache::keep(key(), m_database.databaseName());
    }

    // The server's kept agency made the program's database in place: the tables the generation
    // left out, empty, the history once, the version and the basic data. Each is left as it is
    // where an earlier run made it, so the indexes other benchmarks measure stay untouched.
    void completeOnServer()
    {
        generate();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        createMissingTables(dictionary);
        if (!holdsHistory(dictionary)) {
            std::cout << m_variant.name() << ": writing the agency's history\n";
            AgencyHistory::write(*m_sql, dictionary);
        }
        payBookingsProperOnce();
        // The settings the SQLite agency's later starts find: those of a database the program
        // made, whose first start found no booking of another rate yet and so checks them no more.
        GlTable::write(*m_sql, GlKeys::DBVersion, CurrentDBVersion);
        GlTable::write(*m_sql, GlKeys::RecalculationFor1090Done, QStringLiteral("1"));
        GlTable::write(*m_sql, GlKeys::NoWrongNet19Check, QStringLiteral("1"));
        writeBasicData();
        closeConnections();
    }

    // On a server: the kept agency as the earlier version left it, in place: its version, none
    // of the indexes this version's index step makes (every one the step holds on a column of the
    // program's tables, and those of the expressions it adds), nor any made again under another
    // name, and neither the recalculation for 1.0.9.0 nor the check of VAT rates run yet. The start
    // after it does all of that again. Returns why the database does not hold the earlier
    // version's indexes after it (its tables' primary keys alone); empty where it does.
    QString takeBackToLastVersionOnServer()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QList<EarlierVersionIndexes::HeldIndex> earlier =
            EarlierVersionIndexes::primaryKeys(EarlierVersionIndexes::held(*sql));
        if (earlier.isEmpty())
            return QStringLiteral("the catalogue told no primary key of the database's tables before the take-back");
        int dropped = 0;
        const auto drop = [&](const QStringList &statements) {
            for (const QString &statement : statements)
                dropped += sql->Execute(statement) ? 1 : 0;
        };
        for (DBTable table = 0; table < DBTables::Count; ++table) {
            const QString name = dictionary.getTableName(table);
            for (const auto &[key, field] : dictionary.getTableFields(table))
                drop(SearchIndexes::releasing(*sql, dictionary, name, field.column));
        }
        const QStringList held = indexNames(*sql);
        const QString bookings = dictionary.getTableName(DBTables::AS);
        const QString invoices = dictionary.getTableName(DBTables::OI);
        const QList<std::tuple<QString, QString, bool>> expressions{
            {bookings, QStringLiteral("_stay_length"), true},
            {bookings, QStringLiteral("_other_rate_arrival"), true},
            {bookings, QStringLiteral("_imported_invoice"), true},
            {bookings, QStringLiteral("_company_id"), true},
            {invoices, QStringLiteral("_company_id"), true}};
        for (const auto &[table, suffix, ofExpression] : expressions) {
            const QString index = table + suffix;
            if (held.contains(index.toLower()))
                drop(sql->dialect().dropIndexStatements(index, table, ofExpression));
        }
        // What the step's own names do not reach: an index made again under another name (MariaDB
        // gives an unnamed index on a column that holds one the next free name, "customer_2")
        // would stay, and every later start be measured on a table with one index more.
        const QStringList others = EarlierVersionIndexes::dropAllButPrimaryKeys(*sql);
        GlTable::write(*sql, GlKeys::DBVersion, LastVersion);
        GlTable::write(*sql, GlKeys::RecalculationFor1090Done, QString());
        GlTable::write(*sql, GlKeys::NoWrongNet19Check, QString());
        std::cout << m_variant.name() << ": the earlier version's database: " << dropped
                  << " statements took back the index step's indexes";
        if (!others.isEmpty())
            std::cout << ", and " << others.size() << " other indexes went: " << others.join(u' ').toStdString();
        std::cout << "; the recalculation for 1.0.9.0 and the check of VAT rates are still to run\n";
        const QString difference = EarlierVersionIndexes::difference(earlier, EarlierVersionIndexes::held(*sql));
        return difference.isEmpty() ? QString()
                                    : QStringLiteral("after the take-back the database does not hold the earlier "
                                                     "version's indexes, its tables' primary keys alone: ") +
                                          difference;
    }

    // On a server: the checks that run once at the first start after the upgrade done, as the
    // program keeps them after it.
    void markOnceChecksRunOnServer()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        GlTable::write(*sql, GlKeys::RecalculationFor1090Done, QStringLiteral("1"));
        GlTable::write(*sql, GlKeys::NoWrongNet19Check, QStringLiteral("1"));
    }

    // On MariaDB: the bookings' integer columns stored in 32 bits, as the earlier version made
    // them, so that the next start widens them.
    void narrowBookingIntegers()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QList<DBField> wide;
        for (const auto &[key, field] : dictionary.getTableFields(DBTables::AS)) {
            if (field.isWideInteger())
                wide << field;
        }
        QElapsedTimer timer;
        timer.start();
        const ServerAnswerLimit::LongWork narrowing;
        sql->Execute(sql->dialect()
                         .changeColumnTypesStatement(dictionary.getTableName(DBTables::AS), wide)
                         .replace(QStringLiteral("bigint"), QStringLiteral("int"), Qt::CaseInsensitive));
        std::cout << m_variant.name() << ": the bookings' " << wide.size() << " integer columns narrowed in "
                  << timer.elapsed() << " ms\n";
    }

    // The kept database in place of the one started on; false when none is kept.
    bool restore()
    {
        closeConnections();
        return AgencyCache::restore(key(), m_database.databaseName());
    }

    // The kept database as the earlier version left it in place of the one started on, made from
    // the kept one the first time.
    void restoreLastVersion()
    {
        closeConnections();
        if (AgencyCache::restore(lastVersionKey(), m_database.databaseName()))
            return;
        AgencyCache::restore(key(), m_database.databaseName());
        makeLastVersion();
        AgencyCache::keep(lastVersionKey(), m_database.databaseName());
    }

    // The database as it is now, kept for the rest of the run beside it, and put back in its place.
    void keepUpgraded()
    {
        closeConnections();
        QFile::remove(upgradedFile());
        QFile::copy(m_database.databaseName(), upgradedFile());
    }
    bool holdsUpgraded() const { return QFile::exists(upgradedFile()); }
    void restoreUpgraded()
    {
        closeConnections();
        QFile::remove(m_database.databaseName());
        QFile::copy(upgradedFile(), m_database.databaseName());
        // On disk before the start, as AgencyCache's copies are.
        QFile copy(m_database.databaseName());
        if (copy.open(QIODevice::ReadWrite))
            ::fsync(copy.handle());
    }

    const TestDatabase &database() const { return m_database; }
    QStringList chartIndexStatements() const { return StartUpFloors::chartIndexStatements(*connect()); }

private:
    QString key() const { return QStringLiteral("startup-paid-history-") + AgencyCache::shapeKey(shape()); }

    // The VAT rates of the history and a person type, so that the program starts without a
    // question.
    void writeBasicData()
    {
        GlTable::write(*m_sql, GlKeys::GlobalTax, AgencyHistory::vatRates());
        GlTable::write(
            *m_sql, GlKeys::TravelerGroup,
            miniTable({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "0", "0"}}));
    }

    // Every table of the program the database lacks, with the indexes of the program's script.
    void createMissingTables(const DBAdapter &dictionary)
    {
        QStringList present;
        if (m_sql->Query(m_sql->dialect().tableNamesQuery())) {
            KxDataSet &rows = m_sql->getDataSet();
            for (rows.first(); !rows.eof(); rows.next())
                present << rows.field(0).asString().trimmed().toLower();
        }
        for (DBTable table = 0; table < DBTables::Count; ++table) {
            const QString name = dictionary.getTableName(table);
            if (present.contains(name.toLower()))
                continue;
            m_sql->Execute(dictionary.getCreateTableScript(table, m_sql->dialect()).trimmed());
            for (const IndexedColumn &index : IndexedColumns) {
                if (index.table == table)
                    m_sql->Execute(m_sql->dialect().indexStatement(
                        name, dictionary.getFieldName(table, QString::fromLatin1(index.key))));
            }
            std::cout << m_variant.name() << ": made the table " << name.toStdString() << "\n";
        }
    }

    // The history moves every tenth invoice number from 2007 on off a multiple of 40: where none
    // is left there, it was written (on Firebird a second write would leave a version of every
    // booking behind).
    bool holdsHistory(const DBAdapter &dictionary)
    {
        const auto column = [&dictionary](const char *key) {
            return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
        };
        const QString invoice = column("INVOICE_ID");
        const QString multiple = m_sql->GetConnectionType() == QStringLiteral("Firebird")
                                     ? QStringLiteral("MOD(%1, 40) = 0").arg(invoice)
                                     : QStringLiteral("%1 % 40 = 0").arg(invoice);
        const QString statement =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 > 0 AND %3 AND %4 >= %5")
                .arg(dictionary.getTableName(DBTables::AS), invoice, multiple, column("START_DATE"))
                .arg(VatCorrection2007::FirstDay);
        return m_sql->Query(statement) && m_sql->getDataSet().field(0).asLargeInt() == 0;
    }
    // The names of the database's indexes, in lower case.
    static QStringList indexNames(KxSQL &sql)
    {
        QStringList names;
        if (sql.Query(sql.dialect().indexNamesQuery())) {
            KxDataSet &rows = sql.getDataSet();
            for (rows.first(); !rows.eof(); rows.next())
                names << rows.field(0).asString().trimmed().toLower();
        }
        return names;
    }
    QString upgradedFile() const { return m_database.databaseName() + QStringLiteral(".upgraded"); }
    QString lastVersionKey() const { return QStringLiteral("earlier-version-") + key(); }

    // The database as the earlier version left it: its version, no passengers column, no print
    // marks of the invoices, and none of the indexes the index step makes (on SQLite every index
    // of the program's), other indexes kept.
    void makeLastVersion()
    {
        const std::unique_ptr<KxSQL> sql = connect();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QList<std::pair<QString, QString>> indexes;
        if (sql->Query(
                QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))) {
            KxDataSet &rows = sql->getDataSet();
            for (rows.first(); !rows.eof(); rows.next())
                indexes.append({rows.field(0).asString(), rows.field(1).asString()});
        }
        for (const auto &[name, statement] : indexes)
            sql->Execute(QStringLiteral("DROP INDEX ") + name);
        QStringList made;
        for (const SearchIndexes::Index &index : SearchIndexes::missing(*sql, dictionary))
            made << index.name.toLower();
        int dropped = 0;
        for (const auto &[name, statement] : indexes) {
            if (made.contains(name.toLower()))
                ++dropped;
            else
                sql->Execute(statement);
        }
        for (DBTable table : {DBTables::AS, DBTables::ASR})
            sql->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN passengers").arg(dictionary.getTableName(table)));
        sql->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN printed").arg(dictionary.getTableName(DBTables::AI)));
        GlTable::write(*sql, GlKeys::DBVersion, LastVersion);
        std::cout << m_variant.name() << ": the earlier version's database lacks " << dropped
                  << " indexes of the index step\n";
    }
};
