/*
 * Fills a database with a reproducible rental agency of a chosen size, and can add one overlong
 * block to it. The tables are created first, then price class, objects and bookings are written in
 * one transaction, and the indexes follow after the commit. Stays are drawn in memory from one
 * seeded random generator and only then sorted, so the chosen order changes the booking ids but
 * not the stays. Guest, persons, services and invoice derive from a stay's number as drawn, which
 * keeps a booking's content the same in every order.
 */
#include "support/AgencyGenerator.h"

#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/SearchIndexes.h"
#include "platform/CivilTime.h"
#include "support/InsertBatch.h"
#include "support/MiniTables.h"

#include <algorithm>
#include <array>
#include <random>
#include <tuple>

namespace {

// The order matters: guestSnapshot overwrites positions 1, 2, 3 and 9, which are NAME, FIRSTNAME,
// ID and CITY here. A field inserted before them would shift those values into the wrong columns.
const QStringList GuestFields{"TITLE",
                              "NAME",
                              "FIRSTNAME",
                              "ID",
                              "COMPANY",
                              "BIRTHDAY",
                              "STREET",
                              "STREET_NUMBER",
                              "ZIP_CODE",
                              "CITY",
                              "STATE",
                              "COUNTRY",
                              "PHONE_PRIVATE_PREFIX",
                              "PHONE_PRIVATE",
                              "PHONE_BUSINESS_PREFIX",
                              "PHONE_BUSINESS",
                              "PHONE_MOBILE_PREFIX",
                              "PHONE_MOBILE",
                              "FAX_PREFIX",
                              "FAX",
                              "POBOX",
                              "SALUTATION",
                              "EMAIL",
                              "EMAIL_SECONDARY",
                              "ACCOUNT_RECEIVER",
                              "ACCOUNT_BANK",
                              "ACCOUNT_NUMBER",
                              "ACCOUNT_BANK_CODE"};

const QStringList Surnames{"Müller", "Schröder", "O'Connor", "Weiß", "Jäger", "Krüger", "Becker", "D'Angelo"};

QString objectName(int id)
{
    // Tested before the multiples of 3, so id 120, which is both, becomes "Haus O'Brien 120".
    if (id % 40 == 0)
        return QStringLiteral("Haus O'Brien %1").arg(id);
    if (id % 3 == 0)
        return QStringLiteral("Düne %1").arg(id);
    return QStringLiteral("Möwennest %1").arg(id);
}

// Gives every field its own lower-cased name as a filler, so none is empty, then replaces four of
// them with guest data. Surnames repeat every eight guests: guest 10 takes index 2, "O'Connor".
QString guestSnapshot(int guest)
{
    TMiniDB table;
    table.CreateDBText(GuestFields);
    QStringList values;
    for (const QString &field : GuestFields)
        values << field.toLower();
    values[1] = Surnames[guest % Surnames.size()];
    values[2] = QStringLiteral("Jürgen");
    values[3] = QString::number(guest);
    values[9] = QStringLiteral("Lübeck");
    table.NewRecordText(values);
    return table.RawText();
}

// One to three adults and none or one child, taken from the number alone: 5 gives 3 adults and 1
// child.
QString persons(int booking)
{
    return miniTable(
        {"NAME", "VALUE"},
        {{"Erwachsene", QString::number(1 + booking % 3)}, {"Kinder", QString::number(booking % 2)}, {"Baby", "0"}});
}

QString services(int booking)
{
    // The computed total has its decimal point turned into a comma to match the literal prices
    // beside it. Number 2 gives 3 pieces at 12,50, so "37,50".
    return miniTable({"COUNT", "DESCRIPTION", "DATE", "CHUNKS", "MWST", "SINGLE_PRICE", "FULL_PRICE"},
                     {{QString::number(1 + booking % 4), "Bettwäsche", "", "Stück", "19", "12,50",
                       QString::number(12.5 * (1 + booking % 4), 'f', 2).replace(u'.', u',')},
                      {"1", "Endreinigung", "", "Pauschal", "19", "45,00", "45,00"}});
}

// A stay of an object as drawn, numbered in the order drawn, with the day it was booked.
struct Stay {
    int object;
    int64_t start;
    // With a gap of zero nights this is also the start of the object's next stay.
    int64_t end;
    int type;
    // Counts from 1 across all objects and survives the sorting, unlike the booking's id, which is
    // its place after sorting.
    int serial;
    int64_t booked;
};

// The longest time between a booking and its arrival.
constexpr int MaxLeadDays = 180;

// Booking 60 %, reservation 15 %, allotment 10 %, block 8 %, cancellation 7 %.
int kindOf(int roll)
{
    // Cumulative limits, so each share is the distance to the limit before: a roll of 59 gives
    // type 1, 60 gives type 2, 92 gives type 4 and 93 gives type 5.
    constexpr std::array<int, 5> Limits{60, 75, 85, 93, 100};
    for (int type = 0; type < 5; ++type) {
        if (roll < Limits[static_cast<size_t>(type)])
            return type + 1;
    }
    // Reached only by a roll of 100 or more, which the draw from 0 to 99 never gives.
    return 1;
}

QString columnName(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QString::fromLatin1(key));
}

// Puts "N:" before the column name. The inserts here use it for ids and times, while names and
// amounts with a decimal comma go under the plain name.
QString numberColumn(DBTable table, const char *key)
{
    return QStringLiteral("N:") + columnName(table, key);
}

// Price class 1, a day price of 85,00 in one season per year of the agency.
void addPriceClass(KxSQL &sql, const AgencyShape &shape)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (int year = 0; year < shape.years; ++year) {
        const QDate first = shape.firstDay.addYears(year);
        const QString id = QString::number(year + 1);
        // The season ends one second before the next begins, so neighbouring years neither overlap
        // nor leave a gap: the first of 2023 runs to 23:59:59 on 31 December.
        sql.Insert(dictionary.getTableName(DBTables::SA),
                   {numberColumn(DBTables::SA, "ID"), columnName(DBTables::SA, "NAME"),
                    numberColumn(DBTables::SA, "START"), numberColumn(DBTables::SA, "END")},
                   {id, QStringLiteral("Jahr %1").arg(first.year()), QString::number(civilSecondsOf(first)),
                    QString::number(civilSecondsOf(first.addYears(1)) - 1)},
                   QString());
        // Season and day price share the year's number as their id, and each price points to price
        // class 1, which is written once after the loop.
        sql.Insert(dictionary.getTableName(DBTables::PCD),
                   {numberColumn(DBTables::PCD, "ID"), numberColumn(DBTables::PCD, "SAISON_IDX"),
                    numberColumn(DBTables::PCD, "PRICECLASS_IDX"), columnName(DBTables::PCD, "DEFAULT_PRICE")},
                   {id, id, QStringLiteral("1"), QStringLiteral("85,00")}, QString());
    }
    sql.Insert(dictionary.getTableName(DBTables::PC),
               {numberColumn(DBTables::PC, "ID"), columnName(DBTables::PC, "NAME"),
                columnName(DBTables::PC, "PRICECLASS_TYPE")},
               {QStringLiteral("1"), QStringLiteral("Tag"), QStringLiteral("0")}, QString());
}

// The rental objects with their names, in the order of their ids.
QStringList addObjects(KxSQL &sql, const AgencyShape &shape)
{
    // The ID of 1 must match the price class that addPriceClass writes.
    const QString standardClass = miniTable({"Name", "Aktiv", "Standard", "ID"}, {{"1", "1", "1", "1"}});
    QStringList names;
    for (int object = 1; object <= shape.objects; ++object) {
        const QString name = objectName(object);
        // Ids run from 1 without gaps, so the name at index i belongs to object i + 1.
        names << name;
        QStringList columns{numberColumn(DBTables::RO, "ID"), columnName(DBTables::RO, "NAME")};
        QStringList values{QString::number(object), name};
        if (shape.priceClasses) {
            columns << columnName(DBTables::RO, "PERSONS") << columnName(DBTables::RO, "PRICECLASSES");
            values << QStringLiteral("4") << standardClass;
        }
        sql.Insert(DBAdapter::getInstance().getTableName(DBTables::RO), columns, values, QString());
    }
    return names;
}

// Every object's run of stays, drawn object after object.
QList<Stay> drawStays(const AgencyShape &shape)
{
    // One generator serves all objects. An added, dropped or reordered draw therefore changes
    // every stay after it, even for the same seed.
    std::mt19937 random(shape.seed);
    const double meanStay = (2 + shape.maxNights) / 2.0;
    // Gaps are drawn evenly from 0 to this limit, so the mean gap is half of it. With 21 nights at
    // most and an occupancy of 0.75, the mean stay is 11.5 and the limit 7.67, rounded to 8: 11.5
    // nights taken out of 15.5, about 74 %.
    const int maxGap = static_cast<int>(2 * meanStay * (1 - shape.occupancy) / shape.occupancy + 0.5);
    std::uniform_int_distribution<int> nights(2, shape.maxNights);
    // An occupancy above 1 would make the limit negative, and the distribution needs an upper
    // bound no lower than 0.
    std::uniform_int_distribution<int> gap(0, std::max(0, maxGap));
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> lead(0, MaxLeadDays);
    const int64_t first = civilSecondsOf(shape.firstDay);
    const int64_t end = civilSecondsOf(shape.firstDay.addYears(shape.years));
    QList<Stay> stays;
    for (int object = 1; object <= shape.objects; ++object) {
        // Only the start is held against the end of the last year, so an object's final stay may
        // reach beyond it.
        for (int64_t start = first + gap(random) * SecondsPerDay; start < end;) {
            const int64_t stayEnd = start + nights(random) * SecondsPerDay;
            const int type = kindOf(percent(random));
            // Up to 180 days before arrival, so early stays can be booked before the agency's
            // first day.
            const int64_t booked = start - lead(random) * SecondsPerDay;
            stays << Stay{object, start, stayEnd, type, static_cast<int>(stays.size()) + 1, booked};
            start = stayEnd + gap(random) * SecondsPerDay;
        }
    }
    return stays;
}

// Writes the bookings of stays, each with its invoice when it has one.
class BookingWriter {
public:
    // Keeps references to the batch and the shape, so both must outlive the writer. The column
    // lists are built once here, and add must supply its values in exactly this order.
    BookingWriter(InsertBatch &rows, const AgencyShape &shape) : m_rows(rows), m_shape(shape)
    {
        m_bookingColumns = {numberColumn(DBTables::AS, "ID"),         numberColumn(DBTables::AS, "RENTOBJECT"),
                            numberColumn(DBTables::AS, "CUSTOMER"),   numberColumn(DBTables::AS, "START_DATE"),
                            numberColumn(DBTables::AS, "END_DATE"),   columnName(DBTables::AS, "TYPE"),
                            numberColumn(DBTables::AS, "INVOICE_ID"), columnName(DBTables::AS, "AMOUNT"),
                            columnName(DBTables::AS, "DESCRIPTION"),  columnName(DBTables::AS, "GUEST_DATA")};
        // These eleven columns pair with the persons, the services and the nine amounts that add
        // appends under the same flag.
        if (shape.listColumns) {
            for (const char *key :
                 {"PERSONS", "SERVICES", "OW_RENTVAL", "CLEANING", "EXTRA_CHARGES_VAL", "EXTRA_DISCOUNTS_VAL",
                  "CURE_CHARGE_VAL", "PRICECLASS_VAL", "PRICECLASS_VAL_NET", "PRICECLASS_VAL_VAT", "BROKERAGE_VAL"})
                m_bookingColumns << columnName(DBTables::AS, key);
        }
        m_invoiceColumns = {numberColumn(DBTables::AI, "ID"), numberColumn(DBTables::AI, "COMPANY_INVOICE_ID"),
                            numberColumn(DBTables::AI, "DATE"), columnName(DBTables::AI, "REM_AMOUNT")};
    }

    // The booking of a stay under the given id. The guest, the persons, the services and the
    // invoice follow the stay's number as drawn, whatever its id.
    void add(const Stay &stay, int id)
    {
        const int serial = stay.serial;
        // Cycles through guests 1 to 500: number 499 gives guest 500, and number 500 gives guest
        // 1.
        const int guest = serial % 500 + 1;
        const bool invoiced = serial % 4 == 0;
        // The invoice id is the stay's number, not the booking's id, and 0 stands for no invoice.
        // It is set even without the list columns, when no invoice row is written.
        QStringList values{QString::number(id),
                           QString::number(stay.object),
                           QString::number(guest),
                           QString::number(stay.start),
                           QString::number(stay.end),
                           QString::number(stay.type),
                           QString::number(invoiced ? serial : 0),
                           QStringLiteral("1234,50"),
                           QStringLiteral("Anreise gegen Mittag, Hund erlaubt"),
                           guestSnapshot(m_shape.snapshotPerBooking ? serial : guest)};
        if (m_shape.listColumns) {
            values << persons(serial) << services(serial);
            // Net and tax add up to the price: 1037,39 + 197,11 = 1234,50, the same figure as
            // AMOUNT.
            for (const char *amount :
                 {"980,00", "45,00", "12,00", "0,00", "17,60", "1234,50", "1037,39", "197,11", "123,45"})
                values << QString::fromLatin1(amount);
            // Every fourth stay is invoiced, so dividing by 4 numbers the invoices without gaps in
            // the order drawn: stay 8 gets company invoice 2.
            if (invoiced)
                m_rows.insert(DBAdapter::getInstance().getTableName(DBTables::AI), m_invoiceColumns,
                              {QString::number(serial), QString::number(serial / 4), QString::number(stay.end),
                               QStringLiteral("0,00")});
        }
        m_rows.insert(DBAdapter::getInstance().getTableName(DBTables::AS), m_bookingColumns, values);
    }

private:
    InsertBatch &m_rows;
    const AgencyShape &m_shape;
    QStringList m_bookingColumns;
    QStringList m_invoiceColumns;
};

// The stays in the order the table holds them; they are drawn object after object.
void sortStays(QList<Stay> &stays, BookingOrder order)
{
    switch (order) {
    case BookingOrder::BookingDate:
        // Many stays share a booking day. The number breaks the tie, since std::sort does not keep
        // equal elements in order and the ids would otherwise not be fixed.
        std::sort(stays.begin(), stays.end(), [](const Stay &left, const Stay &right) {
            return std::tie(left.booked, left.serial) < std::tie(right.booked, right.serial);
        });
        break;
    case BookingOrder::Arrival:
        // Start and object together are unique, because an object's next stay begins at least two
        // nights later.
        std::sort(stays.begin(), stays.end(), [](const Stay &left, const Stay &right) {
            return std::tie(left.start, left.object) < std::tie(right.start, right.object);
        });
        break;
    // The draw already runs object after object, so nothing needs sorting.
    case BookingOrder::Object:
        break;
    }
}

} // namespace

QStringList generateAgency(KxSQL &sql, const AgencyShape &shape)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    QList<DBTable> tables{DBTables::AS, DBTables::RO, DBTables::CU, DBTables::AI};
    if (shape.priceClasses)
        tables << DBTables::PC << DBTables::PCD << DBTables::SA << DBTables::GL;
    // Created before the transaction opens, because MySQL commits implicitly on CREATE TABLE and
    // would end it early.
    for (DBTable table : tables)
        sql.Execute(dictionary.getCreateTableScript(table, sql.dialect()).trimmed());
    KxSqlTransaction transaction(sql);
    if (shape.priceClasses)
        addPriceClass(sql, shape);
    const QStringList names = addObjects(sql, shape);
    QList<Stay> stays = drawStays(shape);
    sortStays(stays, shape.order);
    {
        // The inner block destroys the batch before the commit, so anything its destructor still
        // does falls inside the transaction.
        InsertBatch rows(sql);
        BookingWriter bookings(rows, shape);
        // Booking ids are the places after sorting, counted from 1.
        for (qsizetype index = 0; index < stays.size(); ++index)
            bookings.add(stays[index], static_cast<int>(index) + 1);
    }
    transaction.commit();
    // Built once the rows are in, so the inserts do not have to maintain these indexes.
    SearchIndexes::createMissing(sql, dictionary);
    return names;
}

void addLongBlock(KxSQL &sql, const QDate &firstDay, int days)
{
    // The same number kindOf gives for rolls 85 to 92.
    constexpr int BlockType = 4;
    const int64_t start = civilSecondsOf(firstDay);
    // The bookings table must exist already, so generateAgency comes first. The id is fixed, so a
    // second call would write the same one again.
    sql.Insert(DBAdapter::getInstance().getTableName(DBTables::AS),
               {numberColumn(DBTables::AS, "ID"), numberColumn(DBTables::AS, "RENTOBJECT"),
                numberColumn(DBTables::AS, "START_DATE"), numberColumn(DBTables::AS, "END_DATE"),
                columnName(DBTables::AS, "TYPE")},
               {QString::number(LongBlockId), QStringLiteral("1"), QString::number(start),
                QString::number(start + days * SecondsPerDay), QString::number(BlockType)},
               QString());
}
