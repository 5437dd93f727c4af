/*
 * Reads and stores one price class and its detail rows per season, building each statement from
 * the dictionary's table and column names. Work starts with setPriceClassId; loadClassRow and
 * loadSeasons then read for that id, and yearRows filters the loaded seasons into grid rows.
 * loadClassRow and yearRows each leave a snapshot in a guard, which the save methods compare
 * before they write. A save draws the ids it lacks, writes in one transaction and refreshes the
 * guards at the end. Copying into the next year takes its own path: it clones a stored detail row
 * and does not consult the guards.
 */
#include "pricing/PriceClassEditor.h"

#include "app/AppConstants.h"
#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/RecordUpdate.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "platform/UpperCase.h"

#include <algorithm>

namespace {

// Names the counter that ids of new detail rows are drawn from; the error text below shows it too.
const QString DetailCounter = QStringLiteral("PCD");

QString dateText(int64_t seconds)
{
    return shortDateText(civilDate(seconds));
}

void showBox(MessageKind kind, const QString &text)
{
    DialogService::instance().messageBox(kind, text, buttonBit(MessageButton::Ok));
}

// Both callers tell this before they write anything and with no write transaction open, so the
// waiting box holds up no other workstation.
void tellNoDetailId()
{
    showBox(MessageKind::Error, QStringLiteral("Fehler, neuer Index für Tabelle ") + DetailCounter +
                                    QStringLiteral(" konnte nicht erstellt werden!"));
}

// Packs KEY/VALUE pairs into the raw text that the detail row's list columns store. No rows still
// gives a valid list with its two columns declared.
QString keyValueList(const QList<QStringList> &rows)
{
    TMiniDB list;
    list.CreateDBText({QStringLiteral("KEY"), QStringLiteral("VALUE")});
    for (const QStringList &row : rows)
        list.NewRecordText(row);
    return list.RawText();
}

} // namespace

PriceClassEditor::PriceClassEditor(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids)
    : m_sql(sql), m_dictionary(dictionary), m_ids(ids), m_classGuard(sql), m_yearGuard(sql)
{
}

QString PriceClassEditor::table(DBTable table) const
{
    return m_dictionary.getTableName(table);
}

QString PriceClassEditor::field(DBTable table, const char *key) const
{
    return m_dictionary.getFieldName(table, QString::fromLatin1(key));
}

// Keyed by dictionary key, not by column name; writeBasePrices translates the keys. The two lists
// differ on purpose: {} holds no record at all, while the day list holds one record with both
// values empty.
FieldMap PriceClassEditor::emptyDetailColumns()
{
    return {{QStringLiteral("DEFAULT_TIMEBASED"), QStringLiteral("0")},
            {QStringLiteral("DEFAULT_PERSON_VAL"), keyValueList({})},
            {QStringLiteral("DEFAULT_DAY_VAL"), keyValueList({{QString(), QString()}})}};
}

// A failed query and a missing row both end as nullopt. The values are text, keyed by the
// dictionary's keys, so callers do not depend on the real column names.
std::optional<FieldMap> PriceClassEditor::loadClassRow()
{
    const QString where =
        QStringLiteral("WHERE ") + field(DBTables::PC, "ID") + QStringLiteral(" = ") + QString::number(m_priceClassId);
    // Cleared first, so that no snapshot of a class loaded earlier survives. Remembering comes
    // before the read: a change made elsewhere between the two statements then counts as a change
    // at the next save instead of passing unseen.
    m_classGuard.clear();
    m_classGuard.remember(table(DBTables::PC), QStringLiteral("*"), where);
    if (!m_sql.Select(table(DBTables::PC), QStringLiteral("*"), where) || !m_sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    FieldMap values;
    for (const auto &[key, column] : m_dictionary.getTableFields(DBTables::PC))
        values[key] = row.fieldByName(column.column).asString();
    return values;
}

// Finds the name of the class's season group and has the dictionary fill m_seasons by it. With id
// -1 no query runs and the name stays empty. Rows from yearRows point into m_seasons, so list the
// year again after this call.
void PriceClassEditor::loadSeasons()
{
    QString groupName;
    if (m_priceClassId != -1) {
        const QString groups = table(DBTables::SG);
        const QString classes = table(DBTables::PC);
        // The LEFT JOIN keeps the class row even when it belongs to no group; an inner join would
        // return nothing for such a class.
        m_sql.Select(classes, groups + u'.' + field(DBTables::SG, "NAME") + QStringLiteral(" AS sgname"),
                     QStringLiteral("LEFT JOIN ") + groups + QStringLiteral(" ON ") + groups + u'.' +
                         field(DBTables::SG, "ID") + u'=' + classes + u'.' + field(DBTables::PC, "SGROUP_IDX") +
                         QStringLiteral(" WHERE ") + classes + u'.' + field(DBTables::PC, "ID") +
                         QStringLiteral(" = ") + QString::number(m_priceClassId));
        if (m_sql.isDataAvailable()) {
            KxDataSet &row = m_sql.getDataSet();
            row.first();
            groupName = row.field(0).asString();
        }
    }
    m_dictionary.loadSeasons(m_seasons, groupName, m_sql);
}

// Picks the detail row of the current class for one season. The text comes without WHERE, so
// callers put that in front and may add an ORDER BY behind.
QString PriceClassEditor::detailCondition(int seasonId) const
{
    return field(DBTables::PCD, "PRICECLASS_IDX") + QStringLiteral(" = ") + QString::number(m_priceClassId) +
           QStringLiteral(" AND ") + field(DBTables::PCD, "SAISON_IDX") + QStringLiteral(" = ") +
           QString::number(seasonId);
}

// A failed query gives "0" just as a missing row does, so the result does not tell whether a
// detail row exists; detailId does.
QString PriceClassEditor::basePrice(int seasonId)
{
    if (!m_sql.Query(QStringLiteral("SELECT ") + field(DBTables::PCD, "DEFAULT_PRICE") + QStringLiteral(" FROM ") +
                     table(DBTables::PCD) + QStringLiteral(" WHERE ") + detailCondition(seasonId)) ||
        !m_sql.isDataAvailable())
        return QStringLiteral("0");
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    return row.field(0).asString();
}

// Runs through the loaded seasons, keeps those that fit year and mode, and reads each one's price
// with a query of its own. The season pointers in the rows are those of m_seasons, not copies.
QList<SeasonGridRow> PriceClassEditor::yearRows(int year, Mode mode, const QString &special)
{
    QList<SeasonGridRow> rows;
    QStringList seasonIds;
    for (int i = 0; i < m_seasons.getCount(); ++i) {
        TSaison *season = m_seasons.getSaison(i);
        if (season->getYear() != year)
            continue;
        // A special class takes only special seasons with exactly the given name; otherwise
        // special seasons are left out, whatever they are called.
        const bool wanted = mode == Mode::Special ? season->special && season->name == special : !season->special;
        if (!wanted)
            continue;
        // Counts the accepted rows, not the loop index. If the year holds the normal seasons 7 and
        // 9 with special season 8 between them, the captions read "Saison 1 (7)" and "Saison 2
        // (9)".
        const QString number = QString::number(rows.size() + 1);
        SeasonGridRow row;
        row.season = season;
        row.caption = mode == Mode::Special ? QStringLiteral("Saison ") + number
                                            : QStringLiteral("Saison ") + number + QStringLiteral(" (") +
                                                  QString::number(season->id) + u')';
        row.name = season->name;
        row.start = dateText(season->start);
        row.end = dateText(season->end);
        row.price = basePrice(season->id);
        rows.append(row);
        seasonIds << QString::number(season->id);
    }
    // The snapshot covers just the listed seasons, so another year's prices changed elsewhere
    // raise no question. SAISON_IDX is read along with the price, which makes a detail row added
    // or deleted elsewhere show up too. The fixed order keeps two reads of the same data equal.
    // Without seasons the guard stays cleared, since an empty IN () is not valid SQL.
    m_yearGuard.clear();
    if (!seasonIds.isEmpty())
        m_yearGuard.remember(
            table(DBTables::PCD), field(DBTables::PCD, "SAISON_IDX") + u',' + field(DBTables::PCD, "DEFAULT_PRICE"),
            QStringLiteral("WHERE ") + field(DBTables::PCD, "PRICECLASS_IDX") + QStringLiteral(" = ") +
                QString::number(m_priceClassId) + QStringLiteral(" AND ") + field(DBTables::PCD, "SAISON_IDX") +
                QStringLiteral(" IN (") + seasonIds.join(u',') + QStringLiteral(") ORDER BY ") +
                field(DBTables::PCD, "SAISON_IDX") + u',' + field(DBTables::PCD, "ID"));
    return rows;
}

// Ordered by id, so that if a season has several detail rows, repeated calls return the same one;
// confirmDetailWrite compares such a later read with the first.
std::optional<FieldMap> PriceClassEditor::detailRow(int seasonId)
{
    if (!m_sql.Select(table(DBTables::PCD), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + detailCondition(seasonId) + QStringLiteral(" ORDER BY ") +
                          field(DBTables::PCD, "ID")) ||
        !m_sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    FieldMap values;
    for (const auto &[key, column] : m_dictionary.getTableFields(DBTables::PCD))
        values[key] = row.fieldByName(column.column).asString();
    return values;
}

bool PriceClassEditor::confirmDetailWrite(int seasonId, const std::optional<FieldMap> &loaded)
{
    // The base price is the grid's; the details frame never writes it.
    const auto withoutPrice = [](std::optional<FieldMap> row) {
        if (row)
            row->erase(QStringLiteral("DEFAULT_PRICE"));
        return row;
    };
    // Two empty optionals are equal, so a season that had no detail row and still has none passes
    // without a question. A row that has appeared or vanished since loading differs and leads to
    // the question, as does any changed column other than the price.
    return withoutPrice(detailRow(seasonId)) == withoutPrice(loaded) ||
           SaveGuard::confirmOverwrite(AppConstants::ApplicationTitle);
}

// Callers tell three results apart: a positive id, 0 when no row was found or the query failed,
// and -1, the fallback handed over for an id text that is no number. A test against 0 therefore
// asks whether a row exists, a test for <= 0 whether its id can be used.
int PriceClassEditor::detailId(int seasonId)
{
    if (!m_sql.Query(QStringLiteral("SELECT ") + field(DBTables::PCD, "ID") + QStringLiteral(" FROM ") +
                     table(DBTables::PCD) + QStringLiteral(" WHERE ") + detailCondition(seasonId)) ||
        !m_sql.isDataAvailable())
        return 0;
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    return SafeStrToInt(row.field(0).asString(), -1);
}

// Fills newRows with pairs of season id and new detail id. For prices of seasons 7 and 9 where
// only 7 has a detail row, it gets the single pair of 9 and the drawn id. The first failed draw
// stops the whole save before anything is written; ids drawn until then stay unused.
bool PriceClassEditor::drawMissingDetailIds(const QList<BasePrice> &prices, QList<std::pair<int, int>> &newRows)
{
    for (const BasePrice &price : prices) {
        if (detailId(price.seasonId) != 0)
            continue;
        const int id = m_ids.getNextId(DetailCounter);
        if (id <= 0) {
            tellNoDetailId();
            return false;
        }
        newRows.append({price.seasonId, id});
    }
    return true;
}

// Inserts the missing rows first and then updates the price of each season in the list, new or
// old. The insert therefore carries no price, and the order matters: an update before the insert
// would find no row for a new season. The first failure returns false, and the caller must then
// leave without a commit.
bool PriceClassEditor::writeBasePrices(const QList<BasePrice> &prices, const QList<std::pair<int, int>> &newRows,
                                       const QString &className)
{
    const QString details = table(DBTables::PCD);
    const FieldMap empty = emptyDetailColumns();
    for (const auto &[seasonId, id] : newRows) {
        // "N:" goes in front of numeric columns; the class name and the columns from
        // emptyDetailColumns are passed as plain text.
        QStringList columns{QStringLiteral("N:") + field(DBTables::PCD, "ID"),
                            QStringLiteral("N:") + field(DBTables::PCD, "SAISON_IDX"),
                            QStringLiteral("N:") + field(DBTables::PCD, "PRICECLASS_IDX"),
                            field(DBTables::PCD, "NAME")};
        QStringList values{QString::number(id), QString::number(seasonId), QString::number(m_priceClassId), className};
        for (const auto &[key, value] : empty) {
            columns << m_dictionary.getFieldName(DBTables::PCD, key);
            values << value;
        }
        if (!m_sql.Insert(details, columns, values, QString()))
            return false;
    }
    for (const BasePrice &price : prices) {
        if (!m_sql.Update(details, field(DBTables::PCD, "DEFAULT_PRICE"), price.price,
                          QStringLiteral("WHERE ") + field(DBTables::PCD, "SAISON_IDX") + QStringLiteral(" = ") +
                              QString::number(price.seasonId) + QStringLiteral(" AND ") +
                              field(DBTables::PCD, "PRICECLASS_IDX") + QStringLiteral(" = ") +
                              QString::number(m_priceClassId)))
            return false;
    }
    return true;
}

PriceClassEditor::SaveResult PriceClassEditor::saveBasePrices(const QList<BasePrice> &prices, const QString &className)
{
    // Nothing to store counts as saved, without a question or a transaction.
    if (prices.isEmpty())
        return SaveResult::Saved;
    if (!m_yearGuard.isUnchanged() && !SaveGuard::confirmOverwrite(AppConstants::ApplicationTitle))
        return SaveResult::Declined;
    // Ids come from the counters' own connection, which an open write transaction could block.
    QList<std::pair<int, int>> newRows;
    if (!drawMissingDetailIds(prices, newRows))
        return SaveResult::Failed;
    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    if (!writeBasePrices(prices, newRows, className) || !transaction.commit())
        return SaveResult::Failed;
    // Takes the prices just written as the new reference; otherwise a second save from the same
    // window would ask about this editor's own change.
    m_yearGuard.refresh();
    return SaveResult::Saved;
}

PriceClassEditor::SaveResult PriceClassEditor::saveClass(const QStringList &columns, const QStringList &values,
                                                         const QList<BasePrice> &prices, const QString &className)
{
    // Without prices to write, changes to them elsewhere do not matter and cause no question. Both
    // checks feed one condition, so the user answers once even if class and prices have changed.
    const bool pricesUnchanged = prices.isEmpty() || m_yearGuard.isUnchanged();
    if ((!m_classGuard.isUnchanged() || !pricesUnchanged) &&
        !SaveGuard::confirmOverwrite(AppConstants::ApplicationTitle))
        return SaveResult::Declined;
    QList<std::pair<int, int>> newRows;
    if (!drawMissingDetailIds(prices, newRows))
        return SaveResult::Failed;
    RecordWrite write = RecordWrite::Refused;
    {
        KxSqlTransaction transaction(m_sql, TransactionMode::Write);
        write = checkRecordWrite(m_sql, [&] {
            return m_sql.Update(table(DBTables::PC), columns, values,
                                QStringLiteral("WHERE ") + field(DBTables::PC, "ID") + QStringLiteral(" = ") +
                                    QString::number(m_priceClassId));
        });
        // The prices are tried only after the class row was written. If they or the commit fail,
        // the result drops back to Refused, so the message and the return value speak for the
        // whole save and not just for the class row.
        if (write == RecordWrite::Written && (!writeBasePrices(prices, newRows, className) || !transaction.commit()))
            write = RecordWrite::Refused;
    }
    // Told once no transaction waits on the message.
    tellRecordWrite(DBTables::PC, write);
    if (write != RecordWrite::Written)
        return SaveResult::Failed;
    m_classGuard.refresh();
    m_yearGuard.refresh();
    return SaveResult::Saved;
}

// Looks for the season of year + 1 with exactly the same name, so "Sommer" of 2024 goes to
// "Sommer" of 2025, and the first match is taken. A source without a usable detail id ends
// silently, a missing namesake with an error box. Existing target data is replaced only after Yes.
void PriceClassEditor::copyDetailsToNextYear(const TSaison &source, int year, Mode mode)
{
    if (mode == Mode::Special)
        return;
    const int sourceDetail = detailId(source.id);
    if (sourceDetail <= 0)
        return;
    const TSaison *target = nullptr;
    for (int i = 0; i < m_seasons.getCount() && !target; ++i) {
        const TSaison *season = m_seasons.getSaison(i);
        if (season->getYear() == year + 1 && season->name == source.name)
            target = season;
    }
    if (!target) {
        showBox(MessageKind::Error, QStringLiteral("Keine passende Saison gefunden, Saison-Name ist nicht vorhanden."));
        return;
    }
    int targetDetail = detailId(target->id);
    if (targetDetail != 0) {
        if (DialogService::instance().messageBox(
                MessageKind::Warning,
                QStringLiteral("Warnung!\n\nEs wurden bereits Preisklassen-Daten gefunden. \nSollen die Daten "
                               "überschrieben werden?"),
                buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) != MessageButton::Yes)
            return;
        // An unreadable target id (-1) becomes 0, which copySeasonDetails takes as an order to
        // insert, because no row could be addressed by it.
        targetDetail = std::max(targetDetail, 0);
    }
    copySeasonDetails(sourceDetail, target->id, targetDetail);
}

// Clones the source row column by column, its base price included, and replaces only the season
// and the id. Columns the dictionary does not know are carried over as well.
void PriceClassEditor::copySeasonDetails(int sourceDetailId, int targetSeasonId, int targetDetailId)
{
    const QString details = table(DBTables::PCD);
    if (!m_sql.Query(QStringLiteral("SELECT * FROM ") + details + QStringLiteral(" WHERE ") +
                     field(DBTables::PCD, "ID") + QStringLiteral(" = ") + QString::number(sourceDetailId)) ||
        !m_sql.isDataAvailable())
        return;
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    // Names and texts are copied out of the data set now, because the write further down runs on
    // the same m_sql.
    QStringList names = row.fieldNames();
    QStringList texts;
    for (int i = 0; i < row.fieldCount(); ++i)
        texts << row.field(i).asString();

    // Drawn before anything is written: a copy without its own id would collide with its source.
    const int newId = m_ids.getNextId(DetailCounter);
    if (newId <= 0) {
        tellNoDetailId();
        return;
    }
    const QString seasonColumn = upperPerCharacter(field(DBTables::PCD, "SAISON_IDX"));
    QStringList columns;
    QStringList values;
    for (int i = 0; i < names.size(); ++i) {
        const QString key = m_dictionary.getFieldKey(DBTables::PCD, names.at(i));
        // For a column without a dictionary key, a table prefix is cut off: "T.NOTE" becomes
        // "NOTE". Without a dot indexOf gives -1, so mid(0) keeps the whole name.
        const QString column = key.isEmpty() ? names.at(i).mid(names.at(i).indexOf(u'.') + 1)
                                             : m_dictionary.getFieldName(DBTables::PCD, key);
        QString value = texts.at(i);
        // Compared in upper case on both sides, so the season is also replaced when the database
        // reports its column names in another case than the dictionary.
        if (upperPerCharacter(column) == seasonColumn)
            value = QString::number(targetSeasonId);
        if (key == QLatin1String("ID"))
            value = QString::number(newId);
        // An empty integer is written as NULL, since empty text is no number. Other text passes
        // through toLongLong, which makes 0 of anything that is not a whole number.
        if (m_dictionary.getFieldSQLType(DBTables::PCD, key) == SqlType::Integer) {
            columns << QStringLiteral("N:") + column;
            values << (value.isEmpty() ? QStringLiteral("NULL") : QString::number(value.toLongLong()));
        } else {
            columns << column;
            values << value;
        }
    }
    // The target's row was found before the question to overwrite it: it may be gone since.
    const auto overwrite = [&] {
        return m_sql.Update(details, columns, values,
                            QStringLiteral("WHERE ") + field(DBTables::PCD, "ID") + QStringLiteral(" = ") +
                                QString::number(targetDetailId));
    };
    // The WHERE uses the target's old id while the columns already carry the new one, so an
    // overwritten row changes its id in the same statement.
    const bool written = targetDetailId != 0 ? updateRecord(m_sql, DBTables::PCD, overwrite)
                                             : m_sql.Insert(details, columns, values, QString());
    if (written)
        showBox(MessageKind::Information, QStringLiteral("Preisklassen-Saison wurde kopiert."));
}
