/*
 * Turns the popup menu's edit and assignment entries into actions on the cell or row under the
 * last press. Each handler resolves the press position from the model's state anew and then takes
 * one of two main routes. Edit entries find an id and pass it to m_edits, while assignment entries
 * open a chooser and then ask for a redraw, mostly with a BPLANREDRAW broadcast. Handlers end
 * quietly when the press hits no cell or when the SQL connection or dialog factory they need is
 * null.
 */
#include "chart/ChartAssignmentCommands.h"

#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/ChartEditCommands.h"
#include "chart/EigentuemerWaehlenForm.h"
#include "chart/FreigabedatumAendern.h"
#include "chart/InvoicedRefusal.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "dialogs/Kxdialogclass.h"
#include "net/NetControl.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"

ChartAssignmentCommands::ChartAssignmentCommands(BelegungsPlanInteraction &interaction, ChartEditCommands &edits)
    : m_interaction(interaction), m_edits(edits)
{
}

std::optional<Grid_t> ChartAssignmentCommands::pressedCell() const
{
    BelegungsPlanModel &model = m_interaction.model();
    const Grid_t *cell = model.resolveGridRectByRect(model.state().mouseDownX, model.state().mouseDownY);
    if (!cell)
        return std::nullopt;
    // Returned by value, so a handler can go on using the cell even if the model rebuilds its own
    // while a dialog is open.
    return *cell;
}

QString ChartAssignmentCommands::pressedRowName() const
{
    const BelegungsPlanModel &model = m_interaction.model();
    return model.resolveAppNameByYCoord(model.state().mouseDownY);
}

const sBookingDates_t *ChartAssignmentCommands::pressedBooking() const
{
    const std::optional<Grid_t> cell = pressedCell();
    if (!cell)
        return nullptr;
    const BookingDatesMap &bookings = m_interaction.model().bookingDates();
    const auto booking = bookings.find(cell->firstBookingId);
    // The pointer leads into the model's map, so it must not be kept across a reload of the
    // bookings.
    return booking == bookings.end() ? nullptr : &booking->second;
}

int ChartAssignmentCommands::idOf(const QString &text)
{
    // -1 is the fallback for text that is no number, and the callers take it to mean that there is
    // no id.
    return SafeStrToInt(text, -1);
}

void ChartAssignmentCommands::OnEditBookingClick()
{
    const std::optional<Grid_t> cell = pressedCell();
    if (!cell)
        return;
    const BelegungsPlanModel &model = m_interaction.model();
    const int x = model.state().mouseDownX;
    const int y = model.state().mouseDownY;
    // The halves split at the cell's left edge plus half a cell width. With Left 100, Right 140
    // and a width of 40 the border is 120: on a changeover day x = 110 opens the first booking and
    // x = 125 the second. Right and Bottom are exclusive.
    const int halfLeft = cell->rect.Left + model.cellRect().width() / 2;
    const bool rightHalf = x >= halfLeft && x < cell->rect.Right && y >= cell->rect.Top && y < cell->rect.Bottom;
    m_edits.editBooking(cell->departure && rightHalf ? cell->secondBookingId : cell->firstBookingId);
}

// Reads the row from the database and not from the bookings the model has loaded. No cell, no
// connection, a failed statement and an empty result all give nullopt. A value that is present may
// still hold no usable id, so the callers test that separately.
std::optional<QString> ChartAssignmentCommands::bookingColumn(const char *key) const
{
    const std::optional<Grid_t> cell = pressedCell();
    KxSQL *sql = m_interaction.sql();
    if (!cell || !sql)
        return std::nullopt;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    if (!sql->Select(dictionary.getTableName(DBTables::AS), QStringLiteral("*"),
                     QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                         QStringLiteral(" = ") + QString::number(cell->firstBookingId)) ||
        !sql->isDataAvailable())
        return std::nullopt;
    return sql->getDataSet()
        .fieldByName(dictionary.getFullFieldName(DBTables::AS, QString::fromLatin1(key)))
        .asString();
}

void ChartAssignmentCommands::OnEditGuestClick()
{
    const std::optional<QString> snapshot = bookingColumn("GUEST_DATA");
    if (!snapshot)
        return;
    TMiniDB guest;
    // The snapshot column holds a small table as text. The position of ID among its field names is
    // also the position of its value in record 0.
    guest.WriteRawText(*snapshot);
    if (guest.GetRecordCount() < 1)
        return;
    const QStringList fields = guest.GetFieldNamesText();
    for (qsizetype field = 0; field < fields.size(); ++field) {
        if (fields.at(field).compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
            continue;
        if (const int id = idOf(guest.GetRecordText(0).value(field)); id != -1)
            m_edits.editGuest(id);
        // The first field named ID decides: the search ends here even if its text was no usable
        // id.
        return;
    }
}

void ChartAssignmentCommands::OnEditOwnerByAssignmentClick()
{
    if (const std::optional<QString> owner = bookingColumn("OWNER"); owner && idOf(*owner) != -1)
        m_edits.editOwner(idOf(*owner));
}

void ChartAssignmentCommands::OnEditPriceClassClick()
{
    // Two tests are needed: the first for a row that could not be read, the second for a column
    // without a number.
    if (const std::optional<QString> priceClass = bookingColumn("PRICECLASS"); priceClass && idOf(*priceClass) != -1)
        m_edits.editPriceClass(idOf(*priceClass));
}

void ChartAssignmentCommands::OnEditCureChargeClick()
{
    if (const std::optional<QString> group = bookingColumn("CURE_CHARGE_ID"); group && idOf(*group) != -1)
        m_edits.editCureCharge(idOf(*group));
}

void ChartAssignmentCommands::OnEditRentobjectClick()
{
    const int id = m_edits.rentObjectIdByName(pressedRowName());
    if (id != -1)
        m_edits.editRentobject(id);
}

void ChartAssignmentCommands::OnEditOwnerClick()
{
    // The same lookup by name as for the object itself, but the second argument makes it return
    // the OWNER_ID column instead of the object's own id.
    const int owner = m_edits.rentObjectIdByName(pressedRowName(), QStringLiteral("OWNER_ID"));
    if (owner != -1)
        m_edits.editOwner(owner);
}

void ChartAssignmentCommands::OnEditPriceClassesClick()
{
    const int id = m_edits.rentObjectIdByName(pressedRowName());
    if (id != -1)
        m_edits.editPriceclasses(id);
}

void ChartAssignmentCommands::OnEditAllocatedClick()
{
    if (const std::optional<Grid_t> cell = pressedCell())
        m_edits.editAllocated(cell->firstBookingId);
}

void ChartAssignmentCommands::OnEditBlockedClick()
{
    if (const std::optional<Grid_t> cell = pressedCell())
        m_edits.editBlocked(cell->firstBookingId);
}

void ChartAssignmentCommands::OnFreeBookedClick()
{
    const std::optional<Grid_t> cell = pressedCell();
    KxSQL *sql = m_interaction.sql();
    if (!cell || !sql)
        return;
    {
        // The inner block destroys the dialog before the redraw is requested.
        TFreigabedatumAendern dialog(*sql, m_interaction.owner());
        dialog.setBookingId(cell->firstBookingId);
        dialog.showModal();
    }
    // Also after "Abbrechen".
    m_interaction.model().setRedrawFull(true);
}

void ChartAssignmentCommands::OnCancelInvoiceClick()
{
    if (const std::optional<Grid_t> cell = pressedCell())
        m_edits.cancelInvoice(cell->firstBookingId, cell->row);
}

// Not a silent query: for an invoiced booking it also shows the refusal, so call it once per
// command and only when the user is about to change something.
bool ChartAssignmentCommands::invoiced(const sBookingDates_t &booking) const
{
    if (booking.invoiceId == -1)
        return false;
    refuseInvoicedChange(booking.typeText);
    return true;
}

// Repaints at once through paintNow, while the choosers that end in announceAndFlag just set the
// reload flag. The broadcast goes out only if the chooser was opened.
void ChartAssignmentCommands::OnAllocateGuestClick()
{
    const sBookingDates_t *booking = pressedBooking();
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!booking || !dialogs)
        return;
    if (!invoiced(*booking)) {
        dialogs->assignGuest(booking->id);
        broadcastRedraw();
    }
    // Also after the refusal.
    m_interaction.model().setRedrawFull(true);
    m_edits.paintNow();
}

void ChartAssignmentCommands::OnAllocateCureChargeClick()
{
    const sBookingDates_t *booking = pressedBooking();
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    // invoiced has to come last: it needs a booking to read, and it would show its refusal even if
    // no dialog factory were there to open the chooser.
    if (!booking || !dialogs || invoiced(*booking))
        return;
    dialogs->assignCureCharge(booking->id);
    announceAndFlag();
}

void ChartAssignmentCommands::OnAllocateCompanyClick()
{
    const sBookingDates_t *booking = pressedBooking();
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!booking || !dialogs || invoiced(*booking))
        return;
    dialogs->assignCompany(booking->id);
    announceAndFlag();
}

void ChartAssignmentCommands::OnAllocatePriceClassClick()
{
    const sBookingDates_t *booking = pressedBooking();
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!booking || !dialogs || invoiced(*booking))
        return;
    // The id is copied out first, so the pointer into the model is not needed during the calls
    // below.
    const int bookingId = booking->id;
    const int rentObject = m_edits.rentObjectIdByName(pressedRowName());
    if (rentObject == -1)
        return;
    // False is reported to the user as an object without price classes. The handler then ends
    // without a broadcast or reload.
    if (!dialogs->assignPriceClass(rentObject, bookingId)) {
        DialogService::instance().captionedMessageBox(
            MessageKind::Plain, AppConstants::ApplicationTitle,
            QStringLiteral("Keine Preisklassen für das Vermietobjekt vorhanden."), buttonBit(MessageButton::Ok));
        return;
    }
    announceAndFlag();
}

// Needs just the cell's first booking id, so the booking does not have to be among the loaded
// ones, and an invoice does not stop this chooser. The announcement follows however the dialog was
// closed.
void ChartAssignmentCommands::OnAllocateOwnerClick()
{
    const std::optional<Grid_t> cell = pressedCell();
    KxSQL *sql = m_interaction.sql();
    if (!cell || !sql)
        return;
    {
        TEigentuemerWaehlenForm chooser(*sql, m_interaction.owner());
        chooser.setBookingId(cell->firstBookingId);
        chooser.showModal();
    }
    announceAndFlag();
}

void ChartAssignmentCommands::OnMwstChangeClick()
{
    const std::optional<Grid_t> cell = pressedCell();
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    if (!cell || !dialogs)
        return;
    dialogs->changeVat(cell->firstBookingId);
    // Only the picture again, from what is loaded.
    m_interaction.model().setRedrawFull(false);
    m_edits.paintNow();
}

void ChartAssignmentCommands::broadcastRedraw()
{
    // Without a NetControl nothing is sent, and the caller's own redraw goes on as usual.
    if (NetControl *net = m_interaction.net())
        net->broadcastEvent(QStringLiteral("BPLANREDRAW"), false, QString());
}

void ChartAssignmentCommands::announceAndFlag()
{
    // The broadcast is for listeners on the net, while the flag below marks this chart's own model
    // for a full reload.
    broadcastRedraw();
    m_interaction.model().setFullReloadFlag();
}
