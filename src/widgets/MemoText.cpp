/*
 * Converts a memo's text to a list of lines and back.
 */
#include "widgets/MemoText.h"

#include <QPlainTextEdit>

QStringList memoLines(const QPlainTextEdit &memo)
{
    const QString text = memo.toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    return memo.document()->isEmpty() ? QStringList() : text.split(u'\n');
}

void setMemoLines(QPlainTextEdit &memo, const QStringList &lines)
{
    memo.setPlainText(lines.join(u'\n'));
}
