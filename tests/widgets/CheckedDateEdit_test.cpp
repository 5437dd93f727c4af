/*
 * Checks a date field with a tick box: the mark and the date are independent, and both code and a
 * mouse click can set the mark.
 */
#include "widgets/CheckedDateEdit.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CheckedDateEdit, StartsUncheckedAndKeepsItsDateWhateverTheMark)
{
    CheckedDateEdit edit;
    QSignalSpy changes(&edit, &CheckedDateEdit::checkedChanged);
    EXPECT_FALSE(edit.isChecked());
    edit.setDate(QDate(2025, 7, 5));
    edit.setChecked(true);
    EXPECT_TRUE(edit.isChecked());
    edit.setChecked(true);
    edit.setChecked(false);
    // Three calls but two signals: setting the mark to the value it already has reports nothing.
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(edit.date(), QDate(2025, 7, 5));
}

TEST(CheckedDateEdit, AClickOnTheBoxChecksIt)
{
    CheckedDateEdit edit;
    edit.resize(120, 22);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    auto *box = edit.findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->geometry().right(), edit.width() / 2) << "the box sits before the date";
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(edit.isChecked());
}

} // namespace
