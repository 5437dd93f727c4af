/*
 * Prepares a database in which one booking can be recalculated with known results, and drives the
 * dialog that shows it. SetUp stores the surroundings: traveller types, tax group and price class.
 * The booking itself is left to the test, which calls addWorkedBooking, with changed columns if
 * needed, and only then openInDialog, because the calculator is constructed for a booking that has
 * to be stored. After that, typeAndLeave enters values as a user would, and values() reads what
 * the calculator holds.
 */
#pragma once

#include "platform/CivilTime.h"

#include "EditBookingTest.h"

#include <QCoreApplication>
#include <QFocusEvent>

// The calculator issue's worked booking stored with the tourist-tax tables, a tax group and a
// price class beside it, on every engine; bookings are opened through the calculator's
// constructor, with the edit-booking dialog or without.
class OpenBookingTest : public EditBookingTest {
protected:
    // Midnights in seconds since 1970, whole days of 86400 apart: 345600 seconds or 4 days up to
    // the first of July, 259200 or 3 days after it, 7 in all.
    static constexpr qint64 Arrival = 1750982400;     // 27.06.2025
    static constexpr qint64 FirstOfJuly = 1751328000; // 01.07.2025
    static constexpr qint64 Departure = 1751587200;   // 04.07.2025

    void SetUp() override
    {
        EditBookingTest::SetUp();
        // A skip or fatal failure in the base's SetUp only leaves that function, so it has to be
        // asked for here; otherwise the inserts would run without a prepared database.
        if (IsSkipped() || HasFailure())
            return;
        // Created before the two add functions below, which insert into these five tables.
        for (DBTable table : {DBTables::TG, DBTables::TS, DBTables::PC, DBTables::PCD, DBTables::SA})
            createTable(table);
        TMiniDB types;
        types.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
        types.NewRecordText({"Erwachsene", "0", "0"});
        types.NewRecordText({"Kinder", "0", "0"});
        // The one type with the first flag set. The tax seasons have no price line for it either.
        types.NewRecordText({"Kleinkinder", "1", "0"});
        globals->setTravelerGroup(types);
        addTaxGroup();
        addPriceClass();
    }

    // Tax group 5: 3,25 until the end of June, 3,50 from July, children at half price.
    void addTaxGroup()
    {
        insertRow(DBTables::TG, {{"N:ID", "5"}, {"NAME", "Ostseebad"}});
        // Both types get the same full price, and the children's half comes from the discount of
        // 50. The booking's 70,46 agrees with 4 × (2 × 3,25 + 2 × 1,62) + 3 × (2 × 3,50 + 2 ×
        // 1,75), that is 38,96 + 31,50, with half of 3,25 taken as 1,62.
        const auto prices = [](const char *price) {
            return miniTable({"Description", "Price", "Discount"},
                             {{"Erwachsene", price, "0"}, {"Kinder", price, "50"}});
        };
        // Runs from 01.01. to 30.06.2025, the end being the midnight at which the last day begins.
        // The next season starts one day later, so the stay has 4 days here and 3 in the other.
        insertRow(DBTables::TS, {{"N:ID", "11"},
                                 {"NAME", "Vorsaison"},
                                 {"N:START_DATE", "1735689600"},
                                 {"N:END_DATE", "1751241600"},
                                 {"N:GROUP_ID", "5"},
                                 {"PERSON_PRICE", prices("3,25")}});
        insertRow(DBTables::TS, {{"N:ID", "12"},
                                 {"NAME", "Hauptsaison"},
                                 {"N:START_DATE", QString::number(FirstOfJuly)},
                                 {"N:END_DATE", "1756598400"},
                                 {"N:GROUP_ID", "5"},
                                 {"PERSON_PRICE", prices("3,50")}});
    }

    // Price class 7 ("Sommer", per day): 90,00 a day in the one season of 2025.
    void addPriceClass()
    {
        // This end is the last second of 31.12.2025, unlike the tax seasons, whose end is the
        // start of their last day.
        insertRow(DBTables::SA,
                  {{"N:ID", "1"}, {"NAME", "Jahr 2025"}, {"N:START", "1735689600"}, {"N:END", "1767225599"}});
        // 90,00 differs on purpose of the check from the 85,00 and 95,50 stored in the booking, so
        // a result shows which of the two prices was used.
        insertRow(DBTables::PCD,
                  {{"N:ID", "21"}, {"N:SAISON_IDX", "1"}, {"N:PRICECLASS_IDX", "7"}, {"DEFAULT_PRICE", "90,00"}});
        insertRow(DBTables::PC, {{"N:ID", "7"}, {"NAME", "Sommer"}, {"PRICECLASS_TYPE", "0"}});
    }

    // Builds the stored season table from records given by position. A record may stop early: the
    // booking gives the first seven of the sixteen fields, and the remaining nine, from
    // SEASON_PRICE on, are filled with empty texts.
    static QString seasonList(const QList<QStringList> &records)
    {
        const QStringList fields = {"ID",
                                    "FROM",
                                    "TO",
                                    "DAYS",
                                    "DAY_PRICE",
                                    "ADDCHARGE",
                                    "DISCOUNT",
                                    "SEASON_PRICE",
                                    "DAY_PRICE_NET",
                                    "DAY_PRICE_VAT",
                                    "ADDCHARGE_NET",
                                    "ADDCHARGE_VAT",
                                    "DISCOUNT_NET",
                                    "DISCOUNT_VAT",
                                    "SEASON_PRICE_NET",
                                    "SEASON_PRICE_VAT"};
        QList<QStringList> full;
        // Taken by value, so that filling up the record leaves the caller's list as it was.
        for (QStringList record : records) {
            while (record.size() < fields.size())
                record << QString();
            full << record;
        }
        return miniTable(fields, full);
    }

    // 27.06.–04.07.2025 at 19 % in tax group 5 and price class 7, not invoiced: its stored seasons
    // give AMOUNT 840,96 with a tourist tax of 70,46, and OW_AMOUNT 551,73. The given columns
    // replace the booking's own.
    void addWorkedBooking(const Columns &changes = {})
    {
        const QStringList chargeFields = {"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"};
        const QStringList serviceFields = {"COUNT",
                                           "DESCRIPTION",
                                           "DATE",
                                           "CHUNKS",
                                           "MWST",
                                           "SINGLE_PRICE",
                                           "FULL_PRICE",
                                           "SINGLE_PRICE_NET",
                                           "SINGLE_PRICE_VAT",
                                           "FULL_PRICE_NET",
                                           "FULL_PRICE_VAT",
                                           "MULTIPLICATION"};
        // The 840,96 adds up as 4 × 85,00 + 3 × 95,50 + 10,00 − 5,00 = 631,50 for the seasons, −
        // 20,00 discount, + 45,00 cleaning, + 7 × 8,00 + 15,00 − 30,00 extras, + 7 × 7,00 + 24,00
        // services, + 70,46 tax. Entries with MULTIPLICATION 1 count once for each of the 7 days.
        Columns columns = {
            {"N:TYPE", "1"},
            {"N:START_DATE", QString::number(Arrival)},
            {"N:END_DATE", QString::number(Departure)},
            {"N:NET", "19"},
            {"N:PRICECLASS", "7"},
            {"N:PRICECLASS_TYPE", "0"},
            {"N:CURE_CHARGE_ID", "5"},
            {"PC_ADD_CHARGE", "0,00"},
            {"PC_DISCOUNT", "20,00"},
            {"CLEANING", "45,00"},
            {"N:CLEANING_INCLUDED", "0"},
            {"N:CLEANING_OWNER", "1"},
            {"BROKERAGE", "18"},
            {"CURE_CHARGE_VAL", "70,46"},
            {"PRICECLASS_SAISONS",
             seasonList(
                 {{"31", QString::number(Arrival), QString::number(FirstOfJuly), "4", "85,00", "0,00", "0,00"},
                  {"32", QString::number(FirstOfJuly), QString::number(Departure), "3", "95,50", "10,00", "5,00"}})},
            {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "2"}, {"Kleinkinder", "1"}})},
            {"EXTRA_CHARGES",
             miniTable(chargeFields, {{"Haustier", "8,00", "", "", "1"}, {"Kinderbett", "15", "", "", "0"}})},
            {"EXTRA_DISCOUNTS", miniTable(chargeFields, {{"Stammgast", "30,00", "", "", "0"}})},
            {"OW_EXTRA_CHARGES", miniTable(chargeFields, {{"Haustier", "8,00", "", "", "0"}})},
            {"OW_EXTRA_DISCOUNTS", miniTable(chargeFields, {{"Stammgast", "30,00", "", "", "0"}})},
            {"OW_EXTRA_CHARGES_ADD", miniTable({"NAME", "VALUE", "MULTIPLICATION"}, {{"Kinderbett", "15", "0"}})},
            {"OWNER_EXPENSES",
             miniTable({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT"}, {{"Reparatur", "35,70", "", ""}})},
            {"SERVICES",
             miniTable(serviceFields, {{"2", "Brötchen", "", "Stück", "7", "3,50", "", "", "", "", "", "1"},
                                       {"2", "Fahrrad", "", "Tag", "19", "12,00", "", "", "", "", "", "0"}})},
        };
        for (const auto &change : changes) {
            // The old column is removed first, so that no name occurs twice in the insert. Names
            // are compared as written, prefix included: "N:NET" replaces the 19, "NET" would be
            // added beside it. A name not in the list is simply appended.
            columns.removeIf([&change](const auto &column) { return column.first == change.first; });
            columns << change;
        }
        addBooking(columns);
    }

    // Booking 1 opened in the calculator's constructor with the dialog, shown.
    void openInDialog()
    {
        makeForm();
        // The form has to exist before the calculator receives it, and it is shown only after the
        // booking has been opened in it.
        calc = std::make_unique<BookingCalc>(*mainSql, *globals, billing, QStringLiteral("1"), form.get());
        showForm();
    }

    // Needs an opened booking, since it reads through calc; the reference is good only as long as
    // that calculator stands.
    const TextMap &values() const { return calc->maps().values; }

    // The control loses the focus to another control of the dialog, or, with another reason, as
    // the whole window does.
    static void leave(QWidget &control, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        // sendEvent delivers at once, so the control's handlers have run when this returns. The
        // real focus does not move, which makes the result independent of whether the test window
        // is active.
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(&control, &out);
    }

    // Types the text into the edit and leaves it.
    void typeAndLeave(const char *name, const QString &text)
    {
        auto *edit = control<QLineEdit>(name);
        // setText emits textChanged but not textEdited, so the focus event that follows is needed
        // to complete the entry.
        edit->setText(text);
        leave(*edit);
    }
};
