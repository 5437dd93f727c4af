#include "reports/ApartmentOccupancy.h"
#include "reports/FreePeriodSearch.h"
#include "reports/LodgingStatistics.h"
#include "reports/PersonsPerDay.h"
#include "reports/ReportStatisticsFixture.h"
#include "support/SchemaLacks.h"

#include <algorithm>

namespace {

struct Period {
    const char *name;
    QString from;
    QString to;
};

// Stays reaching into the periods from years before and out of them into years after, an entry
// whose start lies weeks after its end, and short stays among them: the long ones are those the
// statistics find through the stay lengths.
class StatisticsOnLackingSchemas : public ReportStatisticsTest {
protected:
    void SetUp() override
    {
        ReportStatisticsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        addObject(1, "Anker", "2");
        addObject(2, "Bucht", "2");
        addObject(3, "Düne", "4");
        const QString two = persons({{"Erwachsene", "2"}});
        addEntry({1, 1, at(2023, 1, 1), at(2025, 3, 10), two});
        addEntry({1, 2, at(2025, 3, 20), at(2025, 3, 22), persons({{"Erwachsene", "1"}, {"Kind", "1"}})});
        addEntry({2, 1, at(2015, 1, 1), at(2025, 3, 4), persons({{"Erwachsene", "1"}})});
        addEntry({2, 1, at(2025, 3, 28), at(2025, 2, 1), two});
        addEntry({3, 4, at(2025, 2, 20), at(2027, 1, 1)});
        addEntry({3, 1, at(2025, 3, 5), at(2025, 3, 8), two});
        addEntry({3, 1, at(2024, 6, 1), at(2024, 6, 20), two});
    }

    // Every figure of the apartment occupancy, the persons per day, the lodging statistics and the
    // free periods of each period, a row per line, named by the statistic and the period.
    QList<QStringList> statistics()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QList<Period> periods{{"March", day(2025, 3, 1), day(2025, 3, 31)},
                                    {"4 March", day(2025, 3, 4), day(2025, 3, 4)},
                                    {"June 2024", day(2024, 6, 1), day(2024, 6, 30)},
                                    {"2025", day(2025, 1, 1), day(2025, 12, 31)}};
        QList<QStringList> figures;
        const auto add = [&figures](const QString &name, const QList<QStringList> &rows) {
            for (const QStringList &row : rows)
                figures << QStringList{name} + row;
        };
        for (const Period &period : periods) {
            const QString name = QString::fromLatin1(period.name);
            ApartmentOccupancy occupancy(*mainSql, dictionary, [] {});
            add(QStringLiteral("occupancy ") + name, cells(occupancy.build({period.from,
                                                                            period.to,
                                                                            QString(),
                                                                            QString(),
                                                                            companyFilter(QString()),
                                                                            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}})));
            PersonsPerDay personsPerDay(*mainSql, dictionary);
            for (const PersonsPerDayOptions &options :
                 {PersonsPerDayOptions{false, false, true, true}, PersonsPerDayOptions{true, true, true, false}}) {
                add(QStringLiteral("persons per day ") + name,
                    cells(PersonsPerDay::table(personsPerDay.countDays(period.from, period.to, options, QString()))));
            }
            LodgingStatistics lodging(*mainSql, dictionary);
            const LodgingStatistics::Counts counts = lodging.count(period.from, period.to, QString());
            QList<QStringList> lodged{{QString::number(counts.roomDays)}};
            for (const sPersonsList_t &country : counts.countries)
                lodged << QStringList{country.country, QString::number(country.stays),
                                      QString::number(country.arrivals)};
            add(QStringLiteral("lodging ") + name, lodged);
            FreePeriodSearch free(*mainSql, dictionary, *globals);
            add(QStringLiteral("free ") + name,
                cells(free.build({period.from, period.to, QString(), QString(), {0, 1, 2, 3, 4}})));
        }
        return figures;
    }
};

// Where the index step could not add the column of stay lengths, what keeps it set or its index
// (or a user who may only write rows was refused every statement of the step), every statistic
// gives the figures it gives on a whole database, the long stays counted.
TEST_P(StatisticsOnLackingSchemas, EveryStatisticGivesTheFiguresOfAWholeDatabase)
{
    const QList<QStringList> whole = statistics();
    ASSERT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    const QStringList bucht{"occupancy March", "Bucht", "30", "3"};
    EXPECT_TRUE(std::any_of(whole.begin(), whole.end(), [&](const QStringList &row) {
        return row.mid(0, bucht.size()) == bucht;
    })) << "the stay since 2015 counts its three nights of March";
    checkOnLackingSchemas(*db, *connection, mainSql, [&] { EXPECT_EQ(statistics(), whole); });
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(StatisticsOnLackingSchemas);

} // namespace
