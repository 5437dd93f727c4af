#pragma once

#include <QObject>

class QApplication;
class QLineEdit;

// A single-line field the user is not editing shows the start of its text: a name longer than
// the field reads "Ferienwohnungen Mül", not "erienwohnungen Müller GmbH". Qt leaves the cursor
// after a text set by the program, and scrolls the field to show the cursor.
class FieldStartShowing : public QObject {
    Q_OBJECT
public:
    // Watches every single-line field of the application; once per application.
    static void install(QApplication &application);

    // Shows the field's start unless the user edits it.
    static void showStart(QLineEdit &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    void watch(QLineEdit &field);
};
