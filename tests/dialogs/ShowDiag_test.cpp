/*
 * Drives the message and input dialogs through a scripted modal runner and checks layout, texts,
 * focus and results. A test first queues a step and then calls ShowDiag or SimpleInput; during
 * that call the step receives the dialog, inspects it or plays the user, and returns the number
 * that stands for the result of the run. Steps that click or close read that number from the
 * dialog itself, while steps that only look return a fixed one. The last tests cover a requested
 * program end, which lives in static state that the base fixture resets.
 */
#include "DialogTestSupport.h"

#include "dialogs/DialogIcons.h"
#include "dialogs/KxDialogService.h"
#include "dialogs/Kxdialogclass.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

class ShowDiagDialog : public ScriptedDialogs {
protected:
    void SetUp() override
    {
        ScriptedDialogs::SetUp();
        // The base TearDown sets this pointer back to null, so it is cleared before the service is
        // destroyed along with the fixture.
        DialogService::setInstance(&service);
    }

    // Finds the row by object name and dereferences it at once, so the dialog must have a child
    // called Panel2.
    static QWidget &buttonRow(QDialog &dialog) { return *dialog.findChild<QWidget *>("Panel2"); }

    // Runs ShowDiag with the mask and presses the button at that place of the row.
    int pressButton(int mask, int index)
    {
        // The step has to be queued before ShowDiag is called, because that call returns only
        // after the modal run. The index counts from the left and must be smaller than the number
        // of buttons the mask shows.
        runner.addStep([index](QDialog &dialog) {
            buttonsLeftToRight(buttonRow(dialog)).at(index)->click();
            return resultOf(dialog);
        });
        return ShowDiag("Titel", "Kopf", "Kommentar", "Text", 3, mask);
    }

    KxDialogService service;
};

// One mask with the row it must produce. The two lists run in parallel: results[i] is what a click
// on captions[i] gives, so they need the same length.
struct MaskCase {
    int mask;
    QStringList captions; // left to right
    QList<int> results;
};

// Adds only the parameter interface, since the fixture already derives from ::testing::Test and
// TestWithParam would bring in that base a second time.
class ShowDiagButtons : public ShowDiagDialog, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(ShowDiagButtons, ShowsTheMaskInPriorityOrderWithTheLastAtTheRightEdge)
{
    const MaskCase &c = GetParam();
    runner.addStep([&c](QDialog &dialog) {
        const QList<QPushButton *> buttons = buttonsLeftToRight(buttonRow(dialog));
        EXPECT_EQ(captionsOf(buttons), c.captions);
        // Masks 0 and 512 give an empty row, where last() would have no element to return.
        if (!buttons.isEmpty()) {
            // QRect::right() is the last pixel inside the rectangle, hence the one added to
            // compare it with a width.
            EXPECT_EQ(buttons.last()->geometry().right() + 1, buttonRow(dialog).width());
        }
        return 2;
    });
    ShowDiag("Titel", "Kopf", "Kommentar", "Text", 0, c.mask);

    // A click ends the dialog, so every button gets a run of its own; mask 511 opens the dialog
    // nine more times here.
    for (int i = 0; i < c.results.size(); ++i)
        EXPECT_EQ(pressButton(c.mask, i), c.results.at(i)) << c.captions.at(i).toStdString();
}

// Masks are sums of single bits: 3 is 1 + 2 for Ja and Nein, 272 is 256 + 16 for Übernehmen and
// Abbruch. The row does not follow the bit order, as Übernehmen (256) stands third when all nine
// are shown. A button's result equals its bit except for Ok, where bit 4 gives 5. The bits 512 and
// 4096 add no button.
INSTANTIATE_TEST_SUITE_P(Masks, ShowDiagButtons,
                         ::testing::Values(MaskCase{4, {"Ok"}, {5}}, MaskCase{3, {"Ja", "Nein"}, {1, 2}},
                                           MaskCase{272, {"Übernehmen", "Abbruch"}, {256, 16}},
                                           MaskCase{511,
                                                    {"Ja", "Ok", "Übernehmen", "Nein", "Abbrechen", "Abbruch",
                                                     "Wiederholen", "Ignorieren", "Alle"},
                                                    {1, 5, 256, 2, 8, 16, 32, 64, 128}},
                                           MaskCase{0, {}, {}}, MaskCase{4 | 512 | 4096, {"Ok"}, {5}},
                                           MaskCase{512, {}, {}}));

TEST_F(ShowDiagDialog, TheCloseBoxGivesTwo)
{
    // Mask 3 shows Ja and Nein, mask 0 no button at all; closing must give 2 both times, so the
    // result cannot depend on a button being there.
    for (int mask : {3, 0}) {
        runner.addStep([](QDialog &dialog) {
            dialog.show();
            dialog.close();
            return resultOf(dialog);
        });
        EXPECT_EQ(ShowDiag("Titel", "Kopf", "Kommentar", "Text", 6, mask), 2) << mask;
    }
}

TEST_F(ShowDiagDialog, ButtonsShareTheWidthOfTheLongestCaptionPlusTwentyButAtLeast75)
{
    QList<int> widths;
    runner.addStep([&](QDialog &dialog) {
        for (const QPushButton *button : buttonsLeftToRight(buttonRow(dialog)))
            widths.append(button->width());
        return 2;
    });
    // Ja and Nein are short captions, so both buttons fall back to the minimum of 75.
    ShowDiag("T", "K", "C", "Text", 0, 3);
    EXPECT_EQ(widths, (QList<int>{75, 75}));

    widths.clear();
    int gap = 0;
    int expected = 0;
    // The second run shows Ja and Wiederholen (1 | 32), where the longer caption sets the width
    // for both.
    runner.addStep([&](QDialog &dialog) {
        const QList<QPushButton *> buttons = buttonsLeftToRight(buttonRow(dialog));
        for (const QPushButton *button : buttons)
            widths.append(button->width());
        // Counts the free pixels between the two buttons: one at 0 with width 75 has right() 74,
        // so a neighbour at 85 leaves 10.
        gap = buttons.at(1)->x() - buttons.at(0)->geometry().right() - 1;
        // Measured with the dialog's own font at run time, so the expectation holds whichever font
        // the test machine supplies.
        expected = dialog.fontMetrics().horizontalAdvance("Wiederholen") + 20;
        return 2;
    });
    ShowDiag("T", "K", "C", "Text", 0, 1 | 32);
    // If the caption did not exceed the minimum, the widths below would prove nothing about the
    // longest caption, so the test stops here.
    ASSERT_GT(expected, 75);
    EXPECT_EQ(widths, (QList<int>{expected, expected}));
    EXPECT_GT(gap, 5);
}

TEST_F(ShowDiagDialog, MoreThanFourLinesOfTextGetAScrollBar)
{
    struct TextCase {
        QString text;
        Qt::ScrollBarPolicy policy;
    };
    // Four short lines do without a bar and six need one. The last text has no line break at all,
    // so it shows that wrapped lines count as well.
    const QList<TextCase> cases = {
        {"1\r\n2\r\n3\r\n4", Qt::ScrollBarAlwaysOff},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6", Qt::ScrollBarAlwaysOn},
        {QString("Die Buchung konnte nicht gespeichert werden. ").repeated(8), Qt::ScrollBarAlwaysOn},
    };
    for (const TextCase &c : cases) {
        // Starts with a policy that none of the cases expects, so a step that did not run would
        // fail the comparison.
        Qt::ScrollBarPolicy policy = Qt::ScrollBarAsNeeded;
        runner.addStep([&](QDialog &dialog) {
            policy = dialog.findChild<QPlainTextEdit *>("mmText")->verticalScrollBarPolicy();
            return 2;
        });
        ShowDiag("T", "K", "C", c.text, 0, 4);
        EXPECT_EQ(policy, c.policy) << c.text.toStdString();
    }
}

// The first start's VAT notice wraps between words and keeps its menu path on one line.
TEST_F(ShowDiagDialog, AMenuPathStaysOnOneLine)
{
    QStringList lines;
    runner.addStep([&lines](QDialog &dialog) {
        // The lines are read from the finished text layout, so the dialog is shown and its pending
        // events are handled first.
        dialog.show();
        QApplication::processEvents();
        const QTextDocument &text = *dialog.findChild<QPlainTextEdit *>("mmText")->document();
        // A block is one paragraph of the document, and its layout holds the lines it was wrapped
        // into. U+2060 is the invisible word joiner, taken out so that the search for the plain
        // menu path still matches.
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
            const QTextLayout &layout = *block.layout();
            for (int n = 0; n < layout.lineCount(); ++n)
                lines << block.text().mid(layout.lineAt(n).textStart(), layout.lineAt(n).textLength()).remove(u'\u2060');
        }
        keepPicture(pictureOf(dialog), "ShowDiagMenuPath");
        return 2;
    });
    ShowDiag("T", "Information", "Keine Mehrwertsteuer in der Datenbank hinterlegt",
             "Sie haben keinen Mehrwertsteuersatz hinterlegt!\r\nBitte tragen Sie die Mehrwertsteuerbeträge unter "
             "Optionen->Rechnung ein, Standardwerte werden Ihnen vorgeschlagen.",
             0, 4);
    // The text has two paragraphs, so more than two lines means that at least one wrapped. Without
    // wrapping, the check on the menu path would pass trivially.
    EXPECT_GT(lines.size(), 2) << "the text wraps";
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(),
                            [](const QString &line) { return line.contains("Optionen->Rechnung"); }))
        << lines.join(u'|').toStdString();
}

TEST_F(ShowDiagDialog, FillsTitleHeaderTextAndIcon)
{
    runner.addStep([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Brelvo Vurizizara");
        const auto *header = dialog.findChild<TXPWizardHeader *>("XPWizardHeader1");
        EXPECT_EQ(header->captions(), QStringList{"Beenden"});
        EXPECT_EQ(header->comments(), QStringList{"Brelvo schließen?"});
        // The text goes in with "\r\n" and comes back with "\n", as QPlainTextEdit joins its
        // paragraphs that way.
        EXPECT_EQ(dialog.findChild<QPlainTextEdit *>("mmText")->toPlainText(),
                  "Wollen Sie den Brelvo\nwirklich beenden?");
        EXPECT_EQ(dialog.findChild<QLabel *>("MainImage")->pixmap().toImage(),
                  DialogIcons::icon(DialogIcons::Question).toImage());
        // The dialog is not shown in this step, so isVisible() would be false for any child;
        // isVisibleTo() tells whether the field would appear with the dialog.
        EXPECT_FALSE(dialog.findChild<QWidget *>("Input")->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        return 2;
    });
    ShowDiag("Brelvo Vurizizara", "Beenden", "Brelvo schließen?", "Wollen Sie den Brelvo\r\nwirklich beenden?", 6, 3);

    runner.addStep([](QDialog &dialog) {
        const auto *header = dialog.findChild<TXPWizardHeader *>("XPWizardHeader1");
        // An empty heading must leave the list empty, not holding one empty string.
        EXPECT_TRUE(header->captions().isEmpty());
        EXPECT_EQ(header->shownCaption(), "");
        EXPECT_EQ(header->shownComment(), "");
        return 2;
    });
    ShowDiag("T", "", "", "Text", 0, 4);
}

TEST_F(ShowDiagDialog, PictureWithThreeButtons)
{
    runner.addStep([](QDialog &dialog) {
        dialog.show();
        keepPicture(pictureOf(dialog), "ShowDiag_three_buttons");
        return 2;
    });
    // The mask 1 | 2 | 8 gives Ja, Nein and Abbrechen from left to right.
    ShowDiag("Brelvo Vurizizara", "Buchung löschen", "Die Buchung wird endgültig entfernt.",
             "Soll die Buchung 4711 wirklich gelöscht werden?\r\nDie Rechnung bleibt erhalten.", 6, 1 | 2 | 8);
}

class SimpleInputDialog : public ShowDiagDialog {
protected:
    // The widget the Tab key moves to from the given one.
    static QWidget *nextTabStop(QWidget &from)
    {
        // The focus chain is a ring that also holds hidden widgets and those the Tab key skips, so
        // the loop passes over these. If nothing else qualifies, it comes round and returns the
        // starting widget.
        QWidget *next = from.nextInFocusChain();
        while (next != &from && !((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(from.window())))
            next = next->nextInFocusChain();
        return next;
    }
};

// One way to end the input dialog: action labels a failure, act plays the user, and answer is the
// string SimpleInput must return.
struct InputCase {
    const char *action;
    std::function<void(QDialog &)> act;
    QString answer;
};

TEST_F(SimpleInputDialog, EnterAcceptAndCloseBoxKeepTheTextOnlyAbbruchDiscardsIt)
{
    // Builds an action that clicks the button with this caption. The inner lambda keeps only the
    // pointer, which is enough for string literals.
    const auto press = [](const char *caption) {
        return [caption](QDialog &dialog) {
            for (QPushButton *button : buttonsLeftToRight(buttonRow(dialog))) {
                if (button->text() == QString::fromUtf8(caption))
                    button->click();
            }
        };
    };
    const QList<InputCase> cases = {
        {"Enter", [](QDialog &dialog) { QTest::keyClick(dialog.findChild<QLineEdit *>("Input"), Qt::Key_Return); },
         "Haus Seeblick"},
        {"Übernehmen", press("Übernehmen"), "Haus Seeblick"},
        {"Abbruch", press("Abbruch"), "-1"},
        {"close box", [](QDialog &dialog) { dialog.close(); }, "Haus Seeblick"},
    };
    for (const InputCase &c : cases) {
        runner.addStep([&c](QDialog &dialog) {
            dialog.show();
            auto *input = dialog.findChild<QLineEdit *>("Input");
            // The field opens with the passed default; the text is then changed, so an answer of
            // "Haus Seeblick" proves that the edited text came back.
            EXPECT_EQ(input->text(), "Haus See");
            input->setText("Haus Seeblick");
            c.act(dialog);
            return resultOf(dialog);
        });
        EXPECT_EQ(SimpleInput("Titel", "Objekt", "Neuer Name", "Haus See"), c.answer) << c.action;
    }
}

TEST_F(SimpleInputDialog, OpensWithTheCaretInTheLineThenTabsThroughTheButtonsToTheText)
{
    runner.addStep([](QDialog &dialog) {
        auto *input = dialog.findChild<QLineEdit *>("Input");
        EXPECT_TRUE(input->isVisibleTo(&dialog));
        // focusWidget() names the child that gets the focus once the window is active, so this
        // works before the dialog is shown.
        EXPECT_EQ(dialog.focusWidget(), input);
        const QList<QPushButton *> buttons = buttonsLeftToRight(buttonRow(dialog));
        EXPECT_EQ(captionsOf(buttons), (QStringList{"Übernehmen", "Abbruch"}));
        EXPECT_EQ(nextTabStop(*input), buttons.at(0));
        EXPECT_EQ(nextTabStop(*buttons.at(0)), buttons.at(1));
        EXPECT_EQ(nextTabStop(*buttons.at(1)), dialog.findChild<QPlainTextEdit *>("mmText"));
        EXPECT_EQ(dialog.findChild<QLabel *>("MainImage")->pixmap().toImage(),
                  DialogIcons::icon(DialogIcons::Input).toImage());
        dialog.show();
        keepPicture(pictureOf(dialog), "SimpleInput");
        return 16;
    });
    SimpleInput("Brelvo Vurizizara", "Saisongruppe", "Bitte geben Sie den Namen der Saisongruppe ein.", "Sommer");
}

TEST_F(ShowDiagDialog, AfterTheEndWasAskedForNoDialogIsShown)
{
    // This step must stay unused: if a dialog ran after all, ShowDiag would return 1 and not the
    // expected 2.
    runner.addStep([](QDialog &) { return 1; });
    ModalRunner::setEndRequested(true);

    EXPECT_EQ(ShowDiag("T", "Beenden", "Brelvo schließen?", "Wirklich?", 6, 3), 2);
    EXPECT_EQ(SimpleInput("T", "H", "C", "alt"), "-1");
    EXPECT_EQ(CKxDialogClass().ShowInput("T", "H", "C", "alt"), "-1");
    EXPECT_TRUE(runner.dialogsRun().isEmpty());

    // With a recording service in place, the empty request list shows that the calls stop before
    // they reach any service. The scripted 1 differs from the expected 2, so the recorder cannot
    // be its source.
    RecordingDialogService recorder;
    DialogService::setInstance(&recorder);
    recorder.scriptResult(1);
    EXPECT_EQ(ShowDiag("T", "H", "C", "Wirklich?", 6, 3), 2);
    SimpleDiag("C", "Hinweis");
    EXPECT_TRUE(recorder.requests().isEmpty());
}

TEST_F(ShowDiagDialog, AnEndAskedForWhileTheDialogIsOpenClosesIt)
{
    ModalRunner::setInstance(nullptr); // the standard runner: a real event loop
    // The timer fires only once an event loop runs, so the request arrives with the dialog already
    // open. Set directly, it would prevent the dialog from opening, as in the test before.
    QTimer::singleShot(0, [] { ModalRunner::setEndRequested(true); });
    EXPECT_EQ(ShowDiag("T", "H", "C", "Wirklich?", 6, 3), 2);
}

} // namespace
