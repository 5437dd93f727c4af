#pragma once

#include "db/DBTable.h"
#include "db/Saison.h"
#include "db/SaveGuard.h"
#include "pricing/PriceFields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DBAdapter;
class IdSource;
class KxSQL;

// One row of the price-class editor's season grid.
struct SeasonGridRow {
    TSaison *season = nullptr;
    QString caption; // "Saison n (ID)", or "Saison n" for a special class
    QString name;
    QString start;
    QString end;
    QString price;
};

// A base price as typed for one listed season.
struct BasePrice {
    int seasonId = 0;
    QString price;
};

// What the price-class editor does with the database, without widgets: the seasons of the
// class's group, the grid rows of a year, the base prices, the empty detail rows, the copies of
// detail rows into the next year and the save check.
//
// Two workstations may edit one class. The editor remembers the class row when it loads it and
// the base prices of the shown year (a missing detail row included) when it lists the year; a
// save that finds either changed asks first, and Nein writes nothing.
class PriceClassEditor {
public:
    enum class Mode { New = 1, Existing = 3, Special = 4 };
    enum class SaveResult { Saved, Declined, Failed };

    PriceClassEditor(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids);

    void setPriceClassId(int id) { m_priceClassId = id; }
    int priceClassId() const { return m_priceClassId; }
    TSaisonList &seasons() { return m_seasons; }

    // The class row by column key; nothing when there is none. Remembers it for the save check.
    std::optional<FieldMap> loadClassRow();
    // Replaces the seasons by those of the class's season group, every year, ordered by start.
    void loadSeasons();
    // The rows of the year: the normal seasons for a normal class, the special season named so
    // for a special one. Remembers the rows' stored base prices for the save check.
    QList<SeasonGridRow> yearRows(int year, Mode mode, const QString &special);
    // The stored base price of the season's detail row; "0" without a row.
    QString basePrice(int seasonId);
    // The season's detail row by column key; nothing when there is none.
    std::optional<FieldMap> detailRow(int seasonId);

    // Whether the details frame may store the season's detail row loaded so: yes while it is still
    // stored so (its base price aside), else after the question.
    bool confirmDetailWrite(int seasonId, const std::optional<FieldMap> &loaded);

    // Whether the shown year's base prices are still as listed; after a write of a detail row of
    // this editor's own that found them so, acceptOwnDetailWrite() takes the new state.
    bool yearUnchanged() const { return m_yearGuard.isUnchanged(); }
    void acceptOwnDetailWrite() { m_yearGuard.refresh(); }

    // Stores the base prices (and first an empty detail row for each season without one) in one
    // transaction, after the question when they were changed elsewhere since they were listed.
    SaveResult saveBasePrices(const QList<BasePrice> &prices, const QString &className);
    // Updates the class row with the columns, then stores the base prices as saveBasePrices, all
    // in one transaction, after one question when the class row or the prices were changed
    // elsewhere.
    SaveResult saveClass(const QStringList &columns, const QStringList &values, const QList<BasePrice> &prices,
                         const QString &className);

    // Copies the season's detail row to its namesake of the next year; nothing for a special
    // class or a season without a detail row.
    void copyDetailsToNextYear(const TSaison &source, int year, Mode mode);
    // Copies the detail row to the target season: inserted, or over the target detail row when
    // that is not 0, either way under a new id. Nothing when no id can be drawn.
    void copySeasonDetails(int sourceDetailId, int targetSeasonId, int targetDetailId);

    // The columns of an empty detail row besides its id: the lists as a fresh details frame holds
    // them (no person, one empty day-price row) and no time-based prices.
    static FieldMap emptyDetailColumns();

private:
    QString table(DBTable table) const;
    QString field(DBTable table, const char *key) const;
    QString detailCondition(int seasonId) const;
    // The id of the season's detail row; 0 when there is none.
    int detailId(int seasonId);
    // Writes the empty detail rows under the drawn ids and the prices; inside a transaction.
    bool writeBasePrices(const QList<BasePrice> &prices, const QList<std::pair<int, int>> &newRows,
                         const QString &className);
    // Draws an id for each season without a detail row; false when one cannot be drawn.
    bool drawMissingDetailIds(const QList<BasePrice> &prices, QList<std::pair<int, int>> &newRows);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    IdSource &m_ids;
    int m_priceClassId = -1;
    TSaisonList m_seasons;
    SaveGuard m_classGuard;
    SaveGuard m_yearGuard;
};
