// The edit-booking dialog opened on a booking: which controls take edits back and which pages and
// payment buttons show, by the booking's guest invoice and owner statement.

#include "widgets/CheckStringGrid.h"
#include "widgets/WidgetPictures.h"

#include "OpenBookingTest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Runs the checks against a booking opened through the dialog; the helpers work on whichever
// booking openInDialog() opened last.
class OpenBookingDialog : public OpenBookingTest {
protected:
    // Which value controls took a typed value or changed check mark back into the value map.
    QStringList controlsTakingValues()
    {
        // Typing alone proves nothing, so each field is judged by whether the value map holds the
        // typed text after the field is left. The call changes the booking it probes, so checks
        // that need the opened state come before it.
        QStringList taking;
        for (const char *name : {"CLEANING", "PC_ADD_CHARGE", "PC_DISCOUNT", "BROKERAGE"}) {
            typeAndLeave(name, QStringLiteral("7,77"));
            if (values().at(name) == "7,77")
                taking << name;
        }
        for (const char *name : {"CLEANING_INCLUDED", "CLEANING_OWNER"}) {
            auto *box = control<QCheckBox>(name);
            const QString before = values().at(name);
            // The box is flipped from whatever state it opened in, and the map is compared with
            // its earlier text, so this works for boxes that start checked or unchecked.
            box->setChecked(!box->isChecked());
            leave(*box);
            if (values().at(name) != before)
                taking << name;
        }
        return taking;
    }

    bool tabShown(const char *pages, int index) { return control<QTabWidget>(pages)->isTabVisible(index); }
    // Asks for the control's own hidden state instead of isVisible(), which is also false for a
    // control on a tab page that is not the current one.
    bool shown(const char *name) { return !control(name)->isHidden(); }
};

// The two sides lock independently: a guest invoice closes the guest controls and switches the
// payment buttons, an owner statement closes the owner controls and shows its page. With 12/NULL
// only BROKERAGE and CLEANING_OWNER still take values.
TEST_P(OpenBookingDialog, ConnectionsAndVisibilityFollowTheInvoiceAndTheOwnerStatement)
{
    const QStringList guestControls = {"CLEANING", "PC_ADD_CHARGE", "PC_DISCOUNT", "CLEANING_INCLUDED"};
    const QStringList ownerControls = {"BROKERAGE", "CLEANING_OWNER"};
    struct Case {
        const char *invoiceId;
        const char *ownerInvoiceId;
    };
    // All nine pairs of NULL, 0 and a real id. NULL and 0 both mean that there is no invoice, so
    // only 12 locks a side.
    const Case cases[] = {{"NULL", "NULL"}, {"0", "0"},   {"12", "NULL"}, {"NULL", "12"}, {"0", "12"},
                          {"12", "0"},      {"12", "12"}, {"NULL", "0"},  {"0", "NULL"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.invoiceId) + "/" + c.ownerInvoiceId);
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        addWorkedBooking({{"N:INVOICE_ID", c.invoiceId}, {"N:OWNER_INVOICE_ID", c.ownerInvoiceId}});
        // The calculator works on the form, so it has to go before the form does.
        calc.reset();
        form.reset();
        openInDialog();
        const bool invoiced = QByteArray(c.invoiceId) == "12";
        const bool ownerSettled = QByteArray(c.ownerInvoiceId) == "12";

        EXPECT_EQ(shown("PAYMENT_ASSIGN"), invoiced);
        EXPECT_EQ(shown("PAYMENT_ASSIGN_INVOICE"), invoiced);
        EXPECT_EQ(shown("PAYMENT_ASSIGN_BOOKING"), !invoiced);
        EXPECT_EQ(tabShown("PAYMENTS_CONTROL", 1), invoiced); // "Zahlungen dieser Rechnung"
        EXPECT_EQ(tabShown("Control", 5), ownerSettled);      // "Abrechnung Eigentümer"

        QStringList expected;
        if (!invoiced)
            expected << guestControls;
        if (!ownerSettled)
            expected << ownerControls;
        // The helper reports text fields before check boxes while the expected list is grouped by
        // guest and owner, so both are sorted before they are compared.
        QStringList taking = controlsTakingValues();
        std::sort(taking.begin(), taking.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(taking, expected);
    }
}

TEST_P(OpenBookingDialog, AnInvoicedBookingTakesNoTypedCleaningBack)
{
    addWorkedBooking({{"N:INVOICE_ID", "12"}});
    openInDialog();
    const TextMap before = values();
    typeAndLeave("CLEANING", QStringLiteral("99,00"));
    // Comparing the whole map also catches a derived amount that moved although the typed text
    // itself was refused.
    EXPECT_EQ(values(), before);
    EXPECT_EQ(labelText("AMOUNT"), "840,96");
    // The grids take nothing back either.
    emit control<TCheckStringGrid>("EXTRA_CHARGES")->cellDataChanged(1, 1, QStringLiteral("20"));
    EXPECT_EQ(values(), before);
    // Saved is also the answer for an invoiced booking whose row is left alone, so the stored
    // cleaning below is what shows that nothing was written.
    ASSERT_EQ(calc->save(), BookingSaveResult::Saved);
    EXPECT_EQ(stored("CLEANING"), "45,00");
}

TEST_P(OpenBookingDialog, OnlyLeavingForAnotherControlCounts)
{
    addWorkedBooking();
    openInDialog();
    auto *cleaning = control<QLineEdit>("CLEANING");
    cleaning->setText(QStringLiteral("50,00"));
    // The window losing activation, or a popup opening, leaves the control current.
    leave(*cleaning, Qt::ActiveWindowFocusReason);
    leave(*cleaning, Qt::PopupFocusReason);
    EXPECT_EQ(values().at("CLEANING"), "45,00");
    // Moving the focus on within the dialog is leaving it.
    cleaning->setFocus(Qt::OtherFocusReason);
    // The window system may deliver the focus later. Without the wait the next setFocus() could
    // find the field without focus, and no focus-out event would take the value back.
    ASSERT_TRUE(QTest::qWaitFor([cleaning] { return cleaning->hasFocus(); }));
    control<QLineEdit>("PC_DISCOUNT")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(values().at("CLEANING"), "50,00");
    // Five more for cleaning, 50,00 instead of 45,00, raises the amount due from 840,96 by the
    // same five.
    EXPECT_EQ(labelText("AMOUNT"), "845,96");
}

TEST_P(OpenBookingDialog, TheReloadButtonIsTheCalculatorsOnlyWhileTheGuestSideIsOpen)
{
    for (const char *invoiceId : {"NULL", "12"}) {
        SCOPED_TRACE(invoiceId);
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        addWorkedBooking({{"N:INVOICE_ID", invoiceId}});
        calc.reset();
        form.reset();
        openInDialog();
        // Drops whatever the opening itself asked, so that only requests caused by the click are
        // counted.
        dialogs.clear();
        control<QPushButton>("RELOAD_RECALC")->click();
        // Answered with Cancel; the dialog's own handler only warns about negative totals.
        EXPECT_EQ(dialogs.requests().size(), QByteArray(invoiceId) == "12" ? 0 : 1);
    }
}

TEST_P(OpenBookingDialog, PicturesOfAnOpenAndAnInvoicedBooking)
{
    for (const char *invoiceId : {"NULL", "12"}) {
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        addWorkedBooking({{"N:INVOICE_ID", invoiceId}});
        calc.reset();
        form.reset();
        openInDialog();
        const QString state = QByteArray(invoiceId) == "12" ? QStringLiteral("invoiced") : QStringLiteral("open");
        for (int page : {0, 3}) {
            control<QTabWidget>("Control")->setCurrentIndex(page);
            // The name carries the state and the page index, for example
            // BuchungBearbeiten_opened_open_0, so the four pictures of a run do not overwrite each
            // other.
            keepPicture(pictureOf(*form), QStringLiteral("BuchungBearbeiten_opened_%1_%2").arg(state).arg(page));
        }
    }
}

// TEST_P bodies run only for parameters instantiated for their fixture, so a further fixture in
// this file needs a line of its own.
BRELVO_INSTANTIATE_ENGINE_TESTS(OpenBookingDialog);

} // namespace
