/*
 * Translates table numbers and logical field keys into the names, captions and types of the
 * database's tables and columns. The constructor fills one field map per table, and the field
 * getters search these maps through findField or getTableFields. For an unknown field the caption,
 * type and flags fall back to defaults, while asking for its column name throws.
 */
#include "db/DBAdapter.h"

#include "db/DBAdapterError.h"
#include "db/DBColumnDefinitions.h"
#include "db/IdSource.h"
#include "platform/UpperCase.h"

#include <array>

namespace {

struct TableNames {
    const char *key;
    const char *name;
};

// By table number.
constexpr std::array<TableNames, DBTables::Count> tableDirectory = {{
    {"AS", "a"},    {"AI", "ai"},       {"ASR", "ar"},  {"CU", "cu"},   {"OW", "ow"},   {"OI", "oi"}, {"RO", "ro"},
    {"SA", "sa"},   {"SV", "sv"},       {"PA", "pa"},   {"PC", "pc"},   {"PCD", "pcd"}, {"EN", "en"}, {"DC", "dc"},
    {"GL", "gl"},   {"EVENT", "event"}, {"TG", "tg"},   {"TS", "ts"},   {"SG", "sg"},   {"RE", "re"}, {"NC", "nc"},
    {"NCI", "nci"}, {"NCA", "nca"},     {"NCE", "nce"}, {"NCS", "ncs"},
}};

// Whether the text upper-cased character by character is the upper-case text, without making
// a copy: a loaded row asks this for every column it holds.
bool equalsUpperCased(const QString &text, const QString &upper)
{
    // Mapping single characters never changes the length, so texts of different length cannot
    // match; even "ß" stays one character here.
    if (text.size() != upper.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].toUpper() != upper[i])
            return false;
    }
    return true;
}

} // namespace

DBAdapter::DBAdapter()
{
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        // Keys must be defined in upper case, as findField upper-cases what it looks up. If two
        // definitions of a table share a key, emplace keeps the first.
        DBFieldMap &fields = m_tables[getTableKey(table)];
        for (DBField &field : columnDefinitions(table))
            fields.emplace(field.key, std::move(field));
    }
    loadCatalogDefinitions();
}

DBAdapter &DBAdapter::getInstance()
{
    static DBAdapter instance;
    return instance;
}

QString DBAdapter::getTableKey(DBTable table) const
{
    return DBTables::isTable(table) ? QString::fromLatin1(tableDirectory[table].key) : QString();
}

QString DBAdapter::getTableName(DBTable table) const
{
    return DBTables::isTable(table) ? QString::fromLatin1(tableDirectory[table].name) : QString();
}

const DBFieldMap &DBAdapter::getTableFields(DBTable table) const
{
    // Static, so the reference returned for an unknown table stays valid after the call.
    static const DBFieldMap none;
    const auto entry = m_tables.find(getTableKey(table));
    return entry == m_tables.end() ? none : entry->second;
}

const DBField *DBAdapter::findField(DBTable table, const QString &key) const
{
    const DBFieldMap &fields = getTableFields(table);
    const auto entry = fields.find(upperPerCharacter(key));
    return entry == fields.end() ? nullptr : &entry->second;
}

QString DBAdapter::getFieldName(DBTable table, const QString &key) const
{
    if (const DBField *field = findField(table, key))
        return field->column;
    throw DBAdapterError(QStringLiteral("DBADAPTER: EMPTY_KEY: ") + getTableKey(table) + u'.' + upperPerCharacter(key));
}

QString DBAdapter::getFullFieldName(DBTable table, const QString &key) const
{
    const QString column = getFieldName(table, key);
    return m_useTablePrefix ? getTableName(table) + u'.' + column : column;
}

QString DBAdapter::getFieldKey(DBTable table, const QString &columnName) const
{
    // Drops a table prefix: in "a.NAME" the dot is at 1 and the name is taken from 2; without a
    // dot indexOf gives -1, so it is taken from 0, whole.
    const QString wanted = upperPerCharacter(columnName.mid(columnName.indexOf(u'.') + 1));
    // A scan, as the map is keyed by field key and not by column; if two fields share a column,
    // the first one met is returned.
    for (const auto &[key, field] : getTableFields(table)) {
        if (equalsUpperCased(field.column, wanted))
            return key;
    }
    return {};
}

QString DBAdapter::getFieldCaption(DBTable table, const QString &key) const
{
    const DBField *field = findField(table, key);
    return field ? field->caption : QString();
}

SqlType DBAdapter::getFieldSQLType(DBTable table, const QString &key) const
{
    const DBField *field = findField(table, key);
    // The caller cannot tell an unknown field from one that really is unlimited text.
    return field ? field->sqlType : SqlType::UnlimitedText;
}

quint8 DBAdapter::getFieldFlags(DBTable table, const QString &key) const
{
    const DBField *field = findField(table, key);
    return field ? field->flags : 0;
}

void DBAdapter::setUseTablePrefix()
{
    m_useTablePrefix = true;
}

int DBAdapter::getNextId(const QString &counterName) const
{
    // Without an id source there is no counter to ask, and -1 stands for that.
    return m_idSource ? m_idSource->getNextId(counterName) : -1;
}
