// The character sets of MariaDB's text columns, as far as the program checks them.
#include "db/MariaDbHandle.h"
#include "db/MySqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <mysql.h>

namespace {

const QString ProgramsCharacterSet = QStringLiteral("utf8mb4");
const QString ProgramsCollation = QStringLiteral("utf8mb4_general_ci");
// The warning of a text converted into a column's character set that lacks some of its characters.
constexpr int IncorrectValue = 1366;

// Every character set a column may have holds the ASCII characters.
bool holdsOnlyAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QString MySqlDialect::foreignCharacterSetsQuery() const
{
    // A table counts with its default, which new columns take, and with each text column.
    return QStringLiteral(
               "SELECT '%1', schema_name, default_character_set_name FROM information_schema.schemata "
               "WHERE schema_name = DATABASE() AND default_character_set_name <> '%3' "
               "UNION ALL "
               "SELECT '%2', t.table_name, COALESCE((SELECT MIN(c.character_set_name) "
               "FROM information_schema.columns c WHERE c.table_schema = t.table_schema "
               "AND c.table_name = t.table_name AND c.character_set_name <> '%3'), a.character_set_name) "
               "FROM information_schema.tables t JOIN information_schema.collation_character_set_applicability a "
               "ON a.collation_name = t.table_collation "
               "WHERE t.table_schema = DATABASE() AND t.table_type = 'BASE TABLE' AND (a.character_set_name <> '%3' "
               "OR EXISTS (SELECT 1 FROM information_schema.columns c WHERE c.table_schema = t.table_schema "
               "AND c.table_name = t.table_name AND c.character_set_name <> '%3')) "
               "ORDER BY 1, 2")
        .arg(DatabaseKind, TableKind, ProgramsCharacterSet);
}

QString MySqlDialect::characterSetConversion(const QString &kind, const QString &name) const
{
    const QString set = QStringLiteral("CHARACTER SET %1 COLLATE %2;").arg(ProgramsCharacterSet, ProgramsCollation);
    if (kind == DatabaseKind)
        return QStringLiteral("ALTER DATABASE `%1` %2").arg(name, set);
    return QStringLiteral("ALTER TABLE `%1` CONVERT TO %2").arg(name, set);
}

bool MySqlDialect::mayReplaceCharacters(const QString &statement, const QList<QVariantList> &rows) const
{
    if (!holdsOnlyAscii(statement))
        return true;
    return std::any_of(rows.cbegin(), rows.cend(), [](const QVariantList &row) {
        return std::any_of(row.cbegin(), row.cend(), [](const QVariant &value) {
            return value.typeId() == QMetaType::QString && !holdsOnlyAscii(value.toString());
        });
    });
}

std::optional<QString> MySqlDialect::replacedCharacters(const QSqlDatabase &database) const
{
    // The server counts a statement's warnings in its answer; they are asked only where it has any.
    MYSQL *handle = MariaDbHandle::of(database);
    if (handle == nullptr || mysql_warning_count(handle) == 0)
        return std::nullopt;
    QSqlQuery warnings(database);
    if (!warnings.exec(QStringLiteral("SHOW WARNINGS")))
        return std::nullopt;
    while (warnings.next()) {
        const QString message = warnings.value(2).toString();
        if (warnings.value(1).toInt() == IncorrectValue && message.startsWith(QStringLiteral("Incorrect string value")))
            return message;
    }
    return std::nullopt;
}
