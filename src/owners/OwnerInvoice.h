#pragma once

#include "app/ByteOrder.h"
#include "db/RecordUpdate.h"
#include "owners/OwnerInvoiceSums.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class Clock;
class CompanyRecords;
class IdSource;
class IOldBookingConverter;
class KxSQL;

// The owner statement: sums the owner-side amounts of bookings into one row of table oi per
// owner, numbers a new statement twice (counter "OI" across the database, "OI_" + company within
// the company), and marks the bookings with the statement's number. In recalculation mode it
// rewrites existing statements from the current amounts of all their bookings, keeping their
// numbers and date.
//
// The agency pays its owners by these rows, so a booking is never settled twice: the numbers are
// drawn before the write, outside any transaction, and the statement is written together with the
// marking of its bookings in one transaction. When the marking does not take every booking summed
// (another workstation settled one meanwhile), nothing is kept and the bookings are read and
// summed again, under new numbers; the numbers drawn for the lost attempt stay unused.
// Imported bookings are converted before anything is written; a booking whose conversion did not
// complete, that is not complete or whose calculation was never stored, is left out and named, and a conversion that
// could not list the imported bookings stops the settlement.
class OwnerInvoice {
public:
    // Where writeOwnerInvoice stands; a test may act there as another workstation would.
    enum class WriteStage {
        NumbersDrawn, // bookings read and summed, numbers drawn, no transaction yet
        Marked,       // statement and marks written, not committed
    };
    using StageHook = std::function<void(WriteStage)>;

    // How often the bookings are read and summed again after a lost marking.
    static constexpr int MaxAttempts = 3;
    // What a caller shows when a statement got no number.
    static const QString NoNumberMessage;
    // What a caller shows for the bookings left out because their conversion did not complete.
    static QString unconvertedMessage(const QStringList &bookingIds);
    // What a caller shows for the bookings left out because a snapshot (guest, rental object or
    // owner) is missing.
    static QString incompleteMessage(const QStringList &bookingIds);
    // What a caller shows for the bookings left out because their calculation was never stored.
    static QString uncalculatedMessage(const QStringList &bookingIds);
    // What a caller shows when the imported bookings could not be listed for their conversion.
    static const QString NotConvertedMessage;

    OwnerInvoice(KxSQL &sql, IdSource &counters, const CompanyRecords &companies, const Clock &clock,
                 IOldBookingConverter &converter);

    // The payment date (decimal civil seconds) and type written into the statements from now on;
    // empty texts write nothing.
    void setSettlement(const QString &date, const QString &type);
    void setStageHook(StageHook hook) { m_stageHook = std::move(hook); }

    // Settles the one booking; nothing for an empty id or "0".
    void createOwnerInvoice(const QString &bookingId);
    // Settles the bookings, one statement per owner.
    void createOwnerInvoice(const QStringList &bookingIds);
    // Rewrites the statement of the booking from all bookings that carry it; nothing for an empty
    // id or "0", or a booking not settled.
    void recalculate(const QString &bookingId);

    // Sorts the bookings into statements and writes each one.
    void collectBookings(const QStringList &bookingIds, bool recalc);
    // Sums the bookings into one statement and stores it with the marks of its bookings.
    void writeOwnerInvoice(const QStringList &bookingIds, bool recalc);

    // Whether a statement was left unwritten because a number could not be drawn.
    bool numberMissing() const { return m_numberMissing; }
    // Whether a statement to rewrite was left unwritten because another workstation deleted its
    // row (the rewrite's update is under the one row rule; untold).
    bool statementDeletedElsewhere() const { return m_deletedElsewhere; }
    // The imported bookings left out because their recalculation was not stored; a statement
    // that carries one is not rewritten.
    const QStringList &unconverted() const { return m_unconverted; }
    // The bookings left out because they are incomplete (IsBookingComplete); a statement that
    // carries one is not rewritten.
    const QStringList &incomplete() const { return m_incomplete; }
    // The bookings left out because their calculation was never stored (IsBookingCalculated),
    // with the same consequence.
    const QStringList &uncalculated() const { return m_uncalculated; }
    // Whether the imported bookings could not be listed for their conversion, so that nothing was
    // settled.
    bool conversionFailed() const { return m_conversionFailed; }
    // The statements written or rewritten, in the order written.
    const QStringList &statements() const { return m_statements; }

private:
    // What one reading of the bookings found.
    struct Reading {
        QList<qint64> bookingIds;
        QString ownerInvoiceId; // of the last row, by booking id
        QString companyId;
        QString guestData;
        QString ownerData;
    };
    struct Numbers {
        qint64 statementId = 0;
        std::optional<qint64> companyStatementId; // only for a new statement
    };
    enum class Outcome { Written, Lost, Deleted, Nothing };
    // The bookings to settle anew, by owner.
    using OwnerBookings = std::map<QString, QStringList, ByteOrderLess>;

    bool leaveOutUnsettleable(const QStringList &oldBookings, std::vector<QStringList> &rewrites,
                              OwnerBookings &byOwner);
    std::optional<QStringList> unconvertedAmong(QStringList bookingIds);

    Outcome attemptWrite(const QString &condition);
    Reading readAndSum(const QString &condition);
    std::optional<Numbers> numbersFor(const Reading &read);
    void insertStatement(const Numbers &numbers, const QString &companyId, const Reading &read);
    RecordWrite updateStatement(qint64 statementId, bool recalc, const Reading &read);
    bool markBookings(const Reading &read, const QString &condition, qint64 statementId);
    // The amounts and snapshots, and the settlement data when given.
    void amountColumns(QStringList &keys, QStringList &values, const Reading &read) const;
    void settlementColumns(QStringList &keys, QStringList &values) const;
    QStringList bookingsOfStatement(const QString &statementId);
    void stage(WriteStage reached) const;

    KxSQL &m_sql;
    IdSource &m_counters;
    const CompanyRecords &m_companies;
    const Clock &m_clock;
    IOldBookingConverter &m_converter;
    QString m_settlementDate;
    QString m_settlementType;
    OwnerInvoiceSums m_sums;
    bool m_recalc = false;
    bool m_numberMissing = false;
    bool m_deletedElsewhere = false;
    QStringList m_statements;
    QStringList m_unconverted;
    QStringList m_incomplete;
    QStringList m_uncalculated;
    bool m_conversionFailed = false;
    StageHook m_stageHook;
};
