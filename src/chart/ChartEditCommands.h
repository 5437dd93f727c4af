#pragma once

#include "db/DBTable.h"
#include "net/PeriodLock.h"

#include <QString>
#include <functional>
#include <optional>

class BelegungsPlanInteraction;
class EntryEditForm;

// The chart's edit commands: the double click, the edit of a booking, an allotment or a block,
// the rental object, its price classes, the invoice cancellation, and the editors of a booking's
// guest, owner, price class and tourist-tax group. The commands that edit a booking's period hold
// its period lock while their dialog is open and give it back with the key it was taken with on
// every way out; they unlock before they announce the change, so no other chart reloads while the
// lock still stands.
class ChartEditCommands {
public:
    // paintNow paints the chart at once (a pending full reload refreshes the loaded bookings).
    // The commands register as the interaction's double click and booking edit.
    explicit ChartEditCommands(BelegungsPlanInteraction &interaction, std::function<void()> paintNow = {});
    ~ChartEditCommands();
    ChartEditCommands(const ChartEditCommands &) = delete;
    ChartEditCommands &operator=(const ChartEditCommands &) = delete;

    // Opens the editor of what lies under the last press: a booking's, allotment's or block's
    // (the arriving one on a changeover day), or the rental object's of a name.
    void OnDblClick();
    void editBooking(int bookingId);
    void editAllocated(int bookingId);
    void editBlocked(int bookingId);
    void editRentobject(int rentObjectId);
    void editPriceclasses(int rentObjectId);
    // row: the visible row whose rental object's name chooses the cancellation's template.
    void cancelInvoice(int bookingId, int row);
    // For the booking under the last press.
    void editGuest(int guestId);
    // Without a cell under the last press (the names column) it opens without a lock.
    void editOwner(int ownerId);
    void editPriceClass(int priceClassId);
    void editCureCharge(int groupId);

    // The period of a booking as its lock key: from the loaded bookings, else from its row;
    // none without a row. Never adds to the loaded bookings.
    std::optional<PeriodLock> periodOf(int bookingId) const;
    // Paints the chart at once when it has a paint (the chart's own control).
    void paintNow();
    // The rental object named so, -1 when none is.
    int rentObjectIdByName(const QString &name, const QString &column = QStringLiteral("ID")) const;

private:
    enum class Subject { Booking, Allotment, Block };

    void paintIfPending();
    // Refuses with the holder's message or takes the lock; true when it is held now.
    bool lock(const PeriodLock &key, Subject subject);
    void tellHeld(const QString &holder, Subject subject);
    void broadcastRedraw();
    void editEntry(int bookingId, Subject subject);
    bool readEntry(int bookingId, EntryEditForm &form);
    // The booking under the last press, locked around show; the redraw follows when show
    // returns true (a dialog was shown).
    void editRelated(const std::function<bool()> &show);
    bool rowExists(DBTable table, int id);
    // Whether the booking's row carries an owner statement.
    std::optional<bool> settledWithOwner(int bookingId);

    BelegungsPlanInteraction &m_interaction;
    std::function<void()> m_paintNow;
};
