#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TGlobalAddchargeDiscount;
}
class TCheckStringGrid;

// The agency-wide default charges and discounts, edited in two grids. The menu command that hosts
// the frame loads and stores the two lists.
class TGlobalAddchargeDiscount : public QWidget {
    Q_OBJECT
public:
    explicit TGlobalAddchargeDiscount(QWidget *owner = nullptr);
    ~TGlobalAddchargeDiscount() override;

    TCheckStringGrid &sgAddcharge() const;
    TCheckStringGrid &sgDiscount() const;

    // A stored list of exactly five fields fills its grid; any other leaves the empty row.
    void loadLists(const QString &addcharges, const QString &discounts);
    // The grids as stored lists, rows without a name left out.
    QString addchargesText() const;
    QString discountsText() const;

private:
    void btnAddchargeAddClick();
    void btnDiscountAddClick();
    void btnAddchargeDropClick();
    void btnDiscountDropClick();

    std::unique_ptr<Ui::TGlobalAddchargeDiscount> m_ui;
};
