#include "db/RecordSaveGuard.h"

#include "db/DBAdapter.h"
#include "db/FormControl.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SaveGuard.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

#include <QWidget>

namespace {

void tellDeleted(const QString &title)
{
    DialogService::instance().showDiag(
        title, QStringLiteral("Speichern"), QStringLiteral("...Datensatz gelöscht!"),
        QStringLiteral("Dieser Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht und kann nicht "
                       "gespeichert werden."),
        0, DiagButtons::Ok);
}

// A NULL column loads as the empty text, so the empty text also matches NULL.
QString columnHolds(const KxSQL &sql, const QString &column, const QString &text, bool numeric)
{
    if (text.isEmpty())
        return numeric
                   ? column + QStringLiteral(" IS NULL")
                   : QStringLiteral("(") + column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral(" = '')");
    if (numeric)
        return column + QStringLiteral(" = ") + QString::number(text.toLongLong());
    return column + QStringLiteral(" = ") + sql.quotedValue(text);
}

} // namespace

void RecordSaveGuard::remember(const QWidget &form, KxSQL &sql)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const KxDataSet &row = sql.getDataSet();
    m_columns.clear();
    m_texts.clear();
    m_numeric.clear();
    m_id = row.fieldByName(adapter.getFieldName(m_table, QStringLiteral("ID"))).asString();
    bool isNumber = false;
    m_id.toLongLong(&isNumber);
    if (!isNumber) {
        m_id.clear();
        return;
    }
    for (const auto &[key, field] : adapter.getTableFields(m_table)) {
        if (!field.saveFromForm || !FormControl::find(form, adapter.getControlName(m_table, key)))
            continue;
        const QString text = row.fieldByName(field.column).asString();
        bool integer = field.sqlType == SqlType::Integer;
        if (integer) {
            bool ok = false;
            text.toLongLong(&ok);
            integer = ok || text.isEmpty();
        }
        m_columns << field.column;
        m_texts << text;
        m_numeric << integer;
    }
    for (const auto &[key, dynField] : adapter.getDynFields(m_table)) {
        m_columns << dynField.column;
        m_texts << row.fieldByName(dynField.column).asString();
        m_numeric << false;
    }
}

QString RecordSaveGuard::idCondition() const
{
    return DBAdapter::getInstance().getFieldName(m_table, QStringLiteral("ID")) + QStringLiteral(" = ") + m_id;
}

QString RecordSaveGuard::unchangedCondition(const KxSQL &sql) const
{
    if (m_id.isEmpty())
        return {};
    QString condition = QStringLiteral("WHERE ") + idCondition();
    for (int i = 0; i < m_columns.size(); ++i)
        condition += QStringLiteral(" AND ") + columnHolds(sql, m_columns[i], m_texts[i], m_numeric[i]);
    return condition;
}

RecordSaveGuard::RowState RecordSaveGuard::lockIfUnchanged(KxSQL &sql) const
{
    // Touching the row takes its write lock; the count says whether it still held the texts.
    const QString idColumn = DBAdapter::getInstance().getFieldName(m_table, QStringLiteral("ID"));
    const QString table = sql.SQLTableSign() + DBAdapter::getInstance().getTableName(m_table) + sql.SQLTableSign();
    if (sql.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + idColumn + QStringLiteral(" = ") +
                    idColumn + QLatin1Char(' ') + unchangedCondition(sql)) &&
        sql.rowsAffected() > 0)
        return RowState::Unchanged;
    return rowExists(sql) ? RowState::Changed : RowState::Deleted;
}

bool RecordSaveGuard::rowExists(KxSQL &sql) const
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    return sql.Select(adapter.getTableName(m_table), adapter.getFieldName(m_table, QStringLiteral("ID")),
                      QStringLiteral("WHERE ") + idCondition()) &&
           sql.isDataAvailable();
}

bool RecordSaveGuard::writeForm(QWidget &form, KxSQL &sql, const TUserFields *userFields)
{
    return DBAdapter::getInstance().saveFormFields(form, m_table, sql, userFields) == FormSaveResult::Saved;
}

RecordSaveGuard::Result RecordSaveGuard::save(QWidget &form, KxSQL &sql, const TUserFields *userFields)
{
    if (m_id.isEmpty())
        return writeForm(form, sql, userFields) ? Result::Saved : Result::NotSaved;
    {
        KxSqlTransaction transaction(sql, TransactionMode::Write);
        const RowState state = lockIfUnchanged(sql);
        if (state == RowState::Unchanged)
            return writeForm(form, sql, userFields) && transaction.commit() ? Result::Saved : Result::NotSaved;
        if (state == RowState::Deleted) {
            transaction.commit();
            tellDeleted(m_title);
            return Result::NotSaved;
        }
    }
    // No transaction stays open while the user is asked.
    if (!SaveGuard::confirmOverwrite(m_title))
        return Result::NotSaved;
    if (!rowExists(sql)) {
        tellDeleted(m_title);
        return Result::NotSaved;
    }
    return writeForm(form, sql, userFields) ? Result::Saved : Result::NotSaved;
}
