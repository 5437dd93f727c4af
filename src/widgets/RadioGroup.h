#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed group of radio buttons, one per item, of which at most one is selected; the selection
// is read and set as an item index, -1 meaning none.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const;
    // New buttons for the items; nothing is selected afterwards.
    void setItems(const QStringList &items);
    int count() const;
    QRadioButton *button(int index) const;

    int itemIndex() const;
    // An index below -1 selects nothing, one beyond the last item selects the last.
    void setItemIndex(int index);

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup *m_buttons;
};
