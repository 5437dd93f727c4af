/*
 * Turns checked input into a stored booking on one database connection. store fetches the rental
 * object's row as a map, columns turns that map and the input into key and text pairs, and
 * insertCalculated hands them to PeriodClaim, whose completion calculates the amounts before the
 * commit. The reads that build the pairs come before the period lock and the transaction. Messages
 * to the user wait until the outcome is known, so a refused booking leaves storedId at 0 and shows
 * the refusal alone.
 */
#include "booking/NewBookingCommand.h"

#include "app/AppGlobals.h"
#include "app/Conversions.h"
#include "booking/BookingCalc.h"
#include "booking/BookingRecalc.h"
#include "booking/ClaimMessages.h"
#include "booking/VatRateMessages.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/HeldMessages.h"

namespace {

// The order is binding: chargeColumns and withBookingFee fill their rows by position, so a field
// added or moved here has to be moved in both as well.
const QStringList ChargeFields{"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"};
// The tax-free copy has no net and VAT parts, so its rows hold three values, not five.
const QStringList TaxFreeFields{"NAME", "VALUE", "MULTIPLICATION"};

// The three lists as raw text, ready to be written as column values. An empty string means there
// was no list at all, which differs from a list that has its fields but no rows.
struct ChargeColumns {
    QString guest;
    QString owner;
    QString ownerTaxFree;
};

// The fields are created before the rows are added, so an empty rows still gives the text of a
// list with its field definitions.
QString listText(const QStringList &fields, const QList<QStringList> &rows)
{
    TMiniDB list;
    list.CreateDBText(fields);
    for (const QStringList &row : rows)
        list.NewRecordText(row);
    return list.RawText();
}

// The merged default list (DESCRIPTION, VALUE, MULTIPLICATION, TOOWNER, TOOWNERTAXFREE by
// position) as the guest's list and the owner's taxed and tax-free copies.
ChargeColumns chargeColumns(const QString &defaults)
{
    // Without defaults all three columns become empty strings, not lists without rows.
    if (defaults.isEmpty())
        return {};
    TMiniDB charges;
    charges.WriteRawText(defaults);
    QList<QStringList> guest;
    QList<QStringList> owner;
    QList<QStringList> ownerTaxFree;
    for (qsizetype n = 0; n < charges.GetRecordCount(); ++n) {
        const QStringList r = charges.GetRecordText(n);
        // Net and VAT start at "0.00". A default row "Strom", "10.00", "1", "1", "0" gives the
        // guest "Strom", "10.00", "0.00", "0.00", "1"; its TOOWNER "1" copies that same row to the
        // owner, and its TOOWNERTAXFREE "0" keeps it out of the tax-free list. value() yields an
        // empty text for a position a short row lacks, which counts as not marked.
        guest << QStringList{r.value(0), r.value(1), "0.00", "0.00", r.value(2)};
        if (r.value(3) == u"1")
            owner << guest.last();
        if (r.value(4) == u"1")
            ownerTaxFree << QStringList{r.value(0), r.value(1), r.value(2)};
    }
    ChargeColumns columns{listText(ChargeFields, guest), QString(), QString()};
    // Once there is a charge, the owner's two columns are lists even if no row was marked for him;
    // with no record at all they stay empty strings.
    if (charges.GetRecordCount() > 0) {
        columns.owner = listText(ChargeFields, owner);
        columns.ownerTaxFree = listText(TaxFreeFields, ownerTaxFree);
    }
    return columns;
}

// The booking fee joins the guest's charges as their last row, never the owner's.
QString withBookingFee(const QString &charges, const QString &fee)
{
    // A fee that does not read as a number falls back to 0 and adds no row, just like an empty
    // one. A fee below zero would still be added.
    if (fee.isEmpty() || SafeStrToFloat(fee, 0) == 0)
        return charges;
    TMiniDB list;
    if (charges.isEmpty())
        list.CreateDBText(ChargeFields);
    else
        list.WriteRawText(charges);
    // chargeColumns later reads this row by position: its fourth and fifth values, "0.00" and "0",
    // stand where TOOWNER and TOOWNERTAXFREE are looked up. Neither equals "1", and that is what
    // keeps the fee out of both owner lists.
    list.NewRecordText({QStringLiteral("Buchgebühr"), fee, "0.00", "0.00", "0"});
    return list.RawText();
}

// An id of a master row as the snapshots take it: empty or blank counts as none, 0.
QString idOrZero(const QString &text)
{
    // " 7 " becomes "7", while "", "  " and "0" all end as "0", so the caller needs a single
    // comparison to recognise "none".
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("0") : trimmed;
}

} // namespace

bool NewBookingCommand::store(const NewBookingInput &input)
{
    // Reset before the first way out, so that a refused call does not leave the id of an earlier
    // booking behind.
    m_storedId = 0;
    const std::optional<std::map<QString, QString>> rentObject = rentObjectRow(input.rentObjectId);
    // Checked first, while no lock is held and no number is drawn.
    if (!rentObject) {
        tellRentObjectMissing(QStringLiteral("Buchung"));
        return false;
    }
    const PeriodClaim::Outcome outcome = insertCalculated(input, *rentObject);
    if (outcome != PeriodClaim::Outcome::Stored) {
        tellClaimRefusal(outcome, QStringLiteral("Buchung"));
        return false;
    }
    // Asked with the arrival day, as in columns, so the message goes with the NET of "0" written
    // there. It comes after the commit and does not turn the result into a failure.
    if (m_target.globals.getGlobalTax(input.arrival).isEmpty())
        tellCalculatedWithoutVat();
    return true;
}

PeriodClaim::Outcome NewBookingCommand::insertCalculated(const NewBookingInput &input,
                                                         const std::map<QString, QString> &rentObject)
{
    PeriodClaim claim(m_target.sql, DBAdapter::getInstance(), m_target.net);
    claim.setOpenerLock(m_target.openerLock);
    // The price engine's notes wait for the commit: no dialog while the transaction is open.
    HeldMessages notes;
    // The call to columns is an argument, so its queries are finished before store takes the lock
    // or opens the transaction. The completion uses the same connection as the insert and
    // therefore sees the row that is not committed yet.
    const PeriodClaim::Outcome outcome =
        claim.store({input.arrival, input.departure, input.rentObjectId}, columns(input, rentObject), [this](int id) {
            // Calling an empty std::function would throw, hence the test.
            if (m_target.beforeCalculation)
                m_target.beforeCalculation(id);
            RecalcBookingAll({m_target.sql, m_target.globals, m_target.billing}, QString::number(id));
        });
    if (outcome == PeriodClaim::Outcome::Stored) {
        m_storedId = claim.storedId();
        notes.show();
    }
    return outcome;
}

PeriodClaim::Columns NewBookingCommand::columns(const NewBookingInput &input,
                                                const std::map<QString, QString> &rentObject)
{
    // A key the row lacks reads as an empty text, the same as an empty column, so the values below
    // need no separate check.
    const auto ro = [&](const char *key) {
        const auto found = rentObject.find(QString::fromLatin1(key));
        return found == rentObject.end() ? QString() : found->second;
    };
    const QString rentObjectId = ro("ID");
    const QString ownerId = idOrZero(ro("OWNER_ID"));
    const QString tidyPrice = ro("TIDY_PRICE");
    const QString rate = m_target.globals.getGlobalTax(input.arrival);
    // The cleaning price is the gross amount; its net part is worked out with the rate of the
    // arrival day, and the VAT part further down from the gross and this net. All three are
    // written together and have to stay derived from the same price.
    const QString cleaningNet = BookingCalc::calcNetAmount(tidyPrice, rate);

    PeriodClaim::Columns columns{{"START_DATE", QString::number(input.arrival)},
                                 {"END_DATE", QString::number(input.departure)}};
    // A reference of none is left out of the insert instead of being written as 0; the tax group
    // and the owner below are treated alike.
    if (!rentObjectId.isEmpty() && rentObjectId != u"0")
        columns.append({"RENTOBJECT", rentObjectId});
    // TYPE "2" is also what ReleasedReservations::deleteReservation demands before it deletes a
    // row, so the two have to change together.
    columns << std::pair<QString, QString>{"TYPE", input.reservation ? "2" : "1"}
            << std::pair<QString, QString>{"CUSTOMER", QString::number(input.customerId)}
            << std::pair<QString, QString>{"PASSENGERS", input.passengers}
            << std::pair<QString, QString>{"ASSIGNMENT_DATE", QString::number(input.today)}
            << std::pair<QString, QString>{"PERSONS", input.persons}
            << std::pair<QString, QString>{"SERVICES", input.services}
            << std::pair<QString, QString>{"SERVICES_VAL", input.servicesValue}
            << std::pair<QString, QString>{"CLEANING", tidyPrice}
            << std::pair<QString, QString>{"CLEANING_NET", cleaningNet}
            << std::pair<QString, QString>{"CLEANING_VAT", BookingCalc::calcVatAmount(tidyPrice, cleaningNet)}
            << std::pair<QString, QString>{"CLEANING_INCLUDED", ro("TIDY_IN_RENTVAL")}
            << std::pair<QString, QString>{"CLEANING_OWNER", ro("TIDY_TO_OWNER")}
            << std::pair<QString, QString>{"COMPANY_ID", ro("COMPANY_ID")}
            << std::pair<QString, QString>{"INFORMATION", input.information};
    // Without a VAT rate the stay carries none: stored as 0, not left to the column's default,
    // which is NULL on the servers and leaves the booking's amounts uncalculated there.
    columns.append({"NET", rate.isEmpty() ? QStringLiteral("0") : rate});
    const QString cureCharge = ro("CURE_CHARGE_ID");
    if (!cureCharge.isEmpty() && cureCharge != u"0")
        columns.append({"CURE_CHARGE_ID", cureCharge});
    if (ownerId != u"0")
        columns.append({"OWNER", ownerId});
    columns.append({"BROKERAGE", ro("BROKERAGE")});
    // Without a release day the column is not named in the insert, so such a booking gets no date
    // here that would make it due in ReleasedReservations.
    if (input.freeDate)
        columns.append({"FREEDATE", QString::number(*input.freeDate)});

    // The fee has to join before the split, because chargeColumns builds the guest's list from
    // what it is given here. Discounts run through the same split without a fee.
    const ChargeColumns charges = chargeColumns(
        withBookingFee(m_target.globals.getAddChargesWithDefaults(ro("ADDCHARGE_DEFAULTS")), ro("ACCOUNT_MANAGEMENT")));
    columns << std::pair<QString, QString>{"EXTRA_CHARGES", charges.guest}
            << std::pair<QString, QString>{"OW_EXTRA_CHARGES", charges.owner}
            << std::pair<QString, QString>{"OW_EXTRA_CHARGES_ADD", charges.ownerTaxFree};
    const ChargeColumns discounts = chargeColumns(m_target.globals.getDiscountsWithDefaults(ro("DISCOUNT_DEFAULTS")));
    columns << std::pair<QString, QString>{"EXTRA_DISCOUNTS", discounts.guest}
            << std::pair<QString, QString>{"OW_EXTRA_DISCOUNTS", discounts.owner}
            << std::pair<QString, QString>{"OW_EXTRA_DISCOUNTS_ADD", discounts.ownerTaxFree};
    if (const std::optional<QString> priceClass = priceClassOf(input))
        columns.append({"PRICECLASS", *priceClass});
    // Texts taken at the time of booking. An object or owner without an id is asked for as 0.
    columns << std::pair<QString, QString>{"RENTOBJECT_DATA",
                                           m_target.globals.getRentObjectData(SafeStrToInt(rentObjectId, 0))}
            << std::pair<QString, QString>{"GUEST_DATA", m_target.globals.getCustomerData(input.customerId)}
            << std::pair<QString, QString>{"OWNER_DATA", m_target.globals.getOwnerData(SafeStrToInt(ownerId, 0))};
    return columns;
}

// A failed query and an empty result both give nullopt, so store tells either as a missing rental
// object.
std::optional<std::map<QString, QString>> NewBookingCommand::rentObjectRow(int rentObjectId)
{
    if (rentObjectId <= 0)
        return std::nullopt;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    if (!m_target.sql.Select(dictionary.getTableName(DBTables::RO), QStringLiteral("*"),
                             QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                                 QStringLiteral(" = ") + QString::number(rentObjectId)) ||
        !m_target.sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &row = m_target.sql.getDataSet();
    row.first();
    std::map<QString, QString> values;
    // Column names are turned back into dictionary keys, so columns can ask for "OWNER_ID"
    // whatever the table calls it. The values are copied because priceClassOf later runs its own
    // query on this connection.
    for (int column = 0; column < row.fieldCount(); ++column)
        values[dictionary.getFieldKey(DBTables::RO, row.fieldNames().at(column))] = row.field(column).asString();
    return values;
}

// A given name outranks the id: an empty name means no price class even if priceClassId is set.
// The id counts only without a name, and there -1 means none.
std::optional<QString> NewBookingCommand::priceClassOf(const NewBookingInput &input)
{
    if (!input.priceClassName)
        return input.priceClassId == -1 ? std::nullopt : std::optional(QString::number(input.priceClassId));
    if (input.priceClassName->isEmpty())
        return std::nullopt;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // The name is free text and goes in quoted. A name that finds nothing stores the booking
    // without a price class instead of refusing it; of several rows with that name the first
    // returned one counts.
    if (!m_target.sql.Select(dictionary.getTableName(DBTables::PC), QStringLiteral("*"),
                             QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::PC, QStringLiteral("NAME")) +
                                 QStringLiteral(" = ") + m_target.sql.quotedValue(*input.priceClassName)) ||
        !m_target.sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &row = m_target.sql.getDataSet();
    row.first();
    return row.fieldByName(dictionary.getFieldName(DBTables::PC, QStringLiteral("ID"))).asString();
}
