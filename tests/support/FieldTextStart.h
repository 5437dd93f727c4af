#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

// Where a single-line field draws its text's first character, from the cursor it draws and the
// text before the cursor; the field scrolls its text as it paints.
inline int fieldTextStart(QLineEdit &field)
{
    field.repaint();
    const int cursor = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return cursor - field.fontMetrics().horizontalAdvance(field.displayText().left(field.cursorPosition()));
}

// Whether the field shows its text from its start: its first character stands at the left edge
// of the field's contents, or to the right of it.
inline bool showsItsStart(QLineEdit &field)
{
    return fieldTextStart(field) >= field.contentsRect().left();
}

// Hides the tool tip shown, which Qt lets fade first.
inline void hideToolTip()
{
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); })) << "the tool tip stays shown";
}

// The tool tip the widget shows when the pointer rests on its middle; empty for none.
inline QString toolTipShownBy(QWidget &widget)
{
    const QPoint middle = widget.rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, widget.mapToGlobal(middle));
    hideToolTip();
    QApplication::sendEvent(&widget, &hover);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    hideToolTip();
    return shown;
}
