#include "main/StartUpHarness.h"

#include "../widgets/WidgetPictures.h"
#include "main/StartUpEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A 1280 x 800 screen, of which a window sized by the screen leaves 150 pixels each way.
const QSize ScreenSizedWindow(1280 - 150, 800 - 150);
// The one command below whose window is sized by the screen.
const char *const ScreenSizedCommand = "Abrechnung1Click";

// The menu commands that open a window of their own, each with its real frame.
const char *const Commands[] = {"Neu1Click",
                                "Bearbeiten1Click",
                                "Neu2Click",
                                "Bearbeiten2Click",
                                "Neu3Click",
                                "Bearbeiten3Click",
                                "N17Click",
                                "Abrechnung1Click",
                                "Vermietobjekte2Click",
                                "Preise1Click",
                                "Kurkartenmodul1Click",
                                "FreieObjekte1Click",
                                "gelschteBuchungen1Click",
                                "Einstellungen1Click",
                                "Sortieren2Click",
                                "Rechnungen2Click",
                                "Ausstattungen1Click",
                                "Leistungenbearbeiten1Click",
                                "Dokumente1Click",
                                "Seriendruck1Click",
                                "ListeanDokumentbergeben1Click",
                                "Listeexportieren1Click",
                                "Geburtstagskindersuchendrucken1Click"};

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
        const int needed = widestLine(widget.fontMetrics(), text);
        if (!text.isEmpty() && needed > room)
            cut << QStringLiteral("%1: %2 (%3 > %4)").arg(widget.objectName(), text).arg(needed).arg(room);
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

class DialogTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerProgramCommands(harness.registry);
        harness.chooseConnection("SQLite");
        harness.start();
        ASSERT_EQ(harness.mainForm->startUpOk(), 1);
        ASSERT_TRUE(harness.addOneOfEach());
    }

    StartUpHarness harness;
};

// At its default size on a 1280 x 800 screen every window of the menu gives each label, check box
// and radio button the room its text needs at the dialogs' font.
TEST_F(DialogTexts, NoTextOfAWindowIsCut)
{
    for (const char *command : Commands) {
        QStringList cut;
        harness.runner.addStep([&cut, command](QDialog &dialog) {
            if (qstrcmp(command, ScreenSizedCommand) == 0)
                dialog.resize(ScreenSizedWindow);
            dialog.show();
            cut = cutTexts(dialog);
            keepPicture(pictureOf(dialog), QString::fromLatin1(command));
            return 2;
        });
        ASSERT_TRUE(QMetaObject::invokeMethod(harness.mainForm.get(), command));
        EXPECT_TRUE(cut.isEmpty()) << command << ":\n" << cut.join(u'\n').toStdString();
    }
}

} // namespace
