#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TLoeschenIn;
}
class KxSQL;

// Empties the own template lists of the rental objects the user checks, in one statement, and
// closes. The caller calls loadRentObjects once before showing it. Asks nothing, tells nothing.
class TLoeschenIn : public ModalDialog {
    Q_OBJECT
public:
    explicit TLoeschenIn(KxSQL &sql, QWidget *owner = nullptr);
    ~TLoeschenIn() override;

    // Adds one unchecked row per rental object, in name order.
    void loadRentObjects();

public slots:
    void Button4Click();
    void Button3Click();
    void Button1Click();

private:
    void checkAll(Qt::CheckState state);
    // The IDs of the checked rows, top to bottom.
    QList<qint64> checkedIds() const;

    std::unique_ptr<Ui::TLoeschenIn> m_ui;
    KxSQL &m_sql;
};
