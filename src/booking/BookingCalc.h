#pragma once

#include "booking/BookingMaps.h"
#include "db/RecordUpdate.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class IBillingService;
class QLineEdit;
class QObject;
class QWidget;
class KxSQL;
class TAppGlobals;
class TMiniDB;

// What a save did. Only Saved means that the row holds what the save was to write.
enum class BookingSaveResult {
    Saved,            // the open sides were written, or no side was open
    ChangedElsewhere, // another workstation changed a column to be written since the load
    Deleted,          // the row is gone: another workstation deleted the booking; nothing was written
    Failed,           // a statement failed; its error went to the connection's error event
};

// What a load read. Only Loaded means that the maps hold the row.
enum class BookingLoad {
    Loaded,  // the row was read, or the calculator has no row
    Deleted, // the row is gone: another workstation deleted the booking
    Refused, // the read failed; its error went to the connection's error event
};

// Whether a save leaves a row alone that was changed since the load.
enum class SaveMode { KeepNewer, Overwrite };

// The calculator of one booking: holds the booking as texts (BookingMaps) and recomputes every
// amount of the guest's and the owner's side, with its net and VAT parts, in one fixed order; a
// calculator made for a booking id also loads the booking's row and saves it back.
// No calculation reports or fails: an empty or unreadable text counts as 0, and every key a step
// reads is left present in its map (only a row's "_MUL" flag is looked up without inserting it).
// Amounts are written in the pattern "0.00"; the net and VAT operations write "0" where there is
// no split.
class BookingCalc {
public:
    // A calculator on given maps: it has no row to load or save.
    BookingCalc(BookingMaps maps, IBillingService &billing);
    // The booking row of this id, read and written on the main connection; the snapshots of its
    // master records come from the services object. Nothing is read before load().
    BookingCalc(KxSQL &sql, TAppGlobals &globals, IBillingService &billing, QString bookingId);
    ~BookingCalc();
    BookingCalc(const BookingCalc &) = delete;
    BookingCalc &operator=(const BookingCalc &) = delete;

    const BookingMaps &maps() const { return m_maps; }
    BookingMaps &maps() { return m_maps; }

    // Reads the row into the value map (its list columns unpacked, its snapshots rebuilt from
    // the current master records) and keeps the texts it read for the next save to compare.
    // Empties the value map and the season rows first; the other maps keep what they hold.
    BookingLoad load();
    // The list columns of the value map rebuilt from the maps.
    void packLists();
    // Packs the lists and writes the guest side and the owner side, each while it is open in
    // the row as it is now (no invoice, "OLDBOOKING" in USER, or force 1), in one transaction
    // that joins a caller's. With KeepNewer nothing is written when another workstation changed
    // a column to be written since the load; the scope is then left uncommitted, so that a
    // caller's transaction rolls back, and the result says so. While the connection only
    // collects statements, the sides are decided by the row as loaded and nothing is compared.
    BookingSaveResult save(int force = 0, SaveMode mode = SaveMode::KeepNewer);

    // Every amount in the fixed order: season rows and price-class value, rent value, services,
    // the seven lists, the owner amount as it stands, the invoice's payments, gross amount,
    // amount due, owner rent value, brokerage and the final owner amount.
    void reCalc();
    // Whether the booking has no rate of its own and none is known for its arrival day, so that
    // its amounts carry no VAT.
    bool calculatedWithoutVat();
    // Lets a booking's guest invoice recompute its payment sums; nothing without an invoice.
    void updateInvoicePayments();

    // Net and VAT operations: net = gross × 100 / (rate + 100), VAT = gross − the two-decimal net.
    // At a rate of 0 (and of −100, where the division has no value) nothing is split.
    double getNetValue(double gross);                                        // at the rate NET
    QString getNetAmount(const QString &gross);                              // at the rate NET
    static QString calcNetAmount(const QString &gross, const QString &rate); // at a given rate
    static QString calcVatAmount(const QString &gross, const QString &net);

    // Guest side: GROSS_TOTAL per rate with GROSS_AMOUNT, then AMOUNT with the tourist tax.
    void calcGrossAmount();
    void calcAmount();

    // Season row n (counting from 1), all season rows into PRICECLASS_VAL, and RENT_VAL.
    void calcSeasonRow(int row);
    void calcPriceClassValue();
    void calcRentValue();

    // The service rows, SERVICES_TOTAL per rate and SERVICES_VAL.
    void calcServices();

    // One charge, discount or expense list: its stay amounts and its total; parts when taxed is 1.
    void calcListTotals(const QString &listKey, int taxed);

    // Owner side: OW_RENTVAL and CLEANING_RENTVAL, BROKERAGE_VAL, OW_GROSS_AMOUNT and OW_AMOUNT.
    void calcOwnerRentValue();
    void calcBrokerage();
    void calcOwnerAmount();

    // The edit-booking dialog, driven control by control: every control is named after the key
    // it shows. Attaching connects the calculator's handlers for the sides that are still open
    // (no guest invoice, no owner statement), shows the pages and buttons the booking needs and
    // fills the dialog. The calculator must be detached or destroyed before the dialog.
    void attachForm(QWidget &form);
    QWidget *form() const { return m_form; }

    // Fills the dialog's pages, grids and value controls from the maps. Filling writes the zero
    // text for an empty amount and "0" for an empty check mark into the value map.
    void fillForm();
    // The value of the key in the control named after its base key (a key ending in "_NET" is a
    // side key: its value is the hint of its base key's control).
    void fillValueControl(const QString &key);
    // As fillValueControl, then the same for the control named base key + "_COPY".
    void fillAmountControls(const QString &key);
    void fillPersons();
    // The season rows into SAISONS (but the cells of skipColumn; -1 writes all) and
    // SAISONS_LISTVIEW, then the price-class value.
    void fillSeasonGrid(int skipColumn);
    // A charge, discount or expense list into its grid or value list, its panel over an empty list.
    void fillListPanel(const QString &listKey);
    void fillServices();
    // The owner grid of a guest list: every guest row, ticked in column 0 when the owner list
    // holds it and in column 2 when the owner's untaxed list does; its panel over an empty list.
    void fillCheckGridPanel(const QString &ownerListKey, const QString &guestListKey);
    // Every row of the owner list takes the text of the guest row of its name (a guest row the
    // list lacks is added empty).
    void copyListValues(const QString &ownerListKey, const QString &guestListKey);
    // The tourist-tax rows into CURE, one grid row per person type of each tax season.
    void fillCureChargeGrid();
    // From the database: the guest's free payments, this booking's payments with their sum and
    // remainder, and the guest invoice's bookings, payments and sums.
    void fillPaymentsPanel();
    // The picker OW_PAYMENT_DATE from the booking's own value: unchecked on today without one.
    void fillOwnerPaymentDate();
    // From the database: the owner statement's bookings, amount, id and payment.
    void fillOwnerInvoicePanel();
    // An edit's text (typedValueText) or a check box's mark taken back under the control's name;
    // the cleaning, add-on, discount and brokerage controls recalculate and fill the dialog again.
    void OnValueChange(QObject *sender);

    // A cell edit in the season grid, a charge or discount grid, the persons or the owner's
    // expenses: the text taken into the maps (typedCellText), then what depends on it
    // recalculated and shown.
    void OnGridSetEditText(QObject *sender, int col, int row, const QString &typed);

private:
    QString &value(const QString &key);
    double number(const QString &key);
    int64_t stayDays();
    // PRICECLASS_TYPE 0 or 2: the price-class value is the sum of the season rows.
    bool pricedPerDay();
    // map[key + "_NET"] and map[key + "_VAT"] from the gross text map[key] at the rate NET.
    void writeNetAndVat(TextMap &map, const QString &key);

    void unpackSeasonRows(TMiniDB &table);
    void unpackPersons(TMiniDB &table);
    void unpackChargeList(TMiniDB &table, const QString &listKey);
    void unpackServices(TMiniDB &table);
    void unpackTotals(TMiniDB &table, const QString &listKey, RowMap &rows);
    void unpackCureCharge(TMiniDB &table);
    void rebuildSnapshots();

    void packSeasonRows(TMiniDB &table);
    void packPersons(TMiniDB &table);
    void packChargeList(TMiniDB &table, const QString &listKey);
    void packOwnerExpenses(TMiniDB &table);
    void packTotals(TMiniDB &table, const QString &listKey, RowMap &rows);
    void packServices(TMiniDB &table);

    // The columns a save writes in the row as it is now; empty when neither side is open.
    static QStringList keysToWrite(const TextMap &row, int force);
    // The row's update under the one row rule, untold: it runs inside the save's transaction.
    RecordWrite writeRow(const QStringList &keys, const QString &where);

    void addServiceRowPrices(TextMap &row);
    void addToServiceTotal(TextMap &row);
    void writeServicesValue();

    BookingMaps m_maps;
    IBillingService &m_billing;
    // Null for a calculator on given maps.
    KxSQL *m_sql = nullptr;
    TAppGlobals *m_globals = nullptr;
    QString m_bookingId;
    // The texts of the columns a save writes and of the invoice ids and USER, as the row held
    // them when this calculator last read or wrote it.
    TextMap m_stored;
    // The dialog and the connections to its controls; null and none without a dialog.
    QWidget *m_form = nullptr;
    std::vector<QMetaObject::Connection> m_formConnections;
    // The values of the checked edits as they were before the typing in them began.
    std::map<QString, QString> m_valuesBeforeTyping;

    void showPagesAndButtons();
    void serveControl(QWidget &control, const QString &key, const QString &baseKey);
    // The charge or discount grid's edit: the value or per-day flag into the list and the owner
    // copies that hold the row, then the totals.
    void chargeListEdited(const QString &listKey, int col, const QString &rowName, const QString &text);
    // A value list's edit: the text into the list unless what was typed is what the cell holds
    // already, then the totals.
    void valueListEdited(QObject &editor, int col, int row, const QString &typed, const QString &text);

    // Opening a stored booking, the dialog's connections and the reload of seasons and tax.
public:
    // Opens the booking of this id: loads it, converts a booking marked "OLDBOOKING" (recalculated,
    // saved, once saved its guest invoice rebuilt, loaded again), recalculates and, given the
    // edit-booking dialog (else nullptr), attaches it; with the dialog, a conversion that was not
    // saved is told. An id without a row gives zero amounts and no message.
    BookingCalc(KxSQL &sql, TAppGlobals &globals, IBillingService &billing, QString bookingId, QWidget *form);
    // Saves what was entered, has the price engine and the tourist-tax calculator rewrite the
    // stored row, then loads, recalculates and fills anew; asks first, and does nothing on Cancel
    // or while a reload is running. A booking deleted elsewhere meanwhile is told once, and the
    // dialog keeps what it shows.
    void reloadRecalc();

private:
    // How the dialog's controls report to the calculator, by the events its rules name:
    // Exit is losing the focus to another control, SetEditText and DataChanged a cell edit.
    // KeyDown and KeyUp a key pressed or released in the control.
    enum class FormEvent { Exit, Click, SetEditText, DataChanged, KeyDown, KeyUp };
    // When a control is connected: while the booking's side is open (Guest: no guest invoice,
    // Owner: no owner statement), always, or once the owner statement exists (OwnerSettled).
    enum class FormSide { Guest, Owner, Always, OwnerSettled };
    using ControlHandler = void (BookingCalc::*)(QObject *sender);
    using CellHandler = void (BookingCalc::*)(QObject *sender, int col, int row, const QString &text);
    using KeyHandler = void (BookingCalc::*)(QObject *sender, int key, Qt::KeyboardModifiers shift);
    struct FormConnection {
        const char *control;
        FormEvent event;
        ControlHandler onControl; // Exit, Click
        CellHandler onCell;       // SetEditText, DataChanged
        FormSide side;
        KeyHandler onKey = nullptr; // KeyDown, KeyUp
    };
    static const FormConnection FormConnections[];

    void convertOldBooking(bool tellUnsaved);
    void connectForm(bool guestSideOpen, bool ownerSideOpen);
    void connectControl(const FormConnection &connection);
    bool reloadRow();
    void showSeasonGridAfterReload();

    int m_busy = 0; // 1 while reloadRecalc runs

    // The dialog's buttons, check boxes, key events and owner grids: services, payments, the
    // charge, discount and expense lists and the owner's payout.
public:
    // The one click handler of the dialog's buttons and of the two cleaning check boxes: a check
    // box (of exactly that class) stores its mark; a push button (of exactly that class) runs the
    // command of its name. Any other sender or name does nothing.
    void OnButtonClick(QObject *sender);
    // The owner statement's payout date, type and voucher number from the owner page, stored at
    // once; nothing while the page names no statement.
    void saveOwnerSettlement();
    // A key pressed in the name column of a value list: asks, then renames the entry, deletes
    // it for an empty name, or writes the old name back.
    void OnKeyRename(QObject *sender, int key, Qt::KeyboardModifiers shift);
    // A tick in an owner grid: both owner lists rebuilt from the grid, the owner totals shown.
    void OnCheckGridClick(QObject *sender, int col, int row, const QString &value);
    // A key released in an edit of the add-on, discount or cleaning: its text taken as a number
    // (typedValueText), then everything recalculated and shown.
    void OnValueExit(QObject *sender, int key, Qt::KeyboardModifiers shift);
    // The booking or invoice ticked payments are moved onto, by table and id.
    struct MoveTarget {
        DBTable table;
        QString id;
    };

private:
    // The text an edit's value takes: while typing, the text as typed when it is a number of its
    // kind (or empty), nothing otherwise; on leaving, the number as the program writes it, or for
    // a refused text the value from before the typing, the refusal shown and the focus put back.
    std::optional<QString> typedValueText(QLineEdit &edit, bool leaving);
    // The text a cell edit gives: a number of the column's kind as the program writes it; a text
    // as typed where the column takes no number, or when empty; else the cell's text from before
    // the editing.
    QString typedCellText(QObject &grid, int col, int row, const QString &typed) const;

    using ButtonCommand = void (BookingCalc::*)();
    struct ButtonDispatch {
        const char *name;
        ButtonCommand command;
    };
    static const ButtonDispatch ButtonCommands[];

    void recalcAndFill();
    void checkBoxClicked(QObject &box);
    void listButtonClicked(const QString &buttonName);
    void deleteListEntry(const QString &listKey, QWidget &control, const QString &name);
    void addListEntry(const QString &listKey);
    void refillList(const QString &listKey);

    void addService();
    void deleteService();
    void editService();
    // The services item's row, found by the key it carries; null when there is none.
    TextMap *selectedServiceRow(QString *key);
    // The row under its key for its current single price; a row already there takes its count.
    void rekeyServiceRow(const QString &key);

    void addPayment();
    void deletePayments();
    void assignPaymentsToInvoice();
    void assignPaymentsToBooking();
    void movePaymentsToInvoice();
    void freeInvoicePayments();
    void freeBookingPayments();
    // One update of the ticked payments of the list (builder keys and values; none when the id
    // to write is no whole number), then, in every case, the invoice's sums and the lists. Under
    // the one row rule; onto the record, when given, only while its row is there.
    void movePayments(const char *listName, const QStringList &keys, const std::optional<QStringList> &values,
                      const std::optional<MoveTarget> &onto = std::nullopt);
    // Touches the rows the WHERE text names, so that they are locked and counted.
    bool touchRows(DBTable table, const QString &where);
};
