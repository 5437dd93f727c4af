// The checks the program's start runs over the bookings at every start, each as the start sends
// it and reads its rows: the invoice numbers that several imported bookings share and the bookings
// from 2007 on at a VAT rate other than 19 % on a day the agency's VAT table gives 19 % for. On the
// report benchmarks' agencies (SQLite or the server BRELVO_BENCH_ENGINE chooses; 500 rental
// objects, about 100,000 and about 1,000,000 bookings in booking-date order) with the same history
// for the checks written into both (AgencyHistory.h: as many imported bookings and bookings of
// other rates, and the history's VAT table): each check at 1M against at 100k in turns, whose
// ratio shows whether a check grows with the whole table. Before, on each agency, the index step
// of the first start after the upgrade is timed once, on the agency stripped of every addition of
// the step: its whole time and its longest index, and every index that took longer than a
// server's answer may take (ServerAnswerLimit) flagged.
#include "AgencyHistory.h"
#include "ReportAgency.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "db/KxDataSet.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "main/StartUpChecks.h"

#include <QElapsedTimer>
#include <iostream>

namespace {

const char *const SharedNumbersName = "SharedInvoiceNumbers";
const char *const WrongRatesName = "WrongVatRates";

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        generate();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        AgencyHistory::write(*m_sql, dictionary);
        keepVatRates(dictionary);
        timeIndexStep(dictionary);
        // The engine weighs the bookings' indexes on the rows they hold now, as a database whose
        // indexes the index step built over its years of bookings.
        weighBookingIndexes();
        std::cout << m_variant.name() << ": shared numbers of imported bookings " << sharedNumbers()
                  << ", bookings of other rates " << wrongRates() << "\n";
    }

    int sharedNumbers() { return readAll(StartUpChecks::sharedInvoiceNumbersQuery(*m_sql, DBAdapter::getInstance())); }
    int wrongRates() { return readAll(StartUpChecks::wrongNet19Bookings(*m_sql, DBAdapter::getInstance())); }

private:
    // The VAT table of the history, as an agency keeps it, in the settings table the generation
    // leaves out: the check of wrong rates reads it.
    void keepVatRates(const DBAdapter &dictionary)
    {
        const QString settings = dictionary.getTableName(DBTables::GL);
        if (!m_sql->probe(QStringLiteral("SELECT COUNT(*) FROM ") + settings))
            m_sql->Execute(dictionary.getCreateTableScript(DBTables::GL, m_sql->dialect()).trimmed());
        GlTable::write(*m_sql, GlKeys::GlobalTax, AgencyHistory::vatRates());
    }

    // The statement through the program's connection, every row read as the check reads it.
    int readAll(const QString &statement)
    {
        if (!m_sql->Query(statement))
            return -1;
        int rows = 0;
        KxDataSet &data = m_sql->getDataSet();
        for (data.first(); !data.eof(); data.next()) {
            benchmark::DoNotOptimize(data.field(0).asLargeInt());
            benchmark::DoNotOptimize(data.field(1).asLargeInt());
            ++rows;
        }
        return rows;
    }

    // Every addition of the index step dropped, then the step as the start runs it, timed.
    void timeIndexStep(const DBAdapter &dictionary)
    {
        QStringList drops;
        for (DBTable table = 0; table < DBTables::Count; ++table) {
            const QString name = dictionary.getTableName(table);
            for (const auto &[key, field] : dictionary.getTableFields(table))
                drops << SearchIndexes::releasing(*m_sql, dictionary, name, field.column);
        }
        drops.removeDuplicates();
        for (const QString &statement : drops)
            m_sql->Execute(statement);
        const QList<SearchIndexes::Index> missing = SearchIndexes::missing(*m_sql, dictionary);
        QElapsedTimer step;
        step.start();
        QElapsedTimer index;
        QString longestName;
        double longest = 0;
        const double limit = static_cast<double>(ServerAnswerLimit::current().count());
        QStringList overLimit;
        const auto endIndex = [&](int number) {
            const double seconds = static_cast<double>(index.nsecsElapsed()) * 1e-9;
            if (number <= 0)
                return;
            if (seconds > longest) {
                longest = seconds;
                longestName = missing[number - 1].name;
            }
            if (seconds > limit)
                overLimit << QStringLiteral("%1 %2 s").arg(missing[number - 1].name).arg(seconds, 0, 'f', 1);
        };
        const QList<SearchIndexes::Failure> failures = SearchIndexes::create(*m_sql, missing, [&](int number, int) {
            endIndex(number - 1);
            index.start();
        });
        endIndex(static_cast<int>(missing.size()));
        SearchIndexes::weighUnweighed(*m_sql);
        SearchIndexes::readWholeAdditions(*m_sql, dictionary);
        std::cout << m_variant.name() << ": index step of " << missing.size() << " indexes (" << drops.size()
                  << " statements dropped them): " << step.elapsed() / 1000.0 << " s, the longest "
                  << longestName.toStdString() << " " << longest << " s, refused: " << failures.size() << "\n";
        // The step runs as long work, cut only after the long limit, but the chart waits for it.
        if (overLimit.isEmpty())
            std::cout << "  every index within the server's answer limit of " << limit << " s\n";
        for (const QString &over : overLimit)
            std::cout << "  OVER the server's answer limit of " << limit << " s (long work's limit "
                      << ServerAnswerLimit::LongWorkStandard.count() << " s): " << over.toStdString() << "\n";
        for (const SearchIndexes::Failure &failure : failures)
            std::cout << "  refused " << failure.index.toStdString() << ": " << failure.reason.toStdString() << "\n";
    }

    void weighBookingIndexes()
    {
        const QString bookings = DBAdapter::getInstance().getTableName(DBTables::AS);
        if (m_database.engine() == TestDatabase::MySQL) {
            m_sql->Query(QStringLiteral("ANALYZE TABLE ") + bookings);
        } else if (m_database.engine() == TestDatabase::SQLite) {
            m_sql->Execute(QStringLiteral("ANALYZE"));
        } else {
            QStringList names;
            if (m_sql->Query(
                    QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME = '%1'")
                        .arg(bookings.toUpper()))) {
                KxDataSet &rows = m_sql->getDataSet();
                for (rows.first(); !rows.eof(); rows.next())
                    names << rows.field(0).asString().trimmed();
            }
            for (const QString &name : names)
                m_sql->Execute(m_sql->dialect().weighIndexStatement(name));
        }
    }
};

AgencyVariants<Agency> theAgencies;

} // namespace

int main(int argc, char **argv)
{
    const std::vector<VariantPair> pairs = growthPairs({BookingOrder::BookingDate});
    for (const VariantPair &pair : pairs) {
        registerPairInTurns<Agency>(
            SharedNumbersName, theAgencies, pair,
            [](Agency &agency) {
                return PairedSide{SharedNumbersName, [&agency] { agency.sharedNumbers(); }};
            },
            3.0);
        registerPairInTurns<Agency>(
            WrongRatesName, theAgencies, pair,
            [](Agency &agency) {
                return PairedSide{WrongRatesName, [&agency] { agency.wrongRates(); }};
            },
            3.0);
    }
    return runOnVariants(argc, argv, theAgencies, [&pairs](const RatioReporter &reporter) {
        printPairRatios(reporter, SharedNumbersName, pairs, 1.2);
        printPairRatios(reporter, WrongRatesName, pairs, 1.2);
    });
}
