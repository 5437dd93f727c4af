// The commit of a moved or resized booking: the new period under a period lock, the checks, the
// questions, the booking row and its recalculation.
#include "app/AppConstants.h"
#include "app/Conversions.h"
#include "app/RecordSnapshots.h"
#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/ChartNotices.h"
#include "chart/InvoicedRefusal.h"
#include "db/DBAdapter.h"
#include "db/KxSqlConflictHold.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "net/NetControl.h"
#include "platform/HeldMessages.h"
#include "platform/NumberFormat.h"
#include "platform/StrToInt.h"

#include <QScopeGuard>
#include <utility>

namespace {

// Yes is the answer ShowDiag is compared with; the other two are passed to it as its icon and
// button arguments. Both questions here, the confirmation and the take-over, share them.
constexpr int Yes = 1;
constexpr int QuestionIcon = 6;
constexpr int YesNo = 3;
const QString BookingFeeName = QStringLiteral("Buchgebühr");

// Stored ids use "0" as well as an empty column for "none", so both count as unset. Amounts are
// tested with isEmpty() instead, because there "0" is a real value.
bool isSet(const QString &text)
{
    return !text.isEmpty() && text != QStringLiteral("0");
}

// The first name that matches regardless of case, or -1. Callers may hand the -1 on to
// QStringList::value(), which answers an empty string for it.
int fieldIndex(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The standard price class's name: the last record marked STANDARD "1".
QString standardClassName(const QString &priceClasses)
{
    TMiniDB list;
    list.WriteRawText(priceClasses);
    const QStringList fields = list.GetFieldNamesText();
    const int name = fieldIndex(fields, QStringLiteral("NAME"));
    const int standard = fieldIndex(fields, QStringLiteral("STANDARD"));
    QString found;
    for (qsizetype r = 0; r < list.GetRecordCount(); ++r) {
        const QStringList values = list.GetRecordText(r);
        // value() gives an empty string for an index outside the record, so a missing NAME field
        // or a short record ends as an empty name, which readTargetObject takes as no standard
        // class. The loop runs on after a hit, which is what lets a later marked record win.
        if (standard >= 0 && values.value(standard) == QStringLiteral("1"))
            found = values.value(name);
    }
    return found;
}

// The booking's extra charges with the fee: every row is kept; the fee sets the value of the row
// "Buchgebühr" or comes as a row of its own under the list's fields. The loader reads by position:
// name, value, net, VAT, multiplication.
QString withBookingFee(const QString &charges, const QString &fee)
{
    TMiniDB list;
    list.WriteRawText(charges);
    // Charges that bring no field names, such as an empty column, get the five fields in the order
    // the loader expects; otherwise the new row below would have no columns to go into.
    if (list.GetFieldCount() == 0)
        list.CreateDBText({QStringLiteral("NAME"), QStringLiteral("VALUE"), QStringLiteral("VALUE_NET"),
                           QStringLiteral("VALUE_VAT"), QStringLiteral("MULTIPLICATION")});
    for (qsizetype r = 0; r < list.GetRecordCount(); ++r) {
        QStringList values = list.GetRecordText(r);
        // The size test guards the write to values[1]. Only that value is replaced, so net, VAT,
        // multiplication and further fields of the row stay as stored.
        if (values.value(0) == BookingFeeName && values.size() > 1) {
            values[1] = fee;
            list.EditRecordText(r, values);
            return list.RawText();
        }
    }
    // The new row is fitted to the list's own width: with seven fields two empty strings are
    // appended, with three only name, fee and net remain after mid().
    QStringList row{BookingFeeName, fee, QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0")};
    const qsizetype fields = list.GetFieldCount();
    while (row.size() < fields)
        row << QString();
    list.NewRecordText(row.mid(0, fields));
    return list.RawText();
}

} // namespace

// One row gives the lock's id, the data and the id written: the first of the name.
BelegungsPlanInteraction::TargetObject BelegungsPlanInteraction::readTargetObject(const QString &name)
{
    // Fields whose column is empty keep the initial values of the struct. Callers recognise an
    // object that was not found by the id -1 and stop there.
    TargetObject target;
    const DBAdapter &d = *m_dictionary;
    const auto column = [&d](const char *key) { return d.getFieldName(DBTables::RO, QString::fromLatin1(key)); };
    const QString where = QStringLiteral("WHERE ") + column("NAME") + QStringLiteral(" = '") + m_sql->addSlashes(name) +
                          QLatin1Char('\'');
    if (!m_sql->Select(d.getTableName(DBTables::RO), QStringLiteral("*"), where) || !m_sql->isDataAvailable())
        return target;
    KxDataSet &rows = m_sql->getDataSet();
    rows.first();
    const auto text = [&](const char *key) { return rows.fieldByName(column(key)).asString(); };
    if (isSet(text("ID")))
        target.id = SafeStrToInt(text("ID"), -1);
    if (isSet(text("COMPANY_ID")))
        target.companyId = text("COMPANY_ID");
    // Tested for empty, not with isSet: a price of "0" is stored as 0.0 and can be taken over into
    // the booking, while an empty column leaves the initial value. The fee, brokerage and the two
    // cleaning flags follow the same rule.
    if (!text("TIDY_PRICE").isEmpty())
        target.cleaning = SafeStrToFloat(text("TIDY_PRICE"), 0.0);
    if (!text("BROKERAGE").isEmpty())
        target.brokerage = SafeStrToFloat(text("BROKERAGE"), 0.0);
    if (!text("ACCOUNT_MANAGEMENT").isEmpty())
        target.bookingFee = SafeStrToFloat(text("ACCOUNT_MANAGEMENT"), 0.0);
    if (!text("TIDY_IN_RENTVAL").isEmpty())
        target.cleaningIncluded = SafeStrToInt(text("TIDY_IN_RENTVAL"), 0);
    if (!text("TIDY_TO_OWNER").isEmpty())
        target.cleaningOwner = SafeStrToInt(text("TIDY_TO_OWNER"), 0);
    if (isSet(text("CURE_CHARGE_ID")))
        target.cureChargeId = SafeStrToInt(text("CURE_CHARGE_ID"), -1);
    if (isSet(text("OWNER_ID")))
        target.owner = SafeStrToInt(text("OWNER_ID"), -1);
    // This has to stay last. priceClassIdOf runs its own Select on the same m_sql whose data set
    // rows refers to, so the fields of the object must have been read before it.
    const QString standard = standardClassName(text("PRICECLASSES"));
    if (!standard.isEmpty())
        target.priceClass = priceClassIdOf(standard);
    return target;
}

// Looks the class up by name, because the object's price class list marks its standard by name
// while the booking stores an id. No hit, an empty id and "0" all give -1, which
// updateCompleteBooking reads as "leave the column alone".
int BelegungsPlanInteraction::priceClassIdOf(const QString &name)
{
    const DBAdapter &d = *m_dictionary;
    const QString where = QStringLiteral("WHERE ") + d.getFieldName(DBTables::PC, QStringLiteral("NAME")) +
                          QStringLiteral(" = '") + m_sql->addSlashes(name) + QLatin1Char('\'');
    if (!m_sql->Select(d.getTableName(DBTables::PC), QStringLiteral("*"), where) || !m_sql->isDataAvailable())
        return -1;
    KxDataSet &rows = m_sql->getDataSet();
    rows.first();
    const QString id = rows.fieldByName(d.getFieldName(DBTables::PC, QStringLiteral("ID"))).asString();
    return isSet(id) ? SafeStrToInt(id, -1) : -1;
}

// Turns the drawn outline into days and an object, locks that period, and only then checks, asks
// and stores. The order matters: the lock is held through the database check, the questions and
// the write, so sessions that respect period locks cannot take the range in between. If the
// outline collides, the last settled rectangle is tried once under a lock of its own.
void BelegungsPlanInteraction::updateBooking()
{
    ChartInteractionState &state = m_model.state();
    // Declared first, so it runs last on the way out: record points into borderRects and must stay
    // valid until the method is done with it.
    const auto clear = qScopeGuard([&state] {
        state.borderRects.clear();
        state.activeRectIndex = 0;
    });
    sBorderRect_t *record = state.currentRect();
    if (!record || !m_net || !m_sql || !m_dictionary)
        return;
    const TRect outline = record->rect;
    OutlineDays days = outlineDays(outline);
    // The outline's edges can arrive in reverse order; the lock, the comparison with the stored
    // days and the written dates all need the earlier day as start.
    if (days.start > days.end)
        std::swap(days.start, days.end);
    const QString *name = m_model.appartements().getItem(outlineRow(outline));
    // Both edges in the same day column give equal days, a stay without a night, so there is
    // nothing to store.
    if (days.start == days.end || !name)
        return;
    MoveTarget target{days.start, days.end, *name, readTargetObject(*name)};
    if (target.object.id == -1)
        return;
    const auto known = m_model.bookingDates().find(state.activeBookingId);
    const sBookingDates_t booking = known == m_model.bookingDates().end() ? sBookingDates_t{} : known->second;
    // Another session may have the booking open at its present days.
    const QString presentHolder = m_net->getPeriodLockHolder(booking.startDate, booking.endDate, booking.rentObjectId);
    // The target must be unlocked altogether, while the booking's present period may be locked by
    // this very session. Only a holder with a different session id blocks the move.
    if (m_net->isPeriodLocked(target.start, target.end, target.object.id) ||
        (!presentHolder.isEmpty() && presentHolder != m_net->getSessionId())) {
        showPeriodTaken();
        return;
    }
    // The test above is no reservation: another session can lock the period between the two calls,
    // so the result of the lock itself decides.
    if (!m_net->lockPeriod(target.start, target.end, target.object.id))
        return;
    // Remembers which period is actually held, apart from target. The guard captures both
    // variables by reference and so releases what is held at the time of leaving, even after the
    // switch to the settled rectangle.
    MoveTarget locked = target;
    bool holding = true;
    const auto finish = qScopeGuard([&] {
        m_net->releaseInGuard(NetControl::PeriodLockRelease, [&] {
            if (holding)
                m_net->unlockPeriod(locked.start, locked.end, locked.object.id);
            broadcastRedraw();
        });
        m_model.setRedrawFull(true);
    });
    // Dropped back where it came from: the guard still releases the lock and asks for the redraw,
    // but there is no question and no write.
    if (booking.startDate == target.start && booking.endDate == target.end && booking.appName == target.name)
        return;
    // An invoiced booking of type 1 may not change its period or object. This stands after the
    // unchanged test, so putting such a booking back in place brings no refusal.
    if (booking.invoiceId != -1 && booking.type == 1) {
        refuseInvoicedChange(booking.typeText);
        return;
    }
    // Full redraw stays off during the checks and questions; the guard turns it on again on
    // whichever path the method ends.
    m_model.setRedrawFull(false);
    // checkMoveEx rather than checkMove, because checkMove answers true without asking the
    // database when bplanSpeedUp is set.
    if (!checkMoveEx(outline)) {
        if (m_settings.bplanSpeedUp)
            return;
        // Not given back twice: a release the database does not answer is owed by the coordination.
        holding = false;
        m_net->unlockPeriod(locked.start, locked.end, locked.object.id);
        const std::optional<MoveTarget> settled = settledTarget(*record);
        // If this fails, holding is still false, so the guard broadcasts the redraw but does not
        // unlock a period this session does not hold.
        if (!settled || m_net->isPeriodLocked(settled->start, settled->end, settled->object.id) ||
            !m_net->lockPeriod(settled->start, settled->end, settled->object.id))
            return;
        locked = *settled;
        holding = true;
        target = *settled;
        m_model.setRedrawFull(false);
        // The settled rectangle covers other days than the one just refused, so it needs its own
        // check against the stored bookings, now under its own lock.
        if (!checkMoveEx(record->rect))
            return;
    }
    if (!confirmed(booking))
        return;
    storeMove(booking, target);
}

// The rectangle the drawing settled on before the collision, read back from the corners; nothing
// when a cell of it is out of view or its row's object is unknown.
std::optional<BelegungsPlanInteraction::MoveTarget> BelegungsPlanInteraction::settledTarget(sBorderRect_t &record)
{
    // Left comes from corner 0, top from corner 3, right from corner 2 and bottom from corner 1.
    // The record itself is changed, since updateBooking runs its second check on record->rect.
    record.rect = {record.points[0].x(), record.points[3].y(), record.points[2].x(), record.points[1].y()};
    // Probing two pixels inside the outline keeps the points off the border shared with the
    // neighbouring cell, which could otherwise yield the next day or row.
    const Grid_t startCell = cellAt(record.rect.Left + 2, record.rect.Top + 2);
    const Grid_t endCell = cellAt(record.rect.Right - 2, record.rect.Top + 2);
    if (!isReal(&startCell) || !isReal(&endCell))
        return std::nullopt;
    const QString *name = m_model.appartements().getItem(startCell.row);
    if (!name)
        return std::nullopt;
    MoveTarget settled{dayOfColumn(startCell.column), dayOfColumn(endCell.column), *name, readTargetObject(*name)};
    if (settled.object.id == -1)
        return std::nullopt;
    return settled;
}

bool BelegungsPlanInteraction::confirmed(const sBookingDates_t &booking) const
{
    const bool resize = m_model.state().resizing;
    // askBefore is the main switch and the second setting picks the action: with askBefore on,
    // askMoveBooking on and askResizeBooking off, a move is asked about and a resize goes straight
    // through.
    const bool ask = m_settings.askBefore && (resize ? m_settings.askResizeBooking : m_settings.askMoveBooking);
    if (!ask)
        return true;
    const QString header = resize ? QStringLiteral("Vergrößern / Verkleinern") : QStringLiteral("Verschieben");
    const QString verb =
        resize ? QStringLiteral(" wirklich vergrößern / verkleinern?") : QStringLiteral(" wirklich verschieben?");
    return ShowDiag(AppConstants::ApplicationTitle, header, QStringLiteral("Sind Sie sicher?"),
                    QStringLiteral("Wollen Sie ") + booking.typeText + verb, QuestionIcon, YesNo) == Yes;
}

// The take-over question comes first; then the row is written and recalculated in one write
// transaction, still under the period lock, so a move is never stored without its amounts. The
// recalculation's notes wait for the commit.
void BelegungsPlanInteraction::storeMove(const sBookingDates_t &booking, const MoveTarget &target)
{
    // Types 3 and 4 have no price data to take over: they are not asked about it, and
    // reCalcBooking skips them.
    const bool periodClaim = booking.type == 3 || booking.type == 4;
    const bool otherObject = booking.appName != target.name;
    const bool takeOver =
        !periodClaim && otherObject &&
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Daten übernehmen..."),
                 QStringLiteral("...Daten aus Vermietobjekt übernehmen?"),
                 QStringLiteral("Sollen die Daten (Preisklasse,Endreinigung, ...) aus dem Vermietobjekt übernommen "
                                "werden?"),
                 QuestionIcon, YesNo) == Yes;
    MoveWrite written = MoveWrite::Failed;
    {
        HeldMessages notes;
        // Three outcomes: a yes writes all of the object's data; a no, or a type 3 or 4 booking,
        // writes the object without its prices; a booking that stays on its object gets only
        // dates, owner and company.
        written = writeMove(target,
                            takeOver ? TargetColumns::TakeOver
                                     : (periodClaim || otherObject ? TargetColumns::Object : TargetColumns::OwnerOnly));
        // writeMove has returned by now and its transaction is over, so no message box keeps the
        // database transaction open while it waits for the user.
        notes.show();
    }
    // Told once the write transaction has ended.
    if (written == MoveWrite::DeletedElsewhere)
        tellRecordWrite(DBTables::AS, RecordWrite::DeletedElsewhere);
    else if (written == MoveWrite::ChangedElsewhere)
        ChartNotices::tellChangedElsewhere(QStringLiteral("Buchung"));
    else if (written == MoveWrite::Failed)
        ChartNotices::tell(QStringLiteral("Die Buchung wurde nicht verschoben."));
}

BelegungsPlanInteraction::MoveWrite BelegungsPlanInteraction::writeMove(const MoveTarget &target, TargetColumns columns)
{
    const TargetObject &object = target.object;
    // updateCompleteBooking takes the dates as doubles, with -1.0 for "leave unchanged". Day
    // values in seconds are far below 2^53, so the conversion loses nothing.
    const double start = static_cast<double>(target.start);
    const double end = static_cast<double>(target.end);
    KxSqlTransaction transaction(*m_sql, TransactionMode::Write);
    RecordWrite written = RecordWrite::Refused;
    {
        // Firebird refuses the write of a row another workstation changed since the transaction
        // began; that is the same lost move the other engines find as no row written.
        KxSqlConflictHold changedElsewhere(*m_sql);
        written = checkLoadedRecordWrite(*m_sql, DBTables::AS, m_model.state().activeBookingId, [&] {
            return columns == TargetColumns::TakeOver
                       ? updateCompleteBooking(start, end, object.id, object.priceClass, object.cleaningIncluded,
                                               object.cleaning, object.cleaningOwner, object.cureChargeId, object.owner,
                                               object.brokerage, object.bookingFee, object.companyId)
                       : updateCompleteBooking(start, end, columns == TargetColumns::Object ? object.id : -1, -1, -1,
                                               -1.0, -1, -1, object.owner, -1.0, -1.0, object.companyId);
        });
    }
    switch (written) {
    case RecordWrite::Written:
        break;
    case RecordWrite::Refused:
        // The held update conflict is what tells a row changed by another workstation from any
        // other refused write, and so which message storeMove shows.
        return m_sql->lastFailureWasUpdateConflict() ? MoveWrite::ChangedElsewhere : MoveWrite::Failed;
    case RecordWrite::ChangedElsewhere:
        return MoveWrite::ChangedElsewhere;
    case RecordWrite::DeletedElsewhere:
        return MoveWrite::DeletedElsewhere;
    }
    // The hook runs after the row is written and before the amounts are recalculated, still inside
    // the open transaction.
    if (m_beforeRecalculation)
        m_beforeRecalculation(m_model.state().activeBookingId);
    // Needs the new row in place, as it is given nothing but the booking id. Both share one
    // commit: if that fails, the move is reported as failed together with its amounts.
    reCalcBooking();
    return transaction.commit() ? MoveWrite::Stored : MoveWrite::Failed;
}

// An empty or "0" column was loaded as 0 (dates) or -1 (ids).
QString BelegungsPlanInteraction::loadedRowCondition() const
{
    // Goes into the WHERE of the update so that it matches only while days, object, type and
    // invoice are still as the chart loaded them. If another session changed one of these, no row
    // matches and nothing is overwritten.
    const DBAdapter &d = *m_dictionary;
    const auto column = [&d](const char *key) { return d.getFieldName(DBTables::AS, QString::fromLatin1(key)); };
    const auto known = m_model.bookingDates().find(m_model.state().activeBookingId);
    const sBookingDates_t loaded = known == m_model.bookingDates().end() ? sBookingDates_t{} : known->second;
    const auto number = [&column](const char *key, int64_t value, int64_t none) {
        const QString name = column(key);
        // A plain "= 0" or "= -1" would miss a NULL column, since SQL comparisons with NULL are
        // not true. A start date loaded as 0 therefore matches both NULL and 0.
        if (value == none)
            return QStringLiteral("(%1 IS NULL OR %1 = 0)").arg(name);
        return name + QStringLiteral(" = ") + QString::number(value);
    };
    // The type is compared as quoted text, so its unset form is the empty string rather than 0.
    // arg() fills both places of %1 with the column name.
    const QString type = loaded.type == -1
                             ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column("TYPE"))
                             : column("TYPE") + QStringLiteral(" = ") + m_sql->quotedValue(QString::number(loaded.type));
    return QStringList{number("START_DATE", loaded.startDate, 0), number("END_DATE", loaded.endDate, 0),
                       number("RENTOBJECT", loaded.rentObjectId, -1), type,
                       number("INVOICE_ID", loaded.invoiceId, -1)}
        .join(QStringLiteral(" AND "));
}

// Builds one update from the arguments that are not -1. Dates and companyId behave differently:
// the caller here passes real dates, and the company is written even when empty, so a move to an
// object without one clears it.
bool BelegungsPlanInteraction::updateCompleteBooking(double start, double end, int rentObject, int priceClass,
                                                     int cleaningIncluded, double cleaning, int cleaningOwner,
                                                     int cureChargeId, int owner, double brokerage, double bookingFee,
                                                     const QString &companyId)
{
    const DBAdapter &d = *m_dictionary;
    const auto column = [&d](const char *key) { return d.getFieldName(DBTables::AS, QString::fromLatin1(key)); };
    QStringList keys;
    QStringList values;
    const auto add = [&](const char *key, const QString &value) {
        keys << column(key);
        values << value;
    };
    const auto addInt = [&](const char *key, int value) {
        if (value != -1)
            add(key, QString::number(value));
    };
    const auto addMoney = [&](const char *key, double value) {
        if (value != -1.0)
            add(key, NumberFormat::twoDecimals(value));
    };
    if (start != -1.0)
        add("START_DATE", NumberFormat::wholeNumber(start));
    if (end != -1.0)
        add("END_DATE", NumberFormat::wholeNumber(end));
    // The object's id and the snapshot of its data are written as a pair, so the booking does not
    // point to one object while carrying the data of another.
    if (rentObject != -1) {
        add("RENTOBJECT", QString::number(rentObject));
        add("RENTOBJECT_DATA", RecordSnapshots::rentObjectData(*m_sql, rentObject));
    }
    add("COMPANY_ID", companyId);
    addInt("PRICECLASS", priceClass);
    addInt("CLEANING_INCLUDED", cleaningIncluded);
    addMoney("CLEANING", cleaning);
    addInt("CLEANING_OWNER", cleaningOwner);
    addInt("CURE_CHARGE_ID", cureChargeId);
    addInt("OWNER", owner);
    addMoney("BROKERAGE", brokerage);
    // The fee has no column of its own but lives as a row in the charges text, so the stored text
    // is read, changed and written back whole. A fee of 25 changes or adds one row and leaves the
    // other charges.
    if (bookingFee != -1.0)
        add("EXTRA_CHARGES", withBookingFee(storedExtraCharges(), NumberFormat::twoDecimals(bookingFee)));
    return m_sql->Update(d.getTableName(DBTables::AS), keys, values,
                         QStringLiteral("WHERE ") + column("ID") + QStringLiteral(" = ") +
                             QString::number(m_model.state().activeBookingId) + QStringLiteral(" AND ") +
                             loadedRowCondition());
}

// Reads the charges of the active booking from the database, inside the transaction writeMove has
// opened. An empty column comes back as an empty string, for which withBookingFee starts a new
// list.
QString BelegungsPlanInteraction::storedExtraCharges()
{
    const DBAdapter &d = *m_dictionary;
    const QString charges = d.getFieldName(DBTables::AS, QStringLiteral("EXTRA_CHARGES"));
    const QString where = QStringLiteral("WHERE ") + d.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + QString::number(m_model.state().activeBookingId);
    if (!m_sql->Select(d.getTableName(DBTables::AS), charges, where) || !m_sql->isDataAvailable())
        return QString();
    m_sql->getDataSet().first();
    return m_sql->getDataSet().field(0).asString();
}

void BelegungsPlanInteraction::reCalcBooking()
{
    const int id = m_model.state().activeBookingId;
    const auto known = m_model.bookingDates().find(id);
    // A booking the chart has not loaded counts as type 0 and is recalculated like a normal one;
    // only types 3 and 4, or a chart without dialogs, skip the step.
    const int type = known == m_model.bookingDates().end() ? 0 : known->second.type;
    if (type == 3 || type == 4 || !m_dialogs)
        return;
    m_dialogs->RecalcBookingAll(id);
}
