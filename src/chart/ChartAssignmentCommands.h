#pragma once

#include <QString>
#include <optional>

class BelegungsPlanInteraction;
class ChartEditCommands;
struct Grid_t;
struct sBookingDates_t;

// The handlers of the popup menu's edit and assignment entries ("Bearbeiten", "Zuweisen", the
// names column, the release date, the invoice cancellation, the VAT rate). Each acts on the cell
// or the row under the last press: the thin ones hand an id to the edit commands, the choosers
// announce and redraw themselves. No handler takes a period lock of its own.
class ChartAssignmentCommands {
public:
    ChartAssignmentCommands(BelegungsPlanInteraction &interaction, ChartEditCommands &edits);

    // The booking of the half under the press: the arriving one in the right half of a
    // changeover day, else the first.
    void OnEditBookingClick();
    // From the first booking's row: the guest of its GUEST_DATA snapshot, its OWNER, PRICECLASS,
    // CURE_CHARGE_ID.
    void OnEditGuestClick();
    void OnEditOwnerByAssignmentClick();
    void OnEditPriceClassClick();
    void OnEditCureChargeClick();
    // The names column: the rental object of the row, its owner, its price classes.
    void OnEditRentobjectClick();
    void OnEditOwnerClick();
    void OnEditPriceClassesClick();
    // The cell's first booking.
    void OnEditAllocatedClick();
    void OnEditBlockedClick();
    void OnFreeBookedClick();
    void OnCancelInvoiceClick();
    // The choosers for the cell's first booking; guest, tourist tax, company and price class are
    // refused for an invoiced booking.
    void OnAllocateGuestClick();
    void OnAllocateOwnerClick();
    void OnAllocatePriceClassClick();
    void OnAllocateCureChargeClick();
    void OnAllocateCompanyClick();
    void OnMwstChangeClick();

private:
    // A copy of the cell under the last press; none outside the cells.
    std::optional<Grid_t> pressedCell() const;
    QString pressedRowName() const;
    // The first booking of the pressed cell among the loaded ones; none without.
    const sBookingDates_t *pressedBooking() const;
    // True, after the refusal, when the booking has an invoice.
    bool invoiced(const sBookingDates_t &booking) const;
    // A column of the cell's first booking's row; none without a row.
    std::optional<QString> bookingColumn(const char *key) const;
    static int idOf(const QString &text);
    void broadcastRedraw();
    void announceAndFlag();

    BelegungsPlanInteraction &m_interaction;
    ChartEditCommands &m_edits;
};
