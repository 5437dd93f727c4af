#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

enum class LabelPosition { Above, Below, Left, Right };

// Where the label of a labelled edit stands: `spacing` pixels away from the edit, centred
// vertically beside it when left or right.
QRect labelGeometry(const QRect &edit, const QSize &label, LabelPosition position, int spacing);

// An edit with its own label, which follows the edit's place, visibility and enabled state and
// focuses the edit by its accelerator.
class LabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)
    Q_PROPERTY(int labelSpacing READ labelSpacing WRITE setLabelSpacing)
public:
    explicit LabeledEdit(QWidget *parent = nullptr);
    ~LabeledEdit() override;

    QLabel *editLabel() const { return m_label; }
    QString labelText() const;
    void setLabelText(const QString &text);
    LabelPosition labelPosition() const { return m_position; }
    void setLabelPosition(LabelPosition position);
    int labelSpacing() const { return m_spacing; }
    void setLabelSpacing(int spacing);

protected:
    bool event(QEvent *event) override;

private:
    void followEdit();

    QPointer<QLabel> m_label;
    LabelPosition m_position = LabelPosition::Above;
    int m_spacing = 3;
};
