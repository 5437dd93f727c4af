// The money side of the edit-booking dialog read from the database on every engine: the guest's
// payments, the guest invoice and the owner statement; and pictures of the six pages.

#include "masterdata/OwnerList.h"
#include "platform/Clock.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/CheckedDateEdit.h"
#include "widgets/WidgetPictures.h"

#include "BookingTexts.h"
#include "EditBookingTest.h"
#include "WorkedBooking.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Checks what the edit-booking dialog reads from the database about money: a guest's payments, the
// invoice with its bookings, and the owner statement. SetUp writes one connected set of bookings,
// payments, invoice and statements. fill() then gives a fresh calculator the worked booking in
// memory, overrides single values, recalculates and attaches the form. The ids in those values
// decide which rows are read, so a test picks its case by overriding an id. items() and the labels
// show the outcome, and most expected sums can be added up from the rows in SetUp.
constexpr qint64 Day = 86400;
constexpr qint64 Booked = 1748736000;  // 01.06.2025
constexpr qint64 Arrival = 1750982400; // 27.06.2025
// 27.06. plus 4 days is 01.07.2025, where the season changes. It splits the stay into 4 and 3
// nights, the DAYS of the two tourist tax rows.
constexpr qint64 Turn = Arrival + 4 * Day;
// 27.06. plus 7 days is 04.07.2025.
constexpr qint64 Departure = Arrival + 7 * Day;

// The maps and the inserted columns hold text, so times are passed as decimal seconds.
QString seconds(qint64 value)
{
    return QString::number(value);
}

// The worked booking as booking 1 of guest 5, with its seasons' dates, the names of its
// services and its tourist tax.
BookingMaps shownWorkedBooking()
{
    BookingMaps booking = workedBooking();
    booking.values["ID"] = "1";
    booking.values["CUSTOMER"] = "5";
    booking.values["OWNER"] = "4";
    booking.values["CURE_CHARGE"] = "x";
    booking.seasonRows["0"]["FROM"] = seconds(Arrival);
    booking.seasonRows["0"]["TO"] = seconds(Turn);
    booking.seasonRows["1"]["FROM"] = seconds(Turn);
    booking.seasonRows["1"]["TO"] = seconds(Departure);
    // The description is copied to NAME for each service, so both fields carry the same text.
    for (auto &[key, row] : booking.serviceRows)
        row["NAME"] = row["DESCRIPTION"];
    const QStringList personFields = {
        "PERSON", "COUNT", "PRICE", "PERSON_PRICE", "PERSON_PRICE_FULL", "PERSON_PRICE_DIFF", "PERSON_PRICE_DISCOUNT"};
    // The person records travel inside a single field: a mini table, encoded as UTF-8 and then
    // Base64. The encoded text is plain ASCII, so fromLatin1 loses nothing.
    const auto persons = [&](const QList<QStringList> &records) {
        return QString::fromLatin1(miniTable(personFields, records).toUtf8().toBase64());
    };
    // Four nights: two adults at 3,25 make 2 × 4 × 3,25 = 26,00, and two children at 1,62 make
    // 12,96. The difference per child is 3,25 − 1,62 = 1,63.
    booking.cureChargeRows["0"] = {
        {"FROM", seconds(Arrival)},
        {"TO", seconds(Turn)},
        {"DAYS", "4"},
        {"SEASON_DATA", persons({{"Erwachsene", "2", "3,25", "26,00", "3,25", "0,00", "0,00"},
                                 {"Kinder", "2", "1,62", "12,96", "3,25", "1,63", "50,00"}})}};
    // Three nights at the second season's price: 2 × 3 × 3,50 = 21,00 for the adults and 2 × 3 ×
    // 1,75 = 10,50 for the children.
    booking.cureChargeRows["1"] = {
        {"FROM", seconds(Turn)},
        {"TO", seconds(Departure)},
        {"DAYS", "3"},
        {"SEASON_DATA", persons({{"Erwachsene", "2", "3,50", "21,00", "3,50", "0,00", "0,00"},
                                 {"Kinder", "2", "1,75", "10,50", "3,50", "1,75", "50,00"}})}};
    return booking;
}

QString rentObjectSnapshot(const QList<QStringList> &names)
{
    return miniTable({"NAME", "CATEGORY"}, names);
}

class EditBookingPayments : public EditBookingTest {
protected:
    void SetUp() override
    {
        EditBookingTest::SetUp();
        // Without this return the inserts below would run even though the base had skipped or
        // failed.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::OI);
        const QString guest = QStringLiteral("5");
        // Booking 1 shares invoice 17 and owner statement 12 with booking 2. Their amounts add up
        // to 840,96 + 100,00 = 940,96 for the guest and 551,73 + 80,00 = 631,73 for the owner.
        addBooking({{"N:CUSTOMER", guest},
                    {"N:ASSIGNMENT_DATE", seconds(Booked)},
                    {"N:START_DATE", seconds(Arrival)},
                    {"N:END_DATE", seconds(Departure)},
                    {"N:INVOICE_ID", "17"},
                    {"N:OWNER_INVOICE_ID", "12"},
                    {"AMOUNT", "840,96"},
                    {"OW_AMOUNT", "551,73"},
                    {"RENTOBJECT_DATA", rentObjectSnapshot({{"Haus Seeblick", "Ferienhaus"}})}});
        // The snapshot's first record has an empty name, and the lists are expected to show
        // Zweites Haus from the second. The stay begins on the day booking 1 ends.
        insertRow(DBTables::AS, {{"N:ID", "2"},
                                 {"N:CUSTOMER", guest},
                                 {"N:ASSIGNMENT_DATE", seconds(Booked + Day)},
                                 {"N:START_DATE", seconds(Departure)},
                                 {"N:END_DATE", seconds(Departure + 2 * Day)},
                                 {"N:INVOICE_ID", "17"},
                                 {"N:OWNER_INVOICE_ID", "12"},
                                 {"AMOUNT", "100,00"},
                                 {"OW_AMOUNT", "80,00"},
                                 {"RENTOBJECT_DATA", rentObjectSnapshot({{"", "leer"}, {"Zweites Haus", "Wohnung"}})},
                                 {"N:CLEANING_INCLUDED", "0"},
                                 {"N:CLEANING_OWNER", "0"}});
        // Payments 101 and 102 belong to booking 1 and carry no invoice id of their own. Together
        // they make 550,00.
        addPayment({{"N:ID", "101"},
                    {"AMOUNT", "300,00"},
                    {"N:DATE", seconds(Turn)},
                    {"VOUCHER_ID", "B1"},
                    {"PAY_TYPE", "Bar"},
                    {"N:CUSTOMER_ID", guest},
                    {"N:ASSIGNMENT_ID", "1"}});
        // A payment with a NULL date is still listed and summed; its date cell stays blank.
        addPayment({{"N:ID", "102"},
                    {"AMOUNT", "250,00"},
                    {"N:DATE", "NULL"},
                    {"VOUCHER_ID", "B2"},
                    {"PAY_TYPE", "Karte"},
                    {"N:CUSTOMER_ID", guest},
                    {"N:ASSIGNMENT_ID", "1"}});
        // Names neither a booking nor an invoice, so it shows up as the guest's free payment.
        addPayment({{"N:ID", "103"},
                    {"AMOUNT", "50,00"},
                    {"N:DATE", seconds(Booked)},
                    {"N:CUSTOMER_ID", guest},
                    {"N:INVOICE_ID", "0"}});
        // Belongs to guest 6 and must not turn up in the lists of guest 5.
        addPayment({{"N:ID", "104"}, {"AMOUNT", "70,00"}, {"N:CUSTOMER_ID", "6"}});
        // Booked on the invoice itself. With 101 and 102 it brings the invoice to 300,00 + 250,00
        // + 400,00 = 950,00, which is 9,04 more than its amount of 940,96.
        addPayment({{"N:ID", "105"},
                    {"AMOUNT", "400,00"},
                    {"N:DATE", seconds(Departure)},
                    {"VOUCHER_ID", "R17"},
                    {"PAY_TYPE", "Überweisung"},
                    {"N:CUSTOMER_ID", guest},
                    {"N:INVOICE_ID", "17"}});
        // The invoice's sums count the payments on it and on its bookings.
        insertRow(DBTables::AI,
                  {{"N:ID", "17"}, {"AMOUNT", "940,96"}, {"PAYMENTS_VAL", "950,00"}, {"REM_AMOUNT", "-9,04"}});
        insertRow(DBTables::OI, {{"N:ID", "12"},
                                 {"AMOUNT", "631,73"},
                                 {"SETTLEMENT_TYPE", "Überweisung"},
                                 {"SETTLEMENT_VNR", "V-12"},
                                 {"N:SETTLEMENT_DATE", seconds(Departure + Day)}});
        // A statement that no booking refers to and that has no settlement date.
        insertRow(DBTables::OI, {{"N:ID", "13"},
                                 {"AMOUNT", "10,00"},
                                 {"SETTLEMENT_TYPE", "Bar"},
                                 {"SETTLEMENT_VNR", "V-13"},
                                 {"N:SETTLEMENT_DATE", "NULL"}});
        Clock::setInstance(&clock);
        // Today is 04.06.2025, an hour past midnight, so a date picker that falls back to today
        // gives a fixed result.
        clock.setCivilSeconds(Booked + 3 * Day + 3600);
    }

    void TearDown() override
    {
        // The clock is a member of this fixture, so the shared pointer to it has to be withdrawn
        // before the fixture is destroyed.
        Clock::setInstance(nullptr);
        EditBookingTest::TearDown();
    }

    void addPayment(const Columns &columns) { insertRow(DBTables::PA, columns); }

    // The dialog driven by a calculator on booking 1's connection, holding the worked booking
    // recalculated with these values.
    void fill(KeyTexts changed)
    {
        // The calculator of an earlier fill() goes before a new form is made; a test may call
        // fill() several times.
        calc.reset();
        makeForm();
        calc = std::make_unique<BookingCalc>(*mainSql, *globals, billing, QStringLiteral("1"));
        // The booking's values come from memory, while payments, invoices and statements are read
        // from the tables.
        calc->maps() = shownWorkedBooking();
        for (const auto &[key, text] : changed)
            calc->maps().values[QString::fromUtf8(key)] = QString::fromUtf8(text);
        // Recalculating before attaching means the form is connected to finished amounts that
        // already include the overrides.
        calc->reCalc();
        calc->attachForm(*form);
    }

    // The items of a list view, cell by cell, in id order.
    QStringList items(const char *name)
    {
        const auto *view = control<QTreeWidget>(name);
        QStringList rows;
        for (int index = 0; index < view->topLevelItemCount(); ++index) {
            const QTreeWidgetItem *item = view->topLevelItem(index);
            QStringList cells;
            for (int col = 0; col < view->columnCount(); ++col)
                cells << item->text(col);
            // Cells are joined with a bar, so an empty one stays visible as two bars in a row.
            rows << cells.join(u'|');
        }
        // Sorting compares text. The ids within a list here have the same number of digits, so
        // this gives the order of the ids whatever order the view uses.
        rows.sort();
        return rows;
    }

    CheckedDateEdit *picker() { return control<CheckedDateEdit>("OW_PAYMENT_DATE"); }

    // Lives as long as the fixture, since the Clock instance set in SetUp points to it.
    ManualClock clock;
};

TEST_P(EditBookingPayments, TheWorkedBookingsPaymentsAndItsRemainder)
{
    fill({{"INVOICE_ID", "0"}});
    EXPECT_EQ(calc->maps().values.at("AMOUNT"), "840,96");
    EXPECT_EQ(items("PAYMENTS"), QStringList({"103|50,00|01.06.2025||"}));
    EXPECT_EQ(items("PAYMENTS_ASSIGNED_BOOKING"),
              QStringList({"101|300,00|01.07.2025|B1|Bar", "102|250,00||B2|Karte"}));
    // 300,00 + 250,00 = 550,00. The free payment 103 is listed but not counted.
    EXPECT_EQ(labelText("PAYMENTS_AMOUNT"), "550,00");
    // 840,96 − 550,00 = 290,96.
    EXPECT_EQ(labelText("TEMP_REM_AMOUNT"), "290,96");
    // The payment actions mark rows by their boxes.
    EXPECT_EQ(control<QTreeWidget>("PAYMENTS")->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Without an invoice its lists and sums keep what they show.
    EXPECT_TRUE(items("INVOICE_ASSIGNMENTS").isEmpty());
    // The underscores are the text the label holds as long as nothing is written to it.
    EXPECT_EQ(labelText("INVOICE_AMOUNT"), "__________");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(EditBookingPayments, TheInvoiceListsItsBookingsByTheirOwnSnapshotsItsPaymentsAndSums)
{
    fill({});
    EXPECT_EQ(items("INVOICE_ASSIGNMENTS"), QStringList({"1|01.06.2025|27.06.2025|04.07.2025|Haus Seeblick|840,96",
                                                         "2|02.06.2025|04.07.2025|06.07.2025|Zweites Haus|100,00"}));
    // The invoice lists what its sum adds: the payment on it and those on its booking 1.
    EXPECT_EQ(items("PAYMENTS_ASSIGNED"), QStringList({"101|300,00|01.07.2025|B1|Bar", "102|250,00||B2|Karte",
                                                       "105|400,00|04.07.2025|R17|Überweisung"}));
    EXPECT_EQ(labelText("INVOICE_AMOUNT"), "940,96");
    EXPECT_EQ(labelText("INVOICE_PAYMENTS"), "950,00");
    EXPECT_EQ(labelText("INVOICE_REM_AMOUNT"), "-9,04");
    EXPECT_EQ(labelText("PAYMENTS_AMOUNT"), "550,00");

    // An invoice without its row lists what refers to it and keeps the sums.
    ASSERT_TRUE(mainSql->Update("a", "invoice_id", "18", "WHERE assignment_id = 2"));
    // Booking 2 now points to invoice 18, which has no row. Its bookings are found through their
    // own invoice id, so the list is still filled.
    fill({{"INVOICE_ID", "18"}});
    EXPECT_EQ(items("INVOICE_ASSIGNMENTS"), QStringList({"2|02.06.2025|04.07.2025|06.07.2025|Zweites Haus|100,00"}));
    EXPECT_TRUE(items("PAYMENTS_ASSIGNED").isEmpty());
    // fill() made a new form, so the 940,96 of the earlier one cannot linger here.
    EXPECT_EQ(labelText("INVOICE_AMOUNT"), "__________");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(EditBookingPayments, AMillionAndOneCentKeepsItsCent)
{
    addPayment({{"N:ID", "106"},
                {"AMOUNT", "1.000.000,01"},
                {"N:DATE", "NULL"},
                {"N:CUSTOMER_ID", "5"},
                {"N:ASSIGNMENT_ID", "1"}});
    fill({{"INVOICE_ID", "0"}});
    // 1.000.000,01 + 550,00 = 1.000.550,01, shown without thousands separators. A single precision
    // float could not hold the cent at this size.
    EXPECT_EQ(labelText("PAYMENTS_AMOUNT"), "1000550,01");
    // 840,96 − 1.000.550,01 = −999.709,05: an overpaid booking gives a negative remainder.
    EXPECT_EQ(labelText("TEMP_REM_AMOUNT"), "-999709,05");
    // The list shows the amount with the separators it was stored with.
    EXPECT_TRUE(items("PAYMENTS_ASSIGNED_BOOKING").contains("106|1.000.000,01|||"));
}

TEST_P(EditBookingPayments, IdsThatAreNoIntegersReadNothing)
{
    // Each case gives the three ids and the number of rows expected in the free, booking and
    // invoice payment lists, followed by the sum paid on the booking.
    const struct {
        const char *customer;
        const char *booking;
        const char *invoice;
        int free;
        int ofBooking;
        int ofInvoice;
        const char *paid;
    } cases[] = {
        // The invoice's payments are its own, whichever guest the booking names.
        {"5 OR 1=1", "1", "17", 0, 0, 3, "0,00"},
        {"5", "1 OR 1=1", "17", 1, 0, 3, "0,00"},
        {"5", "1", "17' OR '1'='1", 1, 2, 0, "550,00"},
        {" 5", "+1", "17", 1, 2, 3, "550,00"},
    };
    // A text that merely begins with a number is no integer, and the lists that depend on it stay
    // empty while the others are still filled. In the last case a leading space and a plus sign
    // are accepted, and the full counts 1, 2 and 3 appear.
    for (const auto &c : cases) {
        fill({{"CUSTOMER", c.customer}, {"ID", c.booking}, {"INVOICE_ID", c.invoice}});
        EXPECT_EQ(items("PAYMENTS").size(), c.free) << c.customer;
        EXPECT_EQ(items("PAYMENTS_ASSIGNED_BOOKING").size(), c.ofBooking) << c.booking;
        EXPECT_EQ(items("PAYMENTS_ASSIGNED").size(), c.ofInvoice) << c.invoice;
        EXPECT_EQ(labelText("PAYMENTS_AMOUNT"), c.paid) << c.customer << c.booking;
        // The invoice's bookings depend on the invoice id alone, so the cases with a wrong guest
        // or booking id still list both.
        EXPECT_EQ(items("INVOICE_ASSIGNMENTS").size(), QString(c.invoice) == u"17" ? 2 : 0) << c.invoice;
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(EditBookingPayments, WithoutAGuestNothingOnTheGuestSideChanges)
{
    fill({{"CUSTOMER", ""}});
    EXPECT_TRUE(items("PAYMENTS").isEmpty());
    // Here even the invoice lists stay empty although an invoice id is present. A guest text that
    // is no integer, by contrast, leaves them filled.
    EXPECT_TRUE(items("INVOICE_ASSIGNMENTS").isEmpty());
    EXPECT_EQ(labelText("PAYMENTS_AMOUNT"), "0,00");
    // The remainder is 0,00 and not the booking's amount, because nothing is worked out without a
    // guest.
    EXPECT_EQ(labelText("TEMP_REM_AMOUNT"), "0,00");
    EXPECT_EQ(labelText("INVOICE_AMOUNT"), "__________");
}

TEST_P(EditBookingPayments, TheOwnerStatementWithAndWithoutItsPaymentDate)
{
    fill({{"OWNER_INVOICE_ID", "12"}});
    EXPECT_EQ(items("OWNER_INVOICE_ASSIGNMENTS"),
              QStringList({"1|01.06.2025|27.06.2025|04.07.2025|Haus Seeblick|551,73",
                           "2|02.06.2025|04.07.2025|06.07.2025|Zweites Haus|80,00"}));
    // 551,73 + 80,00 = 631,73, the amount in the statement's own row.
    EXPECT_EQ(labelText("OW_INVOICE_AMOUNT"), "631,73");
    EXPECT_EQ(labelText("OW_INVOICE_ID"), "12");
    EXPECT_EQ(control<QComboBox>("OW_PAYMENT_TYPE")->currentText(), "Überweisung");
    EXPECT_EQ(control<QLineEdit>("OW_PAYMENT_VNR")->text(), "V-12");
    EXPECT_TRUE(picker()->isChecked());
    // The settlement date in the statement's row: departure on 04.07. plus one day.
    EXPECT_EQ(picker()->date(), QDate(2025, 7, 5));

    // Without a payment date the picker is unchecked and keeps the booking's own date.
    fill({{"OWNER_INVOICE_ID", "13"}, {"OW_PAYMENT_DATE", "1751760000"}});
    EXPECT_TRUE(items("OWNER_INVOICE_ASSIGNMENTS").isEmpty());
    EXPECT_EQ(labelText("OW_INVOICE_ID"), "13");
    EXPECT_EQ(control<QLineEdit>("OW_PAYMENT_VNR")->text(), "V-13");
    EXPECT_FALSE(picker()->isChecked());
    // 1751760000 is 06.07.2025. The statement's row exists but has no date, so the booking's date
    // is shown with the box off.
    EXPECT_EQ(picker()->date(), QDate(2025, 7, 6));

    // A statement without its row: the booking's own date, unchecked today without one.
    fill({{"OWNER_INVOICE_ID", "99"}});
    EXPECT_EQ(labelText("OW_INVOICE_ID"), "__________");
    EXPECT_FALSE(picker()->isChecked());
    // Neither the statement nor the booking gives a date, so the picker falls back to the clock's
    // day.
    EXPECT_EQ(picker()->date(), QDate(2025, 6, 4));
    fill({{"OWNER_INVOICE_ID", "99"}, {"OW_PAYMENT_DATE", "1751760000"}});
    // The same date as with statement 13, but checked: with no statement row the booking's own
    // date counts as a payment date.
    EXPECT_TRUE(picker()->isChecked());
    EXPECT_EQ(picker()->date(), QDate(2025, 7, 6));
    calc->maps().values["OW_PAYMENT_DATE"] = "morgen";
    // A date text that is no number raises an error instead of falling back to today as an absent
    // one does.
    EXPECT_THROW(calc->fillOwnerPaymentDate(), IntegerConversionError);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(EditBookingPayments, PicturesOfTheSixPagesOfTheWorkedBooking)
{
    fill({{"OWNER_INVOICE_ID", "12"}});
    // fill() only attaches the form; it has to be shown before its pages can be pictured.
    showForm();
    auto *pages = control<QTabWidget>("Control");
    for (int page = 0; page < 6; ++page) {
        EXPECT_TRUE(pages->isTabVisible(page)) << page;
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        keepPicture(pictureOf(*form), QStringLiteral("BuchungBearbeiten_worked_%1").arg(page));
    }
    // Turning through the pages must not alter the amount.
    EXPECT_EQ(labelText("AMOUNT"), "840,96");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingPayments);

} // namespace
