// The guest's payments moved between free, the booking and its invoice, added and deleted, and
// the owner's payout stored: each written at once, whatever the dialog's result later. Ids reach
// the statements only as whole numbers.

#include "booking/BookingCalc.h"

#include "booking/ControlKind.h"
#include "booking/IBillingService.h"
#include "booking/InvoiceId.h"
#include "booking/StoredDate.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "widgets/CheckedDateEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <optional>

namespace {

QString column(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QString::fromUtf8(key));
}

// The builder key of a column written unquoted.
QString numeric(const char *key)
{
    return QStringLiteral("N:") + column(DBTables::PA, key);
}

std::optional<QString> wholeNumber(const QString &text)
{
    const std::optional<int64_t> number = storedWholeNumber(text);
    return number ? std::optional<QString>(QString::number(*number)) : std::nullopt;
}

// The ids of the ticked items of the list. A caption that is no whole number names no payment.
QStringList tickedPaymentIds(const QWidget *form, const char *listName)
{
    auto *list = qobject_cast<QTreeWidget *>(findControl(form, QString::fromUtf8(listName)));
    if (!list)
        return {};
    QStringList ids;
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        const QTreeWidgetItem &item = *list->topLevelItem(index);
        const std::optional<QString> id = wholeNumber(item.text(0));
        if (item.checkState(0) == Qt::Checked && id)
            ids << *id;
    }
    return ids;
}

// "payment_id='7' OR payment_id='9'" for the payments; empty for none.
QString paymentsCondition(const QStringList &ids)
{
    QStringList named;
    for (const QString &id : ids)
        named << column(DBTables::PA, "ID") + QStringLiteral("='") + id + u'\'';
    return named.join(QStringLiteral(" OR "));
}

// Neither on an invoice nor on a booking.
QString isFree()
{
    const QString invoice = column(DBTables::PA, "INVOICE_ID");
    const QString booking = column(DBTables::PA, "ASSIGNMENT_ID");
    return QStringLiteral("(%1 IS NULL OR %1 = 0) AND (%2 IS NULL OR %2 = 0)").arg(invoice, booking);
}

std::optional<BookingCalc::MoveTarget> onInvoice(const std::optional<QString> &invoice)
{
    return invoice ? std::optional<BookingCalc::MoveTarget>({DBTables::AI, *invoice}) : std::nullopt;
}

} // namespace

void BookingCalc::movePayments(const char *listName, const QStringList &keys, const std::optional<QStringList> &values,
                               const std::optional<MoveTarget> &onto)
{
    const QStringList ids = tickedPaymentIds(m_form, listName);
    if (m_sql && values && !ids.isEmpty()) {
        // Every ticked payment moves, or none: one deleted elsewhere keeps the others where they
        // are, and so does the booking or invoice they move onto deleted elsewhere, which is
        // touched first. "0" names no record to look for.
        const bool ontoRecord = onto && namesInvoice(onto->id);
        RecordWrite moved = RecordWrite::Refused;
        DBTable gone = DBTables::PA;
        {
            KxSqlTransaction transaction(*m_sql);
            if (ontoRecord) {
                gone = onto->table;
                moved = checkRecordWrite(*m_sql, [&] {
                    return touchRows(onto->table, QStringLiteral("WHERE ") + column(onto->table, "ID") +
                                                      QStringLiteral(" = ") + onto->id);
                });
            }
            if (!ontoRecord || moved == RecordWrite::Written) {
                gone = DBTables::PA;
                moved = checkRecordWrite(
                    *m_sql,
                    [&] {
                        return m_sql->Update(DBAdapter::getInstance().getTableName(DBTables::PA), keys, *values,
                                             QStringLiteral("WHERE ") + paymentsCondition(ids));
                    },
                    int(ids.size()));
            }
            if (moved == RecordWrite::Written)
                transaction.commit();
        }
        tellRecordWrite(gone, moved);
    }
    updateInvoicePayments();
    fillPaymentsPanel();
}

bool BookingCalc::touchRows(DBTable table, const QString &where)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString idColumn = dictionary.getFieldName(table, QStringLiteral("ID"));
    return m_sql->Execute(QStringLiteral("UPDATE %1%2%1 SET %3 = %3 ")
                              .arg(m_sql->SQLTableSign(), dictionary.getTableName(table), idColumn) +
                          where);
}

void BookingCalc::assignPaymentsToInvoice()
{
    const std::optional<QString> invoice = wholeNumber(value(QStringLiteral("INVOICE_ID")));
    movePayments("PAYMENTS", {numeric("INVOICE_ID")},
                 invoice ? std::optional<QStringList>(QStringList{*invoice}) : std::nullopt, onInvoice(invoice));
}

void BookingCalc::assignPaymentsToBooking()
{
    const std::optional<QString> booking = wholeNumber(value(QStringLiteral("ID")));
    movePayments("PAYMENTS", {numeric("ASSIGNMENT_ID"), numeric("OLD_ASSIGNMENT_ID")},
                 booking ? std::optional<QStringList>(QStringList{*booking, *booking}) : std::nullopt,
                 booking ? std::optional<MoveTarget>({DBTables::AS, *booking}) : std::nullopt);
}

void BookingCalc::movePaymentsToInvoice()
{
    const std::optional<QString> invoice = wholeNumber(value(QStringLiteral("INVOICE_ID")));
    movePayments("PAYMENTS_ASSIGNED_BOOKING", {numeric("INVOICE_ID"), column(DBTables::PA, "ASSIGNMENT_ID")},
                 invoice ? std::optional<QStringList>(QStringList{*invoice, QStringLiteral("0")}) : std::nullopt,
                 onInvoice(invoice));
}

void BookingCalc::freeInvoicePayments()
{
    // The invoice's list holds the payments on its bookings too: freed, they leave the booking as
    // well, or the invoice would go on counting them.
    movePayments("PAYMENTS_ASSIGNED", {numeric("INVOICE_ID"), numeric("ASSIGNMENT_ID")},
                 QStringList{QStringLiteral("0"), QStringLiteral("0")});
}

void BookingCalc::freeBookingPayments()
{
    movePayments("PAYMENTS_ASSIGNED_BOOKING", {numeric("ASSIGNMENT_ID"), numeric("OLD_ASSIGNMENT_ID")},
                 QStringList{QStringLiteral("0"), QStringLiteral("0")});
}

void BookingCalc::deletePayments()
{
    const QStringList ids = tickedPaymentIds(m_form, "PAYMENTS");
    if (m_sql && !ids.isEmpty()) {
        const QString condition = QStringLiteral("WHERE (") + paymentsCondition(ids) + u')';
        // Touching the ticked payments first locks them and finds one deleted elsewhere, which
        // keeps the others too. A payment that another workstation took onto a booking or an
        // invoice meanwhile stays.
        RecordWrite deleted = RecordWrite::Refused;
        {
            KxSqlTransaction transaction(*m_sql);
            deleted = checkRecordWrite(
                *m_sql, [&] { return touchRows(DBTables::PA, condition); }, int(ids.size()));
            if (deleted == RecordWrite::Written && !(m_sql->Delete(DBAdapter::getInstance().getTableName(DBTables::PA),
                                                                   condition + QStringLiteral(" AND ") + isFree()) &&
                                                     transaction.commit()))
                deleted = RecordWrite::Refused;
        }
        tellRecordWrite(DBTables::PA, deleted);
    }
    fillPaymentsPanel();
}

void BookingCalc::addPayment()
{
    const std::optional<PaymentEntry> entry = m_billing.enterPayment(m_form, Clock::instance().civilSeconds());
    if (entry && m_sql) {
        // A payment stored under -1 or 0 would collide with the next one drawn without a number.
        const int id = DBAdapter::getInstance().getNextId(QStringLiteral("PA"));
        if (id <= 0) {
            DialogService::instance().messageBox(
                MessageKind::Error, QStringLiteral("Fehler, neuer Index für Tabelle PA konnte nicht erstellt werden!"),
                buttonBit(MessageButton::Ok));
        } else {
            const QStringList keys = {numeric("ID"),
                                      column(DBTables::PA, "AMOUNT"),
                                      numeric("DATE"),
                                      column(DBTables::PA, "VOUCHER_ID"),
                                      column(DBTables::PA, "PAY_TYPE"),
                                      numeric("CUSTOMER_ID"),
                                      numeric("ASSIGNMENT_ID"),
                                      numeric("INVOICE_ID")};
            const QStringList values = {QString::number(id),
                                        entry->amount,
                                        QString::number(entry->date),
                                        entry->voucherNumber,
                                        entry->method,
                                        wholeNumber(value(QStringLiteral("CUSTOMER"))).value_or(QStringLiteral("NULL")),
                                        QStringLiteral("0"),
                                        QStringLiteral("0")};
            m_sql->Insert(DBAdapter::getInstance().getTableName(DBTables::PA), keys, values, QString());
        }
    }
    fillPaymentsPanel();
}

void BookingCalc::saveOwnerSettlement()
{
    auto *statement = qobject_cast<QLabel *>(findControl(m_form, QStringLiteral("OW_INVOICE_ID")));
    const QString caption = statement ? statement->text() : QString();
    const std::optional<QString> statementId = wholeNumber(caption);
    if (!m_sql || !namesInvoice(caption) || !statementId)
        return;
    auto *date = qobject_cast<CheckedDateEdit *>(findControl(m_form, QStringLiteral("OW_PAYMENT_DATE")));
    auto *type = qobject_cast<QComboBox *>(findControl(m_form, QStringLiteral("OW_PAYMENT_TYPE")));
    auto *voucher = qobject_cast<QLineEdit *>(findControl(m_form, QStringLiteral("OW_PAYMENT_VNR")));
    // The picker's tick is not asked: an unticked picker stores the day it shows.
    const QStringList values = {date ? QString::number(civilSecondsOf(date->date())) : QString(),
                                type ? type->currentText() : QString(), voucher ? voucher->text() : QString()};
    updateRecord(*m_sql, DBTables::OI, [&] {
        return m_sql->Update(DBAdapter::getInstance().getTableName(DBTables::OI),
                             {column(DBTables::OI, "SETTLEMENT_DATE"), column(DBTables::OI, "SETTLEMENT_TYPE"),
                              column(DBTables::OI, "SETTLEMENT_VNR")},
                             values,
                             QStringLiteral(" WHERE ") + column(DBTables::OI, "ID") + QStringLiteral("='") +
                                 *statementId + u'\'');
    });
}
