#include "support/AgencyGenerator.h"

#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/SearchIndexes.h"
#include "platform/CivilTime.h"
#include "support/MiniTables.h"

#include <array>
#include <random>

namespace {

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
    if (id % 40 == 0)
        return QStringLiteral("Haus O'Brien %1").arg(id);
    if (id % 3 == 0)
        return QStringLiteral("Düne %1").arg(id);
    return QStringLiteral("Möwennest %1").arg(id);
}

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

QString persons(int booking)
{
    return miniTable(
        {"NAME", "VALUE"},
        {{"Erwachsene", QString::number(1 + booking % 3)}, {"Kinder", QString::number(booking % 2)}, {"Baby", "0"}});
}

QString services(int booking)
{
    return miniTable({"COUNT", "DESCRIPTION", "DATE", "CHUNKS", "MWST", "SINGLE_PRICE", "FULL_PRICE"},
                     {{QString::number(1 + booking % 4), "Bettwäsche", "", "Stück", "19", "12,50",
                       QString::number(12.5 * (1 + booking % 4), 'f', 2).replace(u'.', u',')},
                      {"1", "Endreinigung", "", "Pauschal", "19", "45,00", "45,00"}});
}

// Booking 60 %, reservation 15 %, allotment 10 %, block 8 %, cancellation 7 %.
int kindOf(int roll)
{
    constexpr std::array<int, 5> Limits{60, 75, 85, 93, 100};
    for (int type = 0; type < 5; ++type) {
        if (roll < Limits[static_cast<size_t>(type)])
            return type + 1;
    }
    return 1;
}

// Price class 1, a day price of 85,00 in one season per year of the agency.
void addPriceClass(KxSQL &sql, const AgencyShape &shape)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const auto column = [&dictionary](DBTable table, const char *key, bool number = true) {
        return (number ? QStringLiteral("N:") : QString()) + dictionary.getFieldName(table, QString::fromLatin1(key));
    };
    for (int year = 0; year < shape.years; ++year) {
        const QDate first = shape.firstDay.addYears(year);
        const QString id = QString::number(year + 1);
        sql.Insert(dictionary.getTableName(DBTables::SA),
                   {column(DBTables::SA, "ID"), column(DBTables::SA, "NAME", false), column(DBTables::SA, "START"),
                    column(DBTables::SA, "END")},
                   {id, QStringLiteral("Jahr %1").arg(first.year()), QString::number(civilSecondsOf(first)),
                    QString::number(civilSecondsOf(first.addYears(1)) - 1)},
                   QString());
        sql.Insert(dictionary.getTableName(DBTables::PCD),
                   {column(DBTables::PCD, "ID"), column(DBTables::PCD, "SAISON_IDX"),
                    column(DBTables::PCD, "PRICECLASS_IDX"), column(DBTables::PCD, "DEFAULT_PRICE", false)},
                   {id, id, QStringLiteral("1"), QStringLiteral("85,00")}, QString());
    }
    sql.Insert(dictionary.getTableName(DBTables::PC),
               {column(DBTables::PC, "ID"), column(DBTables::PC, "NAME", false),
                column(DBTables::PC, "PRICECLASS_TYPE", false)},
               {QStringLiteral("1"), QStringLiteral("Tag"), QStringLiteral("0")}, QString());
}

} // namespace

QStringList generateAgency(KxSQL &sql, const AgencyShape &shape)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    QList<DBTable> tables{DBTables::AS, DBTables::RO, DBTables::CU, DBTables::AI};
    if (shape.priceClasses)
        tables << DBTables::PC << DBTables::PCD << DBTables::SA << DBTables::GL;
    for (DBTable table : tables)
        sql.Execute(dictionary.getCreateTableScript(table, sql.dialect()).trimmed());
    const QString as = dictionary.getTableName(DBTables::AS);
    const auto column = [&dictionary](DBTable table, const char *key) {
        return dictionary.getFieldName(table, QString::fromLatin1(key));
    };
    const QStringList bookingColumns{QStringLiteral("N:") + column(DBTables::AS, "ID"),
                                     QStringLiteral("N:") + column(DBTables::AS, "RENTOBJECT"),
                                     QStringLiteral("N:") + column(DBTables::AS, "CUSTOMER"),
                                     QStringLiteral("N:") + column(DBTables::AS, "START_DATE"),
                                     QStringLiteral("N:") + column(DBTables::AS, "END_DATE"),
                                     column(DBTables::AS, "TYPE"),
                                     QStringLiteral("N:") + column(DBTables::AS, "INVOICE_ID"),
                                     column(DBTables::AS, "AMOUNT"),
                                     column(DBTables::AS, "DESCRIPTION"),
                                     column(DBTables::AS, "GUEST_DATA")};
    QStringList listColumns;
    for (const char *key :
         {"PERSONS", "SERVICES", "OW_RENTVAL", "CLEANING", "EXTRA_CHARGES_VAL", "EXTRA_DISCOUNTS_VAL",
          "CURE_CHARGE_VAL", "PRICECLASS_VAL", "PRICECLASS_VAL_NET", "PRICECLASS_VAL_VAT", "BROKERAGE_VAL"})
        listColumns << column(DBTables::AS, key);
    const QStringList invoiceColumns{QStringLiteral("N:") + column(DBTables::AI, "ID"),
                                     QStringLiteral("N:") + column(DBTables::AI, "COMPANY_INVOICE_ID"),
                                     QStringLiteral("N:") + column(DBTables::AI, "DATE"),
                                     column(DBTables::AI, "REM_AMOUNT")};

    std::mt19937 random(shape.seed);
    const double meanStay = (2 + shape.maxNights) / 2.0;
    const int maxGap = static_cast<int>(2 * meanStay * (1 - shape.occupancy) / shape.occupancy + 0.5);
    std::uniform_int_distribution<int> nights(2, shape.maxNights);
    std::uniform_int_distribution<int> gap(0, std::max(0, maxGap));
    std::uniform_int_distribution<int> percent(0, 99);
    const int64_t first = civilSecondsOf(shape.firstDay);
    const int64_t end = civilSecondsOf(shape.firstDay.addYears(shape.years));

    KxSqlTransaction transaction(sql);
    if (shape.priceClasses)
        addPriceClass(sql, shape);
    const QString standardClass = miniTable({"Name", "Aktiv", "Standard", "ID"}, {{"1", "1", "1", "1"}});
    QStringList names;
    int bookingId = 0;
    for (int object = 1; object <= shape.objects; ++object) {
        const QString name = objectName(object);
        names << name;
        QStringList objectColumns{QStringLiteral("N:") + column(DBTables::RO, "ID"), column(DBTables::RO, "NAME")};
        QStringList objectValues{QString::number(object), name};
        if (shape.priceClasses) {
            objectColumns << column(DBTables::RO, "PERSONS") << column(DBTables::RO, "PRICECLASSES");
            objectValues << QStringLiteral("4") << standardClass;
        }
        sql.Insert(dictionary.getTableName(DBTables::RO), objectColumns, objectValues, QString());
        for (int64_t start = first + gap(random) * SecondsPerDay; start < end;) {
            const int64_t stayEnd = start + nights(random) * SecondsPerDay;
            const int guest = ++bookingId % 500 + 1;
            const bool invoiced = bookingId % 4 == 0;
            QStringList values{QString::number(bookingId),
                               QString::number(object),
                               QString::number(guest),
                               QString::number(start),
                               QString::number(stayEnd),
                               QString::number(kindOf(percent(random))),
                               QString::number(invoiced ? bookingId : 0),
                               QStringLiteral("1234,50"),
                               QStringLiteral("Anreise gegen Mittag, Hund erlaubt"),
                               guestSnapshot(shape.snapshotPerBooking ? bookingId : guest)};
            if (shape.listColumns) {
                values << persons(bookingId) << services(bookingId);
                for (const char *amount :
                     {"980,00", "45,00", "12,00", "0,00", "17,60", "1234,50", "1037,39", "197,11", "123,45"})
                    values << QString::fromLatin1(amount);
                if (invoiced)
                    sql.Insert(dictionary.getTableName(DBTables::AI), invoiceColumns,
                               {QString::number(bookingId), QString::number(bookingId / 4), QString::number(stayEnd),
                                QStringLiteral("0,00")},
                               QString());
            }
            sql.Insert(as, shape.listColumns ? bookingColumns + listColumns : bookingColumns, values, QString());
            start = stayEnd + gap(random) * SecondsPerDay;
        }
    }
    transaction.commit();
    SearchIndexes::createMissing(sql, dictionary);
    return names;
}
