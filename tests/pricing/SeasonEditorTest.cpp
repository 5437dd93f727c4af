/*
 * Builds and dismantles the database, clock and recording dialogs that the season editor tests run
 * on, and gives them helpers to store rows and read them back. SetUp installs members of the
 * fixture as global instances, so TearDown has to withdraw them again.
 */
#include "pricing/SeasonEditorTest.h"

#include "platform/CivilTime.h"

int64_t civil(int year, int month, int day, int hour, int minute, int second)
{
    return civilSecondsOf(QDate(year, month, day), QTime(hour, minute, second));
}

void SeasonEditorTest::SetUp()
{
    EngineTest::SetUp();
    // EngineTest::SetUp can skip or fail and still return, so this is asked before db is
    // dereferenced.
    if (IsSkipped() || HasFailure())
        return;
    connection = std::make_unique<KxsqlTestConnection>(*db);
    sql = connection->connect();
    ASSERT_TRUE(sql);
    sql->setUseAddSlashes(true);
    errors.attachTo(*sql);
    dictionary.createTables(sql.get(), {}, sql->dialect());
    ASSERT_TRUE(errors.tags().isEmpty()) << errors.told();
    dictionary.setIdSource(&ids);
    // The counter is raised before it is returned, so the first id handed out for SA is 101.
    ids.counters[QStringLiteral("SA")] = 100; // above the ids the tests store
    clock.setCivilSeconds(civil(2025, 6, 1, 12));
    // Two hours behind the civil time above, so code that mixes up the two clocks gets another
    // hour.
    clock.setUtcSeconds(civil(2025, 6, 1, 10));
    Clock::setInstance(&clock);
    DialogService::setInstance(&dialogs);
    ModalRunner::setInstance(&runner);
    net = workstation(QStringLiteral("A0000000000000000000000000000001"));
}

void SeasonEditorTest::TearDown()
{
    // The instances point at members of this fixture and must be gone before those are destroyed.
    ModalRunner::setInstance(nullptr);
    DialogService::setInstance(nullptr);
    Clock::setInstance(nullptr);
    // net and sql were opened through connection, so they are released before it.
    net.reset();
    sql.reset();
    connection.reset();
    EngineTest::TearDown();
}

std::unique_ptr<NetControl> SeasonEditorTest::workstation(const QString &sessionId)
{
    return std::make_unique<NetControl>(
        connection->connect(), clock, [](int) {},
        SessionIdentity{sessionId, QStringLiteral("PC/") + sessionId.left(4)});
}

void SeasonEditorTest::insertRow(DBTable table, const QStringList &keys, const QStringList &values)
{
    ASSERT_TRUE(sql->Insert(dictionary.getTableName(table), keys, values, QString())) << errors.told();
}

void SeasonEditorTest::storeSeason(int id, const QString &name, int64_t start, int64_t end, bool special)
{
    // The year comes from the start alone: a season from December 2025 to January 2026 is stored
    // under 2025.
    insertRow(DBTables::SA, {"N:saison_id", "saisonname", "N:start_val", "N:end_val", "isspecial", "year_val"},
              {QString::number(id), name, QString::number(start), QString::number(end), special ? "1" : "0",
               QString::number(civilDate(start).year())});
}

QStringList SeasonEditorTest::column(const QString &statement)
{
    QStringList values;
    // A failed query gives one marker text, which a comparison can tell from an empty result.
    if (!sql->Query(statement))
        return {QStringLiteral("<failed>")};
    KxDataSet &rows = sql->getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        values << (rows.field(0).isNull() ? QStringLiteral("NULL") : rows.field(0).asString());
    return values;
}

QStringList SeasonEditorTest::messageTexts() const
{
    return dialogs.texts();
}
