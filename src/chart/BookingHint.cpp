/*
 * Composes the hint texts for bookings and rental objects from records that are already loaded; it
 * runs no query and keeps no state between calls. Snapshot strings are parsed into a temporary
 * table by tableOf and then read by field name. The booking hint first collects its candidate
 * lines in display order and afterwards drops those that are switched off or have no value, so
 * helpers signal "nothing to show" with an empty string.
 */
#include "chart/BookingHint.h"

#include "app/WorkstationSettings.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Unreadable text counts as 0, so a missing price leads to a percentage payment of 0 and therefore
// to no text.
float numberOf(const QString &text)
{
    return static_cast<float>(NumberFormat::parseTolerant(text).value_or(0.0));
}

// Field names match without regard to case.
qsizetype fieldIndex(const QStringList &fields, const QString &name)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The value of a field of the snapshot's first record; empty when it has none.
QString firstRecordField(const TMiniDB &table, const QString &name)
{
    if (table.GetRecordCount() < 1)
        return {};
    // Both a missing field and a record shorter than the field list give an empty string, as
    // QStringList::value tolerates an index past the end.
    const qsizetype index = fieldIndex(table.GetFieldNamesText(), name);
    return index < 0 ? QString() : table.GetRecordText(0).value(index);
}

TMiniDB tableOf(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    return table;
}

// Has no special case for 0, the mark of an empty date; callers must rule it out first.
QString dateText(int64_t seconds)
{
    return shortDateText(civilDate(seconds));
}

QString guestLine(const QString &guestData)
{
    const TMiniDB guest = tableOf(guestData);
    // The same test as in guestIdOf, so a snapshot that yields no guest id for its shape shows no
    // guest line either.
    if (guest.GetRecordCount() < 1 || guest.GetFieldCount() != 28)
        return {};
    return firstRecordField(guest, QStringLiteral("NAME")) + u' ' +
           firstRecordField(guest, QStringLiteral("FIRSTNAME")) + QStringLiteral(", ") +
           firstRecordField(guest, QStringLiteral("CITY"));
}

QString ownerLine(const QString &ownerData)
{
    const TMiniDB owner = tableOf(ownerData);
    // Unlike the guest snapshot, the owner's is accepted with any number of fields; one record is
    // enough.
    if (owner.GetRecordCount() < 1)
        return {};
    return firstRecordField(owner, QStringLiteral("NAME")) + u' ' +
           firstRecordField(owner, QStringLiteral("FIRSTNAME")) + QStringLiteral(" [") +
           firstRecordField(owner, QStringLiteral("ID")) + u']';
}

struct Line {
    // Key of the line's switch, a UTF-8 literal. It is decoded with fromUtf8 because a key such as
    // "Eigentümer" is not plain ASCII.
    const char *switchName;
    QString caption;
    QString value;
};

} // namespace

namespace BookingHint {

int guestIdOf(const QString &guestData)
{
    const TMiniDB guest = tableOf(guestData);
    if (guest.GetRecordCount() < 1 || guest.GetFieldCount() != 28)
        return -1;
    // Decimal digits only: the program's integer reading would take "x1" as hexadecimal 1.
    bool whole = false;
    const int id = firstRecordField(guest, QStringLiteral("ID")).toInt(&whole, 10);
    return whole && id > 0 ? id : -1;
}

// Type "1" with value 20 and a rent value of 500 requires 500 * 20 * 0.01 = 100. Type "2" takes
// the total price as its base instead, and type "0" uses the value itself.
QString firstPaymentText(const sBookingDates_t &booking, const FirstPaymentSetting &setting)
{
    const QString type = setting.type.isEmpty() ? QStringLiteral("0") : setting.type;
    const float value = numberOf(setting.value);
    const bool ofRent = type == QLatin1String("0") || type == QLatin1String("1");
    const float base = numberOf(ofRent ? booking.rentVal : booking.amount);
    float required = 0;
    if (type == QLatin1String("0"))
        required = value;
    else if (type == QLatin1String("1") || type == QLatin1String("2"))
        required = base * value * 0.01F;
    // Also catches unknown types, for which required stays 0, so past this point the type is "0",
    // "1" or "2".
    if (required <= 0)
        return {};
    const QString amount = NumberFormat::twoDecimals(required) + u' ';
    if (type == QLatin1String("0"))
        return QStringLiteral("Zahlungen: Geforderte Anzahlung bei festem Betrag: ") + amount;
    return QStringLiteral("Zahlungen: Geforderte Anzahlung bei ") + NumberFormat::twoDecimals(value) +
           (type == QLatin1String("1") ? QStringLiteral("% des Mietwertes: ")
                                       : QStringLiteral("% des Gesamtpreises: ")) +
           amount;
}

QString text(const sBookingDates_t &booking, int kind, BookingHintItems &switches, const BookingHintValues &values)
{
    if (kind < 0 || kind > 4)
        return {};
    // Kinds 2 and 4, allotment and block, have no guest: they show the description instead and get
    // no price, payment, release date or deposit lines.
    const bool guestKinds = kind == 0 || kind == 1 || kind == 3;
    const float amount = numberOf(booking.amount);
    // Without a usable guest id nothing counts as paid, and the balance is the full amount.
    const float paid = values.paid.value_or(0.0F);
    const QString paidText = values.paid ? NumberFormat::twoDecimals(paid) : QStringLiteral("0.00");
    // Needs both dates; if one is 0 the whole line is dropped. The value itself contains a line
    // break, so the period takes two lines of the hint.
    const QString period =
        booking.startDate != 0 && booking.endDate != 0
            ? dateText(booking.startDate) + CrLf + QStringLiteral(" bis: ") + dateText(booking.endDate)
            : QString();
    std::vector<Line> lines;
    if (guestKinds)
        lines.push_back({"Gast", QStringLiteral("Gast: "), guestLine(booking.guestData)});
    else
        lines.push_back({"Sperrgrund", QStringLiteral("Beschreibung: "), booking.description});
    lines.push_back({"vom / bis", QStringLiteral("vom: "), period});
    lines.push_back({"Vermietobjekt", QStringLiteral("Vermietobjekt: "), booking.appName});
    lines.push_back({"Eigentümer", QStringLiteral("Eigentümer: "), ownerLine(booking.ownerData)});
    if (guestKinds) {
        lines.push_back({"Preis", QStringLiteral("Preis: "), booking.amount});
        lines.push_back({"Zahlung", QStringLiteral("Zahlung: "), values.paymentsRead ? paidText : QString()});
        // An amount of 500 with 120 paid leaves 380. While the payments are unread the value stays
        // empty, and the loop below drops the line.
        lines.push_back({"Restbetrag", QStringLiteral("Restbetrag: "),
                         values.paymentsRead ? NumberFormat::twoDecimals(amount - paid) : QString()});
    }
    lines.push_back({"Information", QStringLiteral("Information: "), booking.information});
    if (guestKinds)
        lines.push_back({"Freigabedatum", QStringLiteral("Freigabedatum: "), booking.freeDate});
    lines.push_back({"Firmen-ID", QStringLiteral("Firmen-ID: "), booking.companyId});
    if (guestKinds)
        lines.push_back(
            {"gef. Anzahlung", QStringLiteral("gef. Anzahlung: "), firstPaymentText(booking, values.firstPayment)});
    QString result;
    for (const Line &line : lines) {
        // The switch is asked before the value is tested, so a switch not yet known gets entered
        // even when its line is empty for this booking. Swapping the two conditions would lose
        // that.
        if (switches.shown(QString::fromUtf8(line.switchName)) && !line.value.isEmpty())
            result += line.caption + line.value + CrLf;
    }
    return result;
}

// Always gives three lines, unlike the booking hint: with no standard class the last one is empty,
// and the text ends with the line break after the city.
QString objectText(const QString &street, const QString &number, const QString &zip, const QString &city,
                   const QString &priceClasses)
{
    const TMiniDB classes = tableOf(priceClasses);
    const QStringList fields = classes.GetFieldNamesText();
    const qsizetype standardField = fieldIndex(fields, QStringLiteral("Standard"));
    const qsizetype nameField = fieldIndex(fields, QStringLiteral("Name"));
    QString standard;
    // If either field is missing the loop does not run at all. The first record marked "1" wins,
    // and later ones are ignored.
    for (qsizetype r = 0; r < classes.GetRecordCount() && standardField >= 0 && nameField >= 0; ++r) {
        const QStringList record = classes.GetRecordText(r);
        if (record.value(standardField) == QLatin1String("1")) {
            standard = record.value(nameField);
            break;
        }
    }
    return street + u' ' + number + CrLf + zip + u' ' + city + CrLf + standard;
}

} // namespace BookingHint
