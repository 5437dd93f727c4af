/*
 * Compares stored rows with a snapshot of their values as text. remember, isUnchanged and refresh
 * all load through read(), so both sides of a comparison are built the same way. Rows are compared
 * by position, which is why a selection without a fixed order could look changed when it is not.
 */
#include "db/SaveGuard.h"

#include "db/Kxsql.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

SaveGuard::SaveGuard(KxSQL &sql) : m_sql(sql) {}

void SaveGuard::remember(const QString &table, const QString &columns, const QString &where)
{
    Selection selection{table, columns, where, {}, false};
    read(selection);
    // A selection that could not be read is kept as well, so isUnchanged() answers false until a
    // refresh() reads it.
    m_selections.append(selection);
}

bool SaveGuard::isUnchanged() const
{
    for (const Selection &known : m_selections) {
        Selection now{known.table, known.columns, known.where, {}, false};
        read(now);
        if (!known.readable || !now.readable || now.rows != known.rows)
            return false;
    }
    return true;
}

void SaveGuard::refresh()
{
    for (Selection &selection : m_selections)
        read(selection);
}

void SaveGuard::read(Selection &selection) const
{
    // Emptied first, as refresh() passes a selection that still holds its old rows; otherwise the
    // new ones would be appended to them.
    selection.rows.clear();
    selection.readable = m_sql.Select(selection.table, selection.columns, selection.where);
    if (!selection.readable)
        return;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (int i = 0; i < rows.fieldCount(); ++i)
            values << rows.field(i).asString();
        selection.rows.append(values);
    }
}

bool SaveGuard::confirmOverwrite(const QString &title)
{
    // Only Ja gives true; any other result keeps the stored record.
    return DialogService::instance().showDiag(
               title, QStringLiteral("Speichern"), QStringLiteral("...Datensatz geändert!"),
               QStringLiteral("Dieser Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. Wollen Sie "
                              "ihn trotzdem mit Ihren Eingaben überschreiben?"),
               6, DiagButtons::Ja | DiagButtons::Nein) == DiagButtons::Ja;
}
