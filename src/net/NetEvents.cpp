// Events between sessions (table nce): one row per event and receiver, fetched and deleted by
// the receiver; the time server removes the rows whose sender or receiver session is gone.
#include "net/NetControl.h"

#include "db/Kxsql.h"

using namespace DBTables;

QString NetControl::newEventId()
{
    return makeCoordinationId(now());
}

// Success is judged by reading the row back under its new event id, not by what the insert
// reports; a failed read-back also counts as not sent.
bool NetControl::sendEvent(const QString &receiver, const QString &event, const QString &data)
{
    const QString time = QString::number(now());
    const QString eventId = newEventId();
    // The "N:" prefix marks a value that goes into the statement as a bare number; the others are
    // quoted.
    ColumnValues row = {{"SENDER", getSessionId()}, {"RECEIVER", receiver},        {"EVENT", event},
                        {"N:TIME_VAL", time},       {"N:ID", QStringLiteral("0")}, {"EVENTID", eventId}};
    // Empty data is not written at all.
    if (!data.isEmpty())
        row.append({"DATA", data});
    insertRow(NCE, row);
    const QString written = QStringLiteral("WHERE ") + column(NCE, "EVENTID") + QStringLiteral(" =") + quoted(eventId);
    return m_sql->Select(table(NCE), column(NCE, "EVENTID"), written) && m_sql->isDataAvailable();
}

// Returns one more than the number of receivers written to, so 0 is left to mean failure: three
// receivers give 4, and none at all still gives 1.
int NetControl::broadcastEvent(const QString &event, bool includeSelf, const QString &data)
{
    // With includeSelf the condition stays empty and every session row is read, so the own session
    // gets the event only if it has a row there.
    const QString others =
        QStringLiteral("WHERE ") + column(NCS, "ID") + QStringLiteral(" !=") + quoted(getSessionId());
    if (!m_sql->Select(table(NCS), column(NCS, "ID"), includeSelf ? QString() : others))
        return 0;
    // The ids are collected before the first send, because sendEvent runs its own Select on the
    // same m_sql.
    QStringList receivers;
    forEachRow([&](const KxDataSet &row) {
        const QString receiver = row.fieldByName(resultColumn(NCS, "ID")).asString();
        if (!receiver.isEmpty())
            receivers << receiver;
    });
    int written = 1;
    for (const QString &receiver : receivers) {
        // The first failed send ends the broadcast; receivers served before it keep their rows.
        if (!sendEvent(receiver, event, data))
            return 0;
        ++written;
    }
    return written;
}

// Reads without deleting: an event comes back on each call until its id is passed to deleteEvent
// or deleteEvents. An empty list means either no events or a failed read.
QList<NetEvent> NetControl::getEvents()
{
    const QString mine = QStringLiteral("WHERE ") + column(NCE, "RECEIVER") + QStringLiteral(" =") +
                         quoted(getSessionId()) + QStringLiteral(" ORDER BY ") + column(NCE, "TIME_VAL") +
                         QStringLiteral(" ASC");
    QList<NetEvent> events;
    if (!m_sql->Select(table(NCE), QStringLiteral("*"), mine))
        return events;
    forEachRow([&](const KxDataSet &row) {
        const auto text = [&](const char *key) { return row.fieldByName(resultColumn(NCE, key)).asString(); };
        // The values are matched to NetEvent by position, so their order must follow its fields;
        // two swapped strings would still compile.
        events.append({text("SENDER"), text("RECEIVER"), text("EVENT"), text("DATA"),
                       row.fieldByName(resultColumn(NCE, "TIME_VAL")).asLargeInt(),
                       row.fieldByName(resultColumn(NCE, "ID")).asInteger(), text("EVENTID")});
    });
    return events;
}

void NetControl::deleteEvent(const QString &eventId)
{
    deleteRows(NCE, QStringLiteral("WHERE ") + column(NCE, "EVENTID") + u'=' + quoted(eventId));
}

void NetControl::deleteEvents(const QStringList &eventIds)
{
    if (eventIds.isEmpty())
        return;
    deleteRows(NCE, QStringLiteral("WHERE ") + anyOf(NCE, "EVENTID", eventIds));
}

void NetControl::deleteOrphanEvents()
{
    // An event that lost both sessions is listed twice, which does not change what is deleted. A
    // failed lookup adds no ids, so its orphans stay for a later call.
    const QStringList orphans = orphanEventIds("SENDER") + orphanEventIds("RECEIVER");
    if (!orphans.isEmpty())
        deleteRows(NCE, QStringLiteral("WHERE ") + anyOf(NCE, "EVENTID", orphans));
}

// The events whose sending or receiving session has no row any more.
QStringList NetControl::orphanEventIds(const char *sessionColumnKey)
{
    const QString fields = QStringList{qualifiedColumn(NCE, "EVENTID"), qualifiedColumn(NCE, sessionColumnKey),
                                       qualifiedColumn(NCS, "ID")}
                               .join(u',');
    QStringList eventIds;
    if (!m_sql->Select(table(NCE), fields, withoutSessionJoin(NCE, sessionColumnKey)))
        return eventIds;
    forEachRow([&](const KxDataSet &row) {
        const QString eventId = row.fieldByName(resultColumn(NCE, "EVENTID")).asString();
        if (!eventId.isEmpty())
            eventIds << eventId;
    });
    return eventIds;
}
