#pragma once

#include "db/RecordUpdate.h"

#include <QString>
#include <functional>
#include <optional>

class BelegungsPlanInteraction;
class DBAdapter;
class KxSQL;
struct Grid_t;

// The popup commands that change the kind of the booking under the menu's point or remove it,
// each under the period lock of that booking. Every write names the state the chart showed, so
// a chart that another workstation has outdated changes nothing; the chart reloads either way.
class ChartKindCommands {
public:
    explicit ChartKindCommands(BelegungsPlanInteraction &interaction);

    // "Buchen..." on a reservation: it becomes a booking with its release cleared.
    void OnBookClick();
    // "Löschen...", "Kontingent löschen...", "Sperrung aufheben/löschen...": after a question the
    // reservation, allotment, cancellation or block moves to the removed bookings.
    void OnEraseClick();
    // "Stornieren..." cancels a booking after a question; "Buchung zurückholen..." restores a
    // cancellation.
    void OnReverseClick();

    // The text of the delete question for a cell's kind; nothing for a kind that has no delete.
    static std::optional<QString> eraseQuestion(int image);

private:
    void erase(const Grid_t &cell);
    // Copies the selected row of a into ar under the new id and deletes it from a, all or nothing.
    RecordWrite moveToRemoved(int bookingId, const QString &type, int removedId);
    void cancel(int bookingId);
    void restore(int bookingId);
    // "WHERE <id> = <id> AND <TYPE> = '<type>'", the id quoted or not.
    QString rowOfType(int bookingId, bool quotedId, const QString &type) const;
    void announce();
    // After an update of the row: announced when it changed a row, else told as changed elsewhere.
    bool writeAsShown(int bookingId, const QString &kind, const std::function<bool()> &update);
    void tellNotAsShown(RecordWrite found, const QString &kind);
    KxSQL &sql() const;
    const DBAdapter &dictionary() const;
    // The physical name of a column of table a, and of the table.
    QString column(const char *key) const;
    QString bookingTable() const;

    BelegungsPlanInteraction &m_interaction;
};
