// A stored booking opened in the calculator on every engine: recalculated as stored, imported
// "OLDBOOKING" bookings converted, an id without a row harmless.

#include "booking/BookingRecalc.h"
#include "booking/TaxCalc.h"

#include "OpenBookingTest.h"

#include <gtest/gtest.h>

namespace {

// Adds what the imported bookings need to the shared fixture, which supplies the databases, the
// recorded dialogs and the recorded billing calls.
class OpenBooking : public OpenBookingTest {
protected:
    // A booking counts as imported through this small table in its USER field, with OLDBOOKING set
    // to 1.
    QString oldBookingMarker() { return miniTable({"NAME", "VALUE"}, {{"OLDBOOKING", "1"}}); }

    QStringList shownTexts() const { return dialogs.texts(); }
};

TEST_P(OpenBooking, WithoutDialogTheWorkedBookingTakesItsTouristTaxAndIsStoredAsCalculated)
{
    addWorkedBooking({{"CURE_CHARGE_VAL", "1,00"}});
    // The temporary does its work in its constructor. It has to run before the calculator is
    // built, because the two share only the database and the globals.
    TaxCalc(*mainSql, *globals, QStringLiteral("1"));
    BookingCalc calc(*mainSql, *globals, billing, QStringLiteral("1"), nullptr);
    EXPECT_EQ(calc.form(), nullptr);
    ASSERT_EQ(calc.save(), BookingSaveResult::Saved);

    // The stale 1,00 is replaced by 70,46, and 770,50 + 70,46 = 840,96 is the amount due.
    for (const auto &[key, text] : {std::pair{"CURE_CHARGE_VAL", "70,46"},
                                    {"GROSS_AMOUNT", "770,50"},
                                    {"AMOUNT", "840,96"},
                                    {"BROKERAGE_VAL", "110,07"},
                                    {"OW_AMOUNT", "551,73"}})
        EXPECT_EQ(stored(key), text) << key;
    // Opening it again recalculates exactly what is stored.
    const QStringList first = storedRow();
    // A second load and save must not drift by rounding, so the whole row is compared and not only
    // the amounts.
    BookingCalc again(*mainSql, *globals, billing, QStringLiteral("1"), nullptr);
    ASSERT_EQ(again.save(), BookingSaveResult::Saved);
    EXPECT_EQ(storedRow(), first);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // A booking without an invoice has no payments to refresh, so billing is not called at all.
    EXPECT_TRUE(billing.calls.isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(OpenBooking, WithTheDialogALeftBrokerageIsRecalculatedAndSaved)
{
    addWorkedBooking();
    openInDialog();
    EXPECT_EQ(calc->form(), form.get());
    EXPECT_EQ(labelText("OW_AMOUNT"), "551,73");

    typeAndLeave("BROKERAGE", "12,5");
    // The text is kept as typed and not padded to 12,50.
    EXPECT_EQ(values().at("BROKERAGE"), "12,5");
    // The brokerage falls from 110,07 to 76,44, and the owner's amount rises by the same 33,63,
    // from 551,73 to 585,36. The guest's amount stays as it was.
    EXPECT_EQ(labelText("BROKERAGE_VAL"), "76,44");
    EXPECT_EQ(labelText("OW_AMOUNT"), "585,36");
    ASSERT_EQ(calc->save(), BookingSaveResult::Saved);
    EXPECT_EQ(stored("BROKERAGE"), "12,5");
    EXPECT_EQ(stored("BROKERAGE_VAL"), "76,44");
    EXPECT_EQ(stored("OW_AMOUNT"), "585,36");
    EXPECT_EQ(stored("AMOUNT"), "840,96");
}

TEST_P(OpenBooking, AnOldBookingOfTypeOneWithAnInvoiceIsSavedInvoicedAndReloaded)
{
    // Both amounts start at a wrong 1,00, so the checks below show that the conversion calculated
    // and stored them.
    addWorkedBooking({{"N:INVOICE_ID", "17"}, {"USER", oldBookingMarker()}, {"AMOUNT", "1,00"}, {"OW_AMOUNT", "1,00"}});
    billing.invoiceIdToGive = QStringLiteral("17");
    // The constructor alone loads, converts, saves and reloads; the test never calls save().
    BookingCalc calc(*mainSql, *globals, billing, QStringLiteral("1"), nullptr);

    // The guest invoice is rebuilt, with its refresh, between the refreshes of the two
    // recalculations.
    EXPECT_EQ(billing.calls, QStringList({"update 17", "create 1", "update 17", "update 17"}));
    EXPECT_EQ(stored("AMOUNT"), "840,96");
    EXPECT_EQ(stored("OW_AMOUNT"), "551,73");
    // Reloaded: the marker stays, so the next opening converts it again.
    EXPECT_EQ(calc.maps().values.at("AMOUNT"), "840,96");
    EXPECT_TRUE(calc.maps().values.at("USER").contains("OLDBOOKING"));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Another workstation changes an imported booking while opening it converts it: the conversion's
// save does not complete, so no invoice is rebuilt from the amounts it could not store, and the
// edit dialog says so as the chart's invoicing does.
TEST_P(OpenBooking, AnOldBookingWhoseConversionWasNotSavedGetsNoInvoice)
{
    ErrorRecorder otherErrors;
    // A connection of its own with its own error recorder stands for the other workstation, so its
    // change reaches the calculator only through the database.
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    for (const bool inDialog : {true, false}) {
        SCOPED_TRACE(inDialog ? "in the edit dialog" : "without dialog");
        calc.reset();
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        addWorkedBooking({{"N:INVOICE_ID", "17"}, {"USER", oldBookingMarker()}, {"AMOUNT", "1,00"}});
        billing.invoiceIdToGive = QStringLiteral("17");
        billing.invoicedBookings.clear();
        dialogs.clear();
        bool changed = false;
        // Between the conversion's load and its save.
        billing.whilePaymentsUpdate = [&](const QString &) {
            // The exchange lets only the first payment refresh of a turn change the row. That is
            // after the load and before the save, so the save meets a row that differs from the
            // one it read.
            if (!std::exchange(changed, true))
                ASSERT_TRUE(other->Execute("UPDATE a SET amount = '5,00' WHERE assignment_id = 1"));
        };
        if (inDialog)
            openInDialog();
        else
            calc = std::make_unique<BookingCalc>(*mainSql, *globals, billing, QStringLiteral("1"), nullptr);

        // The invoice must not be rebuilt here, since the stored amount is the other workstation's
        // 5,00 and not the calculated 840,96.
        EXPECT_TRUE(billing.invoicedBookings.isEmpty());
        EXPECT_EQ(stored("AMOUNT"), "5,00");
        EXPECT_EQ(values().at("AMOUNT"), "840,96") << "recalculated from the row as it is now";
        EXPECT_TRUE(stored("USER").contains("OLDBOOKING"));
        // Only the edit dialog tells the user; without it the same failure stays silent.
        EXPECT_EQ(shownTexts(), inDialog ? QStringList{"Rechnung konnte nicht erstellt werden, die Buchung 1 konnte "
                                                       "nicht neu berechnet werden."}
                                         : QStringList{});
        if (inDialog)
            EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Error);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    EXPECT_TRUE(otherErrors.tags().isEmpty());
}

// An imported booking without a rate of its own, with none known for its arrival day, is
// calculated at 0 % and says so once per opening.
TEST_P(OpenBooking, AnOldBookingWithoutAVatRateSaysItIsCalculatedWithoutVat)
{
    struct Case {
        const char *net;
        bool rateKnown;
        int warnings;
    };
    // The warning needs both gaps: no rate on the booking, where NULL and 0 count alike, and none
    // known for the arrival day. Either rate alone silences it.
    const Case cases[] = {{"NULL", false, 1}, {"0", false, 1}, {"19", false, 0}, {"0", true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.net) + (c.rateKnown ? " with a known rate" : ""));
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        globals->setGlobalValue("GLOBALTAX", c.rateKnown ? miniTable({"DATE", "VALUE"}, {{"0", "19"}}) : QString());
        // The settings are reloaded after the table is replaced and before the booking is opened,
        // so each turn works with its own rates and not those of the turn before.
        globals->loadInvoiceSettings();
        addWorkedBooking({{"N:NET", c.net}, {"USER", oldBookingMarker()}});
        dialogs.clear();
        BookingCalc calc(*mainSql, *globals, billing, QStringLiteral("1"), nullptr);
        // Counted instead of merely looked for, so a warning repeated by the second recalculation
        // of a conversion would fail the test.
        int warnings = 0;
        for (const DialogRequest &request : dialogs.requests()) {
            if (request.kind == MessageKind::Warning &&
                request.text == "Für den Anreisetag ist kein Mehrwertsteuersatz hinterlegt. Die Buchung wurde ohne "
                                "Mehrwertsteuer berechnet.")
                ++warnings;
        }
        EXPECT_EQ(warnings, c.warnings);
        // The total matches too, so the opening shows no other message.
        EXPECT_EQ(dialogs.requests().size(), c.warnings);
    }
}

// Recalculating imported bookings outside the dialog (the settlement's conversion, the invoice
// commands) warns as opening one does: once per command, and only without any rate.
TEST_P(OpenBooking, RecalculatingImportedBookingsWithoutAVatRateWarnsOncePerCommand)
{
    const QString warning = QStringLiteral("Für den Anreisetag ist kein Mehrwertsteuersatz hinterlegt. Die Buchung "
                                           "wurde ohne Mehrwertsteuer berechnet.");
    for (const bool rateKnown : {false, true}) {
        SCOPED_TRACE(rateKnown ? "with a known rate" : "without a rate");
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        globals->setGlobalValue("GLOBALTAX", rateKnown ? miniTable({"DATE", "VALUE"}, {{"0", "19"}}) : QString());
        globals->loadInvoiceSettings();
        addWorkedBooking({{"N:NET", "0"}, {"USER", oldBookingMarker()}});
        // addWorkedBooking() stores its booking under id 1, so the first one is moved to 2 before
        // the second is added.
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE a SET assignment_id = 2")));
        addWorkedBooking({{"N:NET", "0"}, {"USER", oldBookingMarker()}});
        const BookingServices services{*mainSql, *globals, billing};

        dialogs.clear();
        // Two bookings lack a rate, yet the whole command warns only once.
        const ConversionOutcome converted = ConvertOldBookings(services, {"1", "2"}, 0);
        EXPECT_TRUE(converted.listed);
        EXPECT_TRUE(converted.unsaved.isEmpty());
        EXPECT_EQ(shownTexts(), rateKnown ? QStringList{} : QStringList{warning});

        dialogs.clear();
        // The booking was converted a moment ago but can be recalculated as imported again. This
        // is a command of its own, so it warns again.
        EXPECT_EQ(RecalcImportedBooking(services, QStringLiteral("1")), BookingSaveResult::Saved);
        EXPECT_EQ(shownTexts(), rateKnown ? QStringList{} : QStringList{warning});
        EXPECT_FALSE(stored("AMOUNT").isEmpty()) << "the booking is stored all the same";
    }
}

TEST_P(OpenBooking, AnOldBookingOfAnotherTypeOrWithoutInvoiceHasNoInvoiceStep)
{
    struct Case {
        const char *type;
        const char *invoiceId;
        QStringList calls;
    };
    // With an invoice, each of the two recalculations refreshes the payments, but type 2 gets no
    // "create" between them. Without an invoice there is nothing to refresh.
    const Case cases[] = {{"2", "17", {"update 17", "update 17"}}, {"1", "0", {}}, {"1", "NULL", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.invoiceId);
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        addWorkedBooking(
            {{"N:TYPE", c.type}, {"N:INVOICE_ID", c.invoiceId}, {"USER", oldBookingMarker()}, {"AMOUNT", "1,00"}});
        // The calls come from the constructor, so the list is emptied just before it.
        billing.calls.clear();
        BookingCalc calc(*mainSql, *globals, billing, QStringLiteral("1"), nullptr);
        EXPECT_EQ(billing.calls, c.calls);
        // The missing invoice step does not stop the conversion: the recalculated amount replaces
        // the stored 1,00 in every case.
        EXPECT_EQ(stored("AMOUNT"), "840,96");
    }
    // Not cleared between the turns, so this one check covers all the cases.
    EXPECT_TRUE(billing.invoicedBookings.isEmpty());
}

TEST_P(OpenBooking, AnInvoicedBookingWithoutMarkerIsRecalculatedButNotStored)
{
    addWorkedBooking({{"N:INVOICE_ID", "17"}, {"AMOUNT", "1,00"}});
    BookingCalc calc(*mainSql, *globals, billing, QStringLiteral("1"), nullptr);
    // One refresh means one recalculation; the second one belongs to converting a marked booking.
    EXPECT_EQ(billing.calls, QStringList({"update 17"}));
    EXPECT_EQ(calc.maps().values.at("AMOUNT"), "840,96");
    // The save reports success without writing: the new amount lives only in the map, and the row
    // keeps the 1,00 it had.
    ASSERT_EQ(calc.save(), BookingSaveResult::Saved);
    EXPECT_EQ(stored("AMOUNT"), "1,00");
}

TEST_P(OpenBooking, AnIdWithoutRowGivesZeroAmountsAndItsSaveChangesNothing)
{
    // A real booking stays in the table, so a save that hit the wrong row would show.
    addWorkedBooking();
    const QStringList before = storedRow();
    BookingCalc calc(*mainSql, *globals, billing, QStringLiteral("99"), nullptr);
    const TextMap &values = calc.maps().values;
    for (const char *key : {"RENT_VAL", "SERVICES_VAL", "AMOUNT", "OW_RENTVAL", "BROKERAGE_VAL", "OW_AMOUNT"})
        EXPECT_EQ(values.count(key) ? values.at(key) : "<none>", "0,00") << key;
    // Without a rate nothing is split.
    EXPECT_EQ(values.count("RENT_VAL_NET") ? values.at("RENT_VAL_NET") : "<none>", "0");
    // The result is left open on purpose; what counts is that the existing row is unchanged and
    // that no row 99 was inserted.
    calc.save();
    EXPECT_EQ(storedRow(), before);
    EXPECT_TRUE(mainSql->Select("a", "assignment_id", "WHERE assignment_id = 99"));
    EXPECT_EQ(mainSql->getRecordCount(), 0);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(billing.calls.isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OpenBooking);

} // namespace
