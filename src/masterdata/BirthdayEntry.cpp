/*
 * Guides the typing of a date in three small fields and turns them into one checked text.
 * eventFilter() catches the keys of the day and month fields, asks birthdayDayKey() or
 * birthdayMonthKey() what the key may do, and lets apply() carry it out; keys in the year field
 * are left to Qt. The key rules look at one field alone, so an impossible date such as 31.02. can
 * be typed and is found only by composeBirthday(). The dots follow each change of text or focus.
 */
#include "masterdata/BirthdayEntry.h"

#include "app/AppConstants.h"
#include "platform/CivilTime.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

namespace {

constexpr QChar Backspace = QLatin1Char('\b');

bool inRange(QChar key, char low, char high)
{
    return key >= QLatin1Char(low) && key <= QLatin1Char(high);
}

BirthdayKeyEffect passing(bool moveFocus)
{
    return {true, false, moveFocus};
}

// Empty text is no number. A sign is refused too, although toInt() would take "+5".
bool isDigitText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!inRange(c, '0', '9'))
            return false;
    }
    return true;
}

// The field as a two-digit number, padded; empty when it is no number of one or two digits.
QString twoDigits(const QString &text)
{
    // "5" becomes "05" and "12" stays, while "123" gives an empty string. "0" becomes "00", which
    // the date check in composeBirthday() refuses.
    if (!isDigitText(text) || text.size() > 2)
        return {};
    return text.rightJustified(2, QLatin1Char('0'));
}

} // namespace

// Judges a key by what the day field already holds. An empty field takes 0 to 3 as a first digit,
// and 4 to 9 as a whole day with a zero in front. After 3 only 0 and 1 may follow (30, 31), after
// 0 only 1 to 9 (no 00). The default effect swallows the key.
BirthdayKeyEffect birthdayDayKey(const QString &text, QChar key)
{
    if (key == Backspace)
        return {!text.isEmpty(), false, false};
    if (text.isEmpty()) {
        if (inRange(key, '0', '3'))
            return passing(false);
        if (inRange(key, '4', '9'))
            return {true, true, false};
        return {};
    }
    const int value = text.toInt();
    if (value == 3)
        return inRange(key, '0', '1') ? passing(true) : BirthdayKeyEffect{};
    if (value == 0)
        return inRange(key, '1', '9') ? passing(true) : BirthdayKeyEffect{};
    return inRange(key, '0', '9') ? passing(true) : BirthdayKeyEffect{};
}

// The same scheme for 01 to 12: after 1 only 0 to 2 may follow, after 0 only 1 to 9. Backspace in
// the empty field has pass false, which apply() ignores, so eventFilter() moves the focus itself.
BirthdayKeyEffect birthdayMonthKey(const QString &text, QChar key)
{
    if (key == Backspace)
        return text.isEmpty() ? BirthdayKeyEffect{false, false, true} : passing(false);
    if (text.isEmpty()) {
        if (inRange(key, '0', '1'))
            return passing(false);
        if (inRange(key, '2', '9'))
            return {true, true, false};
        return {};
    }
    if (text.toInt() == 1)
        return inRange(key, '0', '2') ? passing(true) : BirthdayKeyEffect{};
    return inRange(key, '1', '9') ? passing(true) : BirthdayKeyEffect{};
}

// Three empty fields count as no birthday, but a partly filled entry is NotADate. "5", "3" and
// "1980" give "05.03.1980".
BirthdayText composeBirthday(const QString &day, const QString &month, const QString &year, qint64 nowCivilSeconds)
{
    if (day.isEmpty() && month.isEmpty() && year.isEmpty())
        return {};
    const QString dd = twoDigits(day);
    const QString mm = twoDigits(month);
    if (dd.isEmpty() || mm.isEmpty() || year.size() != 4 || !isDigitText(year))
        return {BirthdayText::State::NotADate, {}};
    // QDate knows month lengths and leap years: 29.02.2024 is valid, 29.02.2023 is not.
    const QDate date(year.toInt(), mm.toInt(), dd.toInt());
    if (!date.isValid())
        return {BirthdayText::State::NotADate, {}};
    if (civilSecondsOf(date) > nowCivilSeconds)
        return {BirthdayText::State::Future, {}};
    return {BirthdayText::State::Valid, dd + QLatin1Char('.') + mm + QLatin1Char('.') + year};
}

// The line edits are referred to, not owned, and have to live as long as this object works with
// them.
BirthdayEntry::BirthdayEntry(QLineEdit &day, QLineEdit &month, QLineEdit &year, QList<QLineEdit *> dots,
                             QObject *parent)
    : QObject(parent), m_day(day), m_month(month), m_year(year), m_dots(std::move(dots))
{
    m_day.setMaxLength(2);
    m_month.setMaxLength(2);
    m_year.setMaxLength(4);
    for (QLineEdit *field : {&m_day, &m_month, &m_year}) {
        // The year field is watched for its focus changes only, which the dots depend on.
        field->installEventFilter(this);
        connectCommand(field, &QLineEdit::textChanged, this, &BirthdayEntry::showDots);
    }
    // The dots lie on the box as part of the date: its background, the date's colour, and room
    // for the dot in their narrow width.
    for (QLineEdit *dot : m_dots) {
        QPalette colours = dot->palette();
        colours.setBrush(QPalette::Base, Qt::transparent);
        colours.setColor(QPalette::Disabled, QPalette::Text, colours.color(QPalette::Active, QPalette::Text));
        dot->setPalette(colours);
        dot->setAlignment(Qt::AlignCenter);
        dot->setTextMargins(-2, 0, -2, 0);
    }
    showDots();
}

void BirthdayEntry::showDots()
{
    const bool entered = !m_day.text().isEmpty() || !m_month.text().isEmpty() || !m_year.text().isEmpty() ||
                         m_day.hasFocus() || m_month.hasFocus() || m_year.hasFocus();
    for (QLineEdit *dot : m_dots) {
        dot->setText(entered ? QStringLiteral(".") : QString());
        dot->setCursorPosition(0);
    }
}

// Cuts by position and skips the characters between: "05.03.1980" gives "05", "03" and "1980". An
// empty text clears all three fields.
void BirthdayEntry::split(const QString &stored)
{
    m_day.setText(stored.mid(0, 2));
    m_month.setText(stored.mid(3, 2));
    m_year.setText(stored.mid(6, 4));
}

BirthdayText BirthdayEntry::compose(qint64 nowCivilSeconds) const
{
    return composeBirthday(m_day.text(), m_month.text(), m_year.text(), nowCivilSeconds);
}

bool BirthdayEntry::store(QLineEdit &stored, qint64 nowCivilSeconds) const
{
    const BirthdayText birthday = compose(nowCivilSeconds);
    switch (birthday.state) {
    // An empty birthday is written as well, which clears an earlier one.
    case BirthdayText::State::Empty:
    case BirthdayText::State::Valid:
        stored.setText(birthday.text);
        return true;
    case BirthdayText::State::Future:
        DialogService::instance().showDiag(
            AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), QStringLiteral("...Geburtsdatum!"),
            QStringLiteral("Das Geburtsdatum liegt in der Zukunft! Bitte korrigieren Sie das Geburtsdatum!"), 0,
            DiagButtons::Ok);
        return false;
    case BirthdayText::State::NotADate:
        break;
    }
    const QString typed = m_day.text() + QLatin1Char('.') + m_month.text() + QLatin1Char('.') + m_year.text();
    DialogService::instance().messageBox(MessageKind::Error,
                                         QStringLiteral("'%1' ist kein gültiges Datum.").arg(typed),
                                         buttonBit(MessageButton::Ok));
    return false;
}

bool BirthdayEntry::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            showDots();
        if (event->type() != QEvent::KeyPress || (watched != &m_day && watched != &m_month))
            return QObject::eventFilter(watched, event);
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        QChar key;
        if (keyEvent->key() == Qt::Key_Backspace)
            key = Backspace;
        else if (!keyEvent->text().isEmpty() && keyEvent->text().at(0).unicode() >= 0x20 &&
                 keyEvent->text().at(0).unicode() != 0x7f)
            key = keyEvent->text().at(0);
        else
            return false; // cursor keys, Tab, Delete and the like keep their usual meaning
        if (watched == &m_day) {
            apply(m_day, birthdayDayKey(m_day.text(), key), key, &m_month);
        } else {
            const BirthdayKeyEffect effect = birthdayMonthKey(m_month.text(), key);
            if (key == Backspace && effect.moveFocus)
                m_day.setFocus();
            else
                apply(m_month, effect, key, &m_year);
        }
        // The key counts as handled even when it was refused; otherwise the line edit would insert
        // it on its own.
        return true;
    });
}

// For a 5 in the empty day field, setText("0") leaves the cursor at the end and insert() makes
// "05". A full field takes no further character, yet the focus can still move on.
void BirthdayEntry::apply(QLineEdit &field, const BirthdayKeyEffect &effect, QChar key, QLineEdit *next)
{
    if (!effect.pass)
        return;
    if (key == Backspace) {
        field.backspace();
        return;
    }
    if (effect.leadingZero)
        field.setText(QStringLiteral("0"));
    if (field.text().size() < field.maxLength())
        field.insert(QString(key));
    if (effect.moveFocus && next)
        next->setFocus();
}
