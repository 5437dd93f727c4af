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
