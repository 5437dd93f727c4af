#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

enum class UpDownButton { Next, Prev };

// The position after a step: up by the increment for Next, down for Prev; past an end it wraps
// to the other end when `wrap` is set, else it stops at the end.
int steppedPosition(int position, int increment, int min, int max, bool wrap, UpDownButton button);

// Up-down buttons as a control of their own: they step a position between min and max, and, when
// an edit is associated, show the position in the edit and read the edit's number back before
// each step. The edit stays a separate control; arrow up and down in it step as well.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap)
public:
    explicit UpDown(QWidget *parent = nullptr);

    int min() const { return m_min; }
    void setMin(int min);
    int max() const { return m_max; }
    void setMax(int max);
    int position() const { return m_position; }
    // Clamped to min..max; shown in the associated edit.
    void setPosition(int position);
    int increment() const { return m_increment; }
    void setIncrement(int increment);
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap);

    QLineEdit *associate() const { return m_associate; }
    void setAssociate(QLineEdit *edit);

    // One step as a click on the button does.
    void step(UpDownButton button);

    QSize sizeHint() const override;

signals:
    void positionChanged(int position);
    // After a step by the user.
    void clicked(UpDownButton button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPositionInAssociate();

    QToolButton *m_up;
    QToolButton *m_down;
    QPointer<QLineEdit> m_associate;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_increment = 1;
    bool m_wrap = false;
};
