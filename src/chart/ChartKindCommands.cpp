/*
 * Turns bookings from one kind into another, or moves them to the removed bookings, by rewriting
 * or deleting a single row. The public commands first take a ChartPeriodGuard and work on its
 * target cell, whose image decides what may happen. Each write then goes through
 * checkLoadedRecordWrite with a condition from rowOfType, so the database itself decides whether
 * the row is still what the chart drew. A successful write is broadcast to the other workstations,
 * and any other result goes to tellNotAsShown.
 */
#include "chart/ChartKindCommands.h"

#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/ChartNotices.h"
#include "chart/ChartPeriodGuard.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <QScopeGuard>

namespace {

constexpr int Yes = 1;
constexpr int QuestionIcon = 6;
constexpr int NoticeIcon = 3;
constexpr int YesNo = 3;
constexpr int OkOnly = 4;

const QString RedrawEvent = QStringLiteral("BPLANREDRAW");
// Values of the TYPE column: the conditions compare with them, and the updates store Booking and
// Cancellation.
const QString Booking = QStringLiteral("1");
const QString Reservation = QStringLiteral("2");
const QString Cancellation = QStringLiteral("5");

// The stored TYPE of a cell's kind that may be deleted, with the kind's name in the question.
struct ErasableKind {
    // The image is what the chart drew, the type is what the row must still store, and the text
    // serves both the question and the notices.
    int image;
    QString type;
    QString text;
};

// The table is static, so the returned pointer stays valid after the call. An image missing from
// it, such as a firm booking's, gives null, and erase then does nothing.
const ErasableKind *erasableKind(int image)
{
    static const ErasableKind kinds[] = {
        {CellImage::Reservation, Reservation, QStringLiteral("Reservierung")},
        {CellImage::Allotment, QStringLiteral("3"), QStringLiteral("Kontingention")},
        {CellImage::Cancellation, Cancellation, QStringLiteral("Stornierung")},
        {CellImage::Block, QStringLiteral("4"), QStringLiteral("Sperrung")},
    };
    for (const ErasableKind &kind : kinds) {
        if (kind.image == image)
            return &kind;
    }
    return nullptr;
}

} // namespace

ChartKindCommands::ChartKindCommands(BelegungsPlanInteraction &interaction) : m_interaction(interaction) {}

std::optional<QString> ChartKindCommands::eraseQuestion(int image)
{
    const ErasableKind *kind = erasableKind(image);
    if (!kind)
        return std::nullopt;
    return QStringLiteral("Wollen Sie die ") + kind->text + QStringLiteral(" wirklich Löschen?");
}

KxSQL &ChartKindCommands::sql() const
{
    return *m_interaction.sql();
}

const DBAdapter &ChartKindCommands::dictionary() const
{
    return *m_interaction.dictionary();
}

QString ChartKindCommands::column(const char *key) const
{
    return dictionary().getFieldName(DBTables::AS, QString::fromLatin1(key));
}

QString ChartKindCommands::bookingTable() const
{
    return dictionary().getTableName(DBTables::AS);
}

// The type belongs to the condition so that a row whose kind has changed matches nothing. For id
// 42 and type 2 without quoting the id, the text reads WHERE ID = 42 AND TYPE = '2', with the
// physical column names in place.
QString ChartKindCommands::rowOfType(int bookingId, bool quotedId, const QString &type) const
{
    const QString id = QString::number(bookingId);
    return QStringLiteral("WHERE ") + column("ID") + QStringLiteral(" = ") + (quotedId ? sql().quotedValue(id) : id) +
           QStringLiteral(" AND ") + column("TYPE") + QStringLiteral(" = ") + sql().quotedValue(type);
}

void ChartKindCommands::announce()
{
    m_interaction.net()->broadcastEvent(RedrawEvent, false, QString());
}

// The write of a kind's change under the one row rule, conditioned on the row as the chart showed
// it; true when written. A row deleted elsewhere is told as deleted, one changed as changed.
bool ChartKindCommands::writeAsShown(int bookingId, const QString &kind, const std::function<bool()> &update)
{
    const RecordWrite written = checkLoadedRecordWrite(sql(), DBTables::AS, bookingId, update);
    tellNotAsShown(written, kind);
    return written == RecordWrite::Written;
}

// Takes any outcome, Written included, since both callers pass their result on unfiltered. The
// chart's own notice is added for ChangedElsewhere alone.
void ChartKindCommands::tellNotAsShown(RecordWrite found, const QString &kind)
{
    tellRecordWrite(DBTables::AS, found);
    if (found == RecordWrite::ChangedElsewhere)
        ChartNotices::tellChangedElsewhere(kind);
}

void ChartKindCommands::OnBookClick()
{
    // The guard is a local of the whole method, so it outlives the write and the broadcast, and
    // the target it hands out stays valid for as long.
    const ChartPeriodGuard guard(m_interaction);
    if (!guard.held())
        return;
    const std::optional<Grid_t> &cell = guard.target();
    if (cell && cell->firstImage == CellImage::Reservation) {
        const int handle = sql().CreateUpdateQuery();
        // Frees the query handle on every way out of this block, also when the write is refused.
        const auto free = qScopeGuard([&] { sql().FreeQuery(handle); });
        // Kind and release fields go into one update, so no reader finds a booking that still
        // carries a release date.
        sql().AddToUpdateQuery(handle, column("TYPE"), Booking);
        sql().AddToUpdateQuery(handle, column("FREE"), QStringLiteral("0"));
        sql().AddToUpdateQuery(handle, column("FREEDATE"), QStringLiteral("0"));
        // Only a row that is still a reservation becomes a booking.
        if (writeAsShown(cell->firstBookingId, QStringLiteral("Reservierung"), [&] {
                return sql().ExecuteUpdateQuery(handle, bookingTable(),
                                                rowOfType(cell->firstBookingId, true, Reservation));
            }))
            announce();
    }
    // Reached whether or not the row was written, so an outdated cell is reloaded too; a guard
    // that isn't held returns before it.
    m_interaction.model().setRedrawFull(true);
}

void ChartKindCommands::OnEraseClick()
{
    const ChartPeriodGuard guard(m_interaction);
    if (guard.held() && guard.target())
        erase(*guard.target());
}

// A firm booking has no delete: it is cancelled first.
void ChartKindCommands::erase(const Grid_t &cell)
{
    const ErasableKind *kind = erasableKind(cell.firstImage);
    // The null test has to come first: eraseQuestion searches the same table, so after it the
    // optional is known to hold a text and can be dereferenced.
    if (!kind || ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Sind Sie sicher.."), QStringLiteral(" "),
                          *eraseQuestion(cell.firstImage), QuestionIcon, YesNo) != Yes)
        return;
    // Set up after the question, so answering no leaves the chart as it is, while each return
    // below reloads it.
    const auto reload = qScopeGuard([this] { m_interaction.model().setRedrawFull(true); });
    const DBAdapter &d = dictionary();
    const QString where = rowOfType(cell.firstBookingId, false, kind->type);
    // All columns are selected because moveToRemoved copies the row from this result.
    if (!sql().Select(d.getTableName(DBTables::AS), QStringLiteral("*"), where))
        return;
    // The row is gone or no longer of this type; loadedRecordMissing supplies the outcome that the
    // user is told.
    if (!sql().isDataAvailable())
        return tellNotAsShown(loadedRecordMissing(sql(), DBTables::AS, cell.firstBookingId), kind->text);
    // Drawn before the transaction: the counter's connection must not wait for the main one.
    const int removedId = m_interaction.net()->getNextId(QStringLiteral("ASR"));
    // A number of zero or less means no id was drawn. Nothing has been written yet, so there is
    // nothing to undo.
    if (removedId <= 0) {
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Fehler, neuer Index für Tabelle ASR konnte nicht erstellt werden!"),
            buttonBit(MessageButton::Ok));
        return;
    }
    const RecordWrite moved = moveToRemoved(cell.firstBookingId, kind->type, removedId);
    tellNotAsShown(moved, kind->text);
    if (moved == RecordWrite::Written)
        announce();
}

RecordWrite ChartKindCommands::moveToRemoved(int bookingId, const QString &type, int removedId)
{
    const DBAdapter &d = dictionary();
    const auto removed = [&d](const char *key) { return d.getFieldName(DBTables::ASR, QString::fromLatin1(key)); };
    // These three columns get values of their own: the new id, the time of removal and the old id.
    // The loop below skips their keys, else a column would be listed twice in the insert.
    QStringList keys{QStringLiteral("N:") + removed("ID"), removed("REMOVEDATE"), removed("ORIG_ID")};
    QStringList values{QString::number(removedId), QString::number(Clock::instance().civilSeconds()),
                       QString::number(bookingId)};
    // Still the result of the Select in erase; a further query on this connection before the loop
    // would endanger the values to copy.
    KxDataSet &row = sql().getDataSet();
    row.first();
    for (int i = 0; i < row.fieldCount(); ++i) {
        // The source column's name is looked up among the fields of ASR. A column without a key
        // there has no place in the removed row and is left out.
        const QString key = d.getFieldKey(DBTables::ASR, row.fieldNames().at(i));
        if (key.isEmpty() || key == QStringLiteral("ID") || key == QStringLiteral("REMOVEDATE") ||
            key == QStringLiteral("ORIG_ID"))
            continue;
        // An empty value is not listed at all, so the insert doesn't write an empty text into that
        // column.
        const QString value = row.field(i).asString();
        if (value.isEmpty())
            continue;
        keys << d.getFieldName(DBTables::ASR, key);
        values << value;
    }
    // The copy stays only with the delete of exactly this row, which another workstation may
    // have deleted or changed meanwhile.
    KxSqlTransaction transaction(sql(), TransactionMode::Write);
    // The copy is inserted first and the delete follows in the same transaction. If either fails,
    // the method returns before any commit.
    if (!transaction.isActive() || !sql().Insert(d.getTableName(DBTables::ASR), keys, values, QString()))
        return RecordWrite::Refused;
    const RecordWrite deleted = checkLoadedRecordWrite(sql(), DBTables::AS, bookingId, [&] {
        return sql().Delete(d.getTableName(DBTables::AS), rowOfType(bookingId, false, type));
    });
    // A failed commit turns Written into Refused, so that erase doesn't announce a removal that
    // never took effect.
    if (deleted == RecordWrite::Written && !transaction.commit())
        return RecordWrite::Refused;
    return deleted;
}

void ChartKindCommands::OnReverseClick()
{
    const ChartPeriodGuard guard(m_interaction);
    if (!guard.held() || !guard.target())
        return;
    const Grid_t &cell = *guard.target();
    // The same menu command works in both directions, chosen by the drawn image; a cell of another
    // kind is left alone.
    if (cell.firstImage == CellImage::Booking)
        cancel(cell.firstBookingId);
    else if (cell.firstImage == CellImage::Cancellation)
        restore(cell.firstBookingId);
}

void ChartKindCommands::cancel(int bookingId)
{
    if (ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Stornieren..."), QStringLiteral(" "),
                 QStringLiteral("Wollen Sie die Buchung wirklich Stornieren?"), QuestionIcon, YesNo) != Yes)
        return;
    // A booking invoiced meanwhile stays a booking.
    const QString invoice = column("INVOICE_ID");
    // The parentheses matter: AND binds tighter than OR, so without them the update would hit
    // every row whose invoice id is 0, whatever its id or type.
    const QString where = rowOfType(bookingId, false, Booking) + QStringLiteral(" AND (") + invoice +
                          QStringLiteral(" IS NULL OR ") + invoice + QStringLiteral(" = 0)");
    // The update touches TYPE alone, which lets restore undo it by writing the booking's value
    // back.
    if (writeAsShown(bookingId, QStringLiteral("Buchung"),
                     [&] { return sql().Update(bookingTable(), column("TYPE"), Cancellation, where); }))
        announce();
    m_interaction.model().setRedrawFull(true);
}

void ChartKindCommands::restore(int bookingId)
{
    // There is no question beforehand. The condition asks for a cancellation, so a row restored
    // elsewhere in the meantime isn't written again and the success message stays away.
    if (writeAsShown(bookingId, QStringLiteral("Stornierung"), [&] {
            return sql().Update(bookingTable(), column("TYPE"), Booking, rowOfType(bookingId, false, Cancellation));
        })) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Stornierung..."),
                 QStringLiteral("...wurde aufgehoben!"),
                 QStringLiteral("Die Stornierung wurde erfolgreich aufgehoben!"), NoticeIcon, OkOnly);
        announce();
    }
    m_interaction.model().setRedrawFull(true);
}
