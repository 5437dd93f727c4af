#include "ReportFormFixture.h"

#include "widgets/TabRoom.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Every tab the bar shows in part (cut by its edge or laid under its arrows) or narrower than its
// caption, and the current tab where the bar does not show it, as "caption (why)".
QStringList tabsNotWhole(const QTabBar &bar)
{
    QStringList cut;
    const auto [left, right] = tabRoom(bar);
    for (int tab = 0; tab < bar.count(); ++tab) {
        const QRect shown = bar.tabRect(tab);
        const QString caption = bar.tabText(tab);
        if (shown.isEmpty()) {
            if (tab == bar.currentIndex())
                cut << caption + QStringLiteral(" (the current tab is not shown)");
            continue;
        }
        if (shown.left() < left || shown.right() >= right)
            cut << QStringLiteral("%1 (tab %2..%3, bar shows %4..%5)")
                       .arg(caption)
                       .arg(shown.left())
                       .arg(shown.right())
                       .arg(left)
                       .arg(right - 1);
        if (shown.width() < bar.fontMetrics().horizontalAdvance(caption))
            cut << QStringLiteral("%1 (tab %2 wide)").arg(caption).arg(shown.width());
    }
    return cut;
}

QToolButton *arrow(const QTabBar &bar, Qt::ArrowType direction)
{
    for (QToolButton *button : bar.findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (button->arrowType() == direction)
            return button;
    }
    return nullptr;
}

// The report form at the dialogs' font as the user has it: at its default size and scaled to
// 125 %, as a larger system font (QT_FONT_DPI=120) gives it.
class ReportFormTabs : public ReportFormTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ReportFormTest::SetUp();
        QFont scaled = m_applicationFont;
        scaled.setPointSizeF(m_applicationFont.pointSizeF() * GetParam() / 100.0);
        QApplication::setFont(scaled);
    }

    void TearDown() override
    {
        ReportFormTest::TearDown();
        QApplication::setFont(m_applicationFont);
    }

    QTabBar &pageTabs() const { return *control<QTabWidget>("PageControl1")->tabBar(); }

    const QFont m_applicationFont = QApplication::font();
};

// In a window of 1600 x 1000 and in narrower ones, with each page chosen and after each move of
// the arrows, every tab of the page bar is shown whole beside the arrows or not at all, and the
// chosen page's tab is shown. The narrow windows cannot show all tabs, where a bar scrolling by
// pixels leaves a tab half hidden at its arrows.
TEST_P(ReportFormTabs, EveryShownTabReadsWhole)
{
    open(0);
    QTabWidget &pages = *control<QTabWidget>("PageControl1");
    QTabBar &bar = pageTabs();
    int narrowWindows = 0;
    for (const int width : {1600, 1130, 900, 700, 560}) {
        SCOPED_TRACE(width);
        form->resize(width, 1000);
        QApplication::processEvents();
        if (bar.sizeHint().width() > bar.width())
            ++narrowWindows;
        for (int page = 0; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            QApplication::processEvents();
            const QStringList cut = tabsNotWhole(bar);
            EXPECT_TRUE(cut.isEmpty()) << "page " << page << ":\n" << cut.join(u'\n').toStdString();
        }
        keepPicture(pictureOf(*form), QStringLiteral("Suche-Reiter-%1-%2").arg(width).arg(GetParam()));
        pages.setCurrentIndex(0);
        for (const Qt::ArrowType direction : {Qt::RightArrow, Qt::LeftArrow}) {
            QToolButton *button = arrow(bar, direction);
            ASSERT_NE(button, nullptr);
            for (int step = 0; button->isVisible() && button->isEnabled() && step < pages.count(); ++step) {
                button->click();
                QApplication::processEvents();
                const QStringList cut = tabsNotWhole(bar);
                for (const QString &tab : cut)
                    EXPECT_TRUE(tab.endsWith(QStringLiteral("(the current tab is not shown)")))
                        << "arrow " << direction << ", step " << step << ": " << tab.toStdString();
            }
            EXPECT_FALSE(button->isVisible() && button->isEnabled()) << "the arrow never reaches the end";
        }
    }
    EXPECT_GE(narrowWindows, 2) << "every window showed all tabs; the test reaches no scrolling bar";
}

// The keys and the wheel reach the tabs the bar leaves out, and bring the chosen one into view.
TEST_P(ReportFormTabs, KeysAndWheelReachEveryTab)
{
    open(0);
    form->resize(560, 1000);
    QApplication::processEvents();
    QTabWidget &pages = *control<QTabWidget>("PageControl1");
    QTabBar &bar = pageTabs();
    ASSERT_GT(bar.sizeHint().width(), bar.width());
    for (int page = 1; page < pages.count(); ++page) {
        QTest::keyClick(&bar, Qt::Key_Right);
        EXPECT_EQ(pages.currentIndex(), page);
        EXPECT_TRUE(tabsNotWhole(bar).isEmpty()) << tabsNotWhole(bar).join(u'\n').toStdString();
    }
    for (int page = pages.count() - 2; page >= 0; --page) {
        QWheelEvent up(QPointF(5, 5), bar.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, QWheelEvent::DefaultDeltasPerStep),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &up);
        EXPECT_EQ(pages.currentIndex(), page);
        EXPECT_TRUE(tabsNotWhole(bar).isEmpty()) << tabsNotWhole(bar).join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FontSizes, ReportFormTabs, ::testing::Values(100, 125),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Percent" + std::to_string(info.param);
                         });

} // namespace
