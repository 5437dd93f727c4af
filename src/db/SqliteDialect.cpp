#include "db/SqliteDialect.h"

#include "db/DBField.h"
#include "db/SqliteBusyHandler.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// The database holds guests' names and addresses: a file SQLite is about to create is made
// readable by its owner only (SQLite takes an empty file as a new database). An existing file
// keeps its mode.
void createOwnerOnlyFile(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String(":memory:") || path.startsWith(QLatin1String("file:")))
        return;
    QFile file(path);
    if (!file.exists())
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

constexpr std::chrono::milliseconds DefaultBusyWait{10000};

// The largest mapping SQLite takes is its own limit (2 GB where it was built with the default):
// a larger agency's file is mapped up to there, the rest read as before.
constexpr qint64 IndexBuildMapping = qint64(1) << 31;
std::chrono::milliseconds busyWaitSetting = DefaultBusyWait;

// SQLite's primary result code of a file another connection holds; its extended codes keep it
// in the low byte.
constexpr int SqliteBusy = 5;

} // namespace

void SqliteDialect::setBusyWait(std::chrono::milliseconds wait)
{
    busyWaitSetting = wait;
}

std::chrono::milliseconds SqliteDialect::busyWait()
{
    return busyWaitSetting;
}

QString SqliteDialect::driverDatabaseName(const QString &database, const QString &workingFolder) const
{
    const QString slashed = QString(database).replace(u'\\', u'/');
    if (slashed.isEmpty() || QDir::isAbsolutePath(slashed))
        return AppPaths::resolve(slashed);
    return AppPaths::resolve(QDir(QString(workingFolder).replace(u'\\', u'/')).filePath(slashed));
}

void SqliteDialect::prepare(QSqlDatabase &database) const
{
    createOwnerOnlyFile(database.databaseName());
}

void SqliteDialect::prepareOpened(QSqlDatabase &database) const
{
    // Several components hold the same file: a writer waits for another's lock instead of failing.
    SqliteBusyHandler::install(database);
}

SqlFailureKind SqliteDialect::failureKind(const QSqlError &error) const
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    // The driver's failed commit carries the engine's text without its code.
    if (!isNumber)
        return isPassingConflict(errorMessage(error)) ? SqlFailureKind::Busy : SqlFailureKind::Refused;
    return (code & 0xff) == SqliteBusy ? SqlFailureKind::Busy : SqlFailureKind::Refused;
}

QStringList SqliteDialect::sessionStatements() const
{
    // A period's bookings lie all over a table filled in another order, and a large table's
    // inner pages alone outgrow SQLite's default cache of 2 MB: a report would read most pages
    // from the file again for every booking. 64 MB hold a year's bookings of a large agency.
    return {QStringLiteral("PRAGMA cache_size = -65536")};
}

QStringList SqliteDialect::indexBuildStatements() const
{
    // Each index reads the whole table. The page cache's size is also the memory SQLite sorts an
    // index's keys in before it spills them to a temporary file: 64 MB of sort take longer and more
    // memory than SQLite's default of 2 MB, whose merge of sorted runs reads the file in order. So
    // the table's pages are read through a mapping of the file instead, without a call into the
    // system and a copy per page (a third of a large table's build); the mapping stays for every
    // index after the first.
    return {QStringLiteral("PRAGMA cache_size = -2000"),
            QStringLiteral("PRAGMA mmap_size = %1").arg(IndexBuildMapping)};
}

QStringList SqliteDialect::indexBuildEndStatements() const
{
    // SQLite's default: the session's other reads go through its page cache.
    return sessionStatements() + QStringList{QStringLiteral("PRAGMA mmap_size = 0")};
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

QString SqliteDialect::anyOf(const QString &table, const QString &idColumn, const QStringList &alternatives) const
{
    QStringList selections;
    for (const QString &alternative : alternatives)
        selections << QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(idColumn, table, alternative);
    return idColumn + QStringLiteral(" IN (") + selections.join(QStringLiteral(" UNION ALL ")) + u')';
}
