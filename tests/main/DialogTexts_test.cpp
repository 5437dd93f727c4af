#include "main/ReportMenuItems.h"
#include "main/StartUpHarness.h"

#include "../widgets/WidgetPictures.h"
#include "main/HostedRows.h"
#include "main/NetSessionsRow.h"
#include "main/StartUpEnvironment.h"
#include "platform/KeyState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A 1280 x 800 screen, of which a window sized by the screen leaves 150 pixels each way.
const QSize ScreenSizedWindow(1280 - 150, 800 - 150);

// The menu items that open the dialogs the program registers besides its hosted frames and the
// report form: the booking search in each mode, the released reservations, the person types and
// the document bar.
const char *const DialogItems[] = {"GehezuBuchungber1",      "GehezuBuchungber2",          "GehezuBuchungber3",
                                   "GehezuBuchungberGast1",  "FreigegebeneResevierungen1", "Belegung1",
                                   "DokumentManagerTaskbar1"};

// The menu item of every hosted frame the program registers, then those of the dialogs; the
// frames sized by the screen marked.
struct Window {
    QString item;
    bool screenSized;
};

QList<Window> registeredWindows(const MenuRegistry &registry)
{
    QList<Window> windows;
    for (const HostedRow &row : hostedRows()) {
        if (registry.frame(row.row))
            windows.append({QString::fromLatin1(row.menuItem), row.sizeable});
    }
    for (const char *item : ReportPageItems)
        windows.append({QString::fromLatin1(item), false});
    for (const char *item : DialogItems)
        windows.append({QString::fromLatin1(item), false});
    return windows;
}

int widestLine(const QFontMetrics &metrics, QString text)
{
    text.remove(u'&');
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a check box or radio button leaves for its text, beside its mark.
int textRoom(const QAbstractButton &button, QStyle::PixelMetric mark, QStyle::PixelMetric spacing)
{
    return button.contentsRect().width() - button.style()->pixelMetric(mark, nullptr, &button) -
           button.style()->pixelMetric(spacing, nullptr, &button);
}

// Every shown label, check box and radio button of the window whose text is wider than its room,
// as "name: text (needed > room)".
QStringList cutTexts(const QWidget &window)
{
    QStringList cut;
    const auto check = [&cut](const QWidget &widget, const QString &text, int room) {
        if (text.isEmpty())
            return;
        const int needed = widestLine(widget.fontMetrics(), text);
        if (needed > room)
            cut << QStringLiteral("%1: %2 (%3 > %4)").arg(widget.objectName(), text).arg(needed).arg(room);
        // A text that starts left of its parent is cut there however wide its room is.
        if (widget.x() < 0)
            cut << QStringLiteral("%1: %2 (starts at %3)").arg(widget.objectName(), text).arg(widget.x());
    };
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&window) && !label->wordWrap() && !Qt::mightBeRichText(label->text()))
            check(*label, label->text(), label->contentsRect().width() - 2 * std::max(label->margin(), 0));
    }
    for (const QCheckBox *box : window.findChildren<QCheckBox *>()) {
        if (box->isVisibleTo(&window))
            check(*box, box->text(), textRoom(*box, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing));
    }
    for (const QRadioButton *button : window.findChildren<QRadioButton *>()) {
        if (button->isVisibleTo(&window))
            check(*button, button->text(),
                  textRoom(*button, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing));
    }
    return cut;
}

// The cut texts of every page of the window's tab widgets.
QStringList cutTextsOfEveryPage(QWidget &window)
{
    QStringList cut = cutTexts(window);
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            cut << cutTexts(window);
        }
        tabs->setCurrentIndex(shown);
    }
    cut.removeDuplicates();
    return cut;
}

// The dialogs' font as the user has it: at its default size and scaled to 125 %, as a larger
// system font gives it.
class DialogTexts : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QFont scaled = m_applicationFont;
        scaled.setPointSizeF(m_applicationFont.pointSizeF() * GetParam() / 100.0);
        QApplication::setFont(scaled);
        registerProgramCommands(harness.registry);
        registerNetSessionsFrame(harness.registry);
        keys.hold(true, true);
        KeyState::setInstance(&keys);
        harness.programChart = true;
        harness.chooseConnection("SQLite");
        harness.start();
        ASSERT_EQ(harness.mainForm->startUpOk(), 1);
        ASSERT_TRUE(harness.addOneOfEach());
    }

    void TearDown() override
    {
        KeyState::setInstance(nullptr);
        QApplication::setFont(m_applicationFont);
    }

    const QFont m_applicationFont = QApplication::font();
    ManualKeyState keys;
    StartUpHarness harness;
};

// At its default size on a 1280 x 800 screen every window the program registers gives each label,
// check box and radio button the room its text needs at the dialogs' font.
TEST_P(DialogTexts, NoTextOfAWindowIsCut)
{
    const QList<Window> windows = registeredWindows(harness.registry);
    ASSERT_GE(windows.size(), HostedRowCount);
    for (const Window &window : windows) {
        QStringList cut;
        const QString picture = QStringLiteral("%1-%2").arg(window.item).arg(GetParam());
        harness.runner.addStep([&cut, &window, &picture](QDialog &dialog) {
            if (window.screenSized)
                dialog.resize(ScreenSizedWindow);
            dialog.show();
            cut = cutTextsOfEveryPage(dialog);
            keepPicture(pictureOf(dialog), picture);
            return 2;
        });
        auto *item = harness.mainForm->findChild<QAction *>(window.item);
        ASSERT_NE(item, nullptr) << window.item.toStdString();
        ASSERT_TRUE(item->isEnabled()) << window.item.toStdString();
        item->trigger();
        ASSERT_EQ(harness.runner.stepsLeft(), 0) << window.item.toStdString() << " opened no window";
        EXPECT_TRUE(cut.isEmpty()) << window.item.toStdString() << ":\n" << cut.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DialogTexts, ::testing::Values(100, 125),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Percent" + std::to_string(info.param);
                         });

} // namespace
