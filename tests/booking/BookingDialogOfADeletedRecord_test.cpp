// The edit-booking dialog's writes with their record deleted at another workstation while the
// dialog shows it: the booking at OK, the ticked payments moved onto the booking or freed from
// it. On each engine the deletion is told once, nothing is written and the dialog stays.
#include "DeletedRecordEditTest.h"
#include "EditBookingTest.h"

#include "booking/BookingEditOpener.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

void tickAll(const QDialog &dialog, const char *list)
{
    auto *items = dialog.findChild<QTreeWidget *>(QString::fromLatin1(list));
    for (int row = 0; row < items->topLevelItemCount(); ++row)
        items->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

void click(const QDialog &dialog, const char *button)
{
    dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

class BookingDialogOfADeletedRecord : public EditBookingTest {
protected:
    void SetUp() override
    {
        EditBookingTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::OI);
        ModalRunner::setInstance(&runner);
    }

    // Booking 1 of guest 5 with payments 101 and 102 on it, and 103 and 106 of the guest free.
    void insertRows()
    {
        addBooking({{"N:CUSTOMER", "5"}, {"STATUS", "offen"}, {"N:NET", "19"}, {"N:PRICECLASS_TYPE", "0"}});
        for (const auto &[id, booking] : {std::pair{"101", "1"}, {"102", "1"}, {"103", "0"}, {"106", "0"}})
            insertRow(DBTables::PA, {{"N:ID", id},
                                     {"AMOUNT", "50,00"},
                                     {"N:CUSTOMER_ID", "5"},
                                     {"N:ASSIGNMENT_ID", booking},
                                     {"N:INVOICE_ID", "0"}});
    }

    DeletedRecordWatch watch()
    {
        return {
            dialogs,
            runner,
            [this](DBTable table, int id) {
                const DBAdapter &dictionary = DBAdapter::getInstance();
                std::unique_ptr<KxSQL> other = connection->connect();
                ASSERT_TRUE(other);
                ASSERT_TRUE(other->Delete(
                    dictionary.getTableName(table),
                    QStringLiteral("WHERE %1 = %2").arg(dictionary.getFieldName(table, QStringLiteral("ID"))).arg(id)));
                ASSERT_EQ(other->rowsAffected(), 1);
            },
            [this](const QList<DBTable> &tables) {
                QList<QStringList> all;
                for (DBTable table : tables)
                    all << rows(storedRowsStatement(table));
                return all;
            },
            [this] { insertRows(); },
            [this] {
                for (DBTable table : {DBTables::AS, DBTables::PA})
                    ASSERT_TRUE(mainSql->Delete(DBAdapter::getInstance().getTableName(table), {}));
            },
            [this] { return mainErrors.told(); }};
    }

    // The booking's dialog as the program opens it, the user's part played by `inDialog`.
    void editBooking(const std::function<void(QDialog &)> &inDialog)
    {
        runner.addStep([inDialog](QDialog &dialog) {
            inDialog(dialog);
            return ModalResult::Cancel;
        });
        editStoredBooking(nullptr, *mainSql, *globals, billing, 1);
    }

    ScriptedModalRunner runner;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingDialogOfADeletedRecord);

TEST_P(BookingDialogOfADeletedRecord, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    using Confirm = DeletedRecordEdit::Confirm;
    const QList<DeletedRecordEdit> edits = {
        {"Buchung bearbeiten",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             editBooking([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION")->setPlainText("Hund");
                     click(dialog, "Button1");
                 });
             });
         }},
        {"Zahlungen zur Buchung",
         DBTables::PA,
         106,
         {DBTables::PA},
         [&](const Confirm &confirm) {
             editBooking([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     tickAll(dialog, "PAYMENTS");
                     click(dialog, "PAYMENT_ASSIGN_BOOKING");
                 });
             });
         }},
        {"Zahlungen aus der Buchung freigeben",
         DBTables::PA,
         102,
         {DBTables::PA},
         [&](const Confirm &confirm) {
             editBooking([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     tickAll(dialog, "PAYMENTS_ASSIGNED_BOOKING");
                     click(dialog, "PAYMENT_FREE_BOOKING");
                 });
             });
         }},
    };
    expectEachToldNotWrittenAndOpen(watch(), edits);
}

} // namespace
