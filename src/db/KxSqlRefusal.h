#pragma once

#include "db/KxSqlError.h"

// A statement the engine refused, on a connection whose error handler stops the command there: the
// handler throws it through KxSQL, which lets it pass its own error handling, so that the command
// unwinds at once (a KxSqlTransaction around it rolls back) to the command's edge, which tells it.
class KxSqlRefusal : public KxSqlError {
public:
    KxSqlRefusal(const KxSqlError &cause, QString where)
        : KxSqlError(cause.message(), SqlFailureKind::Refused), m_where(std::move(where))
    {
    }

    // The tag of the operation that was refused.
    const QString &where() const { return m_where; }

private:
    QString m_where;
};
