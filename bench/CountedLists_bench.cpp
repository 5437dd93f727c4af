// A full-year lodging statistic and a month of persons per day on a generated SQLite agency (500
// rental objects, about 100,000 and about 1,000,000 bookings in booking-date order with persons,
// owner amounts and guests from eight countries), each against its SELECT through plain QSqlQuery reading the columns
// the program reads, every value as text.
#include "ReportAgency.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "platform/CivilTime.h"
#include "reports/LodgingStatistics.h"
#include "reports/PersonsPerDay.h"

#include <iostream>

namespace {

// Each name serves both as the label of a measurement and as the key by which main asks for its
// ratio, so both places use the same constant.
const char *const PlainLodgingName = "PlainLodgingSelect";
const char *const LodgingName = "LodgingStatistics";
const char *const PlainPersonsName = "PlainPersonsPerDaySelect";
const char *const PersonsName = "PersonsPerDay";

// Dealt out to the guests in turn by guest number modulo 8: guest 1 gets Niederlande, guest 8
// Deutschland.
const QStringList Countries{"Deutschland", "Niederlande", "Dänemark", "Österreich",
                            "Schweiz",     "Belgien",     "Polen",    "Frankreich"};

// The day limits go into the conditions as civil seconds written out as text.
QString dayText(const QDate &day)
{
    return QString::number(civilSecondsOf(day));
}

// A generated agency with the two plain statements built once in its constructor, so that no
// measured round pays for composing them.
class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        generate();
        // Comes after generate(), because its UPDATE reaches only the rows that a holds by then.
        addGuestsAndOwnerAmounts();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // Both statements as they stand without the order by booking id.
        const QString lodging = LodgingStatistics(*m_sql, dictionary)
                                    .condition(m_yearFrom, m_yearTo, QString())
                                    .section(" ORDER BY ", 0, 0);
        // The column list and the condition come from LodgingStatistics itself, so the plain
        // SELECT stays in step with it; cut before the first " ORDER BY ", it does not ask for the
        // sorting.
        m_plainLodging = "SELECT " + LodgingStatistics(*m_sql, dictionary).fields().fields() + " FROM a" + lodging;
        // The start, the end and the persons, as the program reads them.
        const auto column = [&dictionary](const char *key) {
            return dictionary.getFullFieldName(DBTables::AS, QString::fromLatin1(key));
        };
        m_plainPersons =
            "SELECT " + QStringList{column("START_DATE"), column("END_DATE"), column("PERSONS")}.join(u',') +
            " FROM a " + PersonsPerDay(*m_sql, dictionary).condition(m_monthFrom, m_monthTo, everyStay(), QString());
        std::cout << "bookings: " << plainBookingCount() << "\n";
    }

    // DoNotOptimize keeps the compiler from dropping a result that nobody uses.
    void plain(const QString &statement) { benchmark::DoNotOptimize(plainRows(statement)); }
    void plainLodging() { plain(m_plainLodging); }
    void plainPersons() { plain(m_plainPersons); }

    // Counts with a new LodgingStatistics in each call, so no state of the object carries over
    // from the round before, and builds the table as well; the result is the table's number of
    // rows.
    int lodging()
    {
        LodgingStatistics statistics(*m_sql, DBAdapter::getInstance());
        const ResultTable table =
            LodgingStatistics::table(statistics.count(m_yearFrom, m_yearTo, QString()), {0, 1, 2, 3});
        return static_cast<int>(table.rows.size());
    }

    // Takes the same month and options as m_plainPersons, so both sides select by the same
    // condition.
    int persons()
    {
        PersonsPerDay counter(*m_sql, DBAdapter::getInstance());
        const ResultTable table =
            PersonsPerDay::table(counter.countDays(m_monthFrom, m_monthTo, everyStay(), QString()));
        return static_cast<int>(table.rows.size());
    }

private:
    static PersonsPerDayOptions everyStay() { return {true, true, true, true}; }

    void addGuestsAndOwnerAmounts()
    {
        // One transaction around the 500 inserts and the update, as SQLite would otherwise commit
        // each statement by itself.
        KxSqlTransaction transaction(*m_sql);
        for (int guest = 1; guest <= 500; ++guest)
            m_sql->Insert("cu", {"N:guest_id", "name", "country"},
                          {QString::number(guest), "Gast", Countries[guest % Countries.size()]}, QString());
        // Without a WHERE, so every booking gets the amount, as text with a decimal comma.
        m_sql->Execute("UPDATE a SET ow_amount = '980,50'");
        transaction.commit();
    }

    // These initializers run before the constructor's body, which already needs the limits for its
    // statements.
    QString m_yearFrom = dayText(QDate(2023, 1, 1));
    QString m_yearTo = dayText(QDate(2023, 12, 31));
    QString m_monthFrom = dayText(QDate(2023, 3, 1));
    QString m_monthTo = dayText(QDate(2023, 3, 31));
    QString m_plainLodging;
    QString m_plainPersons;
};

// At namespace scope, so that the benchmark functions and main work on the same agencies.
AgencyVariants<Agency> theAgencies;

void lodgingStatistics(benchmark::State &state, const AgencyVariant &variant)
{
    // Fetched before measureRows, so that getting the agency stays out of the measured calls.
    Agency &agency = theAgencies.of(variant);
    measureRows(state, {PlainLodgingName, [&agency] { agency.plainLodging(); }}, LodgingName,
                [&agency] { return agency.lodging(); });
}

void personsPerDay(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    measureRows(state, {PlainPersonsName, [&agency] { agency.plainPersons(); }}, PersonsName,
                [&agency] { return agency.persons(); });
}

} // namespace

int main(int argc, char **argv)
{
    registerPerVariant(LodgingName, lodgingStatistics, bookingDateVariants(), 2.0);
    registerPerVariant(PersonsName, personsPerDay, bookingDateVariants(), 2.0);
    // Must live until runOnVariants returns, as the function that prints the ratios captures it by
    // reference.
    const std::vector<VariantPair> pairs = growthPairs({BookingOrder::BookingDate});
    for (const VariantPair &pair : pairs) {
        registerPairInTurns<Agency>(
            LodgingName, theAgencies, pair,
            [](Agency &agency) {
                // Capturing agency by reference is sound after this lambda returns: it is itself a
                // reference, so the capture refers to the Agency passed in, not to the parameter.
                return PairedSide{LodgingName, [&agency] { agency.lodging(); }};
            },
            3.0);
        registerPairInTurns<Agency>(
            PersonsName, theAgencies, pair,
            [](Agency &agency) {
                return PairedSide{PersonsName, [&agency] { agency.persons(); }};
            },
            3.0);
    }
    return runOnVariants(argc, argv, theAgencies, [&pairs](const RatioReporter &reporter) {
        printVariantRatios(reporter, LodgingName, bookingDateVariants(), {{PlainLodgingName, LodgingName, 2.0}});
        printVariantRatios(reporter, PersonsName, bookingDateVariants(), {{PlainPersonsName, PersonsName, 2.0}});
        printPairRatios(reporter, LodgingName, pairs, 1.2);
        printPairRatios(reporter, PersonsName, pairs, 1.2);
    });
}
