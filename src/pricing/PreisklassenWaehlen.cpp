/*
 * Lets the user pick one of a rental object's price classes, either to edit it or to assign it to
 * a booking. The opener sets rentObjectId, and bookingId for assigning, before loadPriceClasses()
 * fills the tree through PriceClassChoice; setAssignMode() switches buttons and double click from
 * editing to assigning. Both commands read the chosen row back from the tree's texts. The dialog
 * ends with Ok once an assignment has been stored.
 */
#include "pricing/PreisklassenWaehlen.h"

#include "ui_PreisklassenWaehlen.h"

#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "pricing/PriceClassChoice.h"

namespace {

constexpr int NrColumn = 0;
constexpr int NameColumn = 1;
constexpr int StandardColumn = 2;
constexpr int SonderColumn = 3;

} // namespace

TPreisklassenWaehlenForm::TPreisklassenWaehlenForm(KxSQL &sql, const DBAdapter &dictionary,
                                                   PriceClassEditorOpener openEditor, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TPreisklassenWaehlenForm>()),
      m_choice(std::make_unique<PriceClassChoice>(sql, dictionary)), m_openEditor(std::move(openEditor))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->LVPreisklassen->setColumnWidth(NrColumn, 40);
    m_ui->LVPreisklassen->setColumnWidth(NameColumn, 160);
    m_ui->LVPreisklassen->setColumnWidth(StandardColumn, 90);
    setButtonModalResult(m_ui->Button3, ModalResult::Cancel);
    setCancelButton(m_ui->Button3);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TPreisklassenWaehlenForm::Button1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TPreisklassenWaehlenForm::Button2Click);
    // The mode is looked up at each double click, so setAssignMode() can be called after
    // construction without connecting anew.
    connectCommand(m_ui->LVPreisklassen, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_assignMode)
            Button2Click();
        else
            Button1Click();
    });
    centreOverMainWindow(*this);
}

TPreisklassenWaehlenForm::~TPreisklassenWaehlenForm() = default;

void TPreisklassenWaehlenForm::setHeader(const QString &caption, const QString &comment)
{
    m_ui->XPWizardHeader1->setCaptions({caption});
    m_ui->XPWizardHeader1->setComments({comment});
}

void TPreisklassenWaehlenForm::setAssignMode()
{
    m_assignMode = true;
    m_ui->Button1->hide();
    m_ui->Button2->show();
}

void TPreisklassenWaehlenForm::loadPriceClasses()
{
    m_ui->LVPreisklassen->clear();
    // Stays empty when the object's row is not found, so PRICECLASSES is then cleared rather than
    // left with an earlier object's text.
    QString raw;
    const QList<PriceClassChoiceRow> rows = m_choice->loadPriceClasses(rentObjectId, &raw);
    m_ui->PRICECLASSES->setText(raw);
    // Tells the opener whether the object lists a class at all; rows that matched no stored class
    // count too.
    hasPriceClasses = !rows.isEmpty();
    for (const PriceClassChoiceRow &row : rows) {
        auto *item = new QTreeWidgetItem(m_ui->LVPreisklassen);
        item->setText(NrColumn, row.id);
        item->setText(NameColumn, row.name);
        item->setText(StandardColumn, row.standard);
        item->setText(SonderColumn, row.special);
    }
}

int TPreisklassenWaehlenForm::selectedRow() const
{
    QTreeWidgetItem *item = m_ui->LVPreisklassen->currentItem();
    // Returns -1 when the current item is not selected, so both commands do nothing instead of
    // using a row that is not highlighted.
    return item && item->isSelected() ? m_ui->LVPreisklassen->indexOfTopLevelItem(item) : -1;
}

void TPreisklassenWaehlenForm::Button1Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QTreeWidgetItem *item = m_ui->LVPreisklassen->topLevelItem(row);
    // A row without a number has no class to edit.
    if (item->text(NrColumn).isEmpty() || !m_openEditor)
        return;
    // "Nein" gives mode 3 and other text mode 4. Rows without a match have an empty text here, but
    // they also lack a number and have already been turned away above.
    m_openEditor({QStringLiteral("Preisklasse bearbeiten"),
                  QStringLiteral("Bearbeiten der Preisklasse \"") + item->text(NameColumn) + QStringLiteral("\""),
                  QStringLiteral("Hier können Sie Änderungen an der Preisklasse vornehmen."), item->text(NameColumn),
                  item->text(SonderColumn) == QLatin1String("Nein") ? 3 : 4, item->text(NrColumn).toInt(), true});
}

void TPreisklassenWaehlenForm::Button2Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QTreeWidgetItem *item = m_ui->LVPreisklassen->topLevelItem(row);
    // Rebuilds the row in the member order of PriceClassChoiceRow. A row without a number is
    // passed on as well, because assign() refuses it and tells the user.
    const PriceClassChoiceRow choice{item->text(NrColumn), item->text(NameColumn), item->text(StandardColumn),
                                     item->text(SonderColumn)};
    // After a failed assignment the dialog stays open, so another class can be picked.
    if (m_choice->assign(choice, bookingId))
        setModalResult(ModalResult::Ok);
}
