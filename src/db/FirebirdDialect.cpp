#include "db/FirebirdDialect.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace {

// Qt reports Firebird's SQLCODE; the program's error handler looks for the status code of a
// lock conflict, which SQLCODE -913 stands for.
const QString DeadlockSqlCode = QStringLiteral("-913");
const QString DeadlockStatusCode = QStringLiteral("335544336");

} // namespace

QString FirebirdDialect::zeosDatabase(const QString &database) const
{
    // "server:/data/x.fdb" names the server in front of the file; a drive letter ("C:\x.fdb")
    // does not.
    const qsizetype colon = database.indexOf(u':');
    if (colon < 0 || colon == 1)
        return database;
    return database.mid(colon + 1);
}

void FirebirdDialect::prepare(QSqlDatabase &database) const
{
    // NUMERIC and DECIMAL values come back as exact texts.
    database.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

QString FirebirdDialect::errorMessage(const QSqlError &error) const
{
    const QString code = error.nativeErrorCode() == DeadlockSqlCode ? DeadlockStatusCode : error.nativeErrorCode();
    return SqlDialect::errorMessage(error) + QStringLiteral("\nISC ERROR CODE:") + code;
}
