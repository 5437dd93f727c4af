#pragma once

#include "app/InvoiceReadiness.h"
#include "db/RecordUpdate.h"
#include "net/PeriodLock.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

class IDocumentService;
class QWidget;

// One row of the document chooser: the template's name (the row's caption), its source ("GL"
// global, "VO" the rental object's own) and its path.
struct DocumentChoice {
    QString name;
    QString source;
    QString path;

    bool operator==(const DocumentChoice &) const = default;
};

// A new booking or reservation of one period of one rental object, as the chart asks for it.
struct NewBookingRequest {
    // Civil seconds of the arrival and the departure day.
    int64_t arrival = 0;
    int64_t departure = 0;
    int rentObjectId = -1;
    bool reservation = false;
    // The popup's single day: dates and rental object may still be changed in the dialog. After a
    // drag they are fixed.
    bool periodChoice = false;
    // The lock the chart holds for exactly this period and hands to the dialog; none when it
    // holds none.
    std::optional<PeriodLock> heldLock;
};

// What the chart opens of the folders built after it: the document chooser, the price engine
// and the new-booking dialog.
// The program's main part implements it with the real classes.
class IChartDialogFactory {
public:
    virtual ~IChartDialogFactory() = default;

    // Shows the document chooser, owned by the chart, with these rows in this order and the first
    // selected, modally; returns the caption of the row selected when it closed, whichever way it
    // was closed; nothing when no row is selected any more.
    virtual std::optional<QString> chooseDocument(const QList<DocumentChoice> &rows) = 0;
    // Runs the price engine over the field map without messages: it reads START_DATE, END_DATE,
    // PRICECLASS and PERSONS and writes, among others, PRICECLASS_SAISONS and PRICECLASS_TYPE.
    virtual void calcPriceClass(std::map<QString, QString> &fields) = 0;

    // The dialog "Buchen" for the period, in reservation mode for a reservation, with the
    // object's price classes and its standard one chosen, shown modally; true when it stored a
    // row. A held lock stays the chart's.
    virtual bool bookPeriod(const NewBookingRequest &request) = 0;

    // ---- The chart's booking commands: new ranges, the free-object search, the recalculation ----
    // A range dragged over free days as the dialog of the chart's mode opens with it: days at
    // 00:00 in civil seconds and the rental object.
    struct NewRangeSetup {
        int64_t arrival = 0;
        int64_t departure = 0;
        QString rentObjectName;
        int rentObjectId = -1;
    };
    // Each dialog is owned by the chart, shown modally with dates and object fixed, and stores its
    // row itself; the chart does not read how it closed. An exception of the dialog reaches the
    // caller.
    // The new-booking dialog, in reservation mode when asked, for the range the chart holds the
    // lock of; it chooses the object's standard price class itself.
    virtual void newBooking(const NewRangeSetup &setup, bool reservation) = 0;
    // The allotment dialog (TYPE 3) and the block dialog (TYPE 4).
    virtual void newAllotment(const NewRangeSetup &setup) = 0;
    virtual void newBlock(const NewRangeSetup &setup) = 0;
    // The free-object search frame, owned by the host, with its persons listed and its period
    // preset (each picker keeps its time of day); null when there is none to show.
    virtual QWidget *createFreeObjectsFrame(QWidget *host, int64_t arrival, int64_t departure) = 0;
    // Computes price class, tourist tax and all amounts of the stored booking again and saves
    // them, without a dialog; called inside the move's write transaction, which its statements
    // join, while the messages it shows are held until the commit.
    virtual void RecalcBookingAll(int bookingId) = 0;
    // ---- end of the booking commands ----

    // ---- The chart's document commands: the output, the invoice and the owner statement ----
    // The document output and the variable store.
    virtual IDocumentService &documents() = 0;
    // Computes every amount of the stored imported booking again from its seasons, lists and tax
    // and saves them; false when the save did not complete (changed elsewhere, failed). Its only
    // dialog tells that it was calculated without VAT for want of a rate.
    virtual bool RecalcImportedBooking(int bookingId) = 0;
    // Whether the booking exists with all three snapshots (guest, rental object, owner) and its
    // stored calculation.
    virtual InvoiceReadiness readinessForInvoice(int bookingId) = 0;
    // Writes the guest invoice of a booking that has none; an imported booking's is written
    // again. A booking without a number to be had keeps none. DeletedElsewhere, told to the user,
    // when the booking was deleted at another workstation.
    virtual RecordWrite createInvoice(int bookingId) = 0;
    // Settles the booking with its owner unless it is settled (an imported booking is settled
    // again); a statement that gets no number is reported to the user.
    virtual void createOwnerInvoice(int bookingId) = 0;
    // ---- end of the document commands ----
    // ---- Go to booking ----
    // The guest the chooser returned: its ID, NAME and FIRSTNAME as texts.
    struct GuestChoice {
        QString id;
        QString name;
        QString firstName;
    };
    // The guest chooser, owned by the owner, shown modally; the chosen guest after OK, nothing
    // when it was closed otherwise.
    virtual std::optional<GuestChoice> chooseGuest(QWidget *owner) = 0;
    // ---- end of go to booking ----
    // ---- New entries from the chart's popup menu ----
    // The allotment dialog (TYPE 3) and the block dialog (TYPE 4) for the day and object of the
    // popup's cell, owned by the chart and shown modally, with both pickers enabled and the
    // rental-object chooser shown; the chart holds no lock: the dialog claims the period itself
    // when it stores. The chart does not read how it closed.
    virtual void enterAllotment(const NewRangeSetup &setup) = 0;
    virtual void enterBlock(const NewRangeSetup &setup) = 0;
    // ---- end of the new entries ----
    // ---- The chart's edit and assignment commands: each dialog is owned by the chart, shown
    // modally and freed before the call returns; announcing and redrawing stay with the chart ----
    // The edit-booking dialog on a stored booking; after OK its values are stored together. True
    // when something was stored.
    virtual bool editStoredBooking(int bookingId) = 0;
    // The rental-object editor; false when the object has no row (nothing opened).
    virtual bool editRentObject(int rentObjectId) = 0;
    // Reads the rental objects into the global sort groups again and applies the user's order.
    virtual void reloadRentObjects() = 0;
    // The price-class chooser of the object in edit mode; false when it listed no class (not shown).
    virtual bool editPriceClassesOf(int rentObjectId) = 0;
    // The invoice cancellation of the booking, its template chosen by the rental object's name.
    virtual void cancelInvoice(int bookingId, const QString &rentObjectName) = 0;
    // The master-data editors of an existing record in the dialog host.
    virtual void editGuest(int guestId) = 0;
    virtual void editOwner(int ownerId) = 0;
    // Mode 3 a price class, 4 a special one; the name is shown read-only.
    virtual void editPriceClass(int priceClassId, const QString &name, int mode) = 0;
    // The tourist-tax module, opened on the group with that id when it still exists.
    virtual void editCureCharge(int groupId) = 0;
    // The choosers that assign a guest, a tourist-tax group or a company to the booking.
    virtual void assignGuest(int bookingId) = 0;
    virtual void assignCureCharge(int bookingId) = 0;
    virtual void assignCompany(int bookingId) = 0;
    // The price-class chooser in assign mode; false when the object offers no class (not shown).
    virtual bool assignPriceClass(int rentObjectId, int bookingId) = 0;
    // The VAT dialog of the booking.
    virtual void changeVat(int bookingId) = 0;
    // ---- end of the edit and assignment commands ----
};
