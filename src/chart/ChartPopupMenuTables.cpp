// The entries of the chart's popup menus, in their order, and the tests that enable them.
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/ChartPopupMenu.h"
#include "db/DBAdapter.h"
#include "db/DBTable.h"
#include "db/Kxsql.h"
#include "platform/StrToInt.h"

namespace {

// A command needs a handler name, since ChartPopupMenu::fill() takes an entry with an empty one
// for a submenu. The caption is read as UTF-8 because of its umlauts. The hint stays empty here;
// miscSubmenu() sets it afterwards.
ChartMenuEntry item(const char *caption, const char *handler, bool enabled = true)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(handler), enabled, QString(), {}};
}

ChartMenuEntry separator()
{
    // fill() tests for the caption "-" before it looks at the handler, so the empty handler does
    // not turn this entry into a submenu.
    return {QStringLiteral("-"), QString(), true, QString(), {}};
}

ChartMenuEntry submenu(const char *caption, std::vector<ChartMenuEntry> children)
{
    // The empty handler is what makes fill() build a submenu from the children.
    return {QString::fromUtf8(caption), QString(), true, QString(), std::move(children)};
}

} // namespace

// The name column is resolved by y alone, a day cell by both coordinates. A nullopt makes open()
// return before it shows the menu, whereas an empty list, as cellMenu() gives for several selected
// records, still passes that test.
std::optional<std::vector<ChartMenuEntry>> ChartPopupMenu::entriesAt(int x, int y)
{
    BelegungsPlanModel &model = m_interaction.model();
    switch (model.resolveCoordBlockType(x, y)) {
    case ChartGeometry::Names:
        return nameColumnMenu(model.resolveAppNameByYCoord(y));
    case ChartGeometry::Cells: {
        Grid_t cell;
        // Preset to the mark for "no cell", so that a lookup that finds nothing is caught by the
        // test below.
        cell.kind = 255;
        model.resolveGridRectByRect(x, y, cell);
        if (cell.kind == 255 || cell.column < 0 || cell.row < 0)
            return std::nullopt;
        return cellMenu(cell, x);
    }
    default:
        return std::nullopt;
    }
}

// The free half of a single arrival or departure day offers new entries; otherwise the first
// booking of the cell decides, on a changeover day the departing one.
std::vector<ChartMenuEntry> ChartPopupMenu::cellMenu(const Grid_t &cell, int x)
{
    BelegungsPlanModel &model = m_interaction.model();
    // The split lies half a cell width from the cell's left edge. With Left 100, Right 120 and a
    // width of 20, the right half covers x from 110 to 119, as Right itself lies outside.
    const TRect rightHalf{cell.rect.Left + model.cellRect().width() / 2, cell.rect.Top, cell.rect.Right,
                          cell.rect.Bottom};
    // The cell's own top edge stands in for y, so only x decides.
    const bool inRightHalf = rightHalf.contains(x, cell.rect.Top);
    // In the cell from 100 to 120, a press at x 105 on a day with only an arrival offers new
    // entries, while one at x 112 goes on to the booking's menu. With only a departure it is the
    // other way round. When both flags are set, neither half is free and the switch decides.
    if ((cell.arrival && !cell.departure && !inRightHalf) || (cell.departure && !cell.arrival && inRightHalf))
        return newEntryMenu();
    const int booking = cell.firstBookingId;
    switch (cell.firstImage) {
    case CellImage::Block:
        return blockMenu();
    case CellImage::Cancellation:
        return cancellationMenu(booking);
    case CellImage::Reservation:
        return reservationMenu(booking);
    case CellImage::Booking: {
        // With several selected records no single booking is meant.
        if (model.state().activeRectIndex >= 1)
            return {};
        // The cell's row doubles as the index into the list of objects. A null item becomes an
        // empty name, which bookingMenu() uses for nothing but the owner test.
        const QString *name = model.appartements().getItem(cell.row);
        return bookingMenu(booking, name ? *name : QString());
    }
    case CellImage::Allotment:
        return allotmentMenu();
    default:
        return newEntryMenu();
    }
}

std::vector<ChartMenuEntry> ChartPopupMenu::nameColumnMenu(const QString &rentObject)
{
    // The owner entry is disabled, not left out, when hasOwner() fails, so the menu keeps its
    // layout. The test runs a query each time the menu is built.
    return {item("Vermietobjekt bearbeiten...", "OnEditRentobjectClick"),
            item("Eigentümer bearbeiten...", "OnEditOwnerClick", hasOwner(rentObject)), separator(),
            item("Preisklasse bearbeiten...", "OnEditPriceClassesClick")};
}

std::vector<ChartMenuEntry> ChartPopupMenu::newEntryMenu()
{
    return {item("Buchen...", "OnBookingClick"),
            item("Reservieren...", "OnBookedClick"),
            item("Kontingent...", "OnContingentClick"),
            item("Sperren...", "OnBlockedClick"),
            separator(),
            item("Suchen...", "OnSearchClick")};
}

std::vector<ChartMenuEntry> ChartPopupMenu::blockMenu()
{
    // OnEraseClick is also the delete entry of the allotment, cancellation and reservation menus,
    // so whatever is bound to that name serves all four.
    return {item("Sperrung bearbeiten...", "OnEditBlockedClick"), separator(),
            item("Sperrung aufheben/löschen...", "OnEraseClick")};
}

std::vector<ChartMenuEntry> ChartPopupMenu::allotmentMenu()
{
    return {item("Kontingent bearbeiten...", "OnEditAllocatedClick"), separator(),
            item("Kontingent löschen...", "OnEraseClick")};
}

std::vector<ChartMenuEntry> ChartPopupMenu::cancellationMenu(int bookingId)
{
    // OnReverseClick is shared with bookingMenu(), where its caption is "Stornieren...". One
    // handler thus gets both directions, and a change to it touches both menus.
    return {item("Buchung zurückholen...", "OnReverseClick"),
            item("Stornierung bearbeiten...", "OnEditBookingClick"),
            separator(),
            editSubmenu(bookingId),
            assignSubmenu(),
            separator(),
            item("Löschen...", "OnEraseClick"),
            separator(),
            item("Info", "OnInfoClick")};
}

std::vector<ChartMenuEntry> ChartPopupMenu::reservationMenu(int bookingId)
{
    return {item("Buchen...", "OnBookClick"),
            item("Reservierung bearbeiten...", "OnEditBookingClick"),
            separator(),
            editSubmenu(bookingId),
            assignSubmenu(),
            separator(),
            item("Reservierungsbestätigung drucken", "OnPrintBookedValidationClick"),
            item("Mietvertrag drucken", "OnPrintHireContactClick"),
            miscSubmenu(),
            separator(),
            item("Löschen...", "OnEraseClick"),
            item("Freigabedatum ändern...", "OnFreeBookedClick"),
            separator(),
            item("Info", "OnInfoClick")};
}

std::vector<ChartMenuEntry> ChartPopupMenu::bookingMenu(int bookingId, const QString &rentObject)
{
    // One flag drives two entries in opposite ways: without an invoice "Stornieren..." is enabled
    // and "Rechnung stornieren..." is not, with an invoice the reverse. It is worked out once so
    // the two cannot disagree.
    const bool hasInvoice = invoiced(bookingId);
    return {item("Buchung bearbeiten...", "OnEditBookingClick"),
            separator(),
            editSubmenu(bookingId),
            assignSubmenu(),
            separator(),
            item("Buchungsbestätigung drucken", "OnPrintBookingValidationClick"),
            item("Mietvertrag drucken", "OnPrintHireContactClick"),
            item("Rechnung drucken", "OnPrintInvoiceClick"),
            item("Rechnung+Details drucken", "OnPrintInvoiceDetailsClick"),
            item("Eigentümerabrechnung drucken", "OnPrintOwnerBillClick", hasOwner(rentObject)),
            submenu("Kurtaxe", {item("Kurtaxenmeldeschein drucken", "OnPrintCurechargeListClick"),
                                item("Kurkarte drucken", "OnPrintCurechargeAnnounceClick")}),
            miscSubmenu(),
            separator(),
            item("Stornieren...", "OnReverseClick", !hasInvoice),
            item("Rechnung stornieren...", "OnCancelInvoiceClick", hasInvoice),
            separator(),
            item("Info", "OnInfoClick")};
}

ChartMenuEntry ChartPopupMenu::editSubmenu(int bookingId)
{
    // Only the "Kurtaxe..." entry depends on the booking; hasTouristTaxGroup() reads the booking's
    // record for it.
    return submenu("Bearbeiten",
                   {item("Gast...", "OnEditGuestClick"), item("Eigentümer...", "OnEditOwnerByAssignmentClick"),
                    item("Preisklasse...", "OnEditPriceClassClick"),
                    item("Kurtaxe...", "OnEditCureChargeClick", hasTouristTaxGroup(bookingId))});
}

ChartMenuEntry ChartPopupMenu::assignSubmenu()
{
    return submenu("Zuweisen",
                   {item("Gast...", "OnAllocateGuestClick"), item("Eigentümer...", "OnAllocateOwnerClick"),
                    item("Preisklasse...", "OnAllocatePriceClassClick"),
                    item("Kurtaxe...", "OnAllocateCureChargeClick"), item("Firma...", "OnAllocateCompanyClick"),
                    separator(), item("Mwst ändern...", "OnMwstChangeClick")});
}

// Every global template of the kind "Sonstige" in the order the query gives them.
ChartMenuEntry ChartPopupMenu::miscSubmenu()
{
    // Starts empty and is filled from the database first. Without a connection, a dictionary or
    // matching rows, the separator and the entry for choosing a document are still added, so the
    // submenu is never empty.
    ChartMenuEntry misc = submenu("Sonstige", {});
    KxSQL *sql = m_interaction.sql();
    const DBAdapter *dictionary = m_interaction.dictionary();
    if (sql && dictionary) {
        const QString name = dictionary->getFieldName(DBTables::DC, QStringLiteral("NAME"));
        const QString type = dictionary->getFieldName(DBTables::DC, QStringLiteral("TYPE"));
        if (sql->Select(dictionary->getTableName(DBTables::DC), name + QLatin1Char(',') + type,
                        QStringLiteral("WHERE ") + type + QStringLiteral(" = 'Sonstige'")) &&
            sql->isDataAvailable()) {
            KxDataSet &rows = sql->getDataSet();
            for (rows.first(); !rows.eof(); rows.next()) {
                const QString templateName = rows.fieldByName(name).asString();
                // The template entries share one handler, so the hint has to tell them apart:
                // clicked() stores it before it calls the handler, which can then ask
                // clickedHint(). A template named Hausordnung gets the caption "Hausordnung"
                // drucken, quotes included, and the plain name as its hint.
                ChartMenuEntry entry = item("", "OnPrintMiscListClick");
                entry.caption = QLatin1Char('"') + templateName + QStringLiteral("\" drucken");
                entry.hint = templateName;
                misc.children.push_back(entry);
            }
        }
    }
    misc.children.push_back(separator());
    misc.children.push_back(item("Dokument wählen..", "OnPrintCustomClick"));
    return misc;
}

// Answers false when the connection or dictionary is missing, the query fails or no row matches,
// so the entry is disabled in doubt. An owner id of 0 counts as no owner, and a NULL one drops out
// as well, because SQL does not treat a comparison with NULL as true.
bool ChartPopupMenu::hasOwner(const QString &rentObject)
{
    KxSQL *sql = m_interaction.sql();
    const DBAdapter *dictionary = m_interaction.dictionary();
    if (!sql || !dictionary)
        return false;
    const QString owner = dictionary->getFieldName(DBTables::RO, QStringLiteral("OWNER_ID"));
    const QString name = dictionary->getFieldName(DBTables::RO, QStringLiteral("NAME"));
    return sql->Select(dictionary->getTableName(DBTables::RO), owner + QLatin1Char(',') + name,
                       QStringLiteral("WHERE ") + name + QStringLiteral(" = ") + sql->quotedValue(rentObject) +
                           QStringLiteral(" AND ") + owner + QStringLiteral(" != '0'")) &&
           sql->isDataAvailable();
}

bool ChartPopupMenu::hasTouristTaxGroup(int bookingId)
{
    KxSQL *sql = m_interaction.sql();
    const DBAdapter *dictionary = m_interaction.dictionary();
    if (!sql || !dictionary)
        return false;
    // A failed query and a booking that is not in the table both count as having no group, which
    // disables the entry.
    if (!sql->Select(dictionary->getTableName(DBTables::AS), QStringLiteral("*"),
                     QStringLiteral("WHERE ") + dictionary->getFieldName(DBTables::AS, QStringLiteral("ID")) +
                         QStringLiteral(" = ") + QString::number(bookingId)) ||
        !sql->isDataAvailable())
        return false;
    KxDataSet &row = sql->getDataSet();
    row.first();
    const QString group =
        row.fieldByName(dictionary->getFieldName(DBTables::AS, QStringLiteral("CURE_CHARGE_ID"))).asString();
    // 0 is no group either: the booking command never stores it as one, and SQLite columns
    // default to it.
    const int id = SafeStrToInt(group, -1);
    return id != -1 && id != 0;
}

// Reads the dates the model has already loaded and runs no query, so the answer is as fresh as
// that map. A booking missing from it is treated like one with invoice id -1 or 0: not invoiced.
bool ChartPopupMenu::invoiced(int bookingId) const
{
    const BookingDatesMap &bookings = m_interaction.model().bookingDates();
    const auto found = bookings.find(bookingId);
    const int invoice = found == bookings.end() ? -1 : found->second.invoiceId;
    return invoice != -1 && invoice != 0;
}
