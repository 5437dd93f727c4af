#pragma once

#include "db/KxSqlError.h"
#include "db/Kxsql.h"

#include <QString>

// While it lives, the connection's raw queries (KxSQL::Query) whose text holds the marker fail as
// if the engine had refused them: their completion event throws the engine's error, and the query
// answers false as it does for every failure of the engine.
class QueryFailure {
public:
    QueryFailure(KxSQL &sql, const QString &marker) : m_sql(sql)
    {
        sql.OnQueryComplete = [marker](KxSQL *, const QString &statement) {
            if (statement.contains(marker))
                throw KxSqlError(QStringLiteral("injected failure of ") + statement);
        };
    }
    ~QueryFailure() { m_sql.OnQueryComplete = nullptr; }
    QueryFailure(const QueryFailure &) = delete;
    QueryFailure &operator=(const QueryFailure &) = delete;

private:
    KxSQL &m_sql;
};
