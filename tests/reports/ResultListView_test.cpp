/*
 * Shows a small ResultTable in a TResultListView and checks both directions of the link between
 * them. The first test reads the tree items that showTable() builds; the second sends a mouse
 * click to a check box and looks for the change in the table the view keeps. Both start from the
 * same four rows, so their expected values can be read off bookingTable().
 */
#include "reports/ResultListView.h"

#include "widgets/AnfragenImageList.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two booking rows above the sum and average rows: a left, a right-aligned and a centred column, pictures on
// the first and the third column.
ResultTable bookingTable()
{
    ResultTable table;
    // After the width come the list type, 2 here, and the alignment: 0 is left, 1 right and 2
    // centred.
    table.columns = {{QStringLiteral("Typ"), 110, 2, 0},
                     {QStringLiteral("Preis"), 80, 2, 1},
                     {QStringLiteral("Anreise"), 90, 2, 2}};
    // The caption fills column 0 and the sub items fill the columns after it. The inner picture
    // list runs parallel to the sub items, so its -1 leaves "Preis" without a picture and
    // ArrivalDate lands on the third column.
    table.rows = {{QStringLiteral("B"), {QStringLiteral("85,00"), QStringLiteral("01.08.2023")}, AnfragenImage::Booking,
                   7, true, {-1, AnfragenImage::ArrivalDate}, {}},
                  {QStringLiteral("R"), {QStringLiteral("12,50"), QStringLiteral("03.08.2023")},
                   AnfragenImage::Reservation, 8, false, {-1, AnfragenImage::ArrivalDate}, {}},
                  {QStringLiteral("Summe:"), {QStringLiteral("97,50"), QStringLiteral(" - ")}, -1, 0, false, {}, {}},
                  {QStringLiteral("Durchschnitt:"), {QStringLiteral("48,75"), QStringLiteral(" - ")}, -1, 0, false, {}, {}}};
    table.checkBoxes = true;
    table.sumRows = true;
    return table;
}

TEST(ResultListView, ShowsEveryRowWithItsTextsAlignmentsPicturesAndCheckMarks)
{
    TResultListView view;
    view.showTable(bookingTable());
    ASSERT_EQ(view.topLevelItemCount(), 4);
    const QTreeWidgetItem *booking = view.topLevelItem(0);
    EXPECT_EQ(booking->text(0), "B");
    EXPECT_EQ(booking->text(1), "85,00");
    EXPECT_EQ(booking->text(2), "01.08.2023");
    EXPECT_EQ(booking->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(booking->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(booking->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(booking->icon(0).isNull());
    EXPECT_TRUE(booking->icon(1).isNull());
    EXPECT_FALSE(booking->icon(2).isNull());
    EXPECT_EQ(booking->checkState(0), Qt::Checked);
    EXPECT_EQ(view.topLevelItem(1)->data(0, Qt::CheckStateRole), Qt::Unchecked);
    const QTreeWidgetItem *sum = view.topLevelItem(2);
    EXPECT_EQ(sum->text(0), "Summe:");
    EXPECT_TRUE(sum->icon(0).isNull());
    // checkState() would report Unchecked here too, because a missing value converts to 0. Only
    // the validity of the role's data tells a row without a box from an unchecked one.
    EXPECT_FALSE(sum->data(0, Qt::CheckStateRole).isValid());
}

TEST(ResultListView, AClickedCheckMarkReachesTheKeptTableAndAShownTableReplacesTheRows)
{
    TResultListView view;
    view.showTable(bookingTable());
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QTreeWidgetItem *reservation = view.topLevelItem(1);
    // The check box stands at the start of the first cell; a click on it toggles the mark.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualItemRect(reservation);
    // Without this flag the style lays out no check indicator, and the click would have no box to
    // aim at.
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(reservation->checkState(0), Qt::Checked);
    EXPECT_TRUE(view.table().rows[1].checked);

    ResultTable other = bookingTable();
    other.rows.remove(0, 2);
    view.showTable(other);
    // Two rows, not six: the second table replaces the first instead of being appended to it.
    ASSERT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(view.topLevelItem(0)->text(1), "97,50");
}

} // namespace
