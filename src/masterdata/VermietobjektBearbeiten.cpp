/*
 * Wires a search list for rental objects into a frame. SearchListFrame runs the search controls
 * and calls back for column names and for Reload, which asks m_query for the rows and hands them
 * back to be shown. Buttons, context menu and double click lead to two actions on the current row:
 * editing, which may close the hosting dialog, and deleting, which reloads the list and broadcasts
 * an event. Both find their record by the ID text in grid column 4.
 */
#include "masterdata/VermietobjektBearbeiten.h"

#include "app/AppConstants.h"
#include "app/WorkstationSettings.h"
#include "db/DBAdapter.h"
#include "masterdata/OwnerList.h"
#include "masterdata/RentObjectEditorOpening.h"
#include "masterdata/SearchGridMouse.h"
#include "masterdata/SearchListFrame.h"
#include "net/NetControl.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "ui_VermietobjektBearbeiten.h"
#include "widgets/ContextMenu.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/ModalDialog.h"
#include "widgets/ModalResult.h"

#include <QMenu>

namespace {

constexpr int IdColumn = 4;
constexpr int IconNotice = 3;
constexpr int IconQuestion = 6;
constexpr int ButtonsYesNo = 3;
constexpr int ButtonOk = 4;
constexpr int AnswerYes = 1;

} // namespace

TVermietobjektBearbeiten::TVermietobjektBearbeiten(const RentObjectEditorServices &services, NetControl &net,
                                                   const WorkstationSettings &settings, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TVermietobjektBearbeiten>()), m_services(services), m_net(net),
      m_settings(settings), m_query(services.sql, DBAdapter::getInstance())
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    m_ui->KFSuchenach->setLabelPosition(LabelPosition::Left);
    m_ui->KFSuchenach->setLabelSpacing(3);
    StringGrid &grid = *m_ui->ObjectsCell;
    setUpSearchGrid(grid, {154, 66, 54, 167, 64}, *m_ui->SCB);
    grid.horizontalHeader()->setSectionsMovable(false);
    grid.setRowTexts(0, m_query.titles());
    m_ui->SCB->raise();

    m_search = new SearchListFrame(
        *this, {*m_ui->KFSuchenach, *m_ui->CBSMethode, *m_ui->CBSOrder, *m_ui->btnSort, grid, *m_ui->SCB, *m_ui->PB1},
        services.sql, settings);
    m_search->searchColumn = [this](int item) { return m_query.searchColumn(item); };
    m_search->orderColumn = [this](int item) { return m_query.orderColumn(item); };
    // Column 0 maps to item 1 and column 4 to item 5; item 0 belongs to no column.
    m_search->titleItem = [](int col) { return col + 1; };
    m_search->reload = [this] { Reload(); };

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PM1"));
    menu->addAction(QStringLiteral("Bearbeiten"), this, &TVermietobjektBearbeiten::Bearbeiten1Click)
        ->setObjectName(QStringLiteral("Bearbeiten1"));
    menu->addAction(QStringLiteral("Löschen"), this, &TVermietobjektBearbeiten::Lschen1Click)
        ->setObjectName(QStringLiteral("Lschen1"));
    popUpOnRightClick(grid, *menu);

    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TVermietobjektBearbeiten::Bearbeiten1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TVermietobjektBearbeiten::Lschen1Click);
    auto *mouse = new SearchGridMouse(grid);
    mouse->doubleClicked = [this] { ObjectsCellDblClick(); };
}

TVermietobjektBearbeiten::~TVermietobjektBearbeiten() = default;

bool TVermietobjektBearbeiten::noHits() const
{
    return m_search->noHits();
}

void TVermietobjektBearbeiten::Reload()
{
    // The SQL tail is put together anew on each call from what the search controls hold, so a
    // reload after a deletion keeps the user's search and order.
    const QString tail = m_query.tail(m_search->whereClause(), m_search->orderField(m_query.defaultOrderField()),
                                      m_search->sortDirection());
    m_search->fill(m_query.titles(), m_query.load(tail),
                   QStringLiteral("Es sind keine Einträge zum bearbeiten vorhanden !"));
}

int TVermietobjektBearbeiten::currentRentObject() const
{
    const StringGrid &grid = *m_ui->ObjectsCell;
    // Row 0 is the title row and counts as no selection; the empty text it yields makes
    // strictStrToInt raise its error rather than return an id.
    return strictStrToInt(grid.row() > 0 ? grid.cell(IdColumn, grid.row()) : QString());
}

void TVermietobjektBearbeiten::Bearbeiten1Click()
{
    if (noHits())
        return;
    EditRentObject(currentRentObject());
}

void TVermietobjektBearbeiten::ObjectsCellDblClick()
{
    // A clickRow below 1 means the title row or no row; without this test a double click on a
    // title would open the current record.
    if (noHits() || m_search->clickRow() < 1)
        return;
    EditRentObject(currentRentObject());
}

void TVermietobjektBearbeiten::EditRentObject(int id)
{
    const int result = RentObjectEditorOpening::editRentObject(this, m_services, id);
    // The host closes only after Ok with cbEditMore unchecked; a ticked box keeps the list open
    // for the next object.
    if (result == ModalResult::None || m_ui->cbEditMore->isChecked() || result != ModalResult::Ok)
        return;
    if (ModalDialog *listHost = owningModalDialog(*this))
        listHost->setModalResult(ModalResult::Ok);
}

void TVermietobjektBearbeiten::Lschen1Click()
{
    if (noHits())
        return;
    // The question appears when both settings are on; with either one off, the deletion goes ahead
    // without asking. An answer other than Yes ends the command.
    if (m_settings.askBefore && m_settings.askRentObject &&
        DialogService::instance().showDiag(
            AppConstants::ApplicationTitle, QStringLiteral("Löschen"), QStringLiteral("Sind Sie sicher?"),
            QStringLiteral("Wollen Sie das Vermietobjekt wirklich löschen?"), IconQuestion, ButtonsYesNo) != AnswerYes)
        return;
    // Only a successful deletion reloads the list and broadcasts; after a refusal the rows on
    // screen stay as they are.
    if (m_query.deleteRentObject(currentRentObject())) {
        Reload();
        m_net.broadcastEvent(QStringLiteral("RELOADAPPS"), false, QString());
        return;
    }
    DialogService::instance().showDiag(
        AppConstants::ApplicationTitle, QStringLiteral("Löschung nicht möglich"),
        QStringLiteral("Vermietobjekt kann nicht gelöscht werden."),
        QStringLiteral("Vermietobjekt kann nicht gelöscht werden, da noch Buchungen vorhanden sind!"), IconNotice,
        ButtonOk);
}
