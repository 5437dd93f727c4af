// The session's refresh as statements for another connection: the index build that holds an
// SQLite file writes it with each index, where the coordination's own write would only wait.
#include "net/NetControl.h"

namespace {

constexpr QLatin1StringView NumberMark("N:");

} // namespace

SessionRefresh NetControl::sessionRefresh() const
{
    const QString time = QString::number(now());
    // Each column with its value as the statement builders write it: a number bare, any other
    // value quoted.
    const auto columnsAndValues = [this](const ColumnValues &values) {
        QStringList columns;
        QStringList texts;
        for (const auto &[key, value] : values) {
            const bool number = QLatin1StringView(key).startsWith(NumberMark);
            columns << column(DBTables::NCS, number ? key + NumberMark.size() : key);
            texts << (number ? value : quoted(value));
        }
        return std::pair{columns, texts};
    };
    const auto [updated, updates] = columnsAndValues(sessionUpdate(time));
    QStringList assignments;
    for (qsizetype i = 0; i < updated.size(); ++i)
        assignments << updated[i] + QStringLiteral(" = ") + updates[i];
    const auto [inserted, inserts] = columnsAndValues(sessionInsert(time));
    const QString sessions = table(DBTables::NCS);
    return {QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(sessions, assignments.join(QStringLiteral(", ")), ownSessionCondition(DBTables::NCS, "ID")),
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(sessions, inserted.join(QStringLiteral(", ")), inserts.join(QStringLiteral(", ")))};
}
