#pragma once

#include "db/SqlDialect.h"

// A connection type the program does not know (or none loaded yet): statements and schema are
// written as for the dialect it is given (MySQL's, which the program assumes wherever it is not
// told otherwise), and no connection can be opened.
class UnknownEngineDialect final : public SqlDialect {
public:
    explicit UnknownEngineDialect(const SqlDialect &writtenAs) : m_writtenAs(writtenAs) {}

    QString qtDriver() const override { return {}; }
    EscapeRule escapeRule() const override { return m_writtenAs.escapeRule(); }

    QString selectFirstRows(int count, const QString &body, const QString &limitClause = QString()) const override
    {
        return m_writtenAs.selectFirstRows(count, body, limitClause);
    }

    QString columnType(const DBField &field) const override { return m_writtenAs.columnType(field); }
    QString tableEnd(const QString &primaryKeyColumn) const override { return m_writtenAs.tableEnd(primaryKeyColumn); }
    QString indexStatement(const QString &table, const QString &column) const override
    {
        return m_writtenAs.indexStatement(table, column);
    }
    QString expressionIndexColumn(const QString &name, const QString &expression, const DBField &typeOf) const override
    {
        return m_writtenAs.expressionIndexColumn(name, expression, typeOf);
    }
    QString columnNamesQuery(const QString &table) const override { return m_writtenAs.columnNamesQuery(table); }
    QString tableNamesQuery() const override { return m_writtenAs.tableNamesQuery(); }
    QString dropColumnStatement(const QString &table, const QString &column) const override
    {
        return m_writtenAs.dropColumnStatement(table, column);
    }

private:
    const SqlDialect &m_writtenAs;
};
