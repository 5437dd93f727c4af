#pragma once

#include <QObject>

class QLineEdit;

// Turns a line edit into a date field with the key rules of DateEntryKey.
class TDateEdit : public QObject {
    Q_OBJECT

public:
    // The handler lives as long as the edit and sets the date field's length limit.
    static TDateEdit *attach(QLineEdit *edit);

    // Applies the key rules to a character typed into the sender: the sender's text may be
    // rewritten, and the key changed or cleared (refused).
    void EditKeyPress(QLineEdit &sender, QChar &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TDateEdit(QObject *parent);
};
