#pragma once

#include <QComboBox>

// A combo box that announces when its list is about to open, before it shows.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}

    void showPopup() override;

signals:
    void dropDown();
};
