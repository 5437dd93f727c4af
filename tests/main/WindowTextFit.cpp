#include "main/WindowTextFit.h"

#include "../widgets/TabRoom.h"
#include "support/FieldTextStart.h"
#include "widgets/XPWizardHeader.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace {

// Where a control draws a text: the room the control gives it and the rectangle the text takes
// there, both in the control's coordinates. A single line may overhang its room's height by the
// font's leading; wrapped lines must fit in both directions.
struct ShownText {
    const QWidget *control;
    QString text;
    QRect room;
    QRect drawn;
    bool wraps = false;

    bool fits() const
    {
        const bool across = drawn.left() >= room.left() && drawn.right() <= room.right();
        return across && (!wraps || (drawn.top() >= room.top() && drawn.bottom() <= room.bottom()));
    }
};

QSize singleLineSize(const QFontMetrics &metrics, const QString &text)
{
    return metrics.size(Qt::TextShowMnemonic, text);
}

std::optional<ShownText> labelText(const QLabel &label)
{
    if (label.text().isEmpty() || Qt::mightBeRichText(label.text()))
        return std::nullopt;
    const int margin = std::max(label.margin(), 0);
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QSize needed = label.wordWrap() ? QSize(room.width(), label.heightForWidth(label.width()) - 2 * margin)
                                          : singleLineSize(label.fontMetrics(), label.text());
    return ShownText{&label, label.text(), room,
                     QStyle::alignedRect(label.layoutDirection(), label.alignment(), needed, room), label.wordWrap()};
}

// A check box, radio button or push button: its text beside the mark or centred on the face.
std::optional<ShownText> buttonText(const QAbstractButton &button, QStyle::SubElement contents, Qt::Alignment alignment)
{
    if (button.text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect room = button.style()->subElementRect(contents, &option, &button);
    if (!button.icon().isNull())
        room.setLeft(room.left() + button.iconSize().width() + 4);
    const QSize needed = singleLineSize(button.fontMetrics(), button.text());
    return ShownText{&button, button.text(), room,
                     QStyle::alignedRect(button.layoutDirection(), alignment, needed, room)};
}

std::optional<ShownText> groupTitle(const QGroupBox &box)
{
    if (box.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return ShownText{&box, box.title(), box.rect(),
                     box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box)};
}

// Every text the window shows through a label, check box, radio button, push button or group title.
QList<ShownText> shownTexts(const QWidget &window)
{
    QList<std::optional<ShownText>> found;
    for (const QLabel *label : window.findChildren<QLabel *>())
        found << labelText(*label);
    for (const QCheckBox *box : window.findChildren<QCheckBox *>())
        found << buttonText(*box, QStyle::SE_CheckBoxContents, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QRadioButton *button : window.findChildren<QRadioButton *>())
        found << buttonText(*button, QStyle::SE_RadioButtonContents, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        found << buttonText(*button, QStyle::SE_PushButtonContents, Qt::AlignCenter);
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        found << groupTitle(*box);
    QList<ShownText> shown;
    for (const std::optional<ShownText> &text : found) {
        if (text && text->control->isVisibleTo(&window))
            shown << *text;
    }
    return shown;
}

// The first parent whose edges no longer cut what it holds: a scrolled area's content moves into
// view, so its viewport ends the measuring.
bool scrolledInto(const QWidget &parent)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent.parentWidget());
    return area && area->viewport() == &parent;
}

// The parent whose edge cuts the part of the text its control shows, if any.
const QWidget *cuttingParent(const ShownText &text, const QWidget &window)
{
    const QRect shown = text.drawn.intersected(text.control->rect());
    for (const QWidget *parent = text.control->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect inParent(text.control->mapTo(parent, shown.topLeft()), shown.size());
        if (!parent->rect().contains(inParent))
            return parent;
        if (parent == &window || scrolledInto(*parent))
            break;
    }
    return nullptr;
}

QStringList breaksInsideWords(const QLabel &label)
{
    const int margin = std::max(label.margin(), 0);
    return breaksInsideWords(label.text(), label.font(), label.contentsRect().width() - 2 * margin);
}

// Every read-only memo's line that is wider than the memo shows it, or a memo whose lines do not
// all fit in its height while it cannot scroll.
QStringList cutMemoLines(const QPlainTextEdit &memo)
{
    QStringList cut;
    const QTextDocument &text = *memo.document();
    const qreal room = memo.viewport()->width() - 2 * text.documentMargin();
    qreal height = 2 * text.documentMargin();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QTextLayout &layout = *block.layout();
        for (int n = 0; n < layout.lineCount(); ++n) {
            const QTextLine line = layout.lineAt(n);
            height += line.height();
            if (line.naturalTextWidth() > room)
                cut << QStringLiteral("%1: %2 (needs %3, room %4)")
                           .arg(memo.objectName(), block.text().mid(line.textStart(), line.textLength()))
                           .arg(line.naturalTextWidth())
                           .arg(room);
        }
    }
    if (memo.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && height > memo.viewport()->height())
        cut << QStringLiteral("%1: lines need %2, room %3")
                   .arg(memo.objectName())
                   .arg(height)
                   .arg(memo.viewport()->height());
    return cut;
}

// Every read-only field of the window that does not show its text from its start, or whose text
// is wider than the field without the whole text as its tool tip (with the cursor moved from the
// text's start to its end, the field scrolls the start out of view); and every such field a
// parent's edge cuts.
QStringList cutFields(const QWidget &window)
{
    QStringList cut;
    for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
        if (!field->isVisibleTo(&window) || !field->isReadOnly() || field->text().isEmpty())
            continue;
        if (!showsItsStart(*field)) {
            cut << QStringLiteral("%1: %2 (shown from its character %3)")
                       .arg(field->objectName(), field->text())
                       .arg(field->cursorPosition());
            continue;
        }
        // The field scrolls its text as it paints; the program would move the cursor back.
        const QSignalBlocker quiet(field);
        const auto cursorAt = [field](int position) {
            field->setCursorPosition(position);
            field->repaint();
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        };
        const int kept = field->cursorPosition();
        const int start = cursorAt(0);
        const int end = cursorAt(int(field->text().size()));
        cursorAt(kept);
        const int needs = field->fontMetrics().horizontalAdvance(field->text());
        if (end - start + 1 < needs && toolTipShownBy(*field) != field->text())
            cut << QStringLiteral("%1: %2 (needs %3, shows %4, no tool tip)")
                       .arg(field->objectName(), field->text())
                       .arg(needs)
                       .arg(end - start);
        else if (const QWidget *parent = cuttingParent({field, field->text(), field->rect(), field->rect()}, window))
            cut << QStringLiteral("%1: %2 (cut by the edge of %3)")
                       .arg(field->objectName(), field->text(), parent->objectName());
    }
    return cut;
}

// The tab's caption, if its tab shortens it ("Re…"): the tab draws it in the room the style
// leaves beside its buttons.
std::optional<QString> elidedCaption(const QTabBar &bar, int tab)
{
    QStyleOptionTab option;
    option.initFrom(&bar);
    option.rect = bar.tabRect(tab);
    option.text = bar.tabText(tab);
    option.shape = bar.shape();
    option.icon = bar.tabIcon(tab);
    option.iconSize = bar.iconSize();
    option.documentMode = bar.documentMode();
    if (const QWidget *button = bar.tabButton(tab, QTabBar::LeftSide))
        option.leftButtonSize = button->size();
    if (const QWidget *button = bar.tabButton(tab, QTabBar::RightSide))
        option.rightButtonSize = button->size();
    const int room = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar).width();
    const int needs = singleLineSize(bar.fontMetrics(), option.text).width();
    if (needs <= room)
        return std::nullopt;
    return QStringLiteral("%1 (needs %2, room %3)").arg(option.text).arg(needs).arg(room);
}

// Every caption of the window's tab bars that its tab shortens, and every tab the bar shows in
// part, cut by its edge or laid under its scroll buttons: a bar shows a tab whole or not at all.
QStringList cutTabCaptions(const QWidget &window)
{
    QStringList cut;
    for (const QTabBar *bar : window.findChildren<QTabBar *>()) {
        if (!bar->isVisibleTo(&window))
            continue;
        const QString name = bar->parentWidget()->objectName();
        const auto [left, right] = tabRoom(*bar);
        for (int tab = 0; tab < bar->count(); ++tab) {
            const QRect shown = bar->tabRect(tab);
            if (!bar->isTabVisible(tab) || shown.isEmpty())
                continue;
            if (const std::optional<QString> elided = elidedCaption(*bar, tab))
                cut << QStringLiteral("%1: %2").arg(name, *elided);
            const bool partly =
                shown.left() < right && shown.right() >= left && (shown.left() < left || shown.right() >= right);
            if (partly)
                cut << QStringLiteral("%1: %2 (tab %3..%4, bar shows %5..%6)")
                           .arg(name, bar->tabText(tab))
                           .arg(shown.left())
                           .arg(shown.right())
                           .arg(left)
                           .arg(right);
        }
    }
    return cut;
}

} // namespace

QStringList breaksInsideWords(const QString &text, const QFont &font, int width)
{
    QStringList breaks;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int n = 0; n + 1 < layout.lineCount(); ++n) {
            const int end = layout.lineAt(n).textStart() + layout.lineAt(n).textLength();
            if (!paragraph.at(end - 1).isSpace())
                breaks << paragraph.mid(std::max(end - 12, 0), 12) + u'|' + paragraph.mid(end, 12);
        }
    }
    return breaks;
}

QStringList barsThatCannotShowAllTabs(const QWidget &window)
{
    QStringList bars;
    for (const QTabBar *bar : window.findChildren<QTabBar *>()) {
        if (bar->isVisibleTo(&window) && bar->sizeHint().width() > bar->width())
            bars << bar->parentWidget()->objectName();
    }
    return bars;
}

QStringList cutTexts(const QWidget &window)
{
    QStringList cut = cutFields(window) + cutTabCaptions(window);
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&window) && label->wordWrap() && !Qt::mightBeRichText(label->text())) {
            for (const QString &broken : breaksInsideWords(*label))
                cut << QStringLiteral("%1: breaks a word: %2").arg(label->objectName(), broken);
        }
    }
    for (const QPlainTextEdit *memo : window.findChildren<QPlainTextEdit *>()) {
        if (memo->isVisibleTo(&window) && memo->isReadOnly())
            cut << cutMemoLines(*memo);
    }
    for (const ShownText &text : shownTexts(window)) {
        const QString name = text.control->objectName() + QStringLiteral(": ") + text.text;
        if (!text.fits())
            cut << QStringLiteral("%1 (needs %2 x %3, room %4 x %5)")
                       .arg(name)
                       .arg(text.drawn.width())
                       .arg(text.drawn.height())
                       .arg(text.room.width())
                       .arg(text.room.height());
        else if (const QWidget *parent = cuttingParent(text, window))
            cut << QStringLiteral("%1 (cut by the edge of %2)").arg(name, parent->objectName());
    }
    return cut;
}

QStringList onEveryPage(QWidget &window, const std::function<QStringList(const QWidget &)> &of)
{
    QStringList texts = of(window);
    for (QStackedWidget *pages : window.findChildren<QStackedWidget *>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // The page's lists are fitted as they are shown.
            QApplication::processEvents();
            texts << of(window);
        }
        pages->setCurrentIndex(shown);
    }
    texts.removeDuplicates();
    return texts;
}

QStringList placeholderTexts(const QWidget &window)
{
    QStringList texts{window.windowTitle()};
    for (const ShownText &text : shownTexts(window))
        texts << text.text;
    for (const TXPWizardHeader *header : window.findChildren<TXPWizardHeader *>()) {
        if (header->isVisibleTo(&window))
            texts << header->shownCaption() << header->shownComment();
    }
    return texts.filter(QStringLiteral("Your"));
}
