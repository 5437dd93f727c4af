/*
 * Builds a select list and, where the dialect sets a limit for inline texts, completes the result
 * with further reads. add, addLongText and addColumn collect the items first; fields then writes
 * them, followed by one mark column per long text that carries the row's id where the text did not
 * fit. select runs the list, and readApart fetches the marked texts by id, puts them in their
 * columns and cuts the marks off. The order of m_longTexts ties a mark to its text, so no long
 * text may be added between the select and the reading of its result.
 */
#include "db/InlineTexts.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <QHash>
#include <QSet>

namespace {

// Ids of one statement of the texts read apart: the engine takes at most 1,500 in a list.
constexpr qsizetype IdsPerRead = 500;

// Without a dot lastIndexOf gives -1, so mid starts at 0 and the name comes back whole; "AS.OWNER"
// gives "OWNER".
QString unqualified(const QString &column)
{
    return column.mid(column.lastIndexOf(u'.') + 1);
}

bool isLongText(SqlType type)
{
    return type == SqlType::LongText || type == SqlType::UnlimitedText;
}

int indexOf(const QStringList &names, const QString &name)
{
    for (qsizetype index = 0; index < names.size(); ++index) {
        if (names[index].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace

// The dialect is kept by reference and must outlive this object.
InlineTexts::InlineTexts(const SqlDialect &dialect) : m_dialect(dialect) {}

void InlineTexts::add(const QString &item)
{
    m_items << Item{item};
}

void InlineTexts::addLongText(const QString &column, const QString &table, const QString &idColumn, const QString &name)
{
    // The size before the append is the index the new long text gets on the next line, so these
    // two statements must keep their order.
    m_items << Item{column, m_longTexts.size()};
    m_longTexts << LongText{column, table, idColumn, name};
}

void InlineTexts::addColumn(const DBAdapter &dictionary, DBTable table, const QString &column, const QString &name)
{
    const QString key = dictionary.getFieldKey(table, column);
    const QString tableName = dictionary.getTableName(table);
    const QString qualified = tableName + u'.' + unqualified(column);
    // A column without a dictionary key has no type to look up and is read as a plain item.
    if (!key.isEmpty() && isLongText(dictionary.getFieldSQLType(table, key)))
        addLongText(qualified, tableName, tableName + u'.' + dictionary.getFieldName(table, QStringLiteral("ID")),
                    name);
    else
        add(name.isEmpty() ? qualified : qualified + QStringLiteral(" AS ") + name);
}

QString InlineTexts::nameOf(const QString &column) const
{
    for (const LongText &text : m_longTexts) {
        if (text.column.compare(column, Qt::CaseInsensitive) == 0)
            return nameOf(text);
    }
    return {};
}

QString InlineTexts::nameOf(const LongText &text)
{
    return text.name.isEmpty() ? unqualified(text.column) : text.name;
}

// The limit depends on how many long texts the list holds, so one more may change it for all of
// them. 0 or less means the columns are read as they are, without marks.
int InlineTexts::inlineChars() const
{
    return m_longTexts.isEmpty() ? 0 : m_dialect.inlineTextChars(static_cast<int>(m_longTexts.size()));
}

QString InlineTexts::itemText(const Item &item) const
{
    if (item.longText < 0)
        return item.text;
    const LongText &text = m_longTexts[item.longText];
    const int chars = inlineChars();
    if (chars <= 0)
        return text.name.isEmpty() ? text.column : text.column + QStringLiteral(" AS ") + text.name;
    // The expression is read under the column's own name, as the column itself would be.
    return m_dialect.shortTextOf(text.column, chars) + QStringLiteral(" AS ") + nameOf(text);
}

QString InlineTexts::fields() const
{
    QStringList items;
    for (const Item &item : m_items)
        items << itemText(item);
    const int chars = inlineChars();
    if (chars > 0) {
        for (const LongText &text : m_longTexts)
            items << m_dialect.longTextRowOf(text.column, text.idColumn, chars);
    }
    return items.join(u',');
}

bool InlineTexts::select(KxSQL &sql, const QString &table, const QString &where) const
{
    if (inlineChars() <= 0)
        return sql.Select(table, fields(), where);
    // The engine's plain transaction reads one snapshot; outside one, every statement reads the
    // database as it stands when the statement begins.
    KxSqlTransaction oneState(sql);
    // The chain stops at the first failure, so the commit is reached only after both reads have
    // succeeded.
    return oneState.isActive() && sql.Select(table, fields(), where) && readApart(sql) && oneState.commit();
}

bool InlineTexts::readApart(KxSQL &sql) const
{
    KxDataSet &result = sql.getDataSet();
    if (inlineChars() <= 0 || !result.isActive())
        return true;
    // The rows are taken out because the queries in readTexts put their results into the same data
    // set. After a failed read they are not put back.
    auto [names, values] = result.takeContents();
    const qsizetype width = names.size();
    // The marks are the last columns: five items, two of them long texts, give a width of 7, an
    // own width of 5 and marks at 5 and 6.
    const qsizetype ownWidth = width - m_longTexts.size();
    const qsizetype rows = width == 0 ? 0 : values.size() / width;
    for (qsizetype t = 0; t < m_longTexts.size(); ++t) {
        const LongText &text = m_longTexts[t];
        const qsizetype mark = ownWidth + t;
        QList<qint64> ids;
        QSet<qint64> seen;
        for (qsizetype row = 0; row < rows; ++row) {
            const QVariant &id = values[row * width + mark];
            // A null mark means the text came inline. An id can stand in several rows, as after a
            // join, and is asked for once.
            if (!id.isNull() && !seen.contains(id.toLongLong())) {
                seen.insert(id.toLongLong());
                ids << id.toLongLong();
            }
        }
        if (ids.isEmpty())
            continue;
        QHash<qint64, QVariant> texts;
        if (!readTexts(sql, text, ids, texts))
            return false;
        const int column = indexOf(names, nameOf(text));
        if (column < 0)
            continue;
        for (qsizetype row = 0; row < rows; ++row) {
            const QVariant &id = values[row * width + mark];
            // Every row with the id gets the text; an id the second read did not return leaves an
            // invalid value.
            if (!id.isNull())
                values[row * width + column] = texts.value(id.toLongLong());
        }
    }
    QVariantList own;
    own.reserve(rows * ownWidth);
    for (qsizetype row = 0; row < rows; ++row)
        own.append(values.mid(row * width, ownWidth));
    names.resize(ownWidth);
    // Opening the data set again also puts the cursor back on the first row.
    result.open(std::move(names), std::move(own));
    return true;
}

bool InlineTexts::readTexts(KxSQL &sql, const LongText &text, const QList<qint64> &ids,
                            QHash<qint64, QVariant> &texts) const
{
    // 1,200 ids are read in three statements of 500, 500 and 200.
    for (qsizetype first = 0; first < ids.size(); first += IdsPerRead) {
        QStringList list;
        for (const qint64 id : ids.mid(first, IdsPerRead))
            list << QString::number(id);
        if (!sql.Query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                           .arg(text.idColumn, text.column, text.table, list.join(u','))))
            return false;
        KxDataSet &read = sql.getDataSet();
        for (read.first(); !read.eof(); read.next())
            texts.insert(read.value(0).toLongLong(), read.value(1));
    }
    return true;
}
