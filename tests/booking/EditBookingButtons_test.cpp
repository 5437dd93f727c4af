// The edit-booking dialog's click dispatch and the payment and payout buttons' statements, on
// every engine.

#include "booking/EditForm.h"
#include "widgets/CheckedDateEdit.h"
#include "widgets/WidgetPictures.h"

#include "OpenBookingTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Descendants of the dialog's classes, which the dispatch does not take for them.
class DerivedPushButton : public QPushButton {
    Q_OBJECT
};
// Q_OBJECT gives the class a meta-object of its own, so its class name differs from QCheckBox
// although qobject_cast to QCheckBox still succeeds. The dispatch test relies on that difference.
class DerivedCheckBox : public QCheckBox {
    Q_OBJECT
};

// Drives the dialog through its own widgets: payments are inserted before openInDialog(), ticked
// in the list, and buttons are clicked by object name. The tests then read the database or the
// recorded billing calls.
class EditBookingButtons : public OpenBookingTest {
protected:
    // The customer is fixed at 5, matching the CUSTOMER the tests give their booking. "0" for both
    // ids makes a payment that belongs to neither a booking nor an invoice.
    void addPayment(const char *id, const char *bookingId, const char *invoiceId)
    {
        insertRow(DBTables::PA, {{"N:ID", id},
                                 {"AMOUNT", "10,00"},
                                 {"N:CUSTOMER_ID", "5"},
                                 {"N:ASSIGNMENT_ID", bookingId},
                                 {"N:INVOICE_ID", invoiceId}});
    }

    void tick(const char *list, const char *paymentId)
    {
        const QList<QTreeWidgetItem *> found =
            control<QTreeWidget>(list)->findItems(QString::fromUtf8(paymentId), Qt::MatchExactly, 0);
        // ASSERT_EQ leaves this helper, not the calling test. It has to come before constFirst(),
        // which must not be called on an empty list.
        ASSERT_EQ(found.size(), 1) << list << " " << paymentId;
        found.constFirst()->setCheckState(0, Qt::Checked);
    }

    // QAbstractButton::click() does nothing on a disabled button, so going through the widget also
    // tests whether the dialog lets the button be pressed.
    void click(const char *button) { control<QPushButton>(button)->click(); }

    QStringList paymentIds()
    {
        QStringList ids;
        // EXPECT_TRUE, since the ASSERT macros can only be used in functions returning void.
        EXPECT_TRUE(mainSql->Query("SELECT payment_id FROM pa ORDER BY payment_id"));
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            ids << rows.field(0).asString();
        return ids;
    }
};

// The senders are built here and stand outside the dialog. They go straight to OnButtonClick(),
// and what happened is collected as words and compared as one text.
TEST_P(EditBookingButtons, TheDispatchGoesByExactClassAndFullName)
{
    addWorkedBooking();
    openInDialog();
    enum class Kind { Button, DerivedButton, ToolButton, CheckBox, DerivedCheckBox };
    struct Case {
        Kind kind;
        const char *name;
        const char *reaction;
    };
    // The reaction words stand in the order in which the checks below append them, joined by
    // commas. The rows with an empty reaction vary one thing from a pair that works: letter case,
    // a trailing blank, the suffix, or the sender's class.
    const Case cases[] = {
        {Kind::Button, "PAYMENT_ADD", "payment dialog"},
        {Kind::Button, "RECALC", "recalculated"},
        {Kind::Button, "RELOAD_RECALC", "question"},
        {Kind::Button, "EXTRA_CHARGES__ADD", "entry dialog"},
        {Kind::Button, "OWNER_EXPENSES__ADD", "entry dialog"},
        {Kind::CheckBox, "CLEANING_OWNER", "recalculated,mark stored"},
        {Kind::Button, "payment_add", ""},
        {Kind::Button, "PAYMENT_ADD ", ""},
        {Kind::Button, "EXTRA_CHARGES__CLEAR", ""},
        {Kind::Button, "CLEANING_OWNER", ""},
        {Kind::DerivedButton, "PAYMENT_ADD", ""},
        {Kind::ToolButton, "PAYMENT_ADD", ""},
        {Kind::DerivedCheckBox, "CLEANING_OWNER", ""},
    };
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(int(c.kind)));
        std::unique_ptr<QAbstractButton> sender;
        switch (c.kind) {
        case Kind::Button:
            sender = std::make_unique<QPushButton>();
            break;
        case Kind::DerivedButton:
            sender = std::make_unique<DerivedPushButton>();
            break;
        case Kind::ToolButton:
            sender = std::make_unique<QToolButton>();
            break;
        case Kind::CheckBox:
            sender = std::make_unique<QCheckBox>();
            break;
        case Kind::DerivedCheckBox:
            sender = std::make_unique<DerivedCheckBox>();
            break;
        }
        sender->setObjectName(QString::fromUtf8(c.name));
        billing.calls.clear();
        dialogs.clear();
        // "x" is no amount a recalculation could leave, so a different text afterwards shows that
        // one ran.
        calc->maps().values["AMOUNT"] = QStringLiteral("x");
        // The new check box is unticked, so storing its mark turns this "1" into "0".
        calc->maps().values["CLEANING_OWNER"] = QStringLiteral("1");
        // The runner's list is not cleared between cases, so a new dialog shows as a larger count.
        const qsizetype dialogsBefore = runner.dialogsRun().size();

        calc->OnButtonClick(sender.get());

        QStringList reactions = billing.calls;
        if (!dialogs.requests().isEmpty())
            reactions << "question";
        if (runner.dialogsRun().size() > dialogsBefore)
            reactions << "entry dialog";
        if (values().at("AMOUNT") != "x")
            reactions << "recalculated";
        if (values().at("CLEANING_OWNER") == "0")
            reactions << "mark stored";
        EXPECT_EQ(reactions.join(u','), QString::fromUtf8(c.reaction));
    }
    // No expectation follows; returning without a crash is the check.
    calc->OnButtonClick(nullptr);
}

TEST_P(EditBookingButtons, DeleteNamesTheTickedPaymentsAndTakesOnlyFreeOnes)
{
    addWorkedBooking({{"N:CUSTOMER", "5"}});
    for (const char *id : {"7", "8", "9"})
        addPayment(id, "0", "0");
    openInDialog();
    QStringList deletes;
    // The callback holds a reference to the local list, so it is taken off again at the end of the
    // test.
    mainSql->OnDeleteComplete = [&deletes](KxSQL *, const QString &statement) { deletes << statement; };

    // Nothing ticked: no statement.
    click("PAYMENT_DEL");
    EXPECT_THAT(deletes, IsEmpty());

    tick("PAYMENTS", "7");
    tick("PAYMENTS", "9");
    // Another workstation puts payment 9 onto its booking meanwhile.
    ASSERT_TRUE(mainSql->Execute("UPDATE pa SET assignment_id = 2 WHERE payment_id = 9"));
    // One statement names both ticked ids, yet 9 has just moved to booking 2. It survives because
    // the statement itself tests for free payments instead of relying on the list as loaded.
    click("PAYMENT_DEL");
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_TRUE(deletes.at(0).contains("payment_id='7' OR payment_id='9'")) << deletes.at(0).toStdString();
    EXPECT_THAT(paymentIds(), ElementsAre("8", "9"));
    EXPECT_EQ(control<QTreeWidget>("PAYMENTS")->topLevelItemCount(), 1);
    mainSql->OnDeleteComplete = nullptr;
}

TEST_P(EditBookingButtons, MovesWithoutATickedPaymentWriteNothingButRefreshTheInvoice)
{
    addWorkedBooking({{"N:CUSTOMER", "5"}, {"N:INVOICE_ID", "17"}});
    addPayment("7", "0", "0");
    openInDialog();
    QStringList updates;
    mainSql->OnUpdateComplete = [&updates](KxSQL *, const QString &statement) { updates << statement; };
    for (const char *button : {"PAYMENT_ASSIGN", "PAYMENT_ASSIGN_INVOICE", "PAYMENT_FREE", "PAYMENT_FREE_BOOKING"}) {
        // Cleared so that the comparison with a single call holds for each button; 17 is the
        // booking's INVOICE_ID.
        billing.calls.clear();
        click(button);
        EXPECT_EQ(billing.calls, QStringList({"update 17"})) << button;
    }
    EXPECT_THAT(updates, IsEmpty());
    mainSql->OnUpdateComplete = nullptr;
}

TEST_P(EditBookingButtons, ThePayoutIsStoredOnlyForAStatement)
{
    createTable(DBTables::OI);
    insertRow(DBTables::OI, {{"N:ID", "12"}, {"SETTLEMENT_TYPE", "alt"}});
    addWorkedBooking({{"N:OWNER", "4"}, {"N:OWNER_INVOICE_ID", "12"}});
    openInDialog();
    const auto stored = [this] {
        EXPECT_TRUE(mainSql->Query("SELECT settlement_date, settlement_type, settlement_vnr FROM oi"));
        KxDataSet &row = mainSql->getDataSet();
        return QStringList({row.field(0).asString(), row.field(1).asString(), row.field(2).asString()});
    };
    // An unticked picker stores the day it shows.
    control<CheckedDateEdit>("OW_PAYMENT_DATE")->setChecked(false);
    control<CheckedDateEdit>("OW_PAYMENT_DATE")->setDate(QDate(2025, 7, 10));
    control<QComboBox>("OW_PAYMENT_TYPE")->setEditText(QStringLiteral("Überweisung"));
    // The apostrophe has to survive the quoting in the SQL statement.
    control<QLineEdit>("OW_PAYMENT_VNR")->setText(QStringLiteral("V'12"));
    click("OW_PAYMENTS_SYNC");
    // 1752105600 is midnight UTC on 10 July 2025: 20279 days of 86400 seconds.
    EXPECT_EQ(stored(), QStringList({"1752105600", "Überweisung", "V'12"}));

    // A statement id of "0" writes nothing.
    control<QLabel>("OW_INVOICE_ID")->setText(QStringLiteral("0"));
    control<QLineEdit>("OW_PAYMENT_VNR")->setText(QStringLiteral("neu"));
    click("OW_PAYMENTS_SYNC");
    EXPECT_EQ(stored().at(2), "V'12");
}

TEST_P(EditBookingButtons, PaymentsAlwaysTakeClicksTheSidesOnlyWhileOpen)
{
    createTable(DBTables::OI);
    insertRow(DBTables::OI, {{"N:ID", "9"}, {"SETTLEMENT_VNR", "alt"}});
    for (const char *invoiceId : {"NULL", "12"}) {
        for (const char *statementId : {"NULL", "9"}) {
            SCOPED_TRACE(std::string(invoiceId) + "/" + statementId);
            // The calculator works on the form's controls, so it is released before the form.
            calc.reset();
            form.reset();
            ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
            ASSERT_TRUE(mainSql->Execute("UPDATE oi SET settlement_vnr = 'alt'"));
            addWorkedBooking({{"N:OWNER", "4"}, {"N:INVOICE_ID", invoiceId}, {"N:OWNER_INVOICE_ID", statementId}});
            openInDialog();
            // QByteArray compares the characters; == between two const char pointers would compare
            // addresses.
            const bool invoiced = QByteArray(invoiceId) == "12";
            const bool settled = QByteArray(statementId) == "9";

            billing.calls.clear();
            click("PAYMENT_ADD");
            EXPECT_TRUE(billing.calls.contains("payment dialog"));

            calc->maps().values["AMOUNT"] = QStringLiteral("x");
            click("RECALC");
            EXPECT_EQ(values().at("AMOUNT") != "x", !invoiced);

            // Set even when the booking has no statement, so that an unchanged row comes from the
            // button not reacting and not from a missing id.
            control<QLabel>("OW_INVOICE_ID")->setText(QStringLiteral("9"));
            control<QLineEdit>("OW_PAYMENT_VNR")->setText(QStringLiteral("neu"));
            click("OW_PAYMENTS_SYNC");
            EXPECT_TRUE(mainSql->Query("SELECT settlement_vnr FROM oi WHERE owner_invoice_id = 9"));
            // The two conditions are opposite: RECALC reacts without an invoice, the payout button
            // with a statement.
            EXPECT_EQ(mainSql->getDataSet().field(0).asString(), settled ? "neu" : "alt");
        }
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingButtons);

// Haustier is in both lists, and the owner's 1,00 becomes 8,00. Boot is the owner's alone and ends
// empty. Kaution is the guest's alone and is not copied over.
TEST(CopyListValues, TheOwnersEntriesTakeTheGuestsAmounts)
{
    BookingMaps maps;
    maps.lists["EXTRA_CHARGES"] = {{"Haustier", "8,00"}, {"Kaution", "50,00"}};
    maps.lists["OW_EXTRA_CHARGES"] = {{"Haustier", "1,00"}, {"Boot", "9,00"}};
    RecordingBillingService billing;
    BookingCalc calc(maps, billing);
    calc.copyListValues(QStringLiteral("OW_EXTRA_CHARGES"), QStringLiteral("EXTRA_CHARGES"));
    // The owner's names stay as they are; one the guest lacks becomes empty on both sides.
    EXPECT_EQ(calc.maps().lists.at("OW_EXTRA_CHARGES"), TextMap({{"Boot", ""}, {"Haustier", "8,00"}}));
    // The call changes its source as well: Boot ends up as an empty entry in the guest's list.
    EXPECT_EQ(calc.maps().lists.at("EXTRA_CHARGES"),
              TextMap({{"Boot", ""}, {"Haustier", "8,00"}, {"Kaution", "50,00"}}));
}

TEST(EditForm, PictureOfTheEntryDialog)
{
    TEditForm dialog;
    dialog.EDIT()->setText(QStringLiteral("Endreinigung"));
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(dialog.findChild<QPushButton *>("Button2")->text(), "Abbrechen");
    keepPicture(pictureOf(dialog), QStringLiteral("EditForm"));
}

} // namespace

#include "EditBookingButtons_test.moc"
