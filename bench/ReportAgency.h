#pragma once

#include "BenchRatio.h"
#include "PlainRows.h"
#include "db/Kxsql.h"
#include "support/AgencyGenerator.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QtGlobal>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <initializer_list>
#include <memory>

// The generated SQLite agency the report benchmarks measure on, reached through KxSQL by the
// reports and through a plain Qt connection of its own by their baselines.
class ReportAgency {
public:
    ReportAgency() : m_database(TestDatabase::SQLite), m_connection(m_database), m_sql(m_connection.connect()) {}
    ~ReportAgency() { m_plain.close(); }

protected:
    // 500 rental objects, about 100,000 bookings over five years from 2022 with the list columns.
    // BRELVO_BENCH_YEARS makes the agency span that many years instead, centred on 2024: the same
    // reports of 2023 against a larger table with as many years before them as after them (50
    // years, 1999 to 2048, hold about 1,000,000 bookings).
    static AgencyShape shape()
    {
        AgencyShape shape;
        shape.objects = 500;
        shape.years = std::max(5, qEnvironmentVariableIntValue("BRELVO_BENCH_YEARS"));
        shape.firstDay = QDate(2024 - shape.years / 2, 1, 1);
        shape.maxNights = 14;
        shape.occupancy = 0.9;
        shape.listColumns = true;
        return shape;
    }

    void generate(const AgencyShape &shape)
    {
        generateAgency(*m_sql, shape);
        m_plain = m_database.open(QStringLiteral("plain"));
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

    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    QSqlDatabase m_plain;
};

// Runs a report and its baseline in turns and counts the rows of the report's last run.
inline void measureRows(benchmark::State &state, const PairedSide &baseline, const char *reportName,
                        const std::function<int()> &report)
{
    int rows = 0;
    measurePaired(state, baseline, {reportName, [&] { rows = report(); }});
    state.counters["rows"] = rows;
}

// The main of a report benchmark: the agency is generated once the application stands and dropped
// before it, the ratios are printed after all runs.
template <typename Agency, typename Application = QCoreApplication>
int runOnAgencyWithRatios(int argc, char **argv, std::unique_ptr<Agency> &agency,
                          std::initializer_list<RatioToPrint> ratios)
{
    Application application(argc, argv);
    agency = std::make_unique<Agency>();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioToPrint &ratio : ratios)
        reporter.printRatio(ratio.baseline, ratio.measured, ratio.aim);
    benchmark::Shutdown();
    agency.reset();
    return 0;
}
