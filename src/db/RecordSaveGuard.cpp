/*
 * Detects that a row changed between loading a form and saving it, by comparing column texts
 * inside the WHERE of an UPDATE. remember() fills three parallel lists (column, text, numeric
 * flag) and the id; save() turns them into the condition, locks the row with it and writes the
 * form in the same transaction. A save leaves the remembered texts as they were, so remember() has
 * to run again before the same editor saves the row a second time.
 */
#include "db/RecordSaveGuard.h"

#include "db/DBAdapter.h"
#include "db/FormControl.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "db/SaveGuard.h"

#include <QWidget>

namespace {

// A NULL column loads as the empty text, so the empty text also matches NULL.
QString columnHolds(const KxSQL &sql, const QString &column, const QString &text, bool numeric)
{
    if (text.isEmpty())
        return numeric
                   ? column + QStringLiteral(" IS NULL")
                   : QStringLiteral("(") + column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral(" = '')");
    // The number is rebuilt from its parsed value and stands unquoted: "042" becomes "= 42".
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
    // A result without a numeric id leaves the guard empty, and save() then writes without a
    // check.
    if (!isNumber) {
        m_id.clear();
        return;
    }
    for (const auto &[key, field] : adapter.getTableFields(m_table)) {
        if (!field.saveFromForm || !FormControl::find(form, adapter.getControlName(m_table, key)))
            continue;
        const QString text = row.fieldByName(field.column).asString();
        // An integer column that holds other text, such as "abc", is compared as quoted text;
        // parsed as a number it would become 0 and never match what was loaded.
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
    // User-defined columns are remembered whether or not the form has a control for them, and are
    // compared as text.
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
    // With id 12, a text "Meier" and an empty text this gives: WHERE id = 12 AND a = 'Meier' AND
    // (b IS NULL OR b = '').
    QString condition = QStringLiteral("WHERE ") + idCondition();
    for (int i = 0; i < m_columns.size(); ++i)
        condition += QStringLiteral(" AND ") + columnHolds(sql, m_columns[i], m_texts[i], m_numeric[i]);
    return condition;
}

RecordWrite RecordSaveGuard::lockIfUnchanged(KxSQL &sql) const
{
    // Touching the row takes its write lock; the rule tells an unchanged row from a changed or
    // deleted one.
    const QString idColumn = DBAdapter::getInstance().getFieldName(m_table, QStringLiteral("ID"));
    const QString table = sql.SQLTableSign() + DBAdapter::getInstance().getTableName(m_table) + sql.SQLTableSign();
    return checkLoadedRecordWrite(sql, m_table, m_id.toLongLong(), [&] {
        return sql.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + idColumn +
                           QStringLiteral(" = ") + idColumn + QLatin1Char(' ') + unchangedCondition(sql));
    });
}

bool RecordSaveGuard::writeForm(QWidget &form, KxSQL &sql, const TUserFields *userFields,
                                const std::function<bool()> &alsoWrite)
{
    return DBAdapter::getInstance().saveFormFields(form, m_table, sql, userFields) == FormSaveResult::Saved &&
           (!alsoWrite || alsoWrite());
}

RecordSaveGuard::Result RecordSaveGuard::save(QWidget &form, KxSQL &sql, const TUserFields *userFields,
                                              const std::function<bool()> &alsoWrite)
{
    // This return also protects lockIfUnchanged(): with an empty id its UPDATE would have no WHERE
    // and touch every row.
    if (m_id.isEmpty())
        return writeForm(form, sql, userFields, alsoWrite) ? Result::Saved : Result::NotSaved;
    RecordWrite state = RecordWrite::Refused;
    {
        KxSqlTransaction transaction(sql, TransactionMode::Write);
        state = lockIfUnchanged(sql);
        // The order matters: the form, then alsoWrite, then the commit, and a step that fails
        // skips those after it.
        if (state == RecordWrite::Written)
            return writeForm(form, sql, userFields, alsoWrite) && transaction.commit() ? Result::Saved
                                                                                       : Result::NotSaved;
    }
    // No transaction stays open while the user is told or asked.
    tellRecordWrite(m_table, state);
    // Only a changed row leads to the question; after a yes the form is written without the
    // condition, over the other save.
    if (state != RecordWrite::ChangedElsewhere || !SaveGuard::confirmOverwrite(m_title))
        return Result::NotSaved;
    // A deletion meanwhile is the rule's to tell.
    return writeForm(form, sql, userFields, alsoWrite) ? Result::Saved : Result::NotSaved;
}
