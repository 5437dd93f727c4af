/*
 * Prepares the database rows and collaborators that the price class editor tests start from, and
 * offers helpers that store rows, open an editor, type a price and read columns back. The rows go
 * in through the connection set up by the base fixture, so SetUp runs the base first and TearDown
 * runs it last. The helpers call the editor's handlers directly, which spares the tests real focus
 * changes and timer waits.
 */
#include "pricing/PriceClassEditorTest.h"

#include "db/Minidb.h"
#include "pricing/PreisklassenBearbeiten.h"
#include "pricing/PricingExamples.h"
#include "widgets/StringGrid.h"

#include <QLineEdit>

void PriceClassEditorTest::SetUp()
{
    SeasonEditorTest::SetUp();
    // The base may skip an engine or fail, and the steps below dereference sql.
    if (IsSkipped() || HasFailure())
        return;
    globals = std::make_unique<TAppGlobals>();
    globals->initSQL(*sql);
    TMiniDB types;
    types.WriteRawText(PricingExamples::personTypes());
    globals->setTravelerGroup(types);
    // The first id drawn for a detail is 101, well away from the small ids the tests store by
    // hand.
    ids.counters[QStringLiteral("PCD")] = 100;
    storeClass(7, "Sommer");
    // Each normal season ends one second before the next begins, so 2025 is covered without gap or
    // overlap.
    storeSeason(1, "Vorsaison", civil(2025, 1, 1), civil(2025, 5, 31, 23, 59, 59), false);
    storeSeason(2, "Hauptsaison", civil(2025, 6, 1), civil(2025, 8, 31, 23, 59, 59), false);
    storeSeason(3, "Nachsaison", civil(2025, 9, 1), civil(2025, 12, 31, 23, 59, 59), false);
    storeSeason(4, "X", civil(2025, 7, 10), civil(2025, 7, 20, 23, 59, 59), true);
    storeSeason(11, "Vorsaison", civil(2026, 1, 1), civil(2026, 12, 31, 23, 59, 59), false);
}

void PriceClassEditorTest::TearDown()
{
    // The globals were initialised with sql, so they go before the base tears down.
    globals.reset();
    SeasonEditorTest::TearDown();
}

void PriceClassEditorTest::storeClass(int id, const QString &name, const QString &special)
{
    insertRow(DBTables::PC, {"N:" + col(DBTables::PC, "ID"), col(DBTables::PC, "NAME"), col(DBTables::PC, "SPECIAL")},
              {QString::number(id), name, special});
}

void PriceClassEditorTest::storeDetail(int id, int seasonId, const QString &price, int priceClassId)
{
    insertRow(DBTables::PCD,
              {"N:" + col(DBTables::PCD, "ID"), "N:" + col(DBTables::PCD, "PRICECLASS_IDX"),
               "N:" + col(DBTables::PCD, "SAISON_IDX"), col(DBTables::PCD, "DEFAULT_PRICE"),
               col(DBTables::PCD, "NAME")},
              {QString::number(id), QString::number(priceClassId), QString::number(seasonId), price, "Sommer"});
}

std::unique_ptr<TPreisklassenBearbeiten> PriceClassEditorTest::openEditor(int mode, int id, const QString &name)
{
    auto editor = std::make_unique<TPreisklassenBearbeiten>(*sql, dictionary, ids, *globals);
    editor->Edit1()->setText(name);
    // Mode and id must be set before loadPriceClass; the timer handler is then called by hand to
    // fill the grid at once.
    editor->mode = mode;
    editor->priceClassId = id;
    editor->loadPriceClass();
    editor->T1Timer();
    return editor;
}

StringGrid &PriceClassEditorTest::grid(TPreisklassenBearbeiten &editor)
{
    return *editor.findChild<StringGrid *>(QStringLiteral("NSA"));
}

void PriceClassEditorTest::typePrice(TPreisklassenBearbeiten &editor, int row, const QString &price)
{
    // Column 4 holds the price. Selecting it binds GPEdit to the row, and the exit handler ends
    // the edit, after which "81" reads "81,00".
    editor.NSASelectCell(4, row);
    auto *edit = editor.findChild<QLineEdit *>(QStringLiteral("GPEdit"));
    edit->setText(price);
    editor.GPEditExit();
}

QStringList PriceClassEditorTest::detailColumn(const char *key, int priceClassId)
{
    return column("SELECT " + col(DBTables::PCD, key) + " FROM " + table(DBTables::PCD) + " WHERE " +
                  col(DBTables::PCD, "PRICECLASS_IDX") + " = " + QString::number(priceClassId) + " ORDER BY " +
                  col(DBTables::PCD, "SAISON_IDX") + ", " + col(DBTables::PCD, "ID"));
}

QString PriceClassEditorTest::classColumn(const char *key, int id)
{
    // Without a matching row the result is an empty text.
    return column("SELECT " + col(DBTables::PC, key) + " FROM " + table(DBTables::PC) + " WHERE " +
                  col(DBTables::PC, "ID") + " = " + QString::number(id))
        .value(0);
}
