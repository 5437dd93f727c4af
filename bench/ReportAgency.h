#pragma once

#include "AgencyVariants.h"
#include "BenchEngine.h"
#include "BenchRatio.h"
#include "PlainRows.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "support/AgencyGenerator.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

// The generated agency the report benchmarks measure on, reached through KxSQL by the reports and
// through a plain Qt connection of its own by their baselines: an SQLite file, or a database on
// the server BRELVO_BENCH_ENGINE chooses.
class ReportAgency {
public:
    explicit ReportAgency(AgencyVariant variant = {}) : ReportAgency(variant, shapeOf(variant)) {}
    // The variant generated in a shape of the benchmark's own, kept apart from the reports' agency.
    ReportAgency(AgencyVariant variant, const AgencyShape &shape)
        : m_variant(variant), m_shape(shape),
          m_database(BenchEngine::chosen(), BenchEngine::keptDatabaseName(AgencyCache::shapeKey(shape))),
          m_connection(m_database), m_sql(connect())
    {
    }
    ~ReportAgency() { closePlain(); }

    bool onSqlite() const { return m_database.engine() == TestDatabase::SQLite; }

protected:
    const AgencyShape &shape() const { return m_shape; }

    // 500 rental objects with the list columns, the standard price class and a guest snapshot per
    // booking, over the variant's years centred on 2024, in its order.
    static AgencyShape shapeOf(const AgencyVariant &variant)
    {
        AgencyShape shape;
        shape.objects = 500;
        shape.years = variant.years();
        shape.firstDay = QDate(2024 - shape.years / 2, 1, 1);
        shape.maxNights = 14;
        shape.occupancy = 0.9;
        shape.listColumns = true;
        shape.priceClasses = true;
        shape.snapshotPerBooking = true;
        shape.order = variant.order;
        return shape;
    }

    // The agency of the shape, copied from the one kept from an earlier run where there is one,
    // else generated and kept; on a server the kept database is used in place.
    void generate()
    {
        // Writing a million bookings, or an index of them, outlasts a single answer's limit on a busy
        // server.
        const ServerAnswerLimit::LongWork preparing;
        const bool addSlashes = m_sql->UseAddSlashes();
        closeConnections();
        if (onSqlite())
            restoreOrGenerateFile();
        else
            generateUnlessKept();
        m_sql = connect();
        m_sql->setUseAddSlashes(addSlashes);
        // A kept agency gets the indexes the program's start-up gives it now, weighed as the start
        // weighs them (Firebird judges an index made on an empty table useless until then).
        SearchIndexes::createMissing(*m_sql, DBAdapter::getInstance());
        SearchIndexes::weighUnweighed(*m_sql);
        if (m_variant.longBlock)
            addLongBlock(*m_sql, LongBlockStart, LongBlockDays);
        openPlain();
    }

    int plainBookingCount()
    {
        QSqlQuery count(m_plain);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM a"));
        count.next();
        return count.value(0).toInt();
    }

    // The database file, for the floor's own connection.
    QString databaseFile() const { return m_plain.databaseName(); }

    // A baseline's reading of a statement: forward only, every value as text.
    QStringList plainRows(const QString &statement)
    {
        QSqlQuery query(m_plain);
        query.setForwardOnly(true);
        query.exec(statement);
        return rowTexts(query);
    }

    // A new component on the agency's database. The program folder whose connection entry names
    // the database is the process's one at a time; another agency's or the program's may have
    // taken its place since.
    std::unique_ptr<KxSQL> connect() const
    {
        AppPaths::setProgramFolder(m_connection.folder().path());
        return m_connection.connect();
    }

    // The payments of the bookings proper, as an agency records them, unless the database holds
    // some (a server's kept agency has them from an earlier run): each paid once directly, every
    // tenth twice, an invoiced one also once on its invoice.
    void payBookingsProperOnce()
    {
        // Weighing the payments' indexes anew reads the whole table, beyond a single answer's
        // limit on a busy server.
        const ServerAnswerLimit::LongWork paying;
        if (!m_plain.isValid())
            openPlain();
        QSqlQuery paid(QStringLiteral("SELECT COUNT(*) FROM pa"), m_plain);
        if (paid.next() && paid.value(0).toInt() > 0)
            return;
        paid = QSqlQuery();
        addPayments();
        reconnect();
    }

    // Both connections anew, as a workstation's next start opens its own: on Firebird the
    // connection that read the payments before a million were written read the year's list at 6
    // to 56 times the floor, one opened after at its floor.
    void reconnect()
    {
        const bool addSlashes = m_sql->UseAddSlashes();
        closeConnections();
        m_sql = connect();
        m_sql->setUseAddSlashes(addSlashes);
        openPlain();
    }

    // Both connections closed, so that the database file may be copied or replaced.
    void closeConnections()
    {
        m_sql.reset();
        closePlain();
    }

    AgencyVariant m_variant;
    AgencyShape m_shape;
    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    QSqlDatabase m_plain;

private:
    // The bookings proper whose payments the table held when the start weighed its indexes.
    static constexpr qsizetype FirstWeeksBookings = 300;

    // The payments of the bookings proper: those of the first bookings, after which a start weighs
    // the payments' indexes made while their table was empty (Firebird keeps the weights until it
    // is told to weigh again), then all others.
    void addPayments()
    {
        QList<std::pair<int, int>> bookings;
        QSqlQuery read(m_plain);
        read.exec(QStringLiteral("SELECT assignment_id, invoice_id FROM a WHERE type_val = '1'"));
        while (read.next())
            bookings.append({read.value(0).toInt(), read.value(1).toInt()});
        const qsizetype firstWeeks = std::min<qsizetype>(FirstWeeksBookings, bookings.size());
        const int early = insertPayments(bookings.mid(0, firstWeeks), 0);
        SearchIndexes::weighUnweighed(*m_sql);
        const int payments = early + insertPayments(bookings.mid(firstWeeks), early);
        std::cout << "bookings proper: " << bookings.size() << ", payments: " << payments
                  << ", indexes weighed at: " << early << "\n";
    }

    // Each booking paid once, every tenth twice, an invoiced one also on its invoice; ids after
    // the given; returns the payments written.
    int insertPayments(const QList<std::pair<int, int>> &bookings, int lastId)
    {
        m_plain.transaction();
        QSqlQuery insert(m_plain);
        insert.prepare(QStringLiteral("INSERT INTO pa (payment_id, assignment_id, invoice_id, payment_date, amount, "
                                      "methodofpayment, voucher_id) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        int id = lastId;
        const auto add = [&](int booking, int invoice, const char *amount) {
            insert.addBindValue(++id);
            insert.addBindValue(booking);
            insert.addBindValue(invoice);
            insert.addBindValue(static_cast<qint64>(civilSecondsOf(QDate(2022, 12, 1)) + id * 60));
            insert.addBindValue(QString::fromLatin1(amount));
            insert.addBindValue(QStringLiteral("Überweisung"));
            insert.addBindValue(QStringLiteral("B-%1").arg(id));
            insert.exec();
        };
        for (const auto &[booking, invoice] : bookings) {
            add(booking, 0, "300,00");
            if (booking % 10 == 0)
                add(booking, 0, "100,00");
            if (invoice != 0)
                add(0, invoice, "834,50");
        }
        m_plain.commit();
        return id - lastId;
    }

    void restoreOrGenerateFile()
    {
        const QString key = AgencyCache::shapeKey(shape());
        if (AgencyCache::restore(key, m_database.databaseName()))
            return;
        m_sql = connect();
        generateAgency(*m_sql, shape());
        m_sql.reset();
        AgencyCache::keep(key, m_database.databaseName());
    }

    // A server database counts as kept once its generation has finished, which the table
    // bench_kept marks, and holds bookings (an earlier run marked an empty one too); else it is
    // made anew.
    void generateUnlessKept()
    {
        openPlain();
        const bool kept =
            QSqlQuery(m_plain).exec(QStringLiteral("SELECT COUNT(*) FROM bench_kept")) && plainBookingCount() > 0;
        closePlain();
        if (kept)
            return;
        m_database.recreate();
        m_sql = connect();
        QElapsedTimer timer;
        timer.start();
        generateAgency(*m_sql, shape());
        // A statement that failed took the generation's transaction with it: an empty agency
        // kept would be measured as if it were full.
        openPlain();
        const int bookings = plainBookingCount();
        closePlain();
        if (bookings == 0) {
            std::cerr << "generating " << m_variant.name() << " on " << m_database.engine().toStdString()
                      << " failed; the database is not kept\n";
            std::exit(1);
        }
        m_sql->Execute(QStringLiteral("CREATE TABLE bench_kept (id INTEGER)"));
        std::cout << "generated " << m_variant.name() << " on " << m_database.engine().toStdString() << " in "
                  << timer.elapsed() / 1000.0 << " s\n";
        m_sql.reset();
    }

    void closePlain()
    {
        if (!m_plain.isValid())
            return;
        const QString name = m_plain.connectionName();
        m_plain.close();
        m_plain = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    void openPlain()
    {
        static int connections = 0;
        // Opened with the program's session settings, as the program opens its connection.
        m_plain = m_database.open(QStringLiteral("plain%1").arg(++connections));
    }
};

// Runs a report and its baseline in turns and counts the rows of the report's last run.
inline void measureRows(benchmark::State &state, const PairedSide &baseline, const char *reportName,
                        const std::function<int()> &report)
{
    int rows = 0;
    measurePaired(state, baseline, {reportName, [&] { rows = report(); }});
    state.counters["rows"] = rows;
}
