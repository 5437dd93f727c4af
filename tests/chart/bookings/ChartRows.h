#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

// A row of table a: entry id on the object from start to end (seconds), of the kind (1 a booking,
// 2 a reservation …), the further columns after these.
inline QList<std::pair<QString, QString>> bookingRow(int id, int object, int64_t start, int64_t end, int type = 1,
                                                     const QList<std::pair<QString, QString>> &more = {})
{
    QList<std::pair<QString, QString>> columns{{QStringLiteral("N:ID"), QString::number(id)},
                                               {QStringLiteral("N:RENTOBJECT"), QString::number(object)},
                                               {QStringLiteral("N:START_DATE"), QString::number(start)},
                                               {QStringLiteral("N:END_DATE"), QString::number(end)},
                                               {QStringLiteral("TYPE"), QString::number(type)}};
    columns.append(more);
    return columns;
}
