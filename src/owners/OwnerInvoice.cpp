// The owner statement: sorting bookings into statements, numbering, summing and storing.
#include "owners/OwnerInvoice.h"

#include "app/CompanyRecords.h"
#include "app/InvoicingMessages.h"
#include "app/TextHelpers.h"
#include "billing/BillingTables.h"
#include "booking/BookingRecalc.h"
#include "booking/InvoiceId.h"
#include "db/IdSource.h"
#include "db/KxSqlConflictHold.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "owners/IOldBookingConverter.h"
#include "platform/Clock.h"
#include "platform/UpperCase.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

using namespace DBTables;
using BillingTables::bookingIdCondition;
using BillingTables::column;
using BillingTables::rowId;
using BillingTables::table;
using BillingTables::wholeNumbers;

// Shown by a caller once numberMissing() is true, which numbersFor() sets when either of the two
// counters gives no positive number.
const QString OwnerInvoice::NoNumberMessage =
    QStringLiteral("Fehler, neuer Index für Tabelle OI konnte nicht erstellt werden!");

// Belongs to conversionFailed(): in that case collectBookings() returns before its first write, so
// the text can say that nothing was settled.
const QString OwnerInvoice::NotConvertedMessage =
    QStringLiteral("Es wurde nichts abgerechnet, weil die importierten Buchungen nicht gelesen werden konnten.");

namespace {

// "Die Buchung 3 wurde nicht abgerechnet" or "Die Buchungen 3, 8 wurden nicht abgerechnet",
// followed by the reason for one or for several.
QString notSettled(const QStringList &bookingIds, const QString &reasonForOne, const QString &reasonForMany)
{
    // An empty list would take the plural form with no numbers in it, so a caller has to ask only
    // when there is a booking to name.
    if (bookingIds.size() == 1)
        return QStringLiteral("Die Buchung %1 wurde nicht abgerechnet, ").arg(bookingIds.first()) + reasonForOne;
    return QStringLiteral("Die Buchungen %1 wurden nicht abgerechnet, ").arg(bookingIds.join(QStringLiteral(", "))) +
           reasonForMany;
}

} // namespace

QString OwnerInvoice::unconvertedMessage(const QStringList &bookingIds)
{
    return notSettled(bookingIds, QStringLiteral("weil sie nicht neu berechnet werden konnte."),
                      QStringLiteral("weil sie nicht neu berechnet werden konnten."));
}

// The same reason is passed for one and for several because its wording does not depend on the
// number; unconvertedMessage() needs two forms.
QString OwnerInvoice::incompleteMessage(const QStringList &bookingIds)
{
    return notSettled(bookingIds, InvoicingMessages::missingRecordData(), InvoicingMessages::missingRecordData());
}

QString OwnerInvoice::uncalculatedMessage(const QStringList &bookingIds)
{
    return notSettled(bookingIds, InvoicingMessages::neverCalculated(), InvoicingMessages::neverCalculated());
}

namespace {

const QString OldBookingMarker = QStringLiteral("OLDBOOKING");

// Bookings not settled yet, or imported ones (marked OLDBOOKING) with a statement to recompute.
QString notSettledOrImported()
{
    // The second half lets an imported booking through although it already has a statement number.
    // The text starts with AND, so it can only follow another condition.
    return QStringLiteral(" AND ( (%1='0' OR %1 IS NULL) OR (%2 LIKE '%OLDBOOKING%') )")
        .arg(column(AS, "OWNER_INVOICE_ID"), column(AS, "USER"));
}

// The counter of a company's running statement numbers: its id upper-cased and reduced to the
// characters a counter name may hold.
QString companyCounter(const QString &companyId)
{
    return QStringLiteral("OI_") + FilterChars(upperPerCharacter(companyId), QString());
}

// The prefix goes before the keys whose values are whole-number texts here: ids, statement numbers
// and dates. Keys of amounts, snapshots and the settlement type go without it.
QString numeric(DBTable table, const char *key)
{
    return QStringLiteral("N:") + column(table, key);
}

} // namespace

OwnerInvoice::OwnerInvoice(KxSQL &sql, IdSource &counters, const CompanyRecords &companies, const Clock &clock,
                           IOldBookingConverter &converter)
    : m_sql(sql), m_counters(counters), m_companies(companies), m_clock(clock), m_converter(converter)
{
}

// Only remembers the texts; settlementColumns() reads them at each write, so this has to be called
// before the bookings are settled. They go into new and rewritten statements alike.
void OwnerInvoice::setSettlement(const QString &date, const QString &type)
{
    m_settlementDate = date;
    m_settlementType = type;
}

void OwnerInvoice::createOwnerInvoice(const QString &bookingId)
{
    if (namesInvoice(bookingId))
        createOwnerInvoice(QStringList{bookingId});
}

void OwnerInvoice::createOwnerInvoice(const QStringList &bookingIds)
{
    collectBookings(bookingIds, false);
}

void OwnerInvoice::recalculate(const QString &bookingId)
{
    if (namesInvoice(bookingId))
        collectBookings(QStringList{bookingId}, true);
}

// Works in three steps: read the listed bookings and sort them, take out what cannot be settled,
// then write. Sorting finishes before the first write, and the ids are kept in local lists,
// because the later steps run their own selects on the same m_sql. With bookings 3 and 5 of owner
// 7 and booking 8 of owner 9, all unsettled, byOwner holds two lists and two statements are
// written.
void OwnerInvoice::collectBookings(const QStringList &bookingIds, bool recalc)
{
    const QString listed = bookingIdCondition(wholeNumbers(bookingIds));
    if (listed.isEmpty())
        return;
    const QString fields =
        QStringList{column(AS, "ID"), column(AS, "OWNER"), column(AS, "OWNER_INVOICE_ID"), column(AS, "USER")}.join(
            u',');
    if (!m_sql.Select(table(AS), fields,
                      QStringLiteral("WHERE ") + listed + QStringLiteral(" ORDER BY ") + column(AS, "ID")))
        return;
    // A set, so that a statement carried by several of the listed bookings is rewritten once.
    std::set<QString, ByteOrderLess> statements;
    OwnerBookings byOwner;
    QStringList oldBookings;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString id = rows.fieldByName(column(AS, "ID")).asString();
        const QString owner = rows.fieldByName(column(AS, "OWNER")).asString();
        const QString statement = rows.fieldByName(column(AS, "OWNER_INVOICE_ID")).asString();
        const bool old = rows.fieldByName(column(AS, "USER")).asString().contains(OldBookingMarker);
        // A settled booking leads to a rewrite only in a recalculation or when it is imported;
        // otherwise it is passed over, which keeps it from being settled twice. An unsettled one
        // is taken only outside a recalculation and only with an owner other than "0".
        if (namesInvoice(statement)) {
            if (recalc || old)
                statements.insert(statement);
        } else if (!recalc && owner != u"0") {
            // An unsettled imported booking goes into both lists: it is converted first and then
            // settled with the owner's other bookings.
            if (old)
                oldBookings << id;
            byOwner[owner] << id;
        }
    }
    // The bookings of a statement are read back from the database, since it may carry more than
    // the listed ones. Rewriting it from the listed ones alone would drop the amounts of the rest.
    std::vector<QStringList> rewrites;
    for (const QString &statement : statements) {
        QStringList carried = bookingsOfStatement(statement);
        if (!carried.isEmpty())
            rewrites.push_back(std::move(carried));
    }
    // Has to come before the writes below: the conversion recalculates the bookings, and the sums
    // must be taken from the new amounts. A plain recalculation converts and checks nothing.
    if (!recalc && !leaveOutUnsettleable(oldBookings, rewrites, byOwner))
        return;
    // Converted bookings no longer hold the marker, so their statement is rewritten as a
    // recalculation, which keeps its numbers and date.
    for (const QStringList &carried : rewrites)
        writeOwnerInvoice(carried, true);
    if (recalc)
        return;
    // Each owner's statement has its own numbers and its own transaction, so one that fails leaves
    // those already written in place.
    for (const auto &[owner, ids] : byOwner)
        writeOwnerInvoice(ids, false);
}

// A booking not converted, not complete or never calculated is left out, and so is every
// statement to rewrite that carries one.
bool OwnerInvoice::leaveOutUnsettleable(const QStringList &oldBookings, std::vector<QStringList> &rewrites,
                                        OwnerBookings &byOwner)
{
    // The bookings carried by statements to rewrite are passed along with the unsettled imported
    // ones; the converter itself picks those that hold the marker.
    QStringList toConvert = oldBookings;
    for (const QStringList &carried : rewrites)
        toConvert << carried;
    std::optional<QStringList> leftOut = unconvertedAmong(toConvert);
    if (!leftOut)
        return false;
    QStringList toSettle;
    for (const auto &[owner, ids] : byOwner)
        toSettle << ids;
    for (const QStringList &carried : rewrites)
        toSettle << carried;
    // Each check gets only the bookings that passed the one before, so a booking is named under a
    // single reason.
    for (const QString &id : std::as_const(*leftOut))
        toSettle.removeAll(id);
    const std::optional<QStringList> incomplete = IncompleteBookingsAmong(m_sql, toSettle);
    if (!incomplete)
        return false;
    m_incomplete << *incomplete;
    *leftOut << *incomplete;
    for (const QString &id : *incomplete)
        toSettle.removeAll(id);
    const std::optional<QStringList> uncalculated = UncalculatedBookingsAmong(m_sql, toSettle);
    if (!uncalculated)
        return false;
    m_uncalculated << *uncalculated;
    *leftOut << *uncalculated;
    // A rewritten statement replaces its sums with those of all its bookings, so one unusable
    // booking blocks the whole rewrite. If a statement carries 3, 4 and 5 and booking 4 was not
    // converted, the statement stays as it is stored.
    const auto carriesLeftOut = [&leftOut](const QStringList &carried) {
        return std::any_of(carried.begin(), carried.end(),
                           [&leftOut](const QString &id) { return leftOut->contains(id); });
    };
    rewrites.erase(std::remove_if(rewrites.begin(), rewrites.end(), carriesLeftOut), rewrites.end());
    // A new statement merely loses the booking, which stays unsettled and can be settled later. An
    // owner's list may become empty here while its entry stays in the map.
    for (auto &[owner, ids] : byOwner) {
        for (const QString &id : std::as_const(*leftOut))
            ids.removeAll(id);
    }
    return true;
}

// The imported bookings are converted all in one, before anything is written; the bookings not
// converted, or nothing when the conversion could not list them, which stops the settlement.
std::optional<QStringList> OwnerInvoice::unconvertedAmong(QStringList bookingIds)
{
    // A booking can be listed twice, once by the caller's selection and once through its
    // statement.
    bookingIds.removeDuplicates();
    if (bookingIds.isEmpty())
        return QStringList();
    const ConversionOutcome converted = m_converter.ConvertOldBookings(bookingIds, 1);
    // An empty result means that all went well, so the failed listing needs the separate nullopt,
    // on which the callers stop.
    if (!converted.listed) {
        m_conversionFailed = true;
        return std::nullopt;
    }
    m_unconverted << converted.unsaved;
    return converted.unsaved;
}

// Repeats the whole round of reading, numbering and writing while the marking is lost. If 3, 5 and
// 8 were summed and another workstation settles 5 before the marking, only two of three rows are
// marked; the next round finds and sums just 3 and 8.
void OwnerInvoice::writeOwnerInvoice(const QStringList &bookingIds, bool recalc)
{
    const QString listed = bookingIdCondition(wholeNumbers(bookingIds));
    if (listed.isEmpty())
        return;
    // Read by attemptWrite() when it updates a statement, to decide whether the date stays.
    m_recalc = recalc;
    // The bookings of a recalculation already carry a statement number, so the filter for
    // unsettled ones would shut them out.
    const QString condition = recalc ? listed : listed + notSettledOrImported();
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const Outcome outcome = attemptWrite(condition);
        // Once set, the flag stays set for the life of the object, so that a caller can ask after
        // several statements.
        m_deletedElsewhere = m_deletedElsewhere || outcome == Outcome::Deleted;
        if (outcome != Outcome::Lost)
            return;
    }
}

// One round. The order matters: the numbers are drawn before the transaction opens, and the marks
// follow the statement within it. A return before the commit gives up the statement and its marks
// together.
OwnerInvoice::Outcome OwnerInvoice::attemptWrite(const QString &condition)
{
    const Reading read = readAndSum(condition);
    if (read.bookingIds.isEmpty())
        return Outcome::Nothing;
    const std::optional<Numbers> numbers = numbersFor(read);
    if (!numbers)
        return Outcome::Nothing;
    stage(WriteStage::NumbersDrawn);

    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    if (!transaction.isActive())
        return Outcome::Nothing;
    // The company number is present only for a new statement, so it decides between inserting and
    // updating.
    if (numbers->companyStatementId)
        insertStatement(*numbers, m_companies.checkId(read.companyId), read);
    else if (updateStatement(numbers->statementId, m_recalc, read) == RecordWrite::DeletedElsewhere)
        return Outcome::Deleted;
    if (!markBookings(read, condition, numbers->statementId))
        return Outcome::Lost;
    stage(WriteStage::Marked);
    if (!transaction.commit())
        return Outcome::Lost;
    // Recorded only after the commit, so statements() does not name a statement that was given up.
    m_statements << QString::number(numbers->statementId);
    return Outcome::Written;
}

OwnerInvoice::Reading OwnerInvoice::readAndSum(const QString &condition)
{
    Reading read;
    // The sums are a member and outlive a round; without clearing, a repeated round or the next
    // owner's statement would add to the previous totals.
    m_sums.clear();
    // In the order of the booking ids, so the row read last, whose statement and company count,
    // is the same on every engine.
    if (!m_sql.Select(table(AS), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + condition + QStringLiteral(" ORDER BY ") + column(AS, "ID")))
        return read;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto text = [&rows](const char *key) { return rows.fieldByName(column(AS, key)).asString(); };
        const std::optional<qint64> id = rowId(text("ID"));
        // A row without a usable id could not be marked later, so its amounts must not enter the
        // sums either.
        if (!id)
            continue;
        read.bookingIds << *id;
        // These fields are overwritten by each row while the amounts add up, so the statement
        // takes its company and snapshots from the booking with the highest id.
        read.ownerInvoiceId = text("OWNER_INVOICE_ID");
        read.companyId = text("COMPANY_ID");
        read.guestData = text("GUEST_DATA");
        read.ownerData = text("OWNER_DATA");
        m_sums.addBooking(
            [&rows](const QString &key) { return rows.fieldByName(column(AS, key.toLatin1().constData())).asString(); },
            text("CLEANING_OWNER") == u"1");
    }
    return read;
}

// A statement number found on the bookings is reused without touching a counter. Otherwise the
// general number is drawn first and the company's only if that succeeded, so the company counter
// does not advance for nothing.
std::optional<OwnerInvoice::Numbers> OwnerInvoice::numbersFor(const Reading &read)
{
    if (namesInvoice(read.ownerInvoiceId)) {
        const std::optional<qint64> existing = rowId(read.ownerInvoiceId);
        if (!existing)
            return std::nullopt;
        return Numbers{*existing, std::nullopt};
    }
    // Inside a caller's transaction the counters cannot be drawn: on SQLite the coordination's
    // connection cannot write while this one holds the write lock.
    const int statementId = m_sql.InOpenTransaction() ? -1 : m_counters.getNextId(QStringLiteral("OI"));
    const int companyStatementId =
        statementId > 0 ? m_counters.getNextId(companyCounter(m_companies.checkId(read.companyId))) : -1;
    if (statementId <= 0 || companyStatementId <= 0) {
        m_numberMissing = true;
        return std::nullopt;
    }
    return Numbers{statementId, companyStatementId};
}

// Appends to both lists in step, since keys and values belong together by position. Insert and
// update share it, so both store the same columns.
void OwnerInvoice::amountColumns(QStringList &keys, QStringList &values, const Reading &read) const
{
    for (const QString &key : OwnerInvoiceSums::amountKeys()) {
        keys << column(OI, key.toLatin1().constData());
        values << m_sums.text(key);
    }
    keys << column(OI, "GUEST_DATA") << column(OI, "OWNER_DATA");
    values << read.guestData << read.ownerData;
}

void OwnerInvoice::settlementColumns(QStringList &keys, QStringList &values) const
{
    // The date goes into an integer column: a text that is no whole number is not written.
    if (const std::optional<qint64> date = rowId(m_settlementDate)) {
        keys << numeric(OI, "SETTLEMENT_DATE");
        values << QString::number(*date);
    }
    if (!m_settlementType.isEmpty()) {
        keys << column(OI, "SETTLEMENT_TYPE");
        values << m_settlementType;
    }
}

// Needs the company number to be set, as it is dereferenced here; attemptWrite() calls it only
// then.
void OwnerInvoice::insertStatement(const Numbers &numbers, const QString &companyId, const Reading &read)
{
    QStringList keys = {numeric(OI, "ID"), numeric(OI, "COMPANY_OWNER_INVOICE_ID"), column(OI, "COMPANY_ID"),
                        numeric(OI, "DATE")};
    QStringList values = {QString::number(numbers.statementId), QString::number(*numbers.companyStatementId), companyId,
                          QString::number(m_clock.civilSeconds())};
    amountColumns(keys, values, read);
    settlementColumns(keys, values);
    m_sql.Insert(table(OI), keys, values, QString());
}

RecordWrite OwnerInvoice::updateStatement(qint64 statementId, bool recalc, const Reading &read)
{
    // Numbers and company stay; a recalculation keeps the date too.
    QStringList keys;
    QStringList values;
    amountColumns(keys, values, read);
    if (!recalc) {
        keys << numeric(OI, "DATE");
        values << QString::number(m_clock.civilSeconds());
    }
    settlementColumns(keys, values);
    // The check tells an update that met a row from one whose statement is gone, which
    // attemptWrite() reports as Deleted and does not retry.
    return checkRecordWrite(m_sql, [&] {
        return m_sql.Update(table(OI), keys, values,
                            QStringLiteral("WHERE %1=%2").arg(column(OI, "ID")).arg(statementId));
    });
}

// Repeats the reading's condition in the update, so a booking settled since then no longer matches
// and the count falls short of the bookings summed. A false result makes the caller give up the
// statement as well.
bool OwnerInvoice::markBookings(const Reading &read, const QString &condition, qint64 statementId)
{
    // Only the bookings summed, and only while they are as the condition found them.
    const QString where =
        QStringLiteral("WHERE ") + bookingIdCondition(read.bookingIds) + QStringLiteral(" AND (") + condition + u')';
    // Firebird's update conflict is another workstation's change, as a count of 0 is elsewhere.
    KxSqlConflictHold changedElsewhere(m_sql);
    m_sql.Update(table(AS), QStringList{numeric(AS, "OWNER_INVOICE_ID")}, QStringList{QString::number(statementId)},
                 where);
    return m_sql.rowsAffected() == read.bookingIds.size();
}

// A number that cannot be read and a failed select both give an empty list, on which
// collectBookings() skips the statement.
QStringList OwnerInvoice::bookingsOfStatement(const QString &statementId)
{
    QStringList ids;
    const std::optional<qint64> number = rowId(statementId);
    if (!number)
        return ids;
    const QString where = QStringLiteral("WHERE %1=%2 ORDER BY %3")
                              .arg(column(AS, "OWNER_INVOICE_ID"))
                              .arg(*number)
                              .arg(column(AS, "ID"));
    if (!m_sql.Select(table(AS), column(AS, "ID"), where))
        return ids;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        ids << rows.fieldByName(column(AS, "ID")).asString();
    return ids;
}

// Does nothing without a hook. At Marked the hook runs while the transaction is still open.
void OwnerInvoice::stage(WriteStage reached) const
{
    if (m_stageHook)
        m_stageHook(reached);
}
