/*
 * Builds the season, price class and booking tables in the test database and sets the price class
 * loader, the global services and a dialog recorder on one SQL connection. The insert and read
 * helpers go through that connection, so they work only after SetUp has got past its assertions.
 * storeExample writes seasons, details and price class through insertRow and leaves the booking to
 * storeBooking, which decides per column between number, text and no value.
 */
#include "pricing/PricingDatabaseTest.h"

#include "db/Minidb.h"

using namespace PricingExamples;

void PricingDatabaseTest::SetUp()
{
    EngineTest::SetUp();
    // A skip or failure in the base set-up only returns from that function, so it is asked for
    // here; going on would dereference a database that may not be there.
    if (IsSkipped() || HasFailure())
        return;
    connection = std::make_unique<KxsqlTestConnection>(*db);
    sql = connection->connect();
    ASSERT_TRUE(sql);
    sql->setUseAddSlashes(true);
    errors.attachTo(*sql);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (DBTable table : {DBTables::AS, DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::GL}) {
        const QString script = dictionary.getCreateTableScript(table, sql->dialect());
        ASSERT_TRUE(sql->Execute(script.trimmed())) << errors.told();
    }
    globals = std::make_unique<TAppGlobals>();
    globals->initSQL(*sql);
    TMiniDB types;
    types.WriteRawText(personTypes());
    globals->setTravelerGroup(types);
    loader = std::make_unique<PriceClassLoader>(*sql, *globals, dictionary);
    DialogService::setInstance(&dialogs);
    // Hooked up last, so the table scripts run above do not appear in statements.
    const auto record = [this](KxSQL *, const QString &text) { statements << text; };
    sql->OnSelectComplete = record;
    sql->OnUpdateComplete = record;
}

void PricingDatabaseTest::TearDown()
{
    // The recorder is a member of this fixture, so the global pointer to it is withdrawn first.
    // The rest goes in reverse order of creation, because the loader was built on the globals and
    // the SQL object.
    DialogService::setInstance(nullptr);
    loader.reset();
    globals.reset();
    sql.reset();
    connection.reset();
    EngineTest::TearDown();
}

// Keys are the dictionary's field keys, not column names; those listed in numericKeys get the
// prefix "N:" before the translated name. A failed insert ends only this helper, and the calling
// test runs on with the failure recorded.
void PricingDatabaseTest::insertRow(DBTable table, const FieldMap &columns, const QStringList &numericKeys)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    QStringList keys;
    QStringList values;
    for (const auto &[key, value] : columns) {
        keys << (numericKeys.contains(key) ? QStringLiteral("N:") : QString()) + dictionary.getFieldName(table, key);
        values << value;
    }
    ASSERT_TRUE(sql->Insert(dictionary.getTableName(table), keys, values, QString())) << errors.told();
}

void PricingDatabaseTest::storeExample(const FieldMap &bookingChanges)
{
    for (const Season &season : exampleSeasons()) {
        insertRow(DBTables::SA,
                  {{"ID", QString::number(season.id)},
                   {"NAME", season.name},
                   {"START", QString::number(season.start)},
                   {"END", QString::number(season.end)}},
                  {"ID", "START", "END"});
    }
    for (const Detail &detail : exampleDetails()) {
        FieldMap columns = detail.columns;
        columns["ID"] = QString::number(detail.id);
        columns["SAISON_IDX"] = QString::number(detail.season);
        columns["PRICECLASS_IDX"] = QString::number(PriceClassId);
        insertRow(DBTables::PCD, columns, {"ID", "SAISON_IDX", "PRICECLASS_IDX"});
    }
    FieldMap priceClass = examplePriceClass();
    priceClass["ID"] = QString::number(PriceClassId);
    priceClass["NAME"] = "Sommer";
    insertRow(DBTables::PC, priceClass, {"ID", "ADDCHARGE_OCCUP_USE_FROM"});
    FieldMap booking = exampleBooking();
    booking["ID"] = QString::number(BookingId);
    // Applied last, so a change replaces the example's value, even the ID, and a key the example
    // lacks is added.
    for (const auto &[key, value] : bookingChanges)
        booking[key] = value;
    storeBooking(booking);
}

// A filled NET of "19" is inserted as a number, an empty NET is left out of the insert. An empty
// START_DATE is not among the keys left out, so it goes in as empty text.
void PricingDatabaseTest::storeBooking(const FieldMap &columns)
{
    QStringList numeric;
    for (const char *key : {"ID", "START_DATE", "END_DATE", "PRICECLASS", "NET", "INVOICE_ID", "ASSIGNMENT_DATE"}) {
        if (columns.count(key) && !columns.at(key).isEmpty())
            numeric << key;
    }
    FieldMap stored;
    // Empty numbers stay NULL.
    for (const auto &[key, value] : columns) {
        if (!value.isEmpty() || !QStringList({"INVOICE_ID", "ASSIGNMENT_DATE", "NET", "PRICECLASS"}).contains(key))
            stored[key] = value;
    }
    insertRow(DBTables::AS, stored, numeric);
}

FieldMap PricingDatabaseTest::bookingRow(qint64 id)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    FieldMap row;
    // A failed select and an unknown id both give an empty map.
    if (!sql->Select(dictionary.getTableName(DBTables::AS), "*",
                     "WHERE " + dictionary.getFieldName(DBTables::AS, "ID") + " = " + QString::number(id)) ||
        !sql->isDataAvailable())
        return row;
    KxDataSet &result = sql->getDataSet();
    result.first();
    for (int column = 0; column < result.fieldCount(); ++column)
        row[dictionary.getFieldKey(DBTables::AS, result.fieldNames()[column])] = result.field(column).asString();
    return row;
}

QStringList PricingDatabaseTest::messages() const
{
    return dialogs.texts();
}
