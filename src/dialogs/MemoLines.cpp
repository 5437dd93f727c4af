/*
 * Counts the lines a text fills at a given width by laying out each paragraph on its own and
 * adding up the results, without needing a widget.
 */
#include "dialogs/MemoLines.h"

#include <QTextLayout>

namespace {

int paragraphLineCount(const QString &paragraph, const QFont &font, int width)
{
    // A blank line takes up a row in the memo as well.
    if (paragraph.isEmpty())
        return 1;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line breaks, so it must be set before the next createLine.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

int wrappedLineCount(const QString &text, const QFont &font, int width)
{
    int lines = 0;
    for (const QString &paragraph : textLines(text))
        lines += paragraphLineCount(paragraph, font, width);
    return lines;
}
