/*
 * Checks the hint text shown for a booking or a rental object. A booking with stored guest and
 * owner snapshots, a kind, a set of named switches and separately supplied payment values go in;
 * one text with a line for each applicable item comes out. Snapshots are small tables flattened to
 * text, built here with the same table class. Sums and dates follow the global format settings, so
 * the test that compares them installs its own for its duration.
 */
#include "app/WorkstationSettings.h"
#include "chart/BookingHint.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The guest snapshot a booking stores: 28 fields, one record.
QString guestSnapshot(const QString &id, int fieldCount = 28)
{
    // Only the first four fields carry content. A count below four would not shorten the table,
    // since the loops only ever add fields.
    QStringList fields{QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ID"),
                       QStringLiteral("CITY")};
    // The filler names take the current size as their number, F4 up to F27 for 28 fields, which
    // keeps them distinct.
    while (fields.size() < fieldCount)
        fields << QStringLiteral("F%1").arg(fields.size());
    QStringList values{QStringLiteral("Muster"), QStringLiteral("Max"), id, QStringLiteral("Bonn")};
    while (values.size() < fieldCount)
        values << QString();
    TMiniDB table;
    table.CreateDBText(fields);
    table.NewRecordText(values);
    return QString::fromUtf8(table.RawData());
}

// Switches the global format settings to a decimal comma and day.month.year for as long as the
// object lives. The destructor puts the saved settings back, even when a test returns early, so
// other tests are not affected.
class DecimalComma {
public:
    DecimalComma() : m_saved(FormatSettings::current())
    {
        FormatSettings settings = m_saved;
        settings.decimalSeparator = u',';
        settings.shortDateFormat = QStringLiteral("dd.MM.yyyy");
        FormatSettings::setCurrent(settings);
    }
    ~DecimalComma() { FormatSettings::setCurrent(m_saved); }

private:
    FormatSettings m_saved;
};

// The common booking: 3 to 6 May 2026, price 300, rent 500. Price and rent differ on purpose of
// the checks, because the balance is worked out from the first and a percentage first payment from
// the second.
sBookingDates_t stay()
{
    sBookingDates_t booking;
    booking.id = 20;
    booking.startDate = civilSecondsOf(QDate(2026, 5, 3), QTime(0, 0));
    booking.endDate = civilSecondsOf(QDate(2026, 5, 6), QTime(0, 0));
    booking.appName = QStringLiteral("Haus A");
    booking.amount = QStringLiteral("300");
    booking.rentVal = QStringLiteral("500");
    booking.guestData = guestSnapshot(QStringLiteral("7"));
    booking.description = QStringLiteral("Wartung");
    return booking;
}

// One combination of switches, kind and values with the complete text expected. Comparing the
// whole text also proves that no other line appears.
struct HintCase {
    const char *what;
    QStringList switches;
    int kind;
    std::optional<float> paid;
    FirstPaymentSetting firstPayment;
    QString guestData; // replaces the snapshot when not empty
    QString expected;
    // False means the payments are still unknown, which is different from nothing paid: the
    // payment and balance lines are then left out altogether. It comes last so that cases can omit
    // it.
    bool paymentsRead = true;
};

QStringList on(std::initializer_list<const char *> names)
{
    QStringList result;
    for (const char *name : names)
        result << QString::fromUtf8(name);
    return result;
}

TEST(BookingHint, LinesBySwitchesKindsAndValues)
{
    const DecimalComma comma;
    const QString none;
    // The sums trace as follows. Payments of 100 and 50.5 leave 300 - 150.5 = 149.5 of the price.
    // A first payment of type 1 at 30 is a percentage of the rent, 500 * 0.30 = 150, not of the
    // price, which would give 90. With an empty type the 80 is taken as the amount itself. A guest
    // snapshot of 27 fields drops the guest line, yet payment and balance stay, the balance at the
    // full 300.
    const std::vector<HintCase> cases{
        {"no switch on", {}, 0, std::nullopt, {}, none, none},
        {"guest, period and price",
         on({"Gast", "vom / bis", "Preis"}),
         0,
         std::nullopt,
         {},
         none,
         QStringLiteral("Gast: Muster Max, Bonn\r\nvom: 03.05.2026\r\n bis: 06.05.2026\r\nPreis: 300\r\n")},
        {"payments 100 and 50,5 on 300",
         on({"Zahlung", "Restbetrag"}),
         0,
         150.5F,
         {},
         none,
         QStringLiteral("Zahlung: 150,50\r\nRestbetrag: 149,50\r\n")},
        {"payments not read yet tell neither payment nor balance",
         on({"Preis", "Zahlung", "Restbetrag"}),
         0,
         std::nullopt,
         {},
         none,
         QStringLiteral("Preis: 300\r\n"),
         false},
        {"first payment of 30 % of the rent",
         on({"gef. Anzahlung"}),
         0,
         std::nullopt,
         {QStringLiteral("1"), QStringLiteral("30")},
         none,
         QStringLiteral("gef. Anzahlung: Zahlungen: Geforderte Anzahlung bei 30,00% des Mietwertes: 150,00 \r\n")},
        {"an empty type is a fixed amount",
         on({"gef. Anzahlung"}),
         1,
         std::nullopt,
         {none, QStringLiteral("80")},
         none,
         QStringLiteral("gef. Anzahlung: Zahlungen: Geforderte Anzahlung bei festem Betrag: 80,00 \r\n")},
        {"nothing required",
         on({"gef. Anzahlung"}),
         0,
         std::nullopt,
         {QStringLiteral("0"), QStringLiteral("0")},
         none,
         none},
        {"a 27-field snapshot",
         on({"Gast", "Zahlung", "Restbetrag"}),
         0,
         std::nullopt,
         {},
         guestSnapshot(QStringLiteral("7"), 27),
         QStringLiteral("Zahlung: 0.00\r\nRestbetrag: 300,00\r\n")},
        {"an allotment shows its reason",
         on({"Sperrgrund"}),
         2,
         std::nullopt,
         {},
         none,
         QStringLiteral("Beschreibung: Wartung\r\n")},
        {"an allotment has no guest line", on({"Gast"}), 2, std::nullopt, {}, none, none},
        {"no picture kind beyond 4", on({"Vermietobjekt"}), 5, std::nullopt, {}, none, none},
    };
    for (const HintCase &c : cases) {
        SCOPED_TRACE(c.what);
        BookingHintItems switches;
        // Items are switched on by their names; whatever a case does not list stays off.
        for (const QString &name : c.switches)
            switches.set(name, true);
        sBookingDates_t booking = stay();
        // An empty entry keeps the 28-field snapshot of the common booking.
        if (!c.guestData.isEmpty())
            booking.guestData = c.guestData;
        BookingHintValues values;
        values.paid = c.paid;
        values.paymentsRead = c.paymentsRead;
        values.firstPayment = c.firstPayment;
        EXPECT_EQ(BookingHint::text(booking, c.kind, switches, values), c.expected);
    }
}

TEST(BookingHint, OwnerLineFromTheSnapshot)
{
    // Three fields are enough for the owner line, whereas the guest's id is read only from a
    // snapshot of exactly 28.
    TMiniDB owner;
    owner.CreateDBText({QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ID")});
    owner.NewRecordText({QStringLiteral("Berg"), QStringLiteral("Eva"), QStringLiteral("12")});
    BookingHintItems switches;
    switches.set(QStringLiteral("Eigentümer"), true);
    sBookingDates_t booking = stay();
    booking.ownerData = QString::fromUtf8(owner.RawData());
    // The owner line puts the id in brackets after the name; this booking is of kind 4.
    EXPECT_EQ(BookingHint::text(booking, 4, switches, {}), QStringLiteral("Eigentümer: Berg Eva [12]\r\n"));
}

TEST(BookingHint, OnlyAWholeGuestIdAboveZeroCounts)
{
    EXPECT_EQ(BookingHint::guestIdOf(guestSnapshot(QStringLiteral("7"))), 7);
    // An id that is not entirely a number is refused, and so is zero; both give -1.
    EXPECT_EQ(BookingHint::guestIdOf(guestSnapshot(QStringLiteral("x1"))), -1);
    EXPECT_EQ(BookingHint::guestIdOf(guestSnapshot(QStringLiteral("0"))), -1);
    // One field too few or too many makes the snapshot unusable, even though the id in it is
    // valid.
    EXPECT_EQ(BookingHint::guestIdOf(guestSnapshot(QStringLiteral("7"), 27)), -1);
    EXPECT_EQ(BookingHint::guestIdOf(guestSnapshot(QStringLiteral("7"), 29)), -1);
    EXPECT_EQ(BookingHint::guestIdOf(QString()), -1);
}

TEST(BookingHint, ObjectHintWithAndWithoutAStandardPriceClass)
{
    TMiniDB classes;
    classes.CreateDBText(
        {QStringLiteral("Name"), QStringLiteral("Aktiv"), QStringLiteral("Standard"), QStringLiteral("ID")});
    // This class is active but not the standard one. It comes first, so picking simply the first
    // row would fail the test.
    classes.NewRecordText({QStringLiteral("Neben"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
    classes.NewRecordText({QStringLiteral("Haupt"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")});
    const QString street = QStringLiteral("Weg");
    EXPECT_EQ(BookingHint::objectText(street, QStringLiteral("4"), QStringLiteral("53111"), QStringLiteral("Bonn"),
                                      QString::fromUtf8(classes.RawData())),
              QStringLiteral("Weg 4\r\n53111 Bonn\r\nHaupt"));
    // Without any price classes the address remains and the text still ends with the line break
    // after the town.
    EXPECT_EQ(BookingHint::objectText(street, QStringLiteral("4"), QStringLiteral("53111"), QStringLiteral("Bonn"),
                                      QString()),
              QStringLiteral("Weg 4\r\n53111 Bonn\r\n"));
}

} // namespace
