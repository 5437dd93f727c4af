/*
 * Lists, creates, renames and deletes price classes and keeps the data that depends on them in
 * step. The methods hold no list of their own: loadList returns the rows, and callers hand them
 * back to create and rename for the check on duplicate names. Renaming and deleting change several
 * tables and therefore run in one transaction, whose outcome is told after it has ended. Rental
 * objects keep class names inside a list text, so a rename has to rewrite those texts too.
 */
#include "pricing/PriceClassList.h"

#include "app/AppConstants.h"
#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Stands for "no season group": offered first in the names, and turned into an empty id by
// getSeasonGroupId.
const QString StandardGroup = QStringLiteral("Standard");

// Positions in a record of a rental object's price-class list.
constexpr int NameValue = 0;
// Read only after a check that the record holds more than three values.
constexpr int IdValue = 3;
// Lists of earlier versions hold three values, without the id.
constexpr int OldRecordSize = 3;

} // namespace

PriceClassList::PriceClassList(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids)
    : m_sql(sql), m_dictionary(dictionary), m_ids(ids)
{
}

QString PriceClassList::field(DBTable table, const QString &key) const
{
    return m_dictionary.getFieldName(table, key);
}

// Returns the classes ordered by name. A failed query gives an empty list, the same as a table
// without classes.
QList<PriceClassListRow> PriceClassList::loadList()
{
    QList<PriceClassListRow> rows;
    m_sql.Select(m_dictionary.getTableName(DBTables::PC), QStringLiteral("*"),
                 QStringLiteral("ORDER BY ") + field(DBTables::PC, QStringLiteral("NAME")) + QStringLiteral(" ASC"));
    if (!m_sql.isDataAvailable())
        return rows;
    KxDataSet &data = m_sql.getDataSet();
    const QString idColumn = field(DBTables::PC, QStringLiteral("ID"));
    const QString nameColumn = field(DBTables::PC, QStringLiteral("NAME"));
    const QString specialColumn = field(DBTables::PC, QStringLiteral("SPECIAL"));
    for (data.first(); !data.eof(); data.next()) {
        const QString special = data.fieldByName(specialColumn).asString();
        // SPECIAL holds text, and both empty and "0" mean a normal class. "Messe" is shown as
        // "Sonder-Saison ( Messe )", while a normal class gets an empty third column.
        const bool isSpecial = !special.isEmpty() && special != QLatin1String("0");
        rows.append({data.fieldByName(idColumn).asString(), data.fieldByName(nameColumn).asString(),
                     isSpecial ? QStringLiteral("Sonder-Saison ( ") + special + QStringLiteral(" )") : QString()});
    }
    return rows;
}

// Begins with "Standard" even when the table holds no group, so the result is never empty.
QStringList PriceClassList::seasonGroupNames()
{
    QStringList names{StandardGroup};
    const QString nameColumn = field(DBTables::SG, QStringLiteral("NAME"));
    m_sql.Select(m_dictionary.getTableName(DBTables::SG), nameColumn, QStringLiteral("ORDER BY ") + nameColumn);
    if (m_sql.isDataAvailable()) {
        KxDataSet &data = m_sql.getDataSet();
        for (data.first(); !data.eof(); data.next())
            names << data.field(0).asString();
    }
    return names;
}

// Gives an empty id for no name, for "Standard" and for a name that is not found; create then
// leaves the group column out. The name is free text, so it goes through quotedValue before it
// becomes part of the SQL.
QString PriceClassList::getSeasonGroupId(const QString &groupName)
{
    if (groupName.isEmpty() || groupName == StandardGroup)
        return {};
    m_sql.Select(m_dictionary.getTableName(DBTables::SG), field(DBTables::SG, QStringLiteral("ID")),
                 QStringLiteral("WHERE ") + field(DBTables::SG, QStringLiteral("NAME")) + QStringLiteral("=") +
                     m_sql.quotedValue(groupName));
    if (!m_sql.isDataAvailable())
        return {};
    KxDataSet &data = m_sql.getDataSet();
    data.first();
    return data.field(0).asString();
}

// Compares exactly, including case: "SOMMER" is accepted beside "Sommer". Only the rows handed
// over are searched, not the database, so the caller's list should be fresh.
bool PriceClassList::isListed(const QString &name, const QList<PriceClassListRow> &listed)
{
    return std::any_of(listed.begin(), listed.end(),
                       [&name](const PriceClassListRow &row) { return row.name == name; });
}

void PriceClassList::showError(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler"), comment, text, 3, DiagButtons::Ok);
}

// Returns the new class's id, or 0 when nothing was created. Only a duplicate name gets a message
// here; an empty name and a failed id draw end silently.
int PriceClassList::create(const QString &name, const QString &groupName, const QList<PriceClassListRow> &listed)
{
    if (name.isEmpty())
        return 0;
    if (isListed(name, listed)) {
        showError(QStringLiteral("Name schon vorhanden"),
                  QStringLiteral("Es existiert bereits eine Preisklasse mit dem Namen."));
        return 0;
    }
    const int id = m_ids.getNextId(QStringLiteral("PC"));
    if (id <= 0)
        return 0;
    QStringList keys{QStringLiteral("N:") + field(DBTables::PC, QStringLiteral("ID")),
                     field(DBTables::PC, QStringLiteral("NAME")), field(DBTables::PC, QStringLiteral("SPECIAL"))};
    // The empty SPECIAL makes the new class a normal one, as loadList reads it.
    QStringList values{QString::number(id), name, QString()};
    const QString groupId = getSeasonGroupId(groupName);
    if (!groupName.isEmpty() && !groupId.isEmpty()) {
        keys << field(DBTables::PC, QStringLiteral("SGROUP_IDX"));
        values << groupId;
    }
    m_sql.Insert(m_dictionary.getTableName(DBTables::PC), keys, values, QString());

    // Found again by the drawn id, not by the name: an engine that compares names without regard
    // to case would give the namesake "Sommer" for a new "SOMMER".
    m_sql.Select(m_dictionary.getTableName(DBTables::PC), field(DBTables::PC, QStringLiteral("ID")),
                 QStringLiteral("WHERE ") + field(DBTables::PC, QStringLiteral("ID")) + QStringLiteral(" = ") +
                     QString::number(id));
    // The result rests on this second read, not on what Insert returned: if the row is not there,
    // the caller gets 0.
    return m_sql.isDataAvailable() ? id : 0;
}

// Changes the name in the class row, in its detail rows and in the rental objects' lists. The old
// name comes from the row handed over and is needed for list records that carry no id.
bool PriceClassList::rename(const PriceClassListRow &row, const QString &newName,
                            const QList<PriceClassListRow> &listed)
{
    // "-1" is turned away before acceptsNewName, so it ends without the error dialogs shown there.
    if (newName == QLatin1String("-1") || !acceptsNewName(newName, listed))
        return false;
    // Passing through toInt leaves a plain number for the SQL and a uniform text for the
    // comparison with the ids in the lists.
    const QString id = QString::number(row.id.toInt());
    RecordWrite renamed = RecordWrite::Refused;
    {
        KxSqlTransaction transaction(m_sql, TransactionMode::Write);
        renamed = checkRecordWrite(m_sql, [&] {
            return m_sql.Update(
                m_dictionary.getTableName(DBTables::PC), field(DBTables::PC, QStringLiteral("NAME")), newName,
                QStringLiteral("WHERE ") + field(DBTables::PC, QStringLiteral("ID")) + QStringLiteral(" =") + id);
        });
        // The dependent tables follow only when the class row itself was written. A failure in the
        // rental objects or in the commit turns the result into Refused, so success is reported
        // only after the commit.
        if (renamed == RecordWrite::Written) {
            m_sql.Update(m_dictionary.getTableName(DBTables::PCD), field(DBTables::PCD, QStringLiteral("NAME")),
                         newName,
                         QStringLiteral("WHERE ") + field(DBTables::PCD, QStringLiteral("PRICECLASS_IDX")) +
                             QStringLiteral(" =") + id);
            if (!renameInRentObjects(id, row.name, newName) || !transaction.commit())
                renamed = RecordWrite::Refused;
        }
    }
    // Told once no transaction waits on the message.
    tellRecordWrite(DBTables::PC, renamed);
    return renamed == RecordWrite::Written;
}

bool PriceClassList::acceptsNewName(const QString &newName, const QList<PriceClassListRow> &listed)
{
    if (newName.isEmpty()) {
        showError(QStringLiteral("Kein Name"), QStringLiteral("Sie haben keinen Namen angegeben!"));
        return false;
    }
    // The check does not leave out the class being renamed: if listed holds it, its unchanged name
    // is refused as a duplicate.
    if (isListed(newName, listed)) {
        showError(QStringLiteral("Name schon vorhanden"),
                  QStringLiteral("Es existiert bereits eine Preisklasse mit dem Namen."));
        return false;
    }
    return true;
}

// Walks through all rental objects, because the class names sit inside a packed list text that SQL
// cannot search by record. Must run inside the caller's transaction: false can come after some
// objects were already updated.
bool PriceClassList::renameInRentObjects(const QString &id, const QString &oldName, const QString &newName)
{
    const QString idColumn = field(DBTables::RO, QStringLiteral("ID"));
    const QString listColumn = field(DBTables::RO, QStringLiteral("PRICECLASSES"));
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), idColumn + QStringLiteral(",") + listColumn, QString()))
        return false;
    // Changes are collected first and written after the loop, because the updates use the same
    // m_sql whose data set the loop is still reading.
    std::vector<std::pair<QString, QString>> changed; // rental object id, new list text
    KxDataSet &data = m_sql.getDataSet();
    for (data.first(); !data.eof(); data.next()) {
        TMiniDB list;
        list.WriteRawText(data.fieldByName(listColumn).asString());
        bool touched = false;
        for (qsizetype r = 0; r < list.GetRecordCount(); ++r) {
            QStringList record = list.GetRecordText(r);
            // A record with an id is matched by the id alone, whatever name it holds. The name
            // counts only for records of exactly three values. For id 12, a four-value record
            // ending in "12" matches even under an outdated name, while one ending in "15" does
            // not, even if the name is equal.
            const bool byId = record.size() > IdValue && record.at(IdValue) == id;
            const bool byName = record.size() == OldRecordSize && record.at(NameValue) == oldName;
            if (!byId && !byName)
                continue;
            record[NameValue] = newName;
            list.EditRecordText(r, record);
            touched = true;
        }
        // Untouched lists are not written back, so objects without this class keep their stored
        // text exactly.
        if (touched)
            changed.emplace_back(data.fieldByName(idColumn).asString(), list.RawText());
    }
    for (const auto &[rentObjectId, text] : changed) {
        if (!m_sql.Update(m_dictionary.getTableName(DBTables::RO), listColumn, text,
                          QStringLiteral("WHERE ") + idColumn + QStringLiteral(" =") +
                              QString::number(rentObjectId.toInt())))
            return false;
    }
    return true;
}

// Deletes the class and its detail rows together. False means that the user declined or that the
// deletion did not go through.
bool PriceClassList::remove(int id, bool askBefore, bool askPriceClass)
{
    // Asks only when both flags are set; if either is false, the class is deleted without a
    // question. Any answer other than Ja stops here, before a transaction is opened.
    if (askBefore && askPriceClass &&
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Löschen"), QStringLiteral("Sind Sie sicher?"),
                 QStringLiteral("Wollen Sie die Preisklasse wirklich löschen?"), 6,
                 DiagButtons::Ja | DiagButtons::Nein) != DiagButtons::Ja)
        return false;
    RecordWrite deleted = RecordWrite::Refused;
    {
        KxSqlTransaction transaction(m_sql, TransactionMode::Write);
        deleted = checkRecordWrite(m_sql, [&] {
            return m_sql.Delete(m_dictionary.getTableName(DBTables::PC),
                                QStringLiteral("WHERE ") + field(DBTables::PC, QStringLiteral("ID")) +
                                    QStringLiteral(" = ") + QString::number(id));
        });
        // Detail rows go only once the class row is deleted, and in the same transaction, so a
        // class that could not be deleted keeps its prices.
        if (deleted == RecordWrite::Written) {
            m_sql.Delete(m_dictionary.getTableName(DBTables::PCD),
                         QStringLiteral("WHERE ") + field(DBTables::PCD, QStringLiteral("PRICECLASS_IDX")) +
                             QStringLiteral(" = ") + QString::number(id));
            if (!transaction.commit())
                deleted = RecordWrite::Refused;
        }
    }
    // Stands outside the block for the same reason as in rename: the message must not hold a
    // transaction open.
    tellRecordWrite(DBTables::PC, deleted);
    return deleted == RecordWrite::Written;
}
