#pragma once

#include "db/DBTable.h"
#include "db/RecordUpdate.h"

#include <QList>
#include <QString>
#include <cstdint>

class DBAdapter;
class IDocumentService;
class KxSQL;

// The rows of table a whose release date has come, as the list of released reservations shows
// and prints them, and their deletion. Statements run on the main component; dates are civil
// seconds.
class ReleasedReservations {
public:
    // One list row: the texts of its columns.
    struct Row {
        QString guest;         // NAME, ", ", FIRSTNAME
        QString phonePrivate;  // prefix, " - ", number
        QString phoneBusiness; // prefix, " - ", number
        QString freeDate;
        QString rentObject;
        QString range; // arrival, " - ", departure
        QString id;

        bool operator==(const Row &) const = default;
    };

    static const QString Group;        // "Freigegebene Reservierungen (0)"
    static const QString DocumentType; // "S:Freigegebene Reservierungen"

    ReleasedReservations(KxSQL &sql, const DBAdapter &dictionary);

    // Every row of any type whose release date is set and not after now, earliest first.
    QList<Row> due(int64_t now);
    // Empties the print group and gives it the title, the document type and the rows in order.
    static void fillGroup(IDocumentService &variables, const QList<Row> &rows);
    // Deletes the row only while it still is a due reservation (TYPE 2, release date set and not
    // after now): another workstation may have booked or moved it since the list was read. Under
    // the one row rule, untold: DeletedElsewhere when the row is gone, ChangedElsewhere when it is
    // no due reservation any more; an id that is no whole number deletes nothing (Refused).
    RecordWrite deleteReservation(const QString &id, int64_t now);
    // The path of the global template of the type, empty when there is none; copies takes the
    // template's copies when it has a copies text.
    QString findDocumentTemplate(const QString &type, int &copies);

private:
    QString qualified(DBTable table, const char *key) const;
    QString column(DBTable table, const char *key) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};
