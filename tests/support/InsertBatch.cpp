#include "support/InsertBatch.h"

#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <utility>
#include <vector>

namespace {

// The characters of statement text a batch holds: a Firebird statement stays well below its
// 64 KB, a MariaDB one well below the server's packet size.
constexpr qsizetype BlockCharacters = 30000;
constexpr qsizetype ManyValuesCharacters = 500000;

const QString ValuesMark = QStringLiteral(") VALUES (");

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
        const qsizetype mark = statement.indexOf(ValuesMark);
        if (mark < 0) {
            tables.push_back({statement, {}});
            continue;
        }
        // Up to "VALUES ", then the row's values in parentheses.
        const qsizetype values = mark + ValuesMark.size() - 1;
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

QString block(const QStringList &statements)
{
    return QStringLiteral("EXECUTE BLOCK AS BEGIN\n") + statements.join(QStringLiteral(";\n")) +
           QStringLiteral(";\nEND");
}

} // namespace

InsertBatch::InsertBatch(KxSQL &sql) : m_sql(sql), m_form(Form::EachAlone)
{
    const QString driver = sql.dialect().qtDriver();
    if (driver == u"QMYSQL")
        m_form = Form::ManyValues;
    else if (driver == u"QIBASE")
        m_form = Form::Block;
    m_sql.setUseExecuteDirectCache(m_form != Form::EachAlone);
}

InsertBatch::~InsertBatch()
{
    send();
    m_sql.setUseExecuteDirectCache(false);
}

void InsertBatch::sendWhenFull()
{
    const qsizetype batch = m_form == Form::Block ? BlockCharacters : ManyValuesCharacters;
    if (m_form != Form::EachAlone && charactersOf(m_sql.getExecuteDirectCache()) >= batch)
        send();
}

void InsertBatch::send()
{
    if (m_form == Form::EachAlone || m_sql.getExecuteDirectCache().isEmpty())
        return;
    const QStringList statements = std::exchange(m_sql.getExecuteDirectCache(), QStringList());
    m_sql.setUseExecuteDirectCache(false);
    for (const QString &statement : joined(statements))
        m_sql.Execute(statement);
    m_sql.setUseExecuteDirectCache(true);
}

QStringList InsertBatch::joined(const QStringList &statements) const
{
    if (m_form == Form::Block)
        return {block(statements)};
    return manyValues(statements);
}
