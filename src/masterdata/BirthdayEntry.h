#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;

// What a typed key does in the day or month field of a birthday entry.
struct BirthdayKeyEffect {
    // The key reaches the field (as far as the field has room).
    bool pass = false;
    // The field becomes "0" first, so that the key follows it ("5" gives "05").
    bool leadingZero = false;
    // The focus moves on (day to month, month to year) after the key; for Backspace in the empty
    // month field, back to the day.
    bool moveFocus = false;
};

// The key rules of the two small fields; Backspace is '\b'. The field text is what it holds
// before the key.
BirthdayKeyEffect birthdayDayKey(const QString &text, QChar key);
BirthdayKeyEffect birthdayMonthKey(const QString &text, QChar key);

// The stored birthday built from the three fields.
struct BirthdayText {
    enum class State { Empty, Valid, Future, NotADate };
    State state = State::Empty;
    // dd.MM.yyyy for a valid birthday, empty otherwise.
    QString text;
};

// A one-digit day or month is padded to two digits; a year of other than four digits is not a
// date. A birthday after the current civil moment is Future.
BirthdayText composeBirthday(const QString &day, const QString &month, const QString &year, qint64 nowCivilSeconds);

// The guest's and the owner's birthday entry: the three borderless fields with their key rules,
// split from and joined to the stored text. The two dots between them show only while a date is
// entered or being typed: an empty birthday shows an empty box.
class BirthdayEntry : public QObject {
    Q_OBJECT
public:
    BirthdayEntry(QLineEdit &day, QLineEdit &month, QLineEdit &year, QList<QLineEdit *> dots,
                  QObject *parent = nullptr);

    // Characters 1-2, 4-5 and 7-10 of the stored text.
    void split(const QString &stored);
    BirthdayText compose(qint64 nowCivilSeconds) const;
    // Puts the composed birthday into the stored field before a save. A birthday in the future
    // or one that is no date is told to the user and answers false; the field keeps its text.
    bool store(QLineEdit &stored, qint64 nowCivilSeconds) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(QLineEdit &field, const BirthdayKeyEffect &effect, QChar key, QLineEdit *next);
    void showDots();

    QLineEdit &m_day;
    QLineEdit &m_month;
    QLineEdit &m_year;
    QList<QLineEdit *> m_dots;
};
