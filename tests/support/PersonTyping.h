#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Keys as a person types them: each one reaches whichever widget has the keyboard focus at that
// moment, so a control that moves the focus (an in-place editor opening or closing) is caught.
inline void typeAsPerson(const QString &text)
{
    for (const QChar character : text) {
        // Latin-1 letters have key codes of their upper-case form, as a keyboard sends them.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(character), Qt::NoModifier);
    }
}

inline void pressAsPerson(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Types into the current cell of the grid that has the focus, as a person does: F2 opens the
// cell's editor, what it held is replaced by the text (or deleted for an empty one), Return hands
// it over unless told not to.
// An item view's editor hands its text over in the next round of events; only that round runs.
inline void typeIntoCurrentCell(const QString &text, bool handOver = true)
{
    pressAsPerson(Qt::Key_F2);
    pressAsPerson(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        pressAsPerson(Qt::Key_Delete);
    typeAsPerson(text);
    if (!handOver)
        return;
    pressAsPerson(Qt::Key_Return);
    QCoreApplication::processEvents();
}
