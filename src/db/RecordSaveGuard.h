#pragma once

#include "db/DBTable.h"
#include "db/RecordUpdate.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class KxSQL;
class QWidget;
class TUserFields;

// The save guard of an editor bound to one row: keeps it from silently overwriting what another
// workstation saved while the editor was open. It remembers the loaded texts of the columns the
// form writes and, at OK, writes the form only while the row still holds them; the check and the
// write run in one transaction behind a conditional update under the one row rule, so no other
// save slips in between and a row deleted elsewhere is told as such. Its question is SaveGuard's;
// the title is the window caption of its question.
class RecordSaveGuard {
public:
    enum class Result { Saved, NotSaved };

    RecordSaveGuard(DBTable table, QString title) : m_table(table), m_title(std::move(title)) {}

    // Takes the texts of the bound columns present in the form (and of the user-defined
    // columns) from the current row of sql's result, the row the form was loaded from.
    void remember(const QWidget &form, KxSQL &sql);

    // Writes the form as the form binding does, then `alsoWrite` (what the binding leaves out), in
    // the transaction that holds the row unchanged. For a remembered row: when the row has changed
    // meanwhile the user is asked whether to overwrite it; when it is gone nothing is written.
    // NotSaved when nothing was written (declined, deleted, or the binding wrote nothing).
    Result save(QWidget &form, KxSQL &sql, const TUserFields *userFields, const std::function<bool()> &alsoWrite = {});

    // The WHERE text that holds while the row is unchanged; empty before remember().
    QString unchangedCondition(const KxSQL &sql) const;

private:
    RecordWrite lockIfUnchanged(KxSQL &sql) const;
    bool writeForm(QWidget &form, KxSQL &sql, const TUserFields *userFields, const std::function<bool()> &alsoWrite);
    QString idCondition() const;

    DBTable m_table;
    QString m_title;
    QString m_id; // empty for a new row
    QStringList m_columns;
    QStringList m_texts;
    QList<bool> m_numeric;
};
