/*
 * Exercises the modal host window that wraps an editor frame in a header, a side strip and a
 * button bar, or in a compact layout without them. The fixture owns one host; a test gives it a
 * frame and wiring, then runs it through a scripted step that shows the window, acts as the user
 * and reads the result. Which layout appears depends on a form style, supplied by a static source,
 * and on the screen size. Expected positions are computed from the actual screen, so they hold for
 * any resolution.
 */
#include "DialogTestSupport.h"

#include "dialogs/SystemMainForm.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <cctype>

namespace {

// A small editor frame: one line to edit.
QWidget *makeFrame(QSize size)
{
    auto *frame = new QWidget;
    frame->setObjectName("Frame");
    auto *layout = new QVBoxLayout(frame);
    auto *label = new QLabel("Name:");
    auto *edit = new QLineEdit("Haus Seeblick");
    // The show method test finds the field by this name to give it the focus.
    edit->setObjectName("EFRO_NAME");
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addStretch();
    // The host derives its own size from the frame, so this size decides the window's size and
    // whether it fills the screen.
    frame->resize(size);
    return frame;
}

class DialogHost : public ScriptedDialogs {
protected:
    void SetUp() override
    {
        ScriptedDialogs::SetUp();
        // Style 1 asks for the full layout whatever the screen size, which gives every test a
        // fixed start; tests of the compact layout set another style.
        useFormStyle(1);
        host.setWindowTitle("Neuen Gast anlegen");
        host.setHeader("Gast anlegen", "Hier können Sie einen neuen Gast anlegen.");
    }
    void TearDown() override
    {
        // The source is static and would otherwise carry this test's style over into the next one.
        TSystemMainForm::setFormStyleSource(nullptr);
        ScriptedDialogs::TearDown();
    }

    static void useFormStyle(int formStyle)
    {
        // Captures the number by value, because the source is called after this function has
        // returned.
        TSystemMainForm::setFormStyleSource([formStyle] { return formStyle; });
    }
    static QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

    // Shows the host through its modal run, lets the action play the user's part, and returns
    // the result the run gives.
    int runWith(const std::function<void(TSystemMainForm &)> &action)
    {
        // The step must be queued before showModal(), which hands the host to the runner. A
        // returned 0 means that the action left the host open.
        runner.addStep([this, action](QDialog &dialog) {
            dialog.show();
            action(host);
            return resultOf(dialog);
        });
        return host.showModal();
    }

    TSystemMainForm host;
};

TEST_F(DialogHost, SizesItselfAroundTheFrameAndCentresOnTheScreen)
{
    QWidget *frame = makeFrame({400, 300});
    host.setFrame(frame);
    // The full layout adds 35 to the width on the left, 60 above the frame and 35 below it, so a
    // frame of 400 by 300 gives a host of 435 by 395.
    EXPECT_EQ(host.size(), QSize(35 + 400, 60 + 35 + 300));

    runWith([&](TSystemMainForm &shown) {
        EXPECT_FALSE(shown.isCompact());
        EXPECT_EQ(shown.PanelTop()->shownCaption(), "Gast anlegen");
        EXPECT_EQ(shown.PanelTop()->shownComment(), "Hier können Sie einen neuen Gast anlegen.");
        EXPECT_EQ(frame->geometry(), QRect(35, 60, 400, 300));
        // Positions count from the right edge of the bar: with a width of 435, Button1 starts at
        // 254 and Button2 at 73.
        const int barWidth = shown.PanelBottom()->width();
        EXPECT_EQ(shown.Button1()->x(), barWidth - 161 - 20);
        EXPECT_EQ(shown.Button2()->x(), barWidth - 161 - 161 - 40);
        // Integer division drops the half pixel: on a screen of 1280 by 1024 the host stands at
        // (422, 314).
        EXPECT_EQ(shown.pos(), QPoint((screenSize().width() - 435) / 2, (screenSize().height() - 395) / 2));
        keepPicture(pictureOf(shown), "SystemMainForm_small_frame");
    });
}

// One way to leave the host: wire sets up the buttons before the run, act plays the user during
// it, and result is what showModal() must return.
struct ResultCase {
    const char *name;
    std::function<void(TSystemMainForm &)> wire;
    std::function<void(TSystemMainForm &)> act;
    int result;
};

class DialogHostResults : public DialogHost, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(DialogHostResults, ButtonsAndCloseBoxGiveTheWiredResults)
{
    const ResultCase &c = GetParam();
    host.setFrame(makeFrame({300, 200}));
    c.wire(host);
    EXPECT_EQ(runWith(c.act), c.result);
}

// For the cases that rely on the host's own behaviour, where Button2, Escape and the close box all
// give 2.
void noWiring(TSystemMainForm &) {}

// Buttons can close the host through an assigned result or through a click handler that sets one.
// The last case has a handler that does nothing, so the result stays 0: a click on Button1 does
// not close the host by itself.
INSTANTIATE_TEST_SUITE_P(
    Wirings, DialogHostResults,
    ::testing::Values(
        ResultCase{"Abbrechen", noWiring, [](TSystemMainForm &h) { h.Button2()->click(); }, 2},
        ResultCase{"Escape", noWiring, [](TSystemMainForm &h) { QTest::keyClick(&h, Qt::Key_Escape); }, 2},
        ResultCase{"close box", noWiring, [](TSystemMainForm &h) { h.close(); }, 2},
        ResultCase{"chooser Ok", [](TSystemMainForm &h) { h.setButtonModalResult(h.Button1(), ModalResult::Ok); },
                   [](TSystemMainForm &h) { h.Button1()->click(); }, 1},
        ResultCase{"editor that saves itself",
                   [](TSystemMainForm &h) {
                       QObject::connect(h.Button1(), &QPushButton::clicked, &h,
                                        [&h] { h.setModalResult(ModalResult::Ok); });
                   },
                   [](TSystemMainForm &h) { h.Button1()->click(); }, 1},
        ResultCase{"existing record's Abbrechen",
                   [](TSystemMainForm &h) { h.setButtonModalResult(h.Button2(), ModalResult::Abort); },
                   [](TSystemMainForm &h) { h.Button2()->click(); }, 3},
        ResultCase{"refused input keeps the host open",
                   [](TSystemMainForm &h) { QObject::connect(h.Button1(), &QPushButton::clicked, &h, [] {}); },
                   [](TSystemMainForm &h) { h.Button1()->click(); }, 0}),
    [](const ::testing::TestParamInfo<ResultCase> &info) {
        // GoogleTest accepts only letters, digits and underscores here, so "close box" becomes
        // "close_box". The cast is needed because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

TEST_F(DialogHost, TheFormStyleAndTheScreenDecideTheCompactLayout)
{
    // A host exactly as wide as the screen.
    const QSize frameSize(screenSize().width() - 35, 200);
    struct StyleCase {
        int formStyle;
        QSize frame;
        bool compact;
    };
    // The wide frame plus the strip of 35 is exactly as wide as the screen, which makes style 0
    // compact, while style 1 keeps the full layout. Style 2 is compact even for a small frame, and
    // the unknown style 5 counts as full.
    const QList<StyleCase> cases = {{0, frameSize, true},
                                    {1, frameSize, false},
                                    {0, {300, 200}, false},
                                    {2, {300, 200}, true},
                                    {5, frameSize, false}};
    for (const StyleCase &c : cases) {
        useFormStyle(c.formStyle);
        // Each case gets a new host, so no layout state carries over from the one before.
        TSystemMainForm fresh;
        fresh.setFrame(makeFrame(c.frame));
        runner.addStep([&](QDialog &dialog) {
            dialog.show();
            EXPECT_EQ(fresh.isCompact(), c.compact) << c.formStyle;
            EXPECT_EQ(fresh.Panel1()->isVisible(), c.compact);
            EXPECT_EQ(fresh.PanelTop()->isVisible(), !c.compact);
            return 2;
        });
        fresh.showModal();
    }
}

TEST_F(DialogHost, TheCompactLayoutDropsHeaderStripAndBarAndStandsInForTheButtons)
{
    // The host was built before this call and still turns compact, so the style is read later than
    // in its constructor.
    useFormStyle(2);
    QWidget *frame = makeFrame({300, 200});
    host.setFrame(frame);
    // Button3 stands in for Button2 and Button4 for Button1, so hiding Button2 must also keep
    // Button3 hidden, and the caption set on Button1 must show up on Button4.
    host.Button2()->hide();
    host.Button1()->setText("Schließen");
    host.setButtonModalResult(host.Button1(), ModalResult::Cancel);
    host.setCancelButton(host.Button1());
    int handlerRuns = 0;
    QObject::connect(host.Button1(), &QPushButton::clicked, &host, [&] { ++handlerRuns; });

    const int result = runWith([&](TSystemMainForm &shown) {
        EXPECT_TRUE(shown.isCompact());
        EXPECT_FALSE(shown.PanelLeft()->isVisible());
        EXPECT_FALSE(shown.PanelBottom()->isVisible());
        // Without strip and header the frame starts at (0, 0), and only a height of 35 is added to
        // it.
        EXPECT_EQ(shown.size(), QSize(300, 200 + 35));
        EXPECT_EQ(frame->geometry(), QRect(0, 0, 300, 200));
        EXPECT_FALSE(shown.Button3()->isVisible());
        EXPECT_EQ(shown.Button4()->text(), "Schließen");
        EXPECT_EQ(shown.Panel1()->width() - shown.Button4()->geometry().right() - 1, 78);
        EXPECT_EQ(shown.pos(), QPoint((screenSize().width() - 300) / 2, (screenSize().height() - 235) / 2));
        keepPicture(pictureOf(shown), "SystemMainForm_compact");
        QTest::keyClick(&shown, Qt::Key_Escape); // the cancel button's stand-in
    });
    EXPECT_EQ(result, ModalResult::Cancel);
    // Escape must run the handler attached to Button1 exactly once, although that button's bar is
    // hidden.
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(DialogHost, TheShowMethodRunsWhenShownBeforeTheLayoutIsAdjusted)
{
    useFormStyle(2);
    host.setFrame(makeFrame({300, 200}));
    // Starts as true, so the false expected at the end can come only from the show method itself.
    bool wasCompact = true;
    int runs = 0;
    // Style 2 leads to the compact layout, yet the method must still see isCompact() as false,
    // which proves that it runs first. The focus it sets has to survive the layout change that
    // follows.
    host.setShowMethod([&] {
        ++runs;
        wasCompact = host.isCompact();
        host.findChild<QLineEdit *>("EFRO_NAME")->setFocus();
    });
    runWith([&](TSystemMainForm &shown) { EXPECT_EQ(shown.focusWidget(), shown.findChild<QLineEdit *>("EFRO_NAME")); });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(wasCompact);
}

} // namespace
