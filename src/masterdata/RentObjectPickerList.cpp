/*
 * Holds the state of the rental-object picker's query and runs it. search sets the condition and
 * the column, setDescending the direction; condition joins them into the text after the table
 * name, and load selects with it and returns the rows. The column searched is also the one the
 * list is ordered by.
 */
#include "masterdata/RentObjectPickerList.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "masterdata/SearchListRows.h"

namespace {

// The order serves twice: as the index of the search method and as the order of the cells load
// returns.
const QStringList ListedKeys = {QStringLiteral("NAME"), QStringLiteral("SIZE"), QStringLiteral("PERSONS"),
                                QStringLiteral("OWNER_ID"), QStringLiteral("ID")};

} // namespace

RentObjectPickerList::RentObjectPickerList(KxSQL &sql, const DBAdapter &dictionary)
    : m_sql(sql), m_dictionary(dictionary)
{
    QStringList fields;
    for (const QString &key : ListedKeys)
        fields << column(key);
    m_fieldList = fields.join(u',');
}

QString RentObjectPickerList::column(const QString &key) const
{
    return m_dictionary.getFieldName(DBTables::RO, key);
}

QString RentObjectPickerList::methodColumn(int methodIndex) const
{
    // An index outside the list, such as -1 for no selection, falls back to NAME.
    return column(methodIndex >= 0 && methodIndex < ListedKeys.size() ? ListedKeys.at(methodIndex)
                                                                      : QStringLiteral("NAME"));
}

void RentObjectPickerList::search(int methodIndex, const QString &text, SearchMatch match)
{
    m_fieldList = QStringLiteral("*");
    m_searchField = methodColumn(methodIndex);
    m_whereClause = typedSearchCondition(m_sql.dialect(), m_searchField, text, match);
}

void RentObjectPickerList::setDescending(bool descending)
{
    m_sortOrder = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

QString RentObjectPickerList::condition()
{
    // Before the first search there is no column yet, so the order falls back to the name. The
    // choice is kept until search replaces it.
    if (m_searchField.isEmpty())
        m_searchField = m_dictionary.getTableName(DBTables::RO) + u'.' + column(QStringLiteral("NAME"));
    return m_whereClause + QStringLiteral(" ORDER BY ") + m_searchField + u' ' + m_sortOrder;
}

QList<QStringList> RentObjectPickerList::load()
{
    const QString where = condition();
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), m_fieldList, where))
        return {};
    QStringList columns;
    // The cells are picked by column name, so the rows look the same whether the field list or,
    // after a search, "*" was selected.
    for (const QString &key : ListedKeys)
        columns << column(key);
    return searchListRows(m_sql, columns);
}
