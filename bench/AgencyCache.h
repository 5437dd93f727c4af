#pragma once

#include "support/AgencyGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <unistd.h>

// Generated agencies kept as database files in a folder beside the benchmarks, one per shape, so
// that a later run copies a file instead of generating a million bookings again.
namespace AgencyCache {

inline QString orderName(BookingOrder order)
{
    switch (order) {
    case BookingOrder::Arrival:
        return QStringLiteral("arrival");
    case BookingOrder::Object:
        return QStringLiteral("object");
    case BookingOrder::BookingDate:
        break;
    }
    return QStringLiteral("booking-date");
}

// Every field of the shape: another shape never reuses a file.
inline QString shapeKey(const AgencyShape &shape)
{
    return QStringList{QString::number(shape.objects),
                       shape.firstDay.toString(Qt::ISODate),
                       QString::number(shape.years),
                       QString::number(shape.occupancy),
                       QString::number(shape.seed),
                       QString::number(shape.maxNights),
                       QString::number(int(shape.listColumns)) + QString::number(int(shape.priceClasses)) +
                           QString::number(int(shape.snapshotPerBooking)),
                       orderName(shape.order)}
        .join(u'-');
}

// The file kept under the key; it need not exist yet.
inline QString fileOf(const QString &key)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/agencies");
    QDir().mkpath(folder);
    return folder + u'/' + key + QStringLiteral(".sqlite");
}

// Copies the kept file over the database file; false when none is kept.
inline bool restore(const QString &key, const QString &databaseFile)
{
    const QString kept = fileOf(key);
    if (!QFile::exists(kept))
        return false;
    QFile::remove(databaseFile);
    if (!QFile::copy(kept, databaseFile))
        return false;
    // On disk before the benchmark goes on, as an agency's file is: else the first commit of the
    // work measured would wait for the copy's writing too.
    QFile copy(databaseFile);
    return copy.open(QIODevice::ReadWrite) && ::fsync(copy.handle()) == 0;
}

// Keeps a copy of the closed database file under the key.
inline void keep(const QString &key, const QString &databaseFile)
{
    const QString kept = fileOf(key);
    // Runs that generate the same agency side by side each write a file of their own.
    const QString partial = kept + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
    // The first one kept stays; a later one goes.
    if (!QFile::copy(databaseFile, partial) || !QFile::rename(partial, kept))
        QFile::remove(partial);
}

} // namespace AgencyCache
