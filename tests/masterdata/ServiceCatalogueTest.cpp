/*
 * Sets up and takes down the surroundings of the service catalogue tests. SetUp creates the schema
 * and then puts the fixture's own clock, dialogs and modal runner in place of the global ones;
 * TearDown withdraws them before the fixture's members are destroyed. The helpers write and read
 * rows directly through the main connection.
 */
#include "masterdata/ServiceCatalogueTest.h"

#include "platform/CivilTime.h"

void ServiceCatalogueTest::SetUp()
{
    MainConnectionTest::SetUp();
    if (IsSkipped() || HasFailure())
        return;
    dictionary.createTables(mainSql.get(), {}, mainSql->dialect());
    ASSERT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    dictionary.setIdSource(&ids);
    // The source looks names up in upper case and counts before it answers, so the key must be
    // "SV" and the first id handed out is 101.
    ids.counters[QStringLiteral("SV")] = 100; // above the ids the tests store
    FormatSettings::setCurrent(FormatSettings());
    clock.setCivilSeconds(civilSecondsOf(QDate(2025, 6, 12), QTime(9, 30)));
    Clock::setInstance(&clock);
    DialogService::setInstance(&dialogs);
    ModalRunner::setInstance(&runner);
    folder = std::make_unique<ScopedProgramFolder>();
}

void ServiceCatalogueTest::TearDown()
{
    // After a SetUp that stopped early the folder pointer is still null, and resetting it does
    // nothing.
    folder.reset();
    ModalRunner::setInstance(nullptr);
    DialogService::setInstance(nullptr);
    Clock::setInstance(nullptr);
    FormatSettings::setCurrent(FormatSettings());
    MainConnectionTest::TearDown();
}

void ServiceCatalogueTest::storeService(int id, const QString &group, const QString &name, const QString &unit,
                                        const QString &costs, const QString &tax, bool automatic)
{
    ASSERT_TRUE(
        mainSql->Insert("sv",
                        {"N:services_id", "name", "description", "chunks", "auto_val", "costs", "service_group", "tax",
                         "multiplication"},
                        {QString::number(id), name, "none", unit, automatic ? "1" : "0", costs, group, tax, "0"}, {}))
        << mainErrors.told();
}

QStringList ServiceCatalogueTest::column(const QString &statement)
{
    QStringList values;
    // A failed statement gives one marker text, so it cannot pass for a result without rows; NULL
    // is likewise kept apart from an empty text.
    if (!mainSql->Query(statement))
        return {QStringLiteral("<failed>")};
    KxDataSet &rows = mainSql->getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        values << (rows.field(0).isNull() ? QStringLiteral("NULL") : rows.field(0).asString());
    return values;
}

QStringList ServiceCatalogueTest::messageTexts() const
{
    return dialogs.texts();
}
