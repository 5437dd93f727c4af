#pragma once

#include "OwnersDatabaseTest.h"

#include "platform/CivilTime.h"

// Civil seconds of a day of 2025 at a time of day.
inline QString at2025(int month, int day, int hour = 0)
{
    return QString::number(civilSecondsOf(QDate(2025, month, day), QTime(hour, 0)));
}

inline QString ownerSnapshot(const QString &name, const QString &firstName, const QString &city)
{
    return miniTable({"ID", "NAME", "FIRSTNAME", "STREET", "CITY"}, {{"7", name, firstName, "Weg 1", city}});
}

// A rental-object snapshot of the given number of fields, its name first.
inline QString rentObjectSnapshot(const QString &name, int fields = 13)
{
    QStringList names = {"NAME", "CATEGORY",   "SIZE",   "PERSONS",       "FLOOR",    "NUMBER", "BEDS",
                         "TYPE", "HOUSE_NAME", "STREET", "STREET_NUMBER", "ZIP_CODE", "CITY"};
    names = names.mid(0, fields);
    QStringList values(fields, QStringLiteral("x"));
    values[0] = name;
    return miniTable(names, {values});
}

// The invoiced bookings of the first quarter of 2025, and those the search must pass over.
class OwnerSearchFixture : public OwnersDatabaseTest {
protected:
    using Columns = MainConnectionTest::Columns;

    // An invoiced, unsettled booking of type 1 of company 1, arriving 10.01. and leaving 17.01.2025;
    // the changes replace or add columns.
    void insertBooking(int id, const Columns &changes = {})
    {
        Columns columns = {{"N:ID", QString::number(id)},
                           {"N:TYPE", "1"},
                           {"N:OWNER", "7"},
                           {"N:RENTOBJECT", "3"},
                           {"N:INVOICE_ID", QString::number(100 + id)},
                           {"N:OWNER_INVOICE_ID", "0"},
                           {"COMPANY_ID", "1"},
                           {"OWNER_DATA", ownerSnapshot("Muster", "Max", "Berlin")},
                           {"GUEST_DATA", "Gast"},
                           {"RENTOBJECT_DATA", rentObjectSnapshot("Haus Sonne")},
                           {"OW_AMOUNT", "10,00"},
                           {"N:START_DATE", at2025(1, 10)},
                           {"N:END_DATE", at2025(1, 17)},
                           {"N:ASSIGNMENT_DATE", at2025(1, 2)}};
        for (const auto &[key, value] : changes) {
            const QString name = key.mid(key.startsWith("N:") ? 2 : 0);
            const auto same = std::find_if(columns.begin(), columns.end(), [&name](const auto &column) {
                return column.first.mid(column.first.startsWith("N:") ? 2 : 0) == name;
            });
            if (same != columns.end())
                *same = {key, value};
            else
                columns.append({key, value});
        }
        // A NULL column is left out of the insert.
        columns.erase(std::remove_if(
                          columns.begin(), columns.end(),
                          [](const auto &column) { return column.second == "NULL" && !column.first.startsWith("N:"); }),
                      columns.end());
        insertRow(DBTables::AS, columns);
    }

    void insertInvoice(int id, const QString &date)
    {
        insertRow(DBTables::AI, {{"N:ID", QString::number(id)}, {"N:DATE", date}, {"COMPANY_ID", "1"}});
    }

    void insertStatement(int id, const QString &companyNumber)
    {
        insertRow(DBTables::OI, {{"N:ID", QString::number(id)}, {"N:COMPANY_OWNER_INVOICE_ID", companyNumber}});
    }

    // Bookings 1 to 3 are found with the defaults; 4 to 8 never; 9 only by its booking date;
    // 10 only among the settled ones.
    void insertQuarter()
    {
        insertBooking(1, {{"OW_AMOUNT", "1,50"}});
        insertInvoice(101, at2025(1, 20, 9));
        insertBooking(2, {{"COMPANY_ID", "NULL"},
                          {"OW_AMOUNT", "-0,50"},
                          {"RENTOBJECT_DATA", rentObjectSnapshot("Elf", 11)},
                          {"N:RENTOBJECT", "4"}});
        insertBooking(3, {{"COMPANY_ID", ""}, {"OW_AMOUNT", "0,00"}, {"N:OWNER", "8"}});
        insertBooking(4, {{"N:TYPE", "2"}});
        insertBooking(5, {{"N:INVOICE_ID", "0"}});
        insertBooking(6, {{"N:OWNER", "0"}});
        insertBooking(7, {{"OWNER_DATA", "NULL"}});
        insertBooking(8, {{"COMPANY_ID", "2"}});
        insertBooking(9, {{"N:START_DATE", at2025(4, 5)},
                          {"N:END_DATE", at2025(4, 12)},
                          {"N:ASSIGNMENT_DATE", at2025(3, 31, 10)},
                          {"N:RENTOBJECT", "5"}});
        insertBooking(10, {{"N:OWNER_INVOICE_ID", "5"}, {"N:OWNER", "9"}});
        insertStatement(5, "3");
    }
};
