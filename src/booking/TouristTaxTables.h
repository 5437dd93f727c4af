#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "db/DBTable.h"
#include "db/RecordUpdate.h"

class IdSource;
class KxSQL;

struct TaxGroupRow {
    QString id;
    QString name;
};

struct TaxSeasonRow {
    QString id;
    QString name;
    int64_t start = 0;
    int64_t end = 0;
};

// One row of a season's price grid: the person type and its price and reduction as texts.
struct PersonPriceRow {
    QString description;
    QString price;
    QString discount;
    friend bool operator==(const PersonPriceRow &, const PersonPriceRow &) = default;
};

// What an operation on the tables came to; every refusal but Silent has a message.
enum class TaxOutcome {
    Done,
    Silent, // cancelled, nothing to do, no id could be drawn, or a row deleted elsewhere (told
            // already): nothing written, nothing more shown
    NoPersonTypes,
    NoName,
    GroupNameTaken,
    SeasonNameTaken,
    IncorrectDate,
    StartTaken,
    NotStored, // the database refused the writing: nothing of it was kept
};

// The tourist-tax groups (tg) and their tax seasons (ts) as the module edits them. Within a year
// the seasons of a group form a chain: ordered by start, each ending on the day before the next
// one starts, the last one on 31 December. Every change of several rows runs in one transaction,
// and ids are drawn before anything is written.
class TouristTaxTables {
public:
    TouristTaxTables(KxSQL &sql, IdSource &ids);

    // Empty, "-1" (the input's cancel) or a name listed already.
    static TaxOutcome checkNewName(const QString &answer, const QStringList &listed, TaxOutcome taken);

    QList<TaxGroupRow> groups();
    bool addGroup(const QString &name);
    void renameGroup(const QString &groupId, const QString &name);
    // The group and its seasons of every year; false when the database refused it. A group
    // deleted elsewhere meanwhile has been told, and nothing was deleted.
    bool deleteGroup(const QString &groupId);

    // The group's seasons that start in the year, by start.
    QList<TaxSeasonRow> seasonsOfYear(const QString &groupId, int year);
    // A new season from the day and month texts in the year, fitted into the chain of the listed
    // seasons of that year. Silent, with nothing stored, when the season it shortens was deleted
    // elsewhere meanwhile: that has been told.
    TaxOutcome addSeason(const QString &groupId, int year, const QString &name, const QString &dayText,
                         const QString &monthText, const QList<TaxSeasonRow> &listed);
    void renameSeason(const QString &seasonId, const QString &name);
    // Deletes the listed season at the index and closes the gap it leaves; false when the database
    // refused it. The season or its neighbour deleted elsewhere meanwhile has been told, and
    // nothing was changed.
    bool deleteSeason(const QList<TaxSeasonRow> &listed, int index);
    // A copy of the season, same day and month, into the target year's chain; Silent when the
    // season it shortens was deleted elsewhere meanwhile.
    TaxOutcome copySeasonToYear(const QString &seasonId, int targetYear);

    // The price grid of the season: every person type counted for the tourist tax, with the
    // prices stored for its description.
    QList<PersonPriceRow> personPrices(const QString &seasonId, const QString &personTypes);
    void savePersonPrices(const QString &seasonId, const QList<PersonPriceRow> &rows);

    // Writes the group into the booking's CURE_CHARGE_ID; false without a booking or group id.
    RecordWrite assignToBooking(int bookingId, const QString &groupId);

private:
    QString idCondition(DBTable table, const QString &id) const;
    RecordWrite setSeasonDate(const QString &seasonId, const char *key, int64_t seconds);
    RecordWrite writeRows(DBTable table, const std::function<RecordWrite()> &change);
    static TaxOutcome storedOutcome(RecordWrite write);
    void insertSeason(int id, const TaxSeasonRow &season, const QString &groupId, const QString *prices = nullptr);

    KxSQL &m_sql;
    IdSource &m_ids;
};

// The person types listed in a price grid, from the person-type setting: a type is listed when
// its flag IgnoreInCureCharge is exactly "0"; a setting without the flag lists every type.
QStringList countedPersonTypes(const QString &personTypes);
