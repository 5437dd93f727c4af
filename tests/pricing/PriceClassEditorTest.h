#pragma once

#include "app/AppGlobals.h"
#include "pricing/SeasonEditorTest.h"

#include <QStringList>
#include <memory>

class StringGrid;
class TPreisklassenBearbeiten;

// Price class 7 "Sommer" of the standard group with three normal seasons and the special season
// "X" in 2025, a namesake of the first normal season in 2026, the person types of the price
// examples, and the editor's collaborators.
class PriceClassEditorTest : public SeasonEditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString col(DBTable table, const char *key) { return dictionary.getFieldName(table, QString::fromLatin1(key)); }
    QString table(DBTable table) { return dictionary.getTableName(table); }
    void storeClass(int id, const QString &name, const QString &special = {});
    void storeDetail(int id, int seasonId, const QString &price, int priceClassId = 7);
    // The editor as an opener leaves it once the host shows it and the first filling ran.
    std::unique_ptr<TPreisklassenBearbeiten> openEditor(int mode, int id = 7, const QString &name = "Sommer");
    StringGrid &grid(TPreisklassenBearbeiten &editor);
    // Types the price into the grid's price cell of the row as a user would.
    void typePrice(TPreisklassenBearbeiten &editor, int row, const QString &price);
    // The column of every detail row of class 7, ordered by season and id.
    QStringList detailColumn(const char *key, int priceClassId = 7);
    QString classColumn(const char *key, int id = 7);

    std::unique_ptr<TAppGlobals> globals;
};
