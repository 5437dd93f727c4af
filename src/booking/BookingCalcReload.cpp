// The dialog's reload: seasons and tourist tax read anew from the current master data, and the
// whole booking recalculated on top of them.

#include "booking/BookingCalc.h"

#include "booking/BookingSaveQuestion.h"
#include "booking/ControlKind.h"
#include "booking/TaxCalc.h"
#include "db/DBAdapter.h"
#include "db/Minidb.h"
#include "db/RecordDeletedMessage.h"
#include "platform/DialogService.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"
#include "widgets/StringGrid.h"

namespace {

// Seasons and tourist tax priced anew into the booking row; false when a write found the booking
// deleted at another workstation.
bool rewritePricesAndTax(KxSQL &sql, TAppGlobals &globals, const QString &bookingId)
{
    PriceClassLoader loader(sql, globals, DBAdapter::getInstance());
    const PriceClassCalc prices(loader, bookingId);
    return !loader.bookingDeletedElsewhere() && !TaxCalc(sql, globals, bookingId).bookingDeletedElsewhere();
}

} // namespace

void BookingCalc::reloadRecalc()
{
    const int answer = DialogService::instance().messageBox(
        MessageKind::Confirmation,
        QStringLiteral("Die Preisklassensaisons sowie Kurabgabe-Daten werden neu \neingelesen und berechnet. "
                       "Sind Sie sicher?"),
        buttonBit(MessageButton::Ok) | buttonBit(MessageButton::Cancel));
    // A calculator on given maps has no row to read anew.
    if (answer != MessageButton::Ok || m_busy == 1 || !m_sql)
        return;
    // What was entered reaches the row first; another workstation's newer save is asked about,
    // and the reload goes on with whichever the row then holds. A booking deleted elsewhere has
    // nothing to reload: it is told, and the dialog keeps what it shows.
    m_busy = 1;
    if (saveAskingOnChange(*this) == BookingSaveResult::Deleted) {
        m_busy = 0;
        tellRecordDeleted(DBTables::AS);
        return;
    }
    // A booking deleted elsewhere from here on is told once, by the write or the read that finds
    // it gone: nothing more is written, and the dialog keeps what it shows.
    if (!rewritePricesAndTax(*m_sql, *m_globals, m_bookingId) || !reloadRow()) {
        m_busy = 0;
        return;
    }
    reCalc();
    fillForm();
    showSeasonGridAfterReload();
    m_busy = 0;
}

// The row read anew into emptied maps. A row not read leaves the maps as they were, so the dialog
// keeps what it shows; one deleted elsewhere meanwhile is told.
bool BookingCalc::reloadRow()
{
    const BookingMaps shown = m_maps;
    const TextMap stored = m_stored;
    m_maps.values.clear();
    m_maps.seasonRows.clear();
    m_maps.lists.clear();
    m_maps.cureChargeRows.clear();
    const BookingLoad read = load();
    if (read == BookingLoad::Loaded)
        return true;
    m_maps = shown;
    m_stored = stored;
    if (read == BookingLoad::Deleted)
        tellRecordDeleted(DBTables::AS);
    return false;
}

void BookingCalc::showSeasonGridAfterReload()
{
    const QString &stored = value(QStringLiteral("PRICECLASS_SAISONS"));
    if (stored.isEmpty())
        return;
    TMiniDB seasons;
    seasons.WriteRawText(stored);
    auto *grid = qobject_cast<StringGrid *>(findControl(m_form, QStringLiteral("SAISONS")));
    if (!grid || seasons.GetRecordCount() < 1)
        return;
    grid->setEditing(true);
    grid->setFixedRows(1);
    grid->setVisible(true);
}
