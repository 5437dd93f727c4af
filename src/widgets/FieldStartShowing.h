#pragma once

#include <QObject>

class QApplication;
class QHelpEvent;
class QLineEdit;

// A single-line field the user is not editing shows the start of its text: a name longer than
// the field reads "Ferienwohnungen Mül", not "erienwohnungen Müller GmbH", and pointing at it
// shows the whole name as its tool tip. Qt leaves the cursor after a text set by the program,
// also one equal to the text shown, and scrolls the field to show the cursor.
class FieldStartShowing : public QObject {
    Q_OBJECT
public:
    // Watches every single-line field of the application; once per application.
    static void install(QApplication &application);

    // Shows the field's start unless the user edits it.
    static void showStart(QLineEdit &field);

    // Whether the field's text is wider than the room the field gives it.
    static bool textFits(const QLineEdit &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    void watch(QLineEdit &field);
    // Shows the whole text at the pointer where the field cuts it and has no tool tip of its own.
    static bool showWholeText(QLineEdit &field, const QHelpEvent &event);
};
