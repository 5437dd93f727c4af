/*
 * Runs a modal picker that lists rental objects in a grid, narrows them as the user types and
 * leaves the chosen name in ObjectName. Typing passes the condition to m_list and calls
 * loadObjects, which fetches the rows, lets fillRows write them and adjusts the scroll bar.
 * Filling processes events, so m_filling and m_searchPending hold back a new load until the
 * running one ends. Grid row 0 holds the titles; data starts at row 1, which is also the lowest
 * value of the scroll bar.
 */
#include "masterdata/VermietObjekteWaehlen.h"

#include "app/AppConstants.h"
#include "app/WorkstationSettings.h"
#include "db/DBAdapter.h"
#include "masterdata/SearchGridMouse.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "ui_VermietObjekteWaehlen.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/ModalResult.h"

#include <QCoreApplication>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

constexpr int ColumnCount = 5;
constexpr int NameColumn = 0;
constexpr int IconNotice = 3;
constexpr int ButtonOk = 4;
const QString Ascending = QStringLiteral("Aufsteigend");
const QString Descending = QStringLiteral("Absteigend");

} // namespace

TVermietObjekteWaehlen::TVermietObjekteWaehlen(KxSQL &sql, const WorkstationSettings &settings, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TVermietObjekteWaehlen>()), m_settings(settings),
      m_list(sql, DBAdapter::getInstance())
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    setFixedSize(size());
    StringGrid &grid = *m_ui->CustomersCell;
    setUpSearchGrid(grid, {154, 126, 66, 101, 64}, *m_ui->SCB);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList keys = {QStringLiteral("NAME"), QStringLiteral("SIZE"), QStringLiteral("PERSONS"),
                              QStringLiteral("OWNER_ID"), QStringLiteral("ID")};
    for (int col = 0; col < ColumnCount; ++col)
        grid.setCell(col, 0, DBAdapter::getInstance().getFieldCaption(DBTables::RO, keys.at(col)));
    m_ui->CBSMethode->setCurrentIndex(0);
    m_ui->SCB->raise();

    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TVermietObjekteWaehlen::Button1Click);
    connectCommand(m_ui->KFSuchenach, &QLineEdit::textChanged, this, &TVermietObjekteWaehlen::KFSuchenachChange);
    connectCommand(m_ui->btnSort, &QPushButton::clicked, this, &TVermietObjekteWaehlen::btnSortClick);
    connectCommand(m_ui->SCB, &QScrollBar::valueChanged, this, &TVermietObjekteWaehlen::SCBScroll);
    connectCommand(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TVermietObjekteWaehlen::CustomersCellSelectCell);
    auto *mouse = new SearchGridMouse(grid);
    mouse->pressed = [this](int col, int row, bool left) { CustomersCellMouseDown(col, row, left); };
    mouse->doubleClicked = [this] { CustomersCellDblClick(); };
}

TVermietObjekteWaehlen::~TVermietObjekteWaehlen() = default;

void TVermietObjekteWaehlen::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        // Spontaneous show events come from the window system, for instance when a minimised
        // window is restored; they must not reload the list.
        if (!event->spontaneous())
            FormShow();
    });
}

void TVermietObjekteWaehlen::FormShow()
{
    loadObjects();
}

void TVermietObjekteWaehlen::KFSuchenachChange()
{
    // A load is running, so only the request is noted; loadObjects picks up the text at its end.
    if (m_filling) {
        m_searchPending = true;
        return;
    }
    m_list.search(m_ui->CBSMethode->currentIndex(), m_ui->KFSuchenach->text(),
                  rentObjectSearchMatch(m_settings.exactSearch));
    loadObjects();
}

void TVermietObjekteWaehlen::loadObjects()
{
    if (m_filling) {
        m_searchPending = true;
        return;
    }
    const QList<QStringList> rows = m_list.load();
    StringGrid &grid = *m_ui->CustomersCell;
    if (rows.isEmpty()) {
        // One blank data row remains under the titles, so OK then returns an empty name.
        grid.setRowCount(2);
        grid.setRowTexts(1, QStringList(ColumnCount, QString()));
        DialogService::instance().showDiag(
            AppConstants::ApplicationTitle, QStringLiteral("Keine Daten gefunden..."), QStringLiteral(" "),
            QStringLiteral("Es sind keine weiteren Einträge verfügbar!"), IconNotice, ButtonOk);
    } else {
        fillRows(rows);
    }
    m_ui->PB1->setValue(0);
    if (grid.rowCount() > 1) {
        // setRange may shift the bar's value; without the blocker that would reach SCBScroll and
        // move the current row.
        const QSignalBlocker quiet(m_ui->SCB);
        m_ui->SCB->setRange(1, grid.rowCount() - 1);
    }
    m_ui->KFSuchenach->setFocus();
    // However many searches came in meanwhile, one run with the latest text suffices. The flag is
    // cleared first, or the nested loadObjects would start yet another run.
    if (m_searchPending) {
        m_searchPending = false;
        KFSuchenachChange();
    }
}

void TVermietObjekteWaehlen::fillRows(const QList<QStringList> &rows)
{
    StringGrid &grid = *m_ui->CustomersCell;
    const int count = static_cast<int>(rows.size());
    grid.setRowCount(count + 1);
    m_ui->PB1->setRange(0, count);
    m_ui->PB1->setValue(0);
    m_filling = true;
    for (int row = 1; row <= count; ++row) {
        grid.setRowTexts(row, rows.at(row - 1));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_ui->PB1->setValue(row);
    }
    m_filling = false;
    keepCurrentRow(grid);
}

void TVermietObjekteWaehlen::SCBScroll(int position)
{
    StringGrid &grid = *m_ui->CustomersCell;
    setCurrentGridRow(grid, position);
}

void TVermietObjekteWaehlen::CustomersCellMouseDown(int col, int row, bool leftButton)
{
    // Only a left click in the title row passes: a click on column 2 selects entry 2 of
    // CBSMethode, which the next search then uses.
    if (!leftButton || row > 0 || col < 0)
        return;
    m_ui->CBSMethode->setCurrentIndex(col);
}

// ObjectName follows the selection before OK is pressed, so the caller must check the modal result
// too.
void TVermietObjekteWaehlen::CustomersCellSelectCell()
{
    const StringGrid &grid = *m_ui->CustomersCell;
    if (grid.row() > 0)
        ObjectName = grid.cell(NameColumn, grid.row());
}

void TVermietObjekteWaehlen::Button1Click()
{
    const StringGrid &grid = *m_ui->CustomersCell;
    // Read again because a refill can change the row's text without changing the current row; on
    // the title row the name is empty.
    ObjectName = grid.row() > 0 ? grid.cell(NameColumn, grid.row()) : QString();
}

void TVermietObjekteWaehlen::CustomersCellDblClick()
{
    Button1Click();
    setModalResult(ModalResult::Ok);
}

void TVermietObjekteWaehlen::btnSortClick()
{
    // The caption names the direction the next click applies: on "Absteigend" a click sorts
    // descending and changes the caption to "Aufsteigend".
    const bool descending = m_ui->btnSort->text() != Ascending;
    m_ui->btnSort->setText(descending ? Ascending : Descending);
    m_list.setDescending(descending);
    loadObjects();
}
