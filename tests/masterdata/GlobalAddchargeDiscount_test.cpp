#include "masterdata/GlobalAddchargeDiscount.h"
#include "masterdata/RentObjectListTexts.h"
#include "platform/DialogService.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/WidgetPictures.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString fiveFieldList(const QList<QStringList> &rows)
{
    return storeChargesText(rows);
}

class GlobalAddchargeDiscountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(700, 300);
        frame.show();
    }

    QPushButton &button(const char *name) { return *frame.findChild<QPushButton *>(name); }

    void clickCell(TCheckStringGrid &grid, int col, int row)
    {
        grid.setCurrentCell(col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
    }

    TGlobalAddchargeDiscount frame;
};

TEST_F(GlobalAddchargeDiscountTest, OpensWithItsControls)
{
    for (const char *name : {"sgAddcharge", "sgDiscount"})
        EXPECT_NE(frame.findChild<TCheckStringGrid *>(name), nullptr) << name;
    for (const char *name : {"btnAddchargeAdd", "btnAddchargeDrop", "btnDiscountAdd", "btnDiscountDrop"})
        EXPECT_NE(frame.findChild<QPushButton *>(name), nullptr) << name;
    QStringList titles;
    for (int col = 0; col < frame.sgAddcharge().colCount(); ++col)
        titles << frame.sgAddcharge().model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Zusatzkosten", "Wert", "TPreis", "Egt.", "Egt.StrFr."}));
    EXPECT_EQ(frame.sgDiscount().model()->headerData(0, Qt::Horizontal).toString(), "Zusatzabzüge");
    EXPECT_EQ(frame.sgAddcharge().rowCount(), 2);
}

TEST_F(GlobalAddchargeDiscountTest, NewDeleteAndTogglesBehaveAsTheObjectsGrids)
{
    TCheckStringGrid &grid = frame.sgAddcharge();
    button("btnAddchargeAdd").click();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"", "", "0", "0", "0"}));
    grid.setRowTexts(2, {"Hund", "5,00", "0", "0", "1"});

    clickCell(grid, 3, 2);
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"Hund", "5,00", "0", "1", "0"}));
    clickCell(grid, 4, 2);
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"Hund", "5,00", "0", "0", "1"}));
    clickCell(grid, 2, 2);
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"Hund", "5,00", "1", "0", "1"}));

    grid.setCurrentCell(0, 1);
    button("btnAddchargeDrop").click();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 1), "Hund");
    button("btnAddchargeDrop").click();
    EXPECT_EQ(grid.rowTexts(1), (QStringList{"", "", "0", "0", "0"}));
    EXPECT_EQ(frame.addchargesText(), fiveFieldList({}));

    button("btnDiscountAdd").click();
    EXPECT_EQ(frame.sgDiscount().rowCount(), 3);
    frame.sgDiscount().setCurrentCell(0, 2);
    button("btnDiscountDrop").click();
    EXPECT_EQ(frame.sgDiscount().rowCount(), 2);
}

TEST_F(GlobalAddchargeDiscountTest, AValueIsTakenOnlyAsAnAmountOfTheWorkstation)
{
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    TCheckStringGrid &grid = frame.sgAddcharge();
    grid.setRowTexts(1, {"Hund", "5,00", "0", "0", "0"});
    const auto type = [&grid](const char *text) {
        grid.setFocus();
        grid.setCurrentCell(1, 1);
        QTest::keyClick(&grid, Qt::Key_Backspace);
        QTest::keyClicks(grid.cellEditor(), text);
        QTest::keyClick(grid.cellEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    for (const auto &[typed, rule] : {std::pair{"7.50", ""}, std::pair{"7,50 EUR", ""},
                                      std::pair{"1,234", ": erlaubt sind höchstens zwei Nachkommastellen"}}) {
        dialogs.clear();
        type(typed);
        EXPECT_EQ(grid.rowTexts(1), (QStringList{"Hund", "5,00", "0", "0", "0"})) << typed;
        ASSERT_EQ(dialogs.requests().size(), 1) << typed;
        EXPECT_EQ(dialogs.requests().at(0).title, "Wert");
        EXPECT_EQ(dialogs.requests().at(0).text,
                  QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(typed) + QString::fromUtf8(rule));
        EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1}));
    }
    dialogs.clear();
    type("1.234,5");
    EXPECT_EQ(grid.cell(1, 1), "1234,50");
    type("");
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_TRUE(dialogs.requests().isEmpty());
    DialogService::setInstance(nullptr);
}

TEST_F(GlobalAddchargeDiscountTest, OnlyFiveFieldListsAreShownAndNamelessRowsAreNotStored)
{
    const QList<QStringList> charges{{"Hund", "5,00", "1", "0", "0"}, {"Kurtaxe'Süd", "2,50", "0", "1", "0"}};
    const QString fourFields = QStringLiteral("A\x1F"
                                              "B\x1F"
                                              "C\x1F"
                                              "D\x1D"
                                              "1\x1F"
                                              "2\x1F"
                                              "3\x1F"
                                              "4\x1E");
    frame.loadLists(fiveFieldList(charges), fourFields);
    EXPECT_EQ(frame.sgAddcharge().rowCount(), 3);
    EXPECT_EQ(frame.sgDiscount().rowTexts(1), (QStringList{"", "", "0", "0", "0"}));
    frame.sgAddcharge().setRowTexts(1, {"", "9", "1", "1", "0"});
    EXPECT_EQ(frame.addchargesText(), fiveFieldList({charges[1]}));
    keepPicture(pictureOf(frame), QStringLiteral("GlobalAddchargeDiscount"));
}

} // namespace
