/*
 * Edits two lists of the same shape, one of extra charges and one of deductions, each in its own
 * grid. The grids hold the working data: loadLists parses the stored texts into them, the buttons
 * append or drop rows, and addchargesText and discountsText build the texts again from the rows
 * present at that moment. Nothing is saved here, so the host has to fetch both texts while the
 * frame exists.
 */
#include "masterdata/GlobalAddchargeDiscount.h"

#include "masterdata/ChargeGridRows.h"
#include "masterdata/ChargeGridView.h"
#include "masterdata/RentObjectListTexts.h"
#include "ui_GlobalAddchargeDiscount.h"

#include "platform/CommandConnect.h"

TGlobalAddchargeDiscount::TGlobalAddchargeDiscount(QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TGlobalAddchargeDiscount>())
{
    m_ui->setupUi(this);
    // Done in the constructor, so both grids are set up before a caller can reach loadLists.
    ChargeGridView::setUp(sgAddcharge(), QStringLiteral("Zusatzkosten"));
    ChargeGridView::setUp(sgDiscount(), QStringLiteral("Zusatzabzüge"));
    connectCommand(m_ui->btnAddchargeAdd, &QPushButton::clicked, this, &TGlobalAddchargeDiscount::btnAddchargeAddClick);
    connectCommand(m_ui->btnDiscountAdd, &QPushButton::clicked, this, &TGlobalAddchargeDiscount::btnDiscountAddClick);
    connectCommand(m_ui->btnAddchargeDrop, &QPushButton::clicked, this, &TGlobalAddchargeDiscount::btnAddchargeDropClick);
    connectCommand(m_ui->btnDiscountDrop, &QPushButton::clicked, this, &TGlobalAddchargeDiscount::btnDiscountDropClick);
}

TGlobalAddchargeDiscount::~TGlobalAddchargeDiscount() = default;

TCheckStringGrid &TGlobalAddchargeDiscount::sgAddcharge() const
{
    return *m_ui->sgAddcharge;
}

TCheckStringGrid &TGlobalAddchargeDiscount::sgDiscount() const
{
    return *m_ui->sgDiscount;
}

// The two texts are parsed independently, so an unusable one does not keep the other from loading.
void TGlobalAddchargeDiscount::loadLists(const QString &addcharges, const QString &discounts)
{
    ChargeGridView::setRows(sgAddcharge(), ChargeGridRows::fromFiveFieldListText(addcharges));
    ChargeGridView::setRows(sgDiscount(), ChargeGridRows::fromFiveFieldListText(discounts));
}

QString TGlobalAddchargeDiscount::addchargesText() const
{
    return storeChargesText(ChargeGridView::rows(sgAddcharge()));
}

QString TGlobalAddchargeDiscount::discountsText() const
{
    return storeChargesText(ChargeGridView::rows(sgDiscount()));
}

void TGlobalAddchargeDiscount::btnAddchargeAddClick()
{
    ChargeGridView::appendRow(sgAddcharge());
}

void TGlobalAddchargeDiscount::btnDiscountAddClick()
{
    ChargeGridView::appendRow(sgDiscount());
}

// The row dropped is the current one of this grid; the selection in the other grid plays no part.
void TGlobalAddchargeDiscount::btnAddchargeDropClick()
{
    ChargeGridView::dropCurrentRow(sgAddcharge());
}

void TGlobalAddchargeDiscount::btnDiscountDropClick()
{
    ChargeGridView::dropCurrentRow(sgDiscount());
}
