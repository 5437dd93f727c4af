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

// While it lives, the connection's selects (KxSQL::Select) whose text holds the marker are refused as
// the engine refuses a select: its result is gone and the refusal reaches the error handler under
// the select's tag.
class SelectFailure {
public:
    // The first `passing` selects that hold the marker run as usual.
    SelectFailure(KxSQL &sql, const QString &marker, int passing = 0) : m_sql(sql)
    {
        sql.OnSelectComplete = [marker, passing](KxSQL *sender, const QString &statement) mutable {
            if (!statement.contains(marker) || passing-- > 0)
                return;
            sender->getDataSet().close();
            if (sender->OnError)
                sender->OnError(sender, KxSqlError(QStringLiteral("injected failure of ") + statement),
                                QStringLiteral("KXSQL: SELECT"));
        };
    }
    ~SelectFailure() { m_sql.OnSelectComplete = nullptr; }
    SelectFailure(const SelectFailure &) = delete;
    SelectFailure &operator=(const SelectFailure &) = delete;

private:
    KxSQL &m_sql;
};
