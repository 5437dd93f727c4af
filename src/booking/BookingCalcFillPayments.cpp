// The money side of the dialog, read from the database: the guest's payments, the booking's
// guest invoice and its owner statement. Ids reach the statements only as checked integers; a
// statement whose id is none reads nothing.

#include "booking/BookingCalc.h"

#include "app/InvoicePaymentScope.h"
#include "booking/ControlKind.h"
#include "booking/InvoiceId.h"
#include "booking/PaymentTotals.h"
#include "booking/StoredDate.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "widgets/CheckedDateEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Statements and row reads both get their column names here, so the name asked for and the name
// read back are the same.
QString column(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QString::fromUtf8(key));
}

QString table(DBTable table)
{
    return DBAdapter::getInstance().getTableName(table);
}

// The id as a condition's integer, or nothing.
std::optional<QString> idOf(const QString &text)
{
    // The result is written anew from the parsed number, so a statement receives digits and at
    // most a minus sign, never the stored text itself.
    const std::optional<int64_t> id = storedWholeNumber(text);
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}

// Hands every row of the statement's result to the visitor; a refused statement, told by the
// component, has none.
void forEachRow(KxSQL &sql, const QString &statement, const std::function<void(const KxDataSet &)> &visit)
{
    // The data set is touched only after a successful query with at least one record.
    if (!sql.Query(statement) || sql.getRecordCount() <= 0)
        return;
    // The visitor gets the live data set standing on the current row, not a copy, so it has to
    // read what it needs before it returns. The loop has no early end; a visitor that wants one
    // row must ignore the others itself.
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        visit(rows);
}

QString text(const KxDataSet &row, DBTable table, const char *key)
{
    return row.fieldByName(column(table, key)).asString();
}

// A stored date in a list cell; an empty one leaves the cell empty.
QString dateCell(const QString &seconds)
{
    // The empty text is caught before the conversion, so a missing date is not shown as some day.
    return seconds.isEmpty() ? QString() : storedDateText(seconds);
}

// The payment's id, amount as stored, date, voucher and method; the box marks it for the
// payment actions, which name it by the id.
void addPaymentRow(QTreeWidget &view, const KxDataSet &row)
{
    // Constructing the item with the view as its parent appends it to the list and hands it over
    // to the view, so nothing here deletes it.
    auto *item =
        new QTreeWidgetItem(&view, {text(row, DBTables::PA, "ID"), text(row, DBTables::PA, "AMOUNT"),
                                    dateCell(text(row, DBTables::PA, "DATE")), text(row, DBTables::PA, "VOUCHER_ID"),
                                    text(row, DBTables::PA, "PAY_TYPE")});
    // A tree item shows a box only once a check state has been set, even if that state is
    // unchecked.
    item->setCheckState(0, Qt::Unchecked);
}

// The first name a record of the booking's own rental-object snapshot holds.
QString rentObjectName(const QString &snapshot)
{
    if (snapshot.isEmpty())
        return {};
    TMiniDB table;
    table.WriteRawText(snapshot);
    // The position of NAME is looked up in the snapshot's own field list, so the order of its
    // fields does not matter. A snapshot without that field gives an empty name.
    const qsizetype nameField = table.GetFieldNamesText().indexOf(QStringLiteral("NAME"));
    if (nameField < 0)
        return {};
    for (qsizetype record = 0; record < table.GetRecordCount(); ++record) {
        // Records with a blank name are passed over; if all are blank, the list cell stays empty.
        const QString name = table.GetRecordText(record).value(nameField);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// The amount column is the caller's choice: the guest invoice lists AMOUNT, the owner statement
// OW_AMOUNT. The new item belongs to the view, as in addPaymentRow.
void addBookingRow(QTreeWidget &view, const KxDataSet &row, const char *amountKey)
{
    new QTreeWidgetItem(
        &view, {text(row, DBTables::AS, "ID"), dateCell(text(row, DBTables::AS, "ASSIGNMENT_DATE")),
                dateCell(text(row, DBTables::AS, "START_DATE")), dateCell(text(row, DBTables::AS, "END_DATE")),
                rentObjectName(text(row, DBTables::AS, "RENTOBJECT_DATA")), text(row, DBTables::AS, amountKey)});
}

// Gives null both for a missing control and for one of another class, so callers have to test the
// result before using it.
template <typename Control> Control *control(const QWidget *form, const char *name)
{
    return qobject_cast<Control *>(findControl(form, QString::fromUtf8(name)));
}

// A form without the label is accepted and simply shows nothing there.
void setLabel(const QWidget *form, const char *name, const QString &shown)
{
    if (auto *label = control<QLabel>(form, name))
        label->setText(shown);
}

// Empties the list view and fills it from the statement, when there is one to run.
void fillList(KxSQL &sql, const QWidget *form, const char *name, const std::optional<QString> &statement,
              const std::function<void(QTreeWidget &, const KxDataSet &)> &addRow)
{
    // Clearing comes before the test for a statement, so a list whose id is none ends up empty
    // instead of keeping the rows of an earlier fill.
    auto *view = control<QTreeWidget>(form, name);
    if (view)
        view->clear();
    if (!statement)
        return;
    // The statement runs even when the form lacks the list view; its rows are then dropped without
    // calling addRow.
    forEachRow(sql, *statement, [&](const KxDataSet &row) {
        if (view)
            addRow(*view, row);
    });
}

// The id goes into the statement unquoted, so callers must pass the result of idOf. The three
// texts are filled in by one arg call, which does not search inserted texts for further place
// markers.
QString bookingsOf(const char *invoiceKey, const QString &invoiceId)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
        .arg(table(DBTables::AS), column(DBTables::AS, invoiceKey), invoiceId);
}

// The statement's amount, id and payment; a payment date checks the picker and shows that day,
// without one the picker is unchecked and keeps its date.
void showOwnerStatement(const QWidget *form, const KxDataSet &row)
{
    setLabel(form, "OW_INVOICE_AMOUNT", text(row, DBTables::OI, "AMOUNT"));
    setLabel(form, "OW_INVOICE_ID", text(row, DBTables::OI, "ID"));
    if (auto *type = control<QComboBox>(form, "OW_PAYMENT_TYPE"))
        type->setEditText(text(row, DBTables::OI, "SETTLEMENT_TYPE"));
    if (auto *voucher = control<QLineEdit>(form, "OW_PAYMENT_VNR"))
        voucher->setText(text(row, DBTables::OI, "SETTLEMENT_VNR"));
    // The picker comes last because a form without one ends the method here, after the other
    // controls have been filled.
    auto *picker = control<CheckedDateEdit>(form, "OW_PAYMENT_DATE");
    if (!picker)
        return;
    const QString paidOn = text(row, DBTables::OI, "SETTLEMENT_DATE");
    // The check mark tells whether a payment date is stored; the date is converted only when there
    // is one.
    picker->setChecked(!paidOn.isEmpty());
    if (!paidOn.isEmpty())
        picker->setDate(civilDate(storedSeconds(paidOn)));
}

// The guest invoice's bookings, the payments its sum counts and its sums as stored.
void fillInvoice(KxSQL &sql, const QWidget *form, const std::optional<QString> &invoice)
{
    // The same variable carries both list statements. Left empty, it makes fillList just clear the
    // list.
    std::optional<QString> statement;
    if (invoice)
        statement = bookingsOf("INVOICE_ID", *invoice);
    fillList(sql, form, "INVOICE_ASSIGNMENTS", statement,
             [](QTreeWidget &view, const KxDataSet &row) { addBookingRow(view, row, "AMOUNT"); });

    statement.reset();
    // The scope's condition is joined on after arg has run, so a percent sign in it is not taken
    // for a place marker. The id came from idOf, so toLongLong reads it back without loss.
    if (invoice)
        statement = QStringLiteral("SELECT * FROM %1 WHERE ").arg(table(DBTables::PA)) +
                    InvoicePaymentScope::condition(DBAdapter::getInstance(), invoice->toLongLong());
    fillList(sql, form, "PAYMENTS_ASSIGNED", statement, addPaymentRow);

    // Without a usable id the two lists are already empty; the three sum labels keep their text.
    if (!invoice)
        return;
    // Only the first row is shown. std::exchange returns true once and false from then on, so
    // later rows are visited but ignored.
    bool first = true;
    forEachRow(sql,
               QStringLiteral("SELECT %1,%2,%3 FROM %4 WHERE %5 = %6")
                   .arg(column(DBTables::AI, "AMOUNT"), column(DBTables::AI, "PAYMENTS_VAL"),
                        column(DBTables::AI, "REM_AMOUNT"), table(DBTables::AI), column(DBTables::AI, "ID"), *invoice),
               [&](const KxDataSet &row) {
                   if (!std::exchange(first, false))
                       return;
                   setLabel(form, "INVOICE_AMOUNT", text(row, DBTables::AI, "AMOUNT"));
                   setLabel(form, "INVOICE_PAYMENTS", text(row, DBTables::AI, "PAYMENTS_VAL"));
                   setLabel(form, "INVOICE_REM_AMOUNT", text(row, DBTables::AI, "REM_AMOUNT"));
               });
}

} // namespace

// Fills three groups in turn: the guest's unassigned payments, the payments of this booking with
// their totals, and the guest invoice. Without a customer it returns before touching any of them,
// so lists and labels stay as they are.
void BookingCalc::fillPaymentsPanel()
{
    if (!m_form || !m_sql)
        return;
    const QString customerText = value(QStringLiteral("CUSTOMER"));
    if (customerText.isEmpty())
        return;
    // A customer text that is not a whole number does not end the method; it gives no id, and the
    // lists that depend on it are only cleared.
    const std::optional<QString> customer = idOf(customerText);
    const std::optional<QString> booking = idOf(value(QStringLiteral("ID")));
    const QString customerColumn = column(DBTables::PA, "CUSTOMER_ID");
    const QString invoiceColumn = column(DBTables::PA, "INVOICE_ID");
    const QString bookingColumn = column(DBTables::PA, "ASSIGNMENT_ID");

    // Unassigned means neither invoice nor booking, and both NULL and 0 count as none: a payment
    // with invoice NULL and booking 0 is listed, one with booking 12 is not. The markers %2 and %3
    // each appear twice and are replaced in both places.
    std::optional<QString> statement;
    if (customer)
        statement =
            QStringLiteral("SELECT * FROM %1 WHERE (%2 IS NULL OR %2 = 0) AND (%3 IS NULL OR %3 = 0) AND %4 = %5")
                .arg(table(DBTables::PA), invoiceColumn, bookingColumn, customerColumn, *customer);
    fillList(*m_sql, m_form, "PAYMENTS", statement, addPaymentRow);

    // The variable still holds the previous query; without this reset, a booking that has no id
    // would list the unassigned payments as its own.
    statement.reset();
    if (customer && booking)
        statement = QStringLiteral("SELECT * FROM %1 WHERE %2 = %3 AND %4 = %5")
                        .arg(table(DBTables::PA), bookingColumn, *booking, customerColumn, *customer);
    // Collects the amounts while the rows are being listed, so the total is made from the same
    // rows the user sees.
    QStringList paid;
    fillList(*m_sql, m_form, "PAYMENTS_ASSIGNED_BOOKING", statement, [&paid](QTreeWidget &view, const KxDataSet &row) {
        addPaymentRow(view, row);
        paid << text(row, DBTables::PA, "AMOUNT");
    });
    // Summed in double: the single-precision sum loses cents once the payments pass 131072.
    const PaymentTotals totals = paymentTotals(value(QStringLiteral("AMOUNT")), paid);
    setLabel(m_form, "PAYMENTS_AMOUNT", totals.paid);
    setLabel(m_form, "TEMP_REM_AMOUNT", totals.due);

    // Two tests follow each other: namesInvoice decides whether the invoice part is filled at all,
    // then idOf whether its id can be used in a statement. Failing only the second still clears
    // the invoice lists.
    const QString invoiceText = value(QStringLiteral("INVOICE_ID"));
    if (!namesInvoice(invoiceText))
        return;
    fillInvoice(*m_sql, m_form, idOf(invoiceText));
}

// Sets the picker from the booking's own stored value. The form filling calls
// fillOwnerInvoicePanel right afterwards, and a statement found there sets the picker again.
void BookingCalc::fillOwnerPaymentDate()
{
    auto *picker = control<CheckedDateEdit>(m_form, "OW_PAYMENT_DATE");
    if (!picker)
        return;
    const QString stored = value(QStringLiteral("OW_PAYMENT_DATE"));
    if (stored.isEmpty()) {
        picker->setChecked(false);
        // An unchecked picker is moved to the clock's current day, whereas showOwnerStatement
        // leaves the date of an unchecked picker alone.
        picker->setDate(civilDate(Clock::instance().civilSeconds()));
        return;
    }
    const int64_t seconds = storedSeconds(stored);
    picker->setChecked(true);
    picker->setDate(civilDate(seconds));
}

// Lists the bookings of the owner statement, then shows the statement itself. A booking that names
// no statement leaves the controls untouched; an id that is no whole number only empties the list.
void BookingCalc::fillOwnerInvoicePanel()
{
    if (!m_form || !m_sql)
        return;
    const QString statementText = value(QStringLiteral("OWNER_INVOICE_ID"));
    if (!namesInvoice(statementText))
        return;
    const std::optional<QString> statementId = idOf(statementText);
    std::optional<QString> statement;
    if (statementId)
        statement = bookingsOf("OWNER_INVOICE_ID", *statementId);
    fillList(*m_sql, m_form, "OWNER_INVOICE_ASSIGNMENTS", statement,
             [](QTreeWidget &view, const KxDataSet &row) { addBookingRow(view, row, "OW_AMOUNT"); });
    if (!statementId)
        return;
    // As in fillInvoice, only the first row counts.
    bool first = true;
    forEachRow(*m_sql,
               QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
                   .arg(table(DBTables::OI), column(DBTables::OI, "ID"), *statementId),
               [&](const KxDataSet &row) {
                   if (std::exchange(first, false))
                       showOwnerStatement(m_form, row);
               });
}
