/*
 * Supplies the data side of tests that count or price stays. A test writes price classes, rental
 * objects and booking entries through the add helpers, turns an owner or a company into a
 * condition text, and compares the finished table as plain lists of cells. SetUp creates the
 * tables first and then hands the main connection to the global services; TearDown releases those
 * services before the base fixture ends.
 */
#pragma once

#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "reports/ReportListFixture.h"
#include "reports/SearchCriteria.h"

// The list tables plus price classes, seasons and settings, two companies, and the global
// services the price engine reads its person types from. Days are 00:00 of a civil date.
class ReportStatisticsTest : public ReportListTest {
protected:
    void SetUp() override
    {
        ReportListTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::GL})
            createTable(table);
        // Created anew for every test, then given the connection of this test, so nothing carries
        // over from one database to the next.
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        defaultCompany = companies.add({});
        otherCompany = companies.add({});
    }

    void TearDown() override
    {
        // Released first, because it was given mainSql, which belongs to the base fixture.
        globals.reset();
        ReportListTest::TearDown();
    }

    // Whole hours are added to midnight: at(2025, 7, 1, 14) lies 14 * 3600 = 50400 seconds after
    // the start of 1 July.
    static int64_t at(int year, int month, int day, int hour = 0)
    {
        return civilSecondsOf(QDate(year, month, day)) + hour * 3600;
    }
    static QString day(int year, int month, int dayOfMonth) { return QString::number(at(year, month, dayOfMonth)); }

    // A price class of that type whose one season covers 2025 at the day price given.
    void addPriceClass(int id, const QString &name, const QString &type, const QString &price = "85,00")
    {
        // The season ends one second before 1 January 2026, so 31 December counts in full and the
        // next year does not.
        insertRow(DBTables::SA, {{"N:ID", QString::number(id)},
                                 {"NAME", "Jahr " + name},
                                 {"N:START", day(2025, 1, 1)},
                                 {"N:END", QString::number(at(2026, 1, 1) - 1)}});
        // This row ties season and class together. Both carry the class's id and the price row 100
        // + id: class 3 has season 3 and price row 103.
        insertRow(DBTables::PCD, {{"N:ID", QString::number(100 + id)},
                                  {"N:SAISON_IDX", QString::number(id)},
                                  {"N:PRICECLASS_IDX", QString::number(id)},
                                  {"DEFAULT_PRICE", price}});
        insertRow(DBTables::PC, {{"N:ID", QString::number(id)}, {"NAME", name}, {"PRICECLASS_TYPE", type}});
    }

    // The PRICECLASSES list of an object: name (or id), active and standard flags, id.
    static QString priceClasses(const QList<QStringList> &records)
    {
        return miniTable({"Name", "Aktiv", "Standard", "ID"}, records);
    }

    // Left at the defaults, the object has no capacity, no price classes and owner 0. The list of
    // price classes is the text priceClasses builds.
    void addObject(int id, const QString &name, const QString &capacity = QString(),
                   const QString &priceClassList = QString(), int owner = 0)
    {
        insertRow(DBTables::RO, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"PERSONS", capacity},
                                 {"PRICECLASSES", priceClassList},
                                 {"N:OWNER_ID", QString::number(owner)}});
    }

    // One row of the bookings table. Start and end are civil seconds as at returns them, type is
    // the number stored as TYPE, such as 1 for a booking, and persons is the text the persons
    // helper builds.
    struct Entry {
        int rentObject;
        int type;
        int64_t start;
        int64_t end;
        QString persons = {};
        QString company = {};
        int owner = 0;
    };

    // Ids count up from 1 in the order of the calls. A test that also calls insertBooking itself
    // has to choose ids outside that run.
    void addEntry(const Entry &entry)
    {
        insertBooking(++m_bookingId, {{"N:RENTOBJECT", QString::number(entry.rentObject)},
                                      {"TYPE", QString::number(entry.type)},
                                      {"N:START_DATE", QString::number(entry.start)},
                                      {"N:END_DATE", QString::number(entry.end)},
                                      {"PERSONS", entry.persons},
                                      {"COMPANY_ID", entry.company},
                                      {"N:OWNER", QString::number(entry.owner)}});
    }

    // Each record is a name with its number as text, such as {"Erwachsene", "2"}.
    static QString persons(const QList<QStringList> &records) { return miniTable({"NAME", "VALUE"}, records); }

    // Switches the apartment choice off and the owner choice on, so that the owner's id decides
    // the condition; bookingFilter hands the text back through its last argument.
    QString ownerFilter(int owner) const
    {
        GroupChoice choice;
        choice.appartment = false;
        choice.owner = true;
        choice.ownerId = owner;
        QString text;
        bookingFilter(choice, groups, DBAdapter::getInstance(), *mainSql, text);
        return text;
    }

    // The column is named with the alias a, so the condition fits statements that read the
    // bookings under that alias.
    QString companyFilter(const QString &company) const
    {
        return companyCondition(QStringLiteral("a.company_id"), company, companies, *mainSql);
    }

    // Every row as its cells, caption first.
    static QList<QStringList> cells(const ResultTable &table)
    {
        // Trailing sum rows are included. Index 0 is the caption, so subItems[n] is found at n +
        // 1.
        QList<QStringList> rows;
        for (const ResultRow &row : table.rows)
            rows << QStringList{row.caption} + row.subItems;
        return rows;
    }

    std::unique_ptr<TAppGlobals> globals;
    TAppSortGroups groups;
    CompanyRecords companies;
    QString defaultCompany;
    QString otherCompany;

private:
    // The id given last. GoogleTest builds a new fixture object for every test, so counting starts
    // again.
    int m_bookingId = 0;
};
