/*
 * Checks the line count for a text, font and pixel width, first for hard breaks, then for
 * wrapping.
 */
#include "dialogs/MemoLines.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

QFont memoFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

TEST(MemoLines, CountsLineBreaksAndWrappedLines)
{
    const QFont font = memoFont();
    EXPECT_EQ(wrappedLineCount("", font, 330), 0);
    EXPECT_EQ(wrappedLineCount("eins", font, 330), 1);
    EXPECT_EQ(wrappedLineCount("eins\r\nzwei\r\ndrei\r\nvier", font, 330), 4);
    EXPECT_EQ(wrappedLineCount("eins\nzwei\n\nvier\r\n", font, 330), 4); // a closing break adds none

    const QString word = QStringLiteral("Buchung ");
    const int wordsPerLine = 330 / QFontMetrics(font).horizontalAdvance(word);
    // One word short of three full lines: if six words fit a line, 17 words fill 6, 6 and 5.
    EXPECT_EQ(wrappedLineCount(word.repeated(wordsPerLine * 3 - 1), font, 330), 3);
}

} // namespace
