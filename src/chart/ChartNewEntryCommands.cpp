/*
 * Opens the dialogs for new entries, prefilled from the cell where the menu was called up. Each
 * command starts with pressedDay, which turns the mouse-down point into a day and an object name,
 * and ends silently without a cell or a dialog factory. Bookings and reservations share book,
 * allotments and blocks share enterRange, and both look up the object's id by its name. The
 * free-object search needs just the day.
 */
#include "chart/ChartNewEntryCommands.h"

#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/FreeObjectsSearch.h"
#include "db/DBAdapter.h"
#include "db/DBTable.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

#include <QScopeGuard>

namespace {

// Input modes of the model; enterRange also picks the dialog by them.
constexpr int AllotmentMode = 3;
constexpr int BlockMode = 4;

} // namespace

std::optional<ChartNewEntryCommands::PressedDay> ChartNewEntryCommands::pressedDay() const
{
    const BelegungsPlanModel &model = m_interaction.model();
    Grid_t cell;
    // A marker set before the lookup: if the kind is still 255 afterwards, no cell was hit, and
    // the column and row must not be used.
    cell.kind = 255;
    model.resolveGridRectByRect(model.state().mouseDownX, model.state().mouseDownY, cell);
    const int64_t *day = cell.kind == 255 ? nullptr : model.dates().getItem(cell.column);
    const QString *name = cell.kind == 255 ? nullptr : model.appartements().getItem(cell.row);
    if (!day || !name)
        return std::nullopt;
    // The column's time is cut back to the start of its day, so that adding SecondsPerDay gives
    // the start of the next one.
    return PressedDay{civilDayStart(*day), *name};
}

void ChartNewEntryCommands::OnBookingClick()
{
    book(false);
}

void ChartNewEntryCommands::OnBookedClick()
{
    book(true);
}

// The dialog lists the object's price classes with its standard one chosen, found by the id.
void ChartNewEntryCommands::book(bool reservation)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    const std::optional<PressedDay> pressed = pressedDay();
    if (!dialogs || !pressed)
        return;
    NewBookingRequest request;
    request.arrival = pressed->arrival;
    request.departure = pressed->arrival + SecondsPerDay;
    // An object that isn't found is passed on as -1; the dialog opens all the same.
    request.rentObjectId = rentObjectId(pressed->rentObject);
    request.reservation = reservation;
    request.periodChoice = true;
    dialogs->bookPeriod(request);
    // No result of the dialog is looked at, so the chart is reloaded even if nothing was stored.
    m_interaction.model().setRedrawFull(true);
}

void ChartNewEntryCommands::OnContingentClick()
{
    enterRange(AllotmentMode);
}

void ChartNewEntryCommands::OnBlockedClick()
{
    enterRange(BlockMode);
}

// The dialogs store the chart's input mode as the kind of their row: it is theirs while they are
// open and the user's again on every way out.
void ChartNewEntryCommands::enterRange(int mode)
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    const std::optional<PressedDay> pressed = pressedDay();
    if (!dialogs || !pressed)
        return;
    BelegungsPlanModel &model = m_interaction.model();
    // Has to be read before the mode is replaced, since the scope guard below puts this value
    // back.
    const int previousMode = model.GetBookingType();
    model.SetBookingType(mode);
    // Declared ahead of the id lookup and the dialogs, so an early exit from either also restores
    // the mode.
    const auto restore = qScopeGuard([&] {
        model.SetBookingType(previousMode);
        model.setRedrawFull(true);
    });
    IChartDialogFactory::NewRangeSetup setup;
    setup.arrival = pressed->arrival;
    setup.departure = pressed->arrival + SecondsPerDay;
    setup.rentObjectName = pressed->rentObject;
    setup.rentObjectId = rentObjectId(pressed->rentObject);
    if (mode == AllotmentMode)
        dialogs->enterAllotment(setup);
    else
        dialogs->enterBlock(setup);
}

void ChartNewEntryCommands::OnSearchClick()
{
    IChartDialogFactory *dialogs = m_interaction.dialogs();
    const std::optional<PressedDay> pressed = pressedDay();
    if (!dialogs || !pressed)
        return;
    // Nothing is stored here, hence no redraw; the pressed row's object isn't passed on either.
    showFreeObjectsSearch(m_interaction.owner(), *dialogs, pressed->arrival, pressed->arrival + SecondsPerDay);
}

int ChartNewEntryCommands::rentObjectId(const QString &name) const
{
    KxSQL *sql = m_interaction.sql();
    const DBAdapter *dictionary = m_interaction.dictionary();
    if (!sql || !dictionary)
        return -1;
    const QString id = dictionary->getFieldName(DBTables::RO, QStringLiteral("ID"));
    // The name is free text and goes through quotedValue, so a quotation mark in it doesn't end
    // the literal.
    if (!sql->Select(dictionary->getTableName(DBTables::RO), id,
                     QStringLiteral("WHERE ") + dictionary->getFieldName(DBTables::RO, QStringLiteral("NAME")) +
                         QStringLiteral(" = ") + sql->quotedValue(name)) ||
        !sql->isDataAvailable())
        return -1;
    KxDataSet &rows = sql->getDataSet();
    // Each row overwrites the one before: with ids 3 and 7 in that order the result is 7. A last
    // id that isn't a number gives -1.
    int found = -1;
    for (rows.first(); !rows.eof(); rows.next())
        found = SafeStrToInt(rows.fieldByName(id).asString(), -1);
    return found;
}
