/*
 * Builds the database that the tourist-tax tests start from, in two layers. TouristTaxDatabaseTest
 * creates the tables and registers the person types in globals; TouristTaxTest adds a
 * TouristTaxTables on the same connection, with CountingIds as its source of IDs. Most helpers
 * insert or read rows directly through mainSql, so a test can compare the operations with what is
 * stored. Each SetUp() runs its base first and goes no further if that was skipped or failed.
 */
#pragma once

#include "app/AppDatabaseTest.h"
#include "booking/TouristTaxTables.h"
#include "db/IdSource.h"
#include "db/KxDataSet.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"

#include <QDate>

// Hands out 100, 101 … or, while failing, -1 as a counter whose lock could not be taken.
class CountingIds : public IdSource {
public:
    int getNextId(const QString &name) override
    {
        // The name is noted even while failing. A failed draw leaves next as it is, so the numbers
        // later go on without a gap.
        drawn << name;
        return failing ? -1 : next++;
    }

    int next = 100;
    bool failing = false;
    QStringList drawn;
};

// The tables of bookings and tourist tax, and the person types Erwachsene, Kinder (counted) and
// Kleinkinder (exempt) on a fresh database of each engine.
class TouristTaxDatabaseTest : public AppDatabaseTest {
protected:
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::TG, DBTables::TS})
            createTable(table);
        TMiniDB types;
        types.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
        types.NewRecordText({"Erwachsene", "0", "0"});
        types.NewRecordText({"Kinder", "0", "0"});
        types.NewRecordText({"Kleinkinder", "1", "0"});
        globals->setTravelerGroup(types);
    }
};

// The same with the tourist-tax tables' operations on it.
class TouristTaxTest : public TouristTaxDatabaseTest {
protected:
    void SetUp() override
    {
        TouristTaxDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        tables = std::make_unique<TouristTaxTables>(*mainSql, ids);
    }

    void TearDown() override
    {
        // tables works on *mainSql, so it has to go before the base class takes the database down.
        tables.reset();
        TouristTaxDatabaseTest::TearDown();
    }

    static qint64 at(int year, int month, int day) { return civilSecondsOf(QDate(year, month, day)); }

    void addGroup(int id, const QString &name)
    {
        insertRow(DBTables::TG, {{"N:ID", QString::number(id)}, {"NAME", name}});
    }

    // Leaves the price column out, so it stays unwritten until setPrices() fills it.
    void addSeason(int id, int group, const QString &name, qint64 start, qint64 end)
    {
        insertRow(DBTables::TS, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"N:START_DATE", QString::number(start)},
                                 {"N:END_DATE", QString::number(end)},
                                 {"N:GROUP_ID", QString::number(group)}});
    }

    void setPrices(int seasonId, const QString &prices)
    {
        ASSERT_TRUE(mainSql->Update("ts", "person_price", prices, QStringLiteral("WHERE idx = %1").arg(seasonId)));
    }

    // Shows the time down to the second, so that an end off by one second is seen: at(2025, 7, 1)
    // gives "01.07.2025 00:00:00".
    static QString when(qint64 seconds) { return civilDateTime(seconds).toString("dd.MM.yyyy HH:mm:ss"); }

    // The group's seasons of every year as "name start – end", by start.
    QStringList chain(int group)
    {
        QStringList rows;
        // Sorting by start keeps the expected list independent of the order in which an engine
        // returns its rows.
        EXPECT_TRUE(mainSql->Select("ts", "name,start_date,end_date",
                                    QStringLiteral("WHERE group_id = %1 ORDER BY start_date").arg(group)));
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next())
            rows << data.field(0).asString() + u' ' + when(data.field(1).asLargeInt()) + QStringLiteral(" – ") +
                        when(data.field(2).asLargeInt());
        return rows;
    }

    QStringList groupNames()
    {
        QStringList names;
        // A group 5 named Ostseebad becomes "5:Ostseebad"; the order is the one groups() returns.
        for (const TaxGroupRow &row : tables->groups())
            names << row.id + u':' + row.name;
        return names;
    }

    // The stored price table of the season, "<NULL>" when it was never written.
    QString storedPrices(int seasonId)
    {
        EXPECT_TRUE(mainSql->Select("ts", "person_price", QStringLiteral("WHERE idx = %1").arg(seasonId)));
        if (mainSql->getRecordCount() == 0)
            return QStringLiteral("<none>");
        const KxField value = mainSql->getDataSet().field(0);
        // NULL is asked for before the text is taken, so a price table never written cannot pass
        // for an empty one.
        return value.isNull() ? QStringLiteral("<NULL>") : value.asString();
    }

    static QString priceTable(const QStringList &fields, const QList<QStringList> &records)
    {
        TMiniDB table;
        // The field names come first, since the records are filled in by their order.
        table.CreateDBText(fields);
        for (const QStringList &record : records)
            table.NewRecordText(record);
        return table.RawText();
    }

    CountingIds ids;
    std::unique_ptr<TouristTaxTables> tables;
};
