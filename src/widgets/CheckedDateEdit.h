#pragma once

#include <QDateEdit>

class QCheckBox;

// A date field that offers a check box before the date: unchecked, the field stands for
// "no date" and shows its date greyed. Starts
// unchecked. The date can be set whatever the check mark says.
class CheckedDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit CheckedDateEdit(QWidget *parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);

signals:
    void checkedChanged(bool checked);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCheckState(bool checked);

    QCheckBox *m_check;
};
