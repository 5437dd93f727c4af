/*
 * Collects rows and sends them in batches suited to the connected engine, which the constructor
 * tells by the Qt driver's name. insert() either binds a row into m_prepared or passes it to the
 * component's Insert, whose statements gather in the component's own cache for MariaDB. After each
 * row the batch is measured; a full one goes out through send(), as does the rest when the object
 * goes. The destructor leaves the component's cache switched off, whatever the setting was before.
 */
#include "support/InsertBatch.h"

#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <algorithm>

namespace {

// The characters of statement text a MariaDB batch holds, well below the server's packet size;
// the rows a prepared batch holds.
constexpr qsizetype ManyValuesCharacters = 500000;
constexpr qsizetype PreparedRows = 2000;

const QString ValuesMark = QStringLiteral(") VALUES (");
const QString NumberMark = QStringLiteral("N:");

qsizetype charactersOf(const QStringList &statements)
{
    qsizetype characters = 0;
    for (const QString &statement : statements)
        characters += statement.size();
    return characters;
}

// The INSERTs of each table as one, with the rows' values one after the other.
QStringList manyValues(const QStringList &statements)
{
    std::vector<std::pair<QString, QStringList>> tables;
    for (const QString &statement : statements) {
        // The first mark is the one that ends the column list; the same characters inside a value
        // come later and stay part of the row.
        const qsizetype mark = statement.indexOf(ValuesMark);
        if (mark < 0) {
            tables.push_back({statement, {}});
            continue;
        }
        // Up to "VALUES ", then the row's values in parentheses.
        const qsizetype values = mark + ValuesMark.size() - 1;
        // For INSERT INTO t (A) VALUES (1) the mark is at 16 and the row starts at 25, with its
        // parenthesis; a second row (2) makes the joined text INSERT INTO t (A) VALUES (1),(2).
        // The head includes the column list, so rows with other columns get an INSERT of their
        // own.
        const QString head = statement.left(values);
        auto table = tables.begin();
        while (table != tables.end() && table->first != head)
            ++table;
        if (table == tables.end())
            table = tables.insert(tables.end(), {head, {}});
        table->second << statement.mid(values).trimmed();
    }
    QStringList joined;
    for (const auto &[head, rows] : tables)
        joined << (rows.isEmpty() ? head : head + rows.join(u','));
    return joined;
}

QString preparedInsert(const QString &table, const QStringList &columns)
{
    QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','));
}

} // namespace

InsertBatch::InsertBatch(KxSQL &sql) : m_sql(sql), m_form(Form::EachAlone)
{
    const QString driver = sql.dialect().qtDriver();
    if (driver == u"QMYSQL")
        m_form = Form::ManyValues;
    else if (driver == u"QIBASE")
        m_form = Form::Prepared;
    m_sql.setUseExecuteDirectCache(m_form == Form::ManyValues);
}

InsertBatch::~InsertBatch()
{
    send();
    m_sql.setUseExecuteDirectCache(false);
}

void InsertBatch::insert(const QString &table, const QStringList &keys, const QStringList &values)
{
    if (m_form == Form::Prepared)
        prepare(table, keys, values);
    else
        m_sql.Insert(table, keys, values, QString());
    sendWhenFull();
}

void InsertBatch::prepare(const QString &table, const QStringList &keys, const QStringList &values)
{
    QStringList columns;
    QVariantList row;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const bool number = keys[i].startsWith(NumberMark);
        columns << (number ? keys[i].mid(NumberMark.size()) : keys[i]);
        // The key N:ID with the value 7 binds the number 7 to the column ID. An empty number is
        // bound as null, while an empty text stays a text. Keys and values are matched by
        // position, so there must be a value for each key.
        row << (number ? (values[i].isEmpty() ? QVariant() : QVariant(values[i].toLongLong())) : QVariant(values[i]));
    }
    const QString statement = preparedInsert(m_sql.SQLTableSign() + table + m_sql.SQLTableSign(), columns);
    auto rows = std::find_if(m_prepared.begin(), m_prepared.end(),
                             [&statement](const auto &prepared) { return prepared.first == statement; });
    if (rows == m_prepared.end())
        rows = m_prepared.insert(m_prepared.end(), {statement, {}});
    rows->second << row;
    ++m_preparedRows;
}

void InsertBatch::sendWhenFull()
{
    // The cached statements are counted with their repeated heads, so the joined text is no longer
    // than the count. The row that reaches the bound is already in the batch: at 499950
    // characters, one more statement of 100 sends 500050.
    if ((m_form == Form::ManyValues && charactersOf(m_sql.getExecuteDirectCache()) >= ManyValuesCharacters) ||
        (m_form == Form::Prepared && m_preparedRows >= PreparedRows))
        send();
}

void InsertBatch::send()
{
    if (m_form == Form::ManyValues)
        sendManyValues();
    else if (m_form == Form::Prepared)
        sendPrepared();
}

void InsertBatch::sendManyValues()
{
    if (m_sql.getExecuteDirectCache().isEmpty())
        return;
    const QStringList statements = std::exchange(m_sql.getExecuteDirectCache(), QStringList());
    // Off while the joined statements run, so that they are not collected in their turn; the cache
    // has been emptied by then and takes rows again afterwards.
    m_sql.setUseExecuteDirectCache(false);
    for (const QString &statement : manyValues(statements))
        m_sql.Execute(statement);
    m_sql.setUseExecuteDirectCache(true);
}

void InsertBatch::sendPrepared()
{
    // The groups are taken out before the first one runs, which leaves m_prepared empty for the
    // next batch.
    for (const auto &[statement, rows] : std::exchange(m_prepared, {}))
        m_sql.ExecutePrepared(statement, rows);
    m_preparedRows = 0;
}
