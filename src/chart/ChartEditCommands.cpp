/*
 * Runs the chart's edit dialogs so that two charts do not edit the same period at once. For a
 * locked edit, periodOf turns a booking into a lock key, lock() refuses or takes it, a HeldLock
 * gives it back, and only then does the redraw event go out. editBooking, editEntry and
 * editRelated follow this path; the rental object, its price classes, the invoice cancellation and
 * an owner opened from the names column go without a lock. Queries share the interaction's KxSQL,
 * so a result has to be read before the next Select.
 */
#include "chart/ChartEditCommands.h"

#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/KontingentBearbeitenForm.h"
#include "chart/LockHolder.h"
#include "chart/SperrungBearbeitenFrom.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/Kxdialogclass.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <QScopeGuard>
#include <memory>

namespace {

const QString RedrawEvent = QStringLiteral("BPLANREDRAW");
constexpr int ErrorIcon = 3;

// A period lock this instance holds; given back with the key it was taken with, at the latest
// when the holder goes out of scope (an exception included).
class HeldLock {
public:
    // Takes no lock itself: lock() must have returned true for the same key before, or the
    // destructor would give back a period this instance never took.
    HeldLock(NetControl &net, const PeriodLock &key) : m_net(net), m_key(key) {}
    ~HeldLock()
    {
        m_net.releaseInGuard(NetControl::PeriodLockRelease, [this] { release(); });
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    void release()
    {
        if (!m_held)
            return;
        // Cleared before the unlock, so the destructor that follows an early release() does not
        // unlock a second time a period another workstation may hold by then.
        m_held = false;
        m_net.unlockPeriod(m_key.start, m_key.end, m_key.rentObject);
    }

private:
    NetControl &m_net;
    PeriodLock m_key;
    bool m_held = true;
};

QString column(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QString::fromLatin1(key));
}

QString qualified(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getTableName(table) + QLatin1Char('.') + column(table, key);
}

// Reads the row of the last Select on this KxSQL, so take out every field needed before another
// query runs on it.
QString field(KxSQL &sql, DBTable table, const char *key)
{
    return sql.getDataSet()
        .fieldByName(DBAdapter::getInstance().getFullFieldName(table, QString::fromLatin1(key)))
        .asString();
}

QString whereId(DBTable table, int id)
{
    return QStringLiteral("WHERE ") + column(table, "ID") + QStringLiteral(" = ") + QString::number(id);
}

// A stored day as the dialogs show it: the workstation's short date.
QString dayText(const QString &seconds)
{
    // A stored value that is no number falls back to -1 before it is turned into a date.
    return shortDateText(civilDate(SafeStrToInt64(seconds, -1)));
}

} // namespace

ChartEditCommands::ChartEditCommands(BelegungsPlanInteraction &interaction, std::function<void()> paintNow)
    : m_interaction(interaction), m_paintNow(std::move(paintNow))
{
    // Registered as a plain pointer, which the destructor replaces with null. The interaction is
    // held by reference and has to outlive this object.
    m_interaction.setEditCommands(this);
}

ChartEditCommands::~ChartEditCommands()
{
    m_interaction.setEditCommands(nullptr);
}

void ChartEditCommands::OnDblClick()
{
    BelegungsPlanModel &model = m_interaction.model();
    const int x = model.state().mouseDownX;
    const int y = model.state().mouseDownY;
    const Grid_t *cell = model.resolveGridRectByRect(x, y);
    if (!cell) {
        // Without an entry under the press only the names column answers; an empty cell, a header
        // or a point outside the picture ends here.
        if (model.resolveCoordBlockType(x, y) != ChartGeometry::Names)
            return;
        // -1 covers an unknown name, a failed query and a missing database alike, and opens
        // nothing.
        const int rentObject = rentObjectIdByName(model.resolveAppNameByYCoord(y));
        if (rentObject != -1)
            editRentobject(rentObject);
        return;
    }
    // On a changeover day the arriving booking.
    const bool second = cell->secondBookingId != -1;
    const int bookingId = second ? cell->secondBookingId : cell->firstBookingId;
    const int kind = second ? cell->secondImage : cell->firstImage;
    // An active rectangle holds back the cell editors only; the names column was served above
    // without this test.
    if (model.state().activeRectIndex >= 1)
        return;
    switch (kind) {
    case CellImage::Booking:
    case CellImage::Reservation:
    case CellImage::Cancellation:
        editBooking(bookingId);
        break;
    case CellImage::Block:
        editBlocked(bookingId);
        break;
    case CellImage::Allotment:
        editAllocated(bookingId);
        break;
    default:
        break;
    }
}

void ChartEditCommands::editBooking(int bookingId)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    NetControl *net = m_interaction.net();
    if (!dialogs || !net)
        return;
    // Has to come before periodOf, which prefers the loaded bookings: a pending reload could
    // otherwise leave the key with dates that are no longer current.
    paintIfPending();
    const std::optional<PeriodLock> key = periodOf(bookingId);
    if (!key || !lock(*key, Subject::Booking))
        return;
    HeldLock held(*net, *key);
    BelegungsPlanModel &model = m_interaction.model();
    // Runs on every way out from here, an exception from the dialog included. Being declared after
    // held, it is destroyed first, so the selection is already cleared when held's destructor
    // runs.
    const auto clearSelection = qScopeGuard([&model] {
        ChartInteractionState &state = model.state();
        state.activeRectIndex = 0;
        state.borderRects.clear();
        state.activeBookingId = -1;
        model.setRedrawFull(true);
    });
    // Stays off while the dialog is open; the guard above turns it on again afterwards.
    model.setRedrawFull(false);
    const bool stored = dialogs->editStoredBooking(bookingId);
    held.release();
    // Only a stored booking is announced, whereas editEntry announces after its form closes
    // whatever the user did in it.
    if (stored)
        broadcastRedraw();
}

void ChartEditCommands::editAllocated(int bookingId)
{
    editEntry(bookingId, Subject::Allotment);
}

void ChartEditCommands::editBlocked(int bookingId)
{
    editEntry(bookingId, Subject::Block);
}

// Shared path of allotments and blocks, which differ only in the form opened and in the message
// shown when the period is held. The form works directly on the interaction's KxSQL, so a database
// is required here, while editBooking leaves that to the dialog factory.
void ChartEditCommands::editEntry(int bookingId, Subject subject)
{
    KxSQL *sql = m_interaction.sql();
    NetControl *net = m_interaction.net();
    if (!sql || !net)
        return;
    paintIfPending();
    const std::optional<PeriodLock> key = periodOf(bookingId);
    if (!key || !lock(*key, subject))
        return;
    HeldLock held(*net, *key);
    m_interaction.model().setRedrawFull(false);
    std::unique_ptr<EntryEditForm> form;
    if (subject == Subject::Allotment)
        form = std::make_unique<TKontingentBearbeitenForm>(*sql, m_interaction.owner());
    else
        form = std::make_unique<TSperrungBearbeitenFrom>(*sql, m_interaction.owner());
    // An entry deleted meanwhile opens nothing.
    if (!readEntry(bookingId, *form))
        return;
    form->updateStayLength();
    form->setBookingId(bookingId);
    form->showModal();
    // The form is destroyed before the lock is given back, so it no longer exists once another
    // workstation can take the period.
    form.reset();
    held.release();
    broadcastRedraw();
    m_interaction.model().setFullReloadFlag();
}

// Fills the form from a single query. A failed query and a missing row both return false and leave
// the form untouched. The caller must have checked that there is a database.
bool ChartEditCommands::readEntry(int bookingId, EntryEditForm &form)
{
    KxSQL &sql = *m_interaction.sql();
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString fields = QStringList{qualified(DBTables::AS, "START_DATE"), qualified(DBTables::AS, "END_DATE"),
                                       qualified(DBTables::AS, "DESCRIPTION"), qualified(DBTables::RO, "NAME")}
                               .join(QLatin1Char(','));
    // A left join, so an entry whose rental object row is missing is still found and can be
    // edited.
    const QString where = QStringLiteral("LEFT JOIN ") + dictionary.getTableName(DBTables::RO) +
                          QStringLiteral(" ON ") + qualified(DBTables::AS, "RENTOBJECT") + QStringLiteral(" = ") +
                          qualified(DBTables::RO, "ID") + QStringLiteral(" WHERE ") + qualified(DBTables::AS, "ID") +
                          QStringLiteral(" = ") + QString::number(bookingId);
    if (!sql.Select(dictionary.getTableName(DBTables::AS), fields, where) || !sql.isDataAvailable())
        return false;
    form.showEntry({dayText(field(sql, DBTables::AS, "START_DATE")), dayText(field(sql, DBTables::AS, "END_DATE")),
                    field(sql, DBTables::RO, "NAME"), field(sql, DBTables::AS, "DESCRIPTION")});
    return true;
}

// Works without a period lock. False from the factory ends the command before anything is
// announced or reloaded; after true the other charts are told first, then this one reloads its
// objects.
void ChartEditCommands::editRentobject(int rentObjectId)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!dialogs || !dialogs->editRentObject(rentObjectId))
        return;
    // Also after a cancelled editor: the object may have been saved by its own buttons.
    broadcastRedraw();
    dialogs->reloadRentObjects();
    m_interaction.model().setRedrawFull(true);
}

void ChartEditCommands::editPriceclasses(int rentObjectId)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!dialogs)
        return;
    // False means there is nothing to edit: the user is told, and neither the broadcast nor the
    // reload follows.
    if (!dialogs->editPriceClassesOf(rentObjectId)) {
        DialogService::instance().captionedMessageBox(
            MessageKind::Plain, AppConstants::ApplicationTitle,
            QStringLiteral("Keine Preisklassen für das Vermietobjekt vorhanden."), buttonBit(MessageButton::Ok));
        return;
    }
    broadcastRedraw();
    m_interaction.model().setFullReloadFlag();
}

// Takes no period lock and relies on the check against the stored row just before the dialog. Only
// a booking that is currently loaded can have its invoice cancelled.
void ChartEditCommands::cancelInvoice(int bookingId, int row)
{
    BelegungsPlanModel &model = m_interaction.model();
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    // Set up before the first return, so the chart is redrawn in full also when the cancellation
    // is refused.
    const auto redraw = qScopeGuard([&model] { model.setRedrawFull(true); });
    const BookingDatesMap &bookings = model.bookingDates();
    if (!dialogs || !m_interaction.sql() || !bookings.contains(bookingId))
        return;
    // An unreadable row stops the command without a message, since it is then unknown whether the
    // owner has been settled with.
    const std::optional<bool> settled = settledWithOwner(bookingId);
    if (!settled)
        return;
    if (*settled) {
        ShowDiag(
            AppConstants::ApplicationTitle, QStringLiteral("Stornierung der Rechnung nicht möglich..."),
            QStringLiteral("...Eigentümer-Abrechnung vorhanden!"),
            QStringLiteral("Es wurde bereits eine Eigentümer-Abrechnung erstellt. Bitte stornieren Sie diese zuerst!"),
            ErrorIcon, DiagButtons::Ok);
        return;
    }
    // A row without an item gives no name; the cancellation still opens, with an empty one.
    const QString *name = model.appartements().getItem(row);
    dialogs->cancelInvoice(bookingId, name ? *name : QString());
}

void ChartEditCommands::editGuest(int guestId)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!dialogs)
        return;
    // rowExists uses the database without a check. That holds because editRelated calls this
    // function only after testing sql() itself.
    editRelated([&] {
        if (!rowExists(DBTables::CU, guestId))
            return false;
        dialogs->editGuest(guestId);
        return true;
    });
}

void ChartEditCommands::editOwner(int ownerId)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    // The database is tested here as well, because the names column calls show directly and so
    // bypasses the test in editRelated.
    if (!dialogs || !m_interaction.sql())
        return;
    const auto show = [&] {
        if (!rowExists(DBTables::OW, ownerId))
            return false;
        dialogs->editOwner(ownerId);
        return true;
    };
    BelegungsPlanModel &model = m_interaction.model();
    if (model.resolveGridRectByRect(model.state().mouseDownX, model.state().mouseDownY)) {
        editRelated(show);
        return;
    }
    // From the names column: no booking, so no lock.
    if (!show())
        return;
    broadcastRedraw();
    model.setFullReloadFlag();
}

void ChartEditCommands::editPriceClass(int priceClassId)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!dialogs)
        return;
    editRelated([&] {
        KxSQL &sql = *m_interaction.sql();
        if (!sql.Select(DBAdapter::getInstance().getTableName(DBTables::PC), QStringLiteral("*"),
                        whereId(DBTables::PC, priceClassId)) ||
            !sql.isDataAvailable())
            return false;
        const QString name = field(sql, DBTables::PC, "NAME");
        // An empty SPECIAL opens the editor with mode 3, any other content, a "0" included, with
        // mode 4.
        const int mode = field(sql, DBTables::PC, "SPECIAL").isEmpty() ? 3 : 4;
        dialogs->editPriceClass(priceClassId, name, mode);
        return true;
    });
}

void ChartEditCommands::editCureCharge(int groupId)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!dialogs)
        return;
    // The module opens also when the group is gone.
    editRelated([&] {
        dialogs->editCureCharge(groupId);
        return true;
    });
}

// Locks the cell's first booking, the departing one on a changeover day, although a double click
// there edits the arriving one. A show that returns false still gets the lock released, but causes
// no broadcast and no reload.
void ChartEditCommands::editRelated(const std::function<bool()> &show)
{
    NetControl *net = m_interaction.net();
    BelegungsPlanModel &model = m_interaction.model();
    const Grid_t *cell = model.resolveGridRectByRect(model.state().mouseDownX, model.state().mouseDownY);
    if (!net || !m_interaction.sql() || !cell)
        return;
    const std::optional<PeriodLock> key = periodOf(cell->firstBookingId);
    if (!key || !lock(*key, Subject::Booking))
        return;
    HeldLock held(*net, *key);
    model.setRedrawFull(false);
    // Called with the lock held and net, sql and cell known to exist, so the functions passed in
    // may rely on the database.
    const bool shown = show();
    held.release();
    if (!shown)
        return;
    broadcastRedraw();
    model.setFullReloadFlag();
}

// As stored now, not as loaded: a booking settled at another workstation meanwhile keeps its
// invoice. Nothing when the row could not be read; false when it is gone.
std::optional<bool> ChartEditCommands::settledWithOwner(int bookingId)
{
    KxSQL &sql = *m_interaction.sql();
    if (!sql.Select(DBAdapter::getInstance().getTableName(DBTables::AS), column(DBTables::AS, "OWNER_INVOICE_ID"),
                    whereId(DBTables::AS, bookingId)))
        return std::nullopt;
    if (!sql.isDataAvailable())
        return false;
    const QString statement = sql.getDataSet().field(0).asString();
    // Both an empty column and "0" mean no owner statement: "" and "0" give false, "17" gives
    // true.
    return !statement.isEmpty() && statement != QLatin1String("0");
}

// A failed query counts as a missing row, so the editors stay closed in both cases.
bool ChartEditCommands::rowExists(DBTable table, int id)
{
    KxSQL &sql = *m_interaction.sql();
    return sql.Select(DBAdapter::getInstance().getTableName(table), QStringLiteral("*"), whereId(table, id)) &&
           sql.isDataAvailable();
}

std::optional<PeriodLock> ChartEditCommands::periodOf(int bookingId) const
{
    const BookingDatesMap &bookings = m_interaction.model().bookingDates();
    // A loaded booking wins over its row, so the key carries the dates this chart is working with.
    if (const auto loaded = bookings.find(bookingId); loaded != bookings.end())
        return PeriodLock{loaded->second.startDate, loaded->second.endDate, loaded->second.rentObjectId};
    KxSQL *sql = m_interaction.sql();
    // -1 marks an empty booking slot in a cell, so no query is sent for it.
    if (!sql || bookingId == -1)
        return std::nullopt;
    const QString fields = QStringList{column(DBTables::AS, "START_DATE"), column(DBTables::AS, "END_DATE"),
                                       column(DBTables::AS, "RENTOBJECT")}
                               .join(QLatin1Char(','));
    if (!sql->Select(DBAdapter::getInstance().getTableName(DBTables::AS), fields, whereId(DBTables::AS, bookingId)) ||
        !sql->isDataAvailable())
        return std::nullopt;
    // Unreadable columns do not make the result empty: the days fall back to 0 and the rental
    // object to -1, and the caller still gets a key.
    return PeriodLock{SafeStrToInt64(field(*sql, DBTables::AS, "START_DATE"), 0),
                      SafeStrToInt64(field(*sql, DBTables::AS, "END_DATE"), 0),
                      SafeStrToInt(field(*sql, DBTables::AS, "RENTOBJECT"), -1)};
}

// idColumn chooses which column of the matching row is returned, so the same search can deliver
// another number than the ID.
int ChartEditCommands::rentObjectIdByName(const QString &name, const QString &idColumn) const
{
    KxSQL *sql = m_interaction.sql();
    if (!sql)
        return -1;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString key = dictionary.getFieldName(DBTables::RO, idColumn);
    if (!sql->Select(dictionary.getTableName(DBTables::RO), key + QLatin1Char(',') + column(DBTables::RO, "NAME"),
                     QStringLiteral("WHERE ") + column(DBTables::RO, "NAME") + QStringLiteral(" = ") +
                         sql->quotedValue(name)) ||
        !sql->isDataAvailable())
        return -1;
    return SafeStrToInt(sql->getDataSet().fieldByName(dictionary.getFullFieldName(DBTables::RO, idColumn)).asString(),
                        -1);
}

void ChartEditCommands::paintNow()
{
    if (m_paintNow)
        m_paintNow();
}

void ChartEditCommands::paintIfPending()
{
    // Only the lowest bit counts: a pending value of 1 or 3 paints, 2 does not.
    if ((m_interaction.model().repaintPending() & 1) && m_paintNow)
        m_paintNow();
}

// Asks for the holder first so that the user can be told who it is. If another workstation takes
// the period between the two calls, lockPeriod can still refuse, and the command then ends without
// a message. The caller must have checked net.
bool ChartEditCommands::lock(const PeriodLock &key, Subject subject)
{
    NetControl &net = *m_interaction.net();
    const QString holder = net.getPeriodLockHolder(key.start, key.end, key.rentObject);
    if (!holder.isEmpty()) {
        tellHeld(holder, subject);
        return false;
    }
    return net.lockPeriod(key.start, key.end, key.rentObject);
}

void ChartEditCommands::tellHeld(const QString &holder, Subject subject)
{
    KxSQL *sql = m_interaction.sql();
    if (!sql)
        return;
    const std::optional<QString> name = LockHolder::sessionName(*sql, DBAdapter::getInstance(), holder);
    // Without a name for the holder's session no message appears, but lock() refuses all the same.
    if (!name)
        return;
    switch (subject) {
    case Subject::Booking:
        LockHolder::tellBookingHeld(*name);
        break;
    case Subject::Allotment:
        LockHolder::tellHeld(QStringLiteral("Kontingent"), *name);
        break;
    case Subject::Block:
        LockHolder::tellHeld(QStringLiteral("Sperrung"), *name);
        break;
    }
}

void ChartEditCommands::broadcastRedraw()
{
    // The price class and rental object commands do not test for a network themselves; without one
    // the event is simply dropped.
    if (NetControl *net = m_interaction.net())
        net->broadcastEvent(RedrawEvent, false, QString());
}
