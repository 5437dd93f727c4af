#pragma once

#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QString>

// The engine the database benchmarks run on, chosen by BRELVO_BENCH_ENGINE: "mysql" (MariaDB) or
// "firebird" on the servers that BRELVO_TEST_MYSQL and BRELVO_TEST_FIREBIRD name; SQLite else.
namespace BenchEngine {

inline QString chosen()
{
    const QString name = qEnvironmentVariable("BRELVO_BENCH_ENGINE").toLower();
    if (name == u"mysql" || name == u"mariadb")
        return TestDatabase::MySQL;
    if (name == u"firebird")
        return TestDatabase::Firebird;
    return TestDatabase::SQLite;
}

inline bool onServer()
{
    return chosen() != TestDatabase::SQLite;
}

// The name of the server database that keeps an agency of that key from run to run.
inline QString keptDatabaseName(const QString &key)
{
    return QStringLiteral("brelvo_bench_") +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace BenchEngine
