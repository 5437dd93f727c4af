/*
 * Builds the modal message and input dialog from its Ui form and decides when it may close. The
 * constructor prepares the fixed parts, such as the edge picture, the colours and the place over
 * the main window. The caller then sets icon, header, buttons and either a text or an input line
 * before running the dialog. Closing passes through done(), where a stored check can refuse the
 * typed line and keep the dialog open. The line stays readable through inputText() after the
 * close.
 */
#include "dialogs/Fo_dialogform.h"

#include "ui_Fo_dialogform.h"

#include "dialogs/DialogIcons.h"
#include "dialogs/MemoLines.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/MenuPathText.h"
#include "platform/ModalRunner.h"
#include "widgets/VclColor.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr int MaxLinesWithoutScrollBar = 4;
constexpr int MinButtonWidth = 75;
constexpr int ButtonCaptionMargin = 20;
constexpr int MemoMargin = 2;

// Starts from the widget's own palette, so roles not named here keep their colours. Both text
// roles are set because labels draw with WindowText and edit fields with Text.
void setTextColours(QWidget &widget, const QColor &text, const QColor &base)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, base);
    widget.setPalette(palette);
}

} // namespace

TDialogForm::TDialogForm(QWidget *parent) : ModalDialog(parent), m_ui(std::make_unique<Ui::TDialogForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    // Pins the size the form was laid out with. setButtons places the buttons by the panel's width
    // at that moment, and nothing here moves them afterwards.
    setFixedSize(size());
    m_ui->Image1->setPixmap(DialogIcons::edgeStrip());
    m_ui->mmText->document()->setDocumentMargin(MemoMargin);
    m_ui->Input->installEventFilter(this);
    applyColours();
    centreOverMainWindow(*this);
}

TDialogForm::~TDialogForm() = default;

void TDialogForm::applyColours()
{
    const QColor blue = vclColor(WindowColor::Panel);
    setBackgroundColor(*m_ui->PanelLeft, WindowColor::Panel);
    setBackgroundColor(*m_ui->Panel1, WindowColor::Panel);
    setTextColours(*m_ui->Panel1, Qt::white, blue);
    setTextColours(*m_ui->Input, Qt::black, Qt::white);
}

void TDialogForm::setIcon(int index)
{
    m_ui->MainImage->setPixmap(DialogIcons::icon(index));
}

void TDialogForm::setText(const QString &text)
{
    QString shown = withWholeMenuPaths(text);
    // The pair is replaced first: with the single '\r' first, "a\r\nb" would become three lines
    // instead of two and could bring up the scroll bar too early.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_ui->mmText->setPlainText(shown);
    // The document margin takes its room on both sides, so a memo 400 pixels wide leaves 396 for
    // the text. Four wrapped lines still go without the bar, the fifth brings it.
    const int textWidth = m_ui->mmText->width() - 2 * MemoMargin;
    const bool scrolls = wrappedLineCount(shown, m_ui->mmText->font(), textWidth) > MaxLinesWithoutScrollBar;
    m_ui->mmText->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TDialogForm::setHeader(const QString &caption, const QString &comment)
{
    m_ui->XPWizardHeader1->setCaptions(textLines(caption));
    m_ui->XPWizardHeader1->setComments(textLines(comment));
}

int TDialogForm::buttonWidth(int mask) const
{
    QString longest;
    // The longest caption is picked by its number of characters, and only that one is measured. A
    // caption of 40 pixels would give 60 and is raised to 75, one of 90 gives 110; a mask without
    // buttons gives 75.
    for (const DiagButton &button : DiagButtons::ofMask(mask)) {
        if (button.caption.size() > longest.size())
            longest = button.caption;
    }
    return qMax(MinButtonWidth, fontMetrics().horizontalAdvance(longest) + ButtonCaptionMargin);
}

int TDialogForm::buttonGap() const
{
    // As wide as the short word an invisible spacer label would show.
    return fontMetrics().horizontalAdvance(QStringLiteral("se"));
}

void TDialogForm::setButtons(int mask)
{
    const QList<DiagButton> buttons = DiagButtons::ofMask(mask);
    const int width = buttonWidth(mask);
    const int gap = buttonGap();
    QWidget *panel = m_ui->Panel2;
    int right = panel->width();
    QList<QPushButton *> created;
    // Goes backwards from the right edge so that the last button ends there. With a panel of 400,
    // a width of 75 and a gap of 12, the last button starts at 325 and the one before it at 238.
    // Prepending restores the order from left to right for orderTabs.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        auto *button = new QPushButton(it->caption, panel);
        button->setGeometry(right - width, 0, width, panel->height());
        setButtonModalResult(button, it->result);
        created.prepend(button);
        right -= width + gap;
    }
    orderTabs(created);
}

// Chains the tab order from the input line through the buttons to the memo. The first button takes
// the focus; without buttons the focus stays where it was.
void TDialogForm::orderTabs(const QList<QPushButton *> &buttons)
{
    QWidget *previous = m_ui->Input;
    for (QPushButton *button : buttons) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_ui->mmText);
    if (!buttons.isEmpty())
        buttons.first()->setFocus();
}

void TDialogForm::showInput(const QString &preset, const DialogService::InputCheck &check)
{
    m_inputCheck = check;
    m_ui->Input->setText(preset);
    m_ui->Input->setVisible(true);
    m_ui->Input->setFocus();
}

QString TDialogForm::inputText() const
{
    return m_ui->Input->text();
}

void TDialogForm::done(int result)
{
    CommandEdge::run([&] {
        // An empty check counts as none, and it is tested first because calling an empty
        // std::function throws.
        const bool checked = m_inputCheck && result != DiagButtons::Abbruch && !ModalRunner::endRequested();
        if (checked && !m_inputCheck(inputText())) {
            // The dialog stays open, so the result of the refused close must not remain set. The
            // return leaves only the lambda, but it skips the base class's done(), which would
            // close the dialog.
            setModalResult(ModalResult::None);
            m_ui->Input->setFocus();
            return;
        }
        ModalDialog::done(result);
    });
}

bool TDialogForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the line closes the dialog as its close box does; the caller reads the line.
    if (watched == m_ui->Input && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key, Enter the one on the keypad. reject() still leads through
        // done(), so the check applies here too. The event is consumed, or the key could go on to
        // the dialog and press a default button as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            reject();
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}
