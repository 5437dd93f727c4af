#include "db/SqliteDialect.h"

#include "db/DBField.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QSqlDatabase>

QString SqliteDialect::driverDatabaseName(const QString &database, const QString &workingFolder) const
{
    const QString slashed = QString(database).replace(u'\\', u'/');
    if (slashed.isEmpty() || QDir::isAbsolutePath(slashed))
        return AppPaths::resolve(slashed);
    return AppPaths::resolve(QDir(QString(workingFolder).replace(u'\\', u'/')).filePath(slashed));
}

void SqliteDialect::prepare(QSqlDatabase &database) const
{
    // Several components hold the same file: a writer waits for another's lock instead of failing.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
}

QString SqliteDialect::columnType(const DBField &field) const
{
    if (field.sqlType == SqlType::Integer) {
        if (!field.isIdColumn())
            return QStringLiteral(" Int DEFAULT '0'\n");
        return field.declaresPrimaryKey() ? QStringLiteral(" Integer Primary Key DEFAULT '0' NOT NULL\n")
                                          : QStringLiteral(" Integer DEFAULT '0' NOT NULL\n");
    }
    if (field.sqlType == SqlType::LongText && !field.isIdColumn())
        return QStringLiteral(" blob\n");
    return QStringLiteral(" text\n");
}
