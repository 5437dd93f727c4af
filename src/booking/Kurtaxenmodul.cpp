/*
 * Edits tourist-tax data in three dependent grids: the current group and the shown year choose the
 * seasons, and the current season chooses the person prices. Loading therefore runs from groups to
 * seasons to prices. m_seasons mirrors the season grid, with grid row 1 at index 0, and decides
 * which season the prices are saved to. m_loading keeps row changes made by the loading code from
 * running the click handlers. Group and season edits are written at once through TouristTaxTables,
 * whereas typed prices stay in the grid until savePersonPrices runs.
 */
#include "booking/Kurtaxenmodul.h"

#include "app/AppConstants.h"
#include "app/AppGlobals.h"
#include "booking/TaxSaisonAdd.h"
#include "booking/TaxSeasonDates.h"
#include "booking/TouristTaxMessages.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "ui_Kurtaxenmodul.h"
#include "widgets/ContextMenu.h"
#include "widgets/ModalResult.h"
#include "widgets/TypedNumberCheck.h"

#include <QApplication>
#include <QCursor>
#include <QItemSelectionModel>
#include <QMenu>

namespace {

constexpr int IconQuestion = 6;
constexpr int IconInformation = 3;
constexpr int ButtonsYesNo = 3;
constexpr int ButtonOk = 4;
constexpr int AnswerYes = 1;
// The answer the callers of askNewName take as a cancel; they compare with it before they write
// anything.
const QString CancelledInput = QStringLiteral("-1");

int currentYear()
{
    return civilDate(Clock::instance().civilSeconds()).year();
}

QString yearCaption(int year)
{
    // Pads to four digits, so 987 becomes "0987". shownYear reads the number back from this text.
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

void confirmCopy(const QString &header, const QString &comment, const QString &text)
{
    DialogService::instance().showDiag(AppConstants::ProductTitle, header, comment, text, IconInformation, ButtonOk);
}

QAction *addItem(QMenu &menu, const char *objectName, const QString &text)
{
    QAction *action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

// Whole-row selection: the row is shown selected, as a click shows it.
void makeRowCurrent(StringGrid &grid, int row)
{
    // Cells are addressed column first. Outside runLoading, a change of row made here also runs
    // the grid's click handler and so loads the dependent grids.
    grid.setCurrentCell(0, row);
    grid.selectRow(row);
}

bool isInside(const QWidget *widget, const QWidget *container)
{
    // isAncestorOf does not count a widget as its own ancestor, hence the separate comparison. A
    // null widget, meaning that nothing has the focus, is outside.
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

TKurtaxenmodul::TKurtaxenmodul(QWidget *owner, const TouristTaxServices &services)
    : QWidget(owner), m_ui(std::make_unique<Ui::TKurtaxenmodul>()), m_services(services),
      m_tables(services.sql, services.ids)
{
    m_ui->setupUi(this);
    // Has to be set before the first reload, which takes the year to load from this caption.
    m_ui->SpeedButton3->setText(yearCaption(currentYear()));
    setUpGrids();
    setUpMenus();
    // Comes last because it dereferences the menus that setUpMenus creates.
    connectControls();
}

TKurtaxenmodul::~TKurtaxenmodul()
{
    // Closing the window moves the focus while it is torn down: the price grid's exit must not run.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TKurtaxenmodul::setUpGrids()
{
    for (StringGrid *grid : {m_ui->TaxGroups, m_ui->TaxSaisons}) {
        grid->setFixedCols(0);
        // The header and one blank row, the same shape the loaders give a grid that has nothing to
        // list.
        grid->setRowCount(2);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    m_ui->TaxGroups->setColCount(2);
    // selectedGroupId reads the id from column 1 and selectGroupByName searches column 0, so a
    // changed column order has to be followed there.
    m_ui->TaxGroups->setRowTexts(0, {QStringLiteral("Name"), QStringLiteral("Id")});
    m_ui->TaxGroups->setColWidth(0, 150);
    m_ui->TaxGroups->setColWidth(1, 50);
    m_ui->TaxSaisons->setColCount(4);
    // The copy methods read the name from column 0 and the id from column 3 of this grid, not from
    // m_seasons.
    m_ui->TaxSaisons->setRowTexts(
        0, {QStringLiteral("Name"), QStringLiteral("Startdatum"), QStringLiteral("Enddatum"), QStringLiteral("Id")});
    m_ui->TaxSaisons->setColWidth(0, 100);
    m_ui->TaxSaisons->setColWidth(1, 75);
    m_ui->TaxSaisons->setColWidth(2, 75);
    m_ui->TaxSaisons->setColWidth(3, 35);
    m_ui->TaxPersons->setColCount(3);
    m_ui->TaxPersons->setFixedRows(1);
    // Keeps the person type as a fixed label column beside the two columns with typed numbers.
    m_ui->TaxPersons->setFixedCols(1);
    m_ui->TaxPersons->setRowCount(2);
    m_ui->TaxPersons->setColWidth(0, 180);
    m_ui->TaxPersons->setEditing(true);
    // Column 1 is checked as an unsigned amount and column 2 as a rate; savePersonPrices passes
    // both on as text.
    checkTypedNumberColumns(*m_ui->TaxPersons, {{1, TypedNumber::Kind::UnsignedAmount, true, QStringLiteral("Preis")},
                                                {2, TypedNumber::Kind::Rate, true, QStringLiteral("erm. %")}});
    m_ui->TaxPersons->setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void TKurtaxenmodul::setUpMenus()
{
    // The menus are children of this widget, so Qt deletes them with it and the plain pointers
    // need no delete.
    m_taxGroupPopup = new QMenu(this);
    m_taxGroupPopup->setObjectName(QStringLiteral("TaxGroupPopup"));
    connectCommand(addItem(*m_taxGroupPopup, "Hinzufgen1", QStringLiteral("Hinzufügen")), &QAction::triggered, this,
            &TKurtaxenmodul::Hinzufgen1Click);
    connectCommand(addItem(*m_taxGroupPopup, "Umbenennen1", QStringLiteral("Umbenennen")), &QAction::triggered, this,
            &TKurtaxenmodul::Umbenennen1Click);
    m_taxGroupPopup->addSeparator();
    connectCommand(addItem(*m_taxGroupPopup, "Lschen1", QStringLiteral("Löschen")), &QAction::triggered, this,
            &TKurtaxenmodul::Lschen1Click);

    m_taxSaisonPopup = new QMenu(this);
    m_taxSaisonPopup->setObjectName(QStringLiteral("TaxSaisonPopup"));
    connectCommand(addItem(*m_taxSaisonPopup, "Hinzufgen2", QStringLiteral("Hinzufügen")), &QAction::triggered, this,
            &TKurtaxenmodul::Hinzufgen2Click);
    connectCommand(addItem(*m_taxSaisonPopup, "Umbenennen2", QStringLiteral("Umbenennen")), &QAction::triggered, this,
            &TKurtaxenmodul::Umbenennen2Click);
    m_taxSaisonPopup->addSeparator();
    connectCommand(addItem(*m_taxSaisonPopup, "KopierenJahrvor1", QStringLiteral("Kopieren: Jahr vor >")), &QAction::triggered,
            this, &TKurtaxenmodul::KopierenJahrvor1Click);
    connectCommand(addItem(*m_taxSaisonPopup, "KopeirenJahrzurck1", QStringLiteral("Kopeiren: < Jahr zurück")),
            &QAction::triggered, this, &TKurtaxenmodul::KopeirenJahrzurck1Click);
    m_taxSaisonPopup->addSeparator();
    connectCommand(addItem(*m_taxSaisonPopup, "lschen2", QStringLiteral("Löschen")), &QAction::triggered, this,
            &TKurtaxenmodul::lschen2Click);

    m_copyPopUp = new QMenu(this);
    m_copyPopUp->setObjectName(QStringLiteral("CopyPopUp"));
    connectCommand(addItem(*m_copyPopUp, "Jahrvor1", QStringLiteral("Jahr vor >")), &QAction::triggered, this,
            &TKurtaxenmodul::Jahrvor1Click);
    connectCommand(addItem(*m_copyPopUp, "Jahrzurck1", QStringLiteral("< Jahr zurück")), &QAction::triggered, this,
            &TKurtaxenmodul::Jahrzurck1Click);
    m_copyPopUp->addSeparator();
    // Has no handler: choosing it merely closes the menu.
    addItem(*m_copyPopUp, "Abbrechen1", QStringLiteral("Abbrechen"));
}

void TKurtaxenmodul::connectControls()
{
    // currentRowChanged covers mouse and keyboard moves alike, but is silent when the user clicks
    // the row that is current already.
    connectCommand(m_ui->TaxGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_loading)
            TaxGroupsClick();
    });
    connectCommand(m_ui->TaxSaisons->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_loading)
            TaxSaisonsClick();
    });
    // The application-wide signal names both the old and the new focus widget. A focus-out of the
    // grid alone would not do, as the grid also loses the focus to its own cell editor.
    connectCommand(qApp, &QApplication::focusChanged, this, &TKurtaxenmodul::TaxPersonsExit);
    popUpOnRightClick(*m_ui->TaxGroups, *m_taxGroupPopup);
    popUpOnRightClick(*m_ui->TaxSaisons, *m_taxSaisonPopup);
    // The buttons call the same handlers as the context menu entries, so both ways keep the same
    // checks and questions.
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TKurtaxenmodul::Hinzufgen1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TKurtaxenmodul::Umbenennen1Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TKurtaxenmodul::Lschen1Click);
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TKurtaxenmodul::Hinzufgen2Click);
    connectCommand(m_ui->Button5, &QPushButton::clicked, this, &TKurtaxenmodul::Umbenennen2Click);
    connectCommand(m_ui->Button6, &QPushButton::clicked, this, &TKurtaxenmodul::lschen2Click);
    connectCommand(m_ui->Button7, &QPushButton::clicked, this, &TKurtaxenmodul::Button7Click);
    connectCommand(m_ui->SpeedButton1, &QToolButton::clicked, this, &TKurtaxenmodul::SpeedButton1Click);
    connectCommand(m_ui->SpeedButton2, &QToolButton::clicked, this, &TKurtaxenmodul::SpeedButton2Click);
    connectCommand(m_ui->SpeedButton3, &QToolButton::clicked, this, &TKurtaxenmodul::SpeedButton3Click);
}

// Filling a grid moves its current row; only the user's moves run the click handlers.
void TKurtaxenmodul::runLoading(const std::function<void()> &load)
{
    // Puts back the earlier value instead of false, so that a nested call would leave the outer
    // load still guarded.
    const bool wasLoading = m_loading;
    m_loading = true;
    load();
    m_loading = wasLoading;
}

int TKurtaxenmodul::shownYear() const
{
    // The caption of SpeedButton3 is where the shown year is kept; there is no separate field. -1
    // is passed as the fallback.
    return SafeStrToInt(m_ui->SpeedButton3->text(), -1);
}

QString TKurtaxenmodul::selectedGroupId() const
{
    // Row 0 is the header and a negative row means no current cell; both give an empty id, on
    // which the callers stop.
    const int row = m_ui->TaxGroups->row();
    return row >= 1 ? m_ui->TaxGroups->cell(1, row) : QString();
}

QStringList TKurtaxenmodul::listedGroupNames() const
{
    QStringList names = m_ui->TaxGroups->colTexts(0);
    // Drops the header caption, which would otherwise make a new group called "Name" count as
    // listed already.
    names.removeFirst();
    return names;
}

int TKurtaxenmodul::selectedSeason() const
{
    // Row 1 is index 0. With no seasons the blank row 1 also gives 0, which is not below the size
    // 0, so the result is -1.
    const int index = m_ui->TaxSaisons->row() - 1;
    return index >= 0 && index < m_seasons.size() ? index : -1;
}

void TKurtaxenmodul::reload()
{
    m_ui->TaxPersons->setRowTexts(0, {QStringLiteral("Reisender"), QStringLiteral("Preis"), QStringLiteral("erm. %")});
    m_ui->TaxPersons->setRowCount(2);
    // Each of the three loads depends on the row the one before it made current, so the order is
    // fixed.
    loadTaxGroups();
    loadTaxSeasons();
    loadPersonPrices();
}

void TKurtaxenmodul::loadTaxGroups()
{
    runLoading([this] {
        StringGrid &grid = *m_ui->TaxGroups;
        // Read before the rows are removed, since shrinking the grid can move the current row.
        const int row = std::max(grid.row(), 1);
        const QList<TaxGroupRow> groups = m_tables.groups();
        // Cutting back to the header first keeps texts of the earlier list out of the new rows.
        grid.setRowCount(1);
        // Three groups give four rows; no group gives two, the header and a blank row that can
        // still be current.
        grid.setRowCount(std::max<int>(groups.size(), 1) + 1);
        for (int i = 0; i < groups.size(); ++i)
            grid.setRowTexts(i + 1, {groups[i].name, groups[i].id});
        // The position is kept, not the group: if row 3 was current and two groups remain, the
        // grid has 3 rows and min(3, 2) selects row 2.
        makeRowCurrent(grid, std::min(row, grid.rowCount() - 1));
    });
}

void TKurtaxenmodul::loadTaxSeasons()
{
    runLoading([this] {
        // Replaces the list that season indexes point into, so an index taken earlier must not be
        // used after this call.
        m_seasons = m_tables.seasonsOfYear(selectedGroupId(), shownYear());
        StringGrid &grid = *m_ui->TaxSaisons;
        const int row = std::max(grid.row(), 1);
        grid.setRowCount(1);
        grid.setRowCount(std::max<int>(m_seasons.size(), 1) + 1);
        for (int i = 0; i < m_seasons.size(); ++i)
            grid.setRowTexts(i + 1, {m_seasons[i].name, TaxSeasonDates::shortDate(m_seasons[i].start),
                                     TaxSeasonDates::shortDate(m_seasons[i].end), m_seasons[i].id});
        // The row number carries over to another group or year as well: row 3 stays current among
        // four seasons and becomes row 2 among two.
        makeRowCurrent(grid, std::min(row, grid.rowCount() - 1));
        // The prices shown belong to the season that was current before. They are dropped here,
        // and the callers go on with loadPersonPrices to fill the grid for the new one.
        m_ui->TaxPersons->setRowCount(1);
        m_ui->TaxPersons->setRowCount(2);
    });
}

void TKurtaxenmodul::loadPersonPrices()
{
    const int season = selectedSeason();
    StringGrid &grid = *m_ui->TaxPersons;
    // Needs no runLoading, as connectControls attaches no row handler to this grid.
    grid.setRowCount(1);
    if (season < 0) {
        grid.setRowCount(2);
        return;
    }
    const QList<PersonPriceRow> rows =
        m_tables.personPrices(m_seasons[season].id, m_services.globals.getTravelerGroup());
    // Without any rows from the tables just the header remains, and a later save passes an empty
    // list.
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i)
        grid.setRowTexts(i + 1, {rows[i].description, rows[i].price, rows[i].discount});
}

void TKurtaxenmodul::savePersonPrices()
{
    // The prices go to the season current at this moment, so a save has to come before the season
    // list or its current row changes.
    const int season = selectedSeason();
    if (season < 0)
        return;
    QList<PersonPriceRow> rows;
    for (int row = 1; row < m_ui->TaxPersons->rowCount(); ++row) {
        const QStringList cells = m_ui->TaxPersons->rowTexts(row);
        // value() gives an empty string for a cell beyond the end of the row, where operator[]
        // would be out of range.
        rows.append({cells.value(0), cells.value(1), cells.value(2)});
    }
    m_tables.savePersonPrices(m_seasons[season].id, rows);
}

// commitData is a protected slot of the view, so it is called by name. The direct connection makes
// it finish before the next statement.
void TKurtaxenmodul::commitPersonPrices()
{
    // The cell editors are children of the grid's viewport; an editor the grid does not know is ignored.
    for (QWidget *editor : m_ui->TaxPersons->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            QMetaObject::invokeMethod(m_ui->TaxPersons, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
    // Runs after the editors have been committed, because it reads the cells and not the editors.
    savePersonPrices();
}

void TKurtaxenmodul::selectGroupByName(const QString &name)
{
    // The index equals the grid row, header included. -1 for an unknown name and 0 for the header
    // both leave the current row alone. Since this runs outside runLoading, a new row loads its
    // seasons and prices too.
    const int row = static_cast<int>(m_ui->TaxGroups->colTexts(0).lastIndexOf(name));
    if (row >= 1)
        makeRowCurrent(*m_ui->TaxGroups, row);
}

void TKurtaxenmodul::TaxGroupsClick()
{
    loadTaxSeasons();
    loadPersonPrices();
}

void TKurtaxenmodul::TaxSaisonsClick()
{
    loadPersonPrices();
}

void TKurtaxenmodul::TaxPersonsExit(QWidget *old, QWidget *now)
{
    // Moving between the grid and its cell editor stays inside and saves nothing. When the
    // application loses the focus, now is null, which counts as an exit and saves.
    if (isInside(old, m_ui->TaxPersons) && !isInside(now, m_ui->TaxPersons))
        savePersonPrices();
}

void TKurtaxenmodul::showYear(int year)
{
    // Must come first: the caption and m_seasons still describe the old year here, so typed prices
    // reach the season they were typed for.
    savePersonPrices();
    m_ui->SpeedButton3->setText(yearCaption(year));
    loadTaxSeasons();
    loadPersonPrices();
}

void TKurtaxenmodul::SpeedButton1Click()
{
    showYear(shownYear() - 1);
}

void TKurtaxenmodul::SpeedButton2Click()
{
    showYear(shownYear() + 1);
}

void TKurtaxenmodul::SpeedButton3Click()
{
    showYear(currentYear());
}

bool TKurtaxenmodul::askDelete(const QString &text) const
{
    // With askBefore off, the expression is true at once and the deletion goes ahead without a
    // question.
    return !m_services.askBefore ||
           DialogService::instance().showDiag(AppConstants::ProductTitle, QStringLiteral("Löschen"),
                                              QStringLiteral("Sind Sie sicher?"), text, IconQuestion,
                                              ButtonsYesNo) == AnswerYes;
}

QString TKurtaxenmodul::askNewName(const QString &title, const QString &header, const QString &comment,
                                   const QString &preset, const QStringList &listed, TaxOutcome taken)
{
    // Each answer is tested while the input is open. taken is the outcome for a listed name, which
    // lets groups and seasons report it differently.
    return DialogService::instance().checkedInput(title, header, comment, preset, [&](const QString &answer) {
        const TaxOutcome outcome = TouristTaxTables::checkNewName(answer, listed, taken);
        showTaxOutcome(outcome);
        return outcome == TaxOutcome::Done;
    });
}

void TKurtaxenmodul::Hinzufgen1Click()
{
    TMiniDB types;
    types.WriteRawText(m_services.globals.getTravelerGroup());
    // Without a person type the user is told so and no name is asked for.
    if (types.GetRecordCount() == 0)
        return showTaxOutcome(TaxOutcome::NoPersonTypes);
    const QString name = askNewName(QStringLiteral("Neue Gruppe"), QStringLiteral("Gruppe hinzufügen"),
                                    QStringLiteral("Hier können Sie eine neue Gruppe hinzufügen."), QString(),
                                    listedGroupNames(), TaxOutcome::GroupNameTaken);
    // The cancel test comes first, so "-1" does not reach addGroup as a name. The grids are read
    // again only after a group was added.
    if (name != CancelledInput && m_tables.addGroup(name))
        reload();
}

void TKurtaxenmodul::Umbenennen1Click()
{
    const QString groupId = selectedGroupId();
    // A blank name in row 1 means that the grid shows its placeholder row instead of a group.
    if (m_ui->TaxGroups->cell(0, 1).isEmpty() || groupId.isEmpty())
        return;
    const QString name =
        askNewName(QStringLiteral("Gruppe umbenennen"), QStringLiteral("Gruppennamen ändern"),
                   QStringLiteral("Hier können Sie die Gruppe umbenennen."),
                   m_ui->TaxGroups->cell(0, m_ui->TaxGroups->row()), listedGroupNames(), TaxOutcome::GroupNameTaken);
    if (name == CancelledInput)
        return;
    m_tables.renameGroup(groupId, name);
    // Runs whatever came of the rename, so that the grid shows the stored names.
    reload();
}

void TKurtaxenmodul::Lschen1Click()
{
    const QString groupId = selectedGroupId();
    if (m_ui->TaxGroups->cell(0, 1).isEmpty() || groupId.isEmpty())
        return;
    if (!askDelete(QStringLiteral("Wollen Sie die Kurtaxengruppe wirklich löschen?")))
        return;
    // A failure is reported, but the list is read again in both cases because the rows shown may
    // be out of date.
    if (!m_tables.deleteGroup(groupId))
        showTaxOutcome(TaxOutcome::NotStored);
    reload();
}

void TKurtaxenmodul::Hinzufgen2Click()
{
    const QString groupId = selectedGroupId();
    if (groupId.isEmpty())
        return;
    {
        TTaxSaisonAdd dialog(this);
        dialog.groupId = SafeStrToInt(groupId, -1);
        // The season is stored inside the OK check, while the dialog still exists. Returning false
        // for a refused entry tells the dialog that it was not accepted.
        dialog.setOkCheck([this, &dialog] {
            const TaxOutcome outcome =
                m_tables.addSeason(QString::number(dialog.groupId), shownYear(), dialog.seasonName(), dialog.dayText(),
                                   dialog.monthText(), m_seasons);
            showTaxOutcome(outcome);
            return outcome == TaxOutcome::Done;
        });
        dialog.showModal();
    }
    // Outside the block, so the dialog is already destroyed. It runs after a cancel as well.
    loadTaxSeasons();
    loadPersonPrices();
}

void TKurtaxenmodul::Umbenennen2Click()
{
    const int season = selectedSeason();
    if (season < 0)
        return;
    // Holds the names of the shown group and year alone, so the same name in another year is no
    // obstacle to this check.
    QStringList listed;
    for (const TaxSeasonRow &row : std::as_const(m_seasons))
        listed << row.name;
    const QString name = askNewName(QStringLiteral("Kursaison umbenennen"), QStringLiteral("Saisonnamen ändern"),
                                    QStringLiteral("Hier können Sie die Saison umbenennen."), m_seasons[season].name,
                                    listed, TaxOutcome::SeasonNameTaken);
    if (name == CancelledInput)
        return;
    // The index is still good here, as m_seasons is not replaced until loadTaxSeasons below.
    m_tables.renameSeason(m_seasons[season].id, name);
    loadTaxSeasons();
    loadPersonPrices();
}

void TKurtaxenmodul::lschen2Click()
{
    const int season = selectedSeason();
    if (season < 0)
        return;
    if (!askDelete(QStringLiteral("Wollen Sie die Kurtaxensaison wirklich löschen?")))
        return;
    // Takes the list together with the index, so both have to come from the same load.
    if (!m_tables.deleteSeason(m_seasons, season))
        showTaxOutcome(TaxOutcome::NotStored);
    loadTaxSeasons();
    loadPersonPrices();
}

void TKurtaxenmodul::Button7Click()
{
    // popup() returns at once, unlike exec(); the chosen entry runs its own handler later.
    m_copyPopUp->popup(QCursor::pos());
}

TaxOutcome TKurtaxenmodul::copySeasonToYear(const QString &seasonId, int targetYear)
{
    // The grids are not read again: the copy methods below target the year before or after the
    // shown one, so the seasons on display do not change.
    const TaxOutcome outcome = m_tables.copySeasonToYear(seasonId, targetYear);
    showTaxOutcome(outcome);
    return outcome;
}

void TKurtaxenmodul::copySelected(int step, const QString &text)
{
    const int row = m_ui->TaxSaisons->row();
    // The blank row of an empty list has no id, so nothing is copied and no message appears.
    const QString id = row >= 1 ? m_ui->TaxSaisons->cell(3, row) : QString();
    if (id.isEmpty())
        return;
    // A refusal has told why; only a copy made is confirmed.
    if (copySeasonToYear(id, shownYear() + step) == TaxOutcome::Done)
        confirmCopy(QStringLiteral("Saison..."), QStringLiteral("... wurde erfolgreich kopiert!"), text);
}

void TKurtaxenmodul::copyAll(int step, const QString &text)
{
    QStringList copied;
    QStringList notCopied;
    // A refused season does not stop the loop; it is reported by copySeasonToYear and its name is
    // collected for the summary.
    for (int row = 1; row < m_ui->TaxSaisons->rowCount(); ++row) {
        const QString id = m_ui->TaxSaisons->cell(3, row);
        if (id.isEmpty())
            continue;
        const QString name = m_ui->TaxSaisons->cell(0, row);
        (copySeasonToYear(id, shownYear() + step) == TaxOutcome::Done ? copied : notCopied) << name;
    }
    // Both lists are empty when no row had an id; there is nothing to report then.
    if (copied.isEmpty() && notCopied.isEmpty())
        return;
    if (notCopied.isEmpty())
        return confirmCopy(QStringLiteral("Saisons..."), QStringLiteral("... wurden erfolgreich kopiert!"), text);
    // With A and C copied and B refused, the text names "A, C" as copied and "B" as not copied.
    // Passing both strings to one arg() call keeps a "%2" inside a season name from being
    // replaced.
    confirmCopy(QStringLiteral("Saisons..."),
                copied.isEmpty() ? QStringLiteral("... wurden nicht kopiert!")
                                 : QStringLiteral("... wurden nur zum Teil kopiert!"),
                QStringLiteral("Kopiert: %1\r\nNicht kopiert: %2")
                    .arg(copied.isEmpty() ? QStringLiteral("keine") : copied.join(QStringLiteral(", ")),
                         notCopied.join(QStringLiteral(", "))));
}

void TKurtaxenmodul::KopierenJahrvor1Click()
{
    // With 2024 shown, step 1 makes 2025 the target year; the text appears only if the copy was
    // made.
    copySelected(1, QStringLiteral("Die gewählte Saison wurde erfolgreich in das folgende Jahr kopiert!"));
}

void TKurtaxenmodul::KopeirenJahrzurck1Click()
{
    copySelected(-1, QStringLiteral("Die gewählte Saison wurde erfolgreich in das vorige Jahr kopiert!"));
}

void TKurtaxenmodul::Jahrvor1Click()
{
    copyAll(1, QStringLiteral("Alle Saison wurde erfolgreich in das folgende Jahr kopiert!"));
}

void TKurtaxenmodul::Jahrzurck1Click()
{
    copyAll(-1, QStringLiteral("Alle Saison wurde erfolgreich in das vorige Jahr kopiert!"));
}
