/*
 * Runs the owner settlement from search to print. The constructor fills the choices, after which a
 * search turns the controls into criteria and lists the bookings found as ticked rows. These rows
 * are the working state: the edit command takes its booking number and dates from their cells, and
 * the print command collects the booking numbers of the ticked ones. Printing asks for options,
 * hands the bookings to OwnerStatementPrint and then searches again, so that the list reflects the
 * new statements. Editing takes place under a period lock from NetControl.
 */
#include "owners/FR_Eigentuemerabrechnung.h"

#include "ui_FR_Eigentuemerabrechnung.h"

#include "app/AppSortGroups.h"
#include "app/CompanyBox.h"
#include "app/CompanyRecords.h"
#include "app/TransferData.h"
#include "billing/BillingTables.h"
#include "booking/AmountText.h"
#include "db/CompanyChoice.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "net/NetControl.h"
#include "owners/DTAZalvexFrm.h"
#include "owners/DateTextError.h"
#include "owners/FR_OwnerInvoiceOptions.h"
#include "owners/IBookingEditOpener.h"
#include "owners/OwnerSelectionFilter.h"
#include "owners/OwnerStatementPrint.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "widgets/ModalResult.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTreeWidgetItem>
#include <algorithm>
#include <optional>
#include <vector>

using namespace DBTables;
using BillingTables::column;
using BillingTables::table;

namespace {

const QString SettingsSection = QStringLiteral("SETTINGS");
const QString PrintSortKey = QStringLiteral("OWPRINTSORTIDX");
// A position in cbSortPrint counted from 0, so 3 picks the fourth entry when config.ini holds no
// value.
constexpr int DefaultPrintSort = 3;
// Added to today for the end of the free period: a start on the 1st ends on the 7th, seven days
// with both counted.
constexpr int SpanDays = 6;
const QString RedrawEvent = QStringLiteral("BPLANREDRAW");
const QString NoBookingMarked = QStringLiteral("Bitte markieren Sie mindestens eine Buchung in der Liste.");
const QString NothingFound = QStringLiteral("Keine Buchungen gefunden!\r\nWurden Rechnungen für Buchungen gedruckt?");
// One width per column of lvOwnerInvoice, in column order. setColumnWidths() runs up to the form's
// column count, so a column added there needs an entry here, or the read goes past the end.
constexpr int ColumnWidths[] = {180, 140, 70, 70, 70, 70, 70, 70, 100, 100};

// Only a to z are folded onto A to Z; every other character compares by its code.
int compareFoldingAscii(const QString &first, const QString &second)
{
    // Subtracting 0x20 turns 'b' (0x62) into 'B' (0x42). Umlauts keep their codes and sort behind
    // Z: 'Ä' is 196 and 'Z' is 90, so "Ärzte" follows "Zander" with a difference of 106.
    const auto fold = [](QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 0x20) : c; };
    const qsizetype length = std::min(first.size(), second.size());
    for (qsizetype i = 0; i < length; ++i) {
        const int difference = fold(first[i]).unicode() - fold(second[i]).unicode();
        if (difference != 0)
            return difference;
    }
    // The shared part is equal here, so the shorter text comes first: "Abel" against "AB" gives 4
    // - 2 = 2 and sorts behind it.
    return static_cast<int>(first.size() - second.size());
}

// The cells after the caption that a row has.
int cellCount(const QTreeWidgetItem &row)
{
    // Column 0 holds the caption and is not counted. The item counts the columns it has data for
    // itself, not those of the header.
    return row.columnCount() - 1;
}

// A date cell in the workstation's short date format as civil seconds at 00:00.
int64_t dateCellSeconds(const QString &text)
{
    // An empty or unreadable cell throws and yields no date. EditBtnClick() calls this before it
    // takes the period lock, so the exception leaves nothing locked.
    const QDate date = QDate::fromString(text, FormatSettings::current().shortDateFormat);
    if (!date.isValid())
        throw DateTextError(text);
    return civilSecondsOf(date);
}

// The rental object of the booking; nothing when the booking is gone.
std::optional<int> bookingRentObject(KxSQL &sql, int bookingId)
{
    const QString where = QStringLiteral("WHERE %1=%2").arg(column(AS, "ID")).arg(bookingId);
    // A failed query and a missing booking give the same empty result, on which EditBtnClick()
    // stops without a message.
    if (!sql.Select(table(AS), column(AS, "RENTOBJECT"), where))
        return std::nullopt;
    KxDataSet &rows = sql.getDataSet();
    rows.first();
    if (rows.eof())
        return std::nullopt;
    return rows.fieldByName(column(AS, "RENTOBJECT")).asInteger();
}

// Opens the wizard on the project, with the transfers fixed; the file it writes is handed over.
void runDTAWizard(QWidget *owner, const QString &projectFile, const DTAFileHandover &handover)
{
    TDTAZalvexDlg wizard(owner, projectFile);
    wizard.setPrevEnabled(false);
    // Has to be set before showModal(), which returns only when the wizard is closed; a later
    // handover would miss a file written in the meantime.
    wizard.setFileHandover(handover);
    wizard.showModal();
}

} // namespace

// The controls are filled first and connected last. The services are held as references and
// pointers, so the objects behind them must outlive the frame.
TEigentuemerabrechnung::TEigentuemerabrechnung(const OwnerSettlementServices &services, QWidget *owner)
    : QFrame(owner), m_ui(std::make_unique<Ui::TEigentuemerabrechnung>()), m_services(services)
{
    m_ui->setupUi(this);
    setPictures();
    setColumnWidths();
    const QDate today = civilDate(m_services.clock.civilSeconds());
    m_ui->dtStart->setDate(today);
    m_ui->dtEnd->setDate(today.addDays(SpanDays));
    m_ui->dtStart->setDisplayFormat(FormatSettings::current().shortDateFormat);
    m_ui->dtEnd->setDisplayFormat(FormatSettings::current().shortDateFormat);
    LoadAppGroups();
    LoadApps();
    LoadOwners();
    LoadCompanies();
    // The signal connected for this box, activated, answers only to the user, so setting the
    // stored position here does not write it back.
    m_ui->cbSortPrint->setCurrentIndex(m_services.config.readInteger(SettingsSection, PrintSortKey, DefaultPrintSort));
    connectControls();
}

// Has to stand where the form class is complete, as unique_ptr deletes it here.
TEigentuemerabrechnung::~TEigentuemerabrechnung() = default;

void TEigentuemerabrechnung::setPictures()
{
    const QStyle *style = QApplication::style();
    m_ui->Image1->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui->Image3->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_ui->Image2->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
}

void TEigentuemerabrechnung::setColumnWidths()
{
    QTreeWidget *list = m_ui->lvOwnerInvoice;
    for (int column = 0; column < list->columnCount(); ++column)
        list->setColumnWidth(column, ColumnWidths[column]);
    // Matches the alignment fillList() gives column 4 of each row; change both together.
    list->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    // A header emits sectionClicked only while its sections are clickable. The sorting itself is
    // done by sortList(), not by Qt.
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
}

void TEigentuemerabrechnung::connectControls()
{
    connectCommand(m_ui->SearchBtn, &QPushButton::clicked, this, &TEigentuemerabrechnung::SearchBtnClick);
    connectCommand(m_ui->Image1, &QToolButton::clicked, this, &TEigentuemerabrechnung::SearchBtnClick);
    connectCommand(m_ui->EditBtn, &QPushButton::clicked, this, &TEigentuemerabrechnung::EditBtnClick);
    connectCommand(m_ui->Image3, &QToolButton::clicked, this, &TEigentuemerabrechnung::EditBtnClick);
    connectCommand(m_ui->PrintBtn, &QPushButton::clicked, this, &TEigentuemerabrechnung::PrintBtnClick);
    connectCommand(m_ui->Image2, &QToolButton::clicked, this, &TEigentuemerabrechnung::PrintBtnClick);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TEigentuemerabrechnung::Button1Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TEigentuemerabrechnung::Button3Click);
    connectCommand(m_ui->rbOwners, &QRadioButton::clicked, this, &TEigentuemerabrechnung::rbOwnersClick);
    connectCommand(m_ui->rbApps, &QRadioButton::clicked, this, &TEigentuemerabrechnung::rbAppsClick);
    connectCommand(m_ui->rbAppGrps, &QRadioButton::clicked, this, &TEigentuemerabrechnung::rbAppGrpsClick);
    connectCommand(m_ui->lvOwnerInvoice->header(), &QHeaderView::sectionClicked, this,
            &TEigentuemerabrechnung::lvOwnerInvoiceColumnClick);
    connectCommand(m_ui->cbSortPrint, &QComboBox::activated, this, &TEigentuemerabrechnung::cbSortPrintChange);
}

void TEigentuemerabrechnung::LoadAppGroups()
{
    const QStringList names = m_services.sortGroups.Names();
    // Starts at 1 and leaves out the first name, so entry 0 of the box is Names()[1]. selection()
    // passes on the box position, which is one lower than the place in Names().
    for (int group = 1; group < names.size(); ++group)
        m_ui->cmbAppGroups->addItem(names[group]);
}

void TEigentuemerabrechnung::LoadApps()
{
    const QString fields = column(RO, "ID") + u',' + column(RO, "NAME");
    if (!m_services.sql.Select(table(RO), fields, QStringLiteral("ORDER BY ") + column(RO, "NAME") + " ASC"))
        return;
    KxDataSet &rows = m_services.sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString id = rows.fieldByName(column(RO, "ID")).asString();
        // The bracketed number tells objects of the same name apart for the user, while
        // selection() reads the id from the item data. Object 12 named "Seeblick" shows as
        // "Seeblick [12]" and carries 12.
        m_ui->cmbApps->addItem(rows.fieldByName(column(RO, "NAME")).asString() + QStringLiteral(" [") + id + u']',
                               id.toInt());
    }
}

void TEigentuemerabrechnung::LoadOwners()
{
    const QString fields = QStringList{column(OW, "ID"), column(OW, "NAME"), column(OW, "FIRSTNAME")}.join(u',');
    if (!m_services.sql.Select(table(OW), fields, QStringLiteral("ORDER BY ") + column(OW, "NAME") + " ASC"))
        return;
    KxDataSet &rows = m_services.sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString id = rows.fieldByName(column(OW, "ID")).asString();
        m_ui->cmbOwners->addItem(rows.fieldByName(column(OW, "NAME")).asString() + QStringLiteral(", ") +
                                     rows.fieldByName(column(OW, "FIRSTNAME")).asString() + QStringLiteral(" [") + id +
                                     u']',
                                 id.toInt());
    }
}

void TEigentuemerabrechnung::LoadCompanies()
{
    const QStringList ids =
        CompanyChoice::offered(m_services.sql, DBAdapter::getInstance(), OI, m_services.companies.ids());
    CompanyBox::addCompanies(*m_ui->comboCompanyId, m_services.companies, ids);
    // With no company on offer, -1 leaves the box without a choice; otherwise the first one is
    // preselected.
    m_ui->comboCompanyId->setCurrentIndex(ids.isEmpty() ? -1 : 0);
}

void TEigentuemerabrechnung::rbOwnersClick()
{
    m_ui->cmbOwners->setEnabled(true);
    m_ui->cmbApps->setEnabled(false);
    m_ui->cmbAppGroups->setEnabled(false);
}

void TEigentuemerabrechnung::rbAppsClick()
{
    m_ui->cmbOwners->setEnabled(false);
    m_ui->cmbApps->setEnabled(true);
    m_ui->cmbAppGroups->setEnabled(false);
}

void TEigentuemerabrechnung::rbAppGrpsClick()
{
    m_ui->cmbOwners->setEnabled(false);
    m_ui->cmbApps->setEnabled(false);
    m_ui->cmbAppGroups->setEnabled(true);
}

OwnerSelection TEigentuemerabrechnung::selection() const
{
    // Only the box belonging to the ticked radio button is read. With no button ticked the default
    // OwnerSelection goes out, and an empty owner or object box gives id 0, since a missing item
    // value converts to 0.
    OwnerSelection chosen;
    if (m_ui->rbAppGrps->isChecked()) {
        chosen.kind = OwnerSelection::Kind::Group;
        chosen.text = m_ui->cmbAppGroups->currentText();
        chosen.group = m_ui->cmbAppGroups->currentIndex();
    } else if (m_ui->rbApps->isChecked()) {
        chosen.kind = OwnerSelection::Kind::RentObject;
        chosen.text = m_ui->cmbApps->currentText();
        chosen.id = m_ui->cmbApps->currentData().toInt();
    } else if (m_ui->rbOwners->isChecked()) {
        chosen.kind = OwnerSelection::Kind::Owner;
        chosen.text = m_ui->cmbOwners->currentText();
        chosen.id = m_ui->cmbOwners->currentData().toInt();
    }
    return chosen;
}

void TEigentuemerabrechnung::AddSelectionFilter(QString &where)
{
    ::AddSelectionFilter(where, selection(), m_services.sortGroups, m_services.sql);
}

SettlementPeriod TEigentuemerabrechnung::period() const
{
    // The quarter and month pages name no year, so the clock's current year applies to both. The
    // page in front decides which controls count; values on the other pages are ignored.
    const int year = civilDate(m_services.clock.civilSeconds()).year();
    const QWidget *page = m_ui->pcSearchType->currentWidget();
    // A box without a choice has index -1, which max() lifts to 0, the first entry.
    if (page == m_ui->Quartal)
        return SettlementPeriod::ofQuarter(year, std::max(0, m_ui->cmbQuartal->currentIndex()));
    if (page == m_ui->Monatlich)
        return SettlementPeriod::ofMonth(year, std::max(0, m_ui->cmbMonat->currentIndex()));
    return SettlementPeriod::ofDays(m_ui->dtStart->date(), m_ui->dtEnd->date());
}

OwnerSearchCriteria TEigentuemerabrechnung::searchCriteria() const
{
    OwnerSearchCriteria criteria;
    criteria.companyId = CompanyBox::chosenId(*m_ui->comboCompanyId);
    criteria.period = period();
    criteria.dateReference = m_ui->cmbBezogenAuf->currentIndex();
    // Without is the fallback, used whenever neither the With nor the Both button is ticked.
    criteria.settled = m_ui->rbInvoiceWith->isChecked()   ? OwnerSearchCriteria::Settled::With
                       : m_ui->rbInvoiceBoth->isChecked() ? OwnerSearchCriteria::Settled::Both
                                                          : OwnerSearchCriteria::Settled::Without;
    return criteria;
}

void TEigentuemerabrechnung::SearchBtnClick()
{
    TTransferData wait(this);
    wait.show();
    // Gives the wait window a chance to paint before the search occupies this thread; otherwise it
    // could stay blank until the search ends.
    QApplication::processEvents();
    const bool found = showSearch();
    // Hidden before the message, so that the wait window does not stand beside or over it.
    wait.hide();
    if (!found)
        DialogService::instance().messageBox(MessageKind::Information, NothingFound, buttonBit(MessageButton::Ok));
}

bool TEigentuemerabrechnung::showSearch()
{
    OwnerSearchCriteria criteria = searchCriteria();
    AddSelectionFilter(criteria.selectionFilter);
    const OwnerSearchResult found = OwnerStatementSearch(m_services.sql, m_services.companies).run(criteria);
    // Cleared before the result is tested, so that an empty search leaves no rows of an earlier
    // one to tick, edit or print.
    m_ui->lvOwnerInvoice->clear();
    if (found.rows.isEmpty())
        return false;
    fillList(found);
    return true;
}

void TEigentuemerabrechnung::fillList(const OwnerSearchResult &found)
{
    // Enabled as soon as a search finds rows and left enabled by a later empty one, so
    // PrintBtnClick() has to count the rows itself.
    m_ui->PrintBtn->setEnabled(true);
    m_ui->Image2->setEnabled(true);
    QTreeWidget *list = m_ui->lvOwnerInvoice;
    for (const OwnerSearchRow &row : found.rows) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(Owner, row.caption);
        // The caption takes column 0, so cell n lands in column n + 1: cells[4] is the arrival in
        // column 5, cells[6] the booking number in column 7. The order of the cells must match the
        // Column enum, by which the edit and print commands read them.
        for (int cell = 0; cell < row.cells.size(); ++cell)
            item->setText(cell + 1, row.cells[cell]);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Rows start ticked, so printing straight after a search covers the whole result. Ticks
        // removed earlier are lost with the old rows.
        item->setCheckState(Owner, Qt::Checked);
    }
    sortList();
    m_ui->lblCount->setText(QString::number(list->topLevelItemCount()));
    m_ui->lblGesBetrag->setText(AmountText::write(found.total));
}

int TEigentuemerabrechnung::lvOwnerInvoiceCompare(const QTreeWidgetItem &first, const QTreeWidgetItem &second) const
{
    // Only three columns have an order. For the others the compare finds rows equal, so a click on
    // the arrival header, column 5, leaves the list as it stands.
    if (m_sortColumn == Owner)
        return compareFoldingAscii(first.text(Owner), second.text(Owner));
    if (m_sortColumn == RentObject || m_sortColumn == InvoiceNumber) {
        if (cellCount(first) != cellCount(second))
            return 0;
        return compareFoldingAscii(first.text(m_sortColumn), second.text(m_sortColumn));
    }
    return 0;
}

void TEigentuemerabrechnung::sortList()
{
    // Rows the compare finds equal keep their order.
    QTreeWidget *list = m_ui->lvOwnerInvoice;
    // takeTopLevelItem() releases a row without deleting it, so each one must be added back below
    // or it would leak. The ticks are stored in the items and survive the move.
    std::vector<QTreeWidgetItem *> rows;
    while (list->topLevelItemCount() > 0)
        rows.push_back(list->takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [this](const QTreeWidgetItem *first, const QTreeWidgetItem *second) {
        // The sort needs a strict "comes before"; with <= 0 two equal rows would each claim to
        // precede the other, which std::stable_sort does not allow.
        return lvOwnerInvoiceCompare(*first, *second) < 0;
    });
    for (QTreeWidgetItem *row : rows)
        list->addTopLevelItem(row);
}

void TEigentuemerabrechnung::lvOwnerInvoiceColumnClick(int column)
{
    // Stays in force for later searches, as fillList() sorts by it too. A second click on the same
    // header sorts the same way again and does not reverse the order.
    m_sortColumn = column;
    sortList();
}

void TEigentuemerabrechnung::setAllChecked(bool checked)
{
    QTreeWidget *list = m_ui->lvOwnerInvoice;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setCheckState(Owner, checked ? Qt::Checked : Qt::Unchecked);
}

void TEigentuemerabrechnung::Button1Click()
{
    setAllChecked(true);
}

void TEigentuemerabrechnung::Button3Click()
{
    setAllChecked(false);
}

QStringList TEigentuemerabrechnung::checkedBookingIds() const
{
    QStringList ids;
    const QTreeWidget *list = m_ui->lvOwnerInvoice;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        // The cell text goes out as it stands, even when empty; printChecked() judges whether the
        // list names a booking at all.
        if (item->checkState(Owner) == Qt::Checked)
            ids << item->text(BookingNumber);
    }
    return ids;
}

void TEigentuemerabrechnung::cbSortPrintChange()
{
    // Saved as a position, not as a text, so rearranging the entries of the box changes what a
    // stored value means.
    m_services.config.writeInteger(SettingsSection, PrintSortKey, m_ui->cbSortPrint->currentIndex());
}

void TEigentuemerabrechnung::EditBtnClick()
{
    const QTreeWidgetItem *row = m_ui->lvOwnerInvoice->currentItem();
    // In Qt the current row need not be a selected one, so both are tested before a booking is
    // opened.
    if (!row || !row->isSelected())
        return;
    bool isNumber = false;
    const int bookingId = row->text(BookingNumber).toInt(&isNumber);
    const int64_t start = dateCellSeconds(row->text(Arrival));
    const int64_t end = dateCellSeconds(row->text(Departure));
    if (!isNumber || !m_services.editOpener)
        return;
    const std::optional<int> rentObject = bookingRentObject(m_services.sql, bookingId);
    if (!rentObject)
        return;
    NetControl &net = m_services.net;
    // The period is tested first and then claimed, and either refusal ends the command without a
    // message from here. The rental object comes from the booking's record, not from the text in
    // the row.
    if (net.isPeriodLocked(start, end, *rentObject) || !net.lockPeriod(start, end, *rentObject))
        return;
    // Created only once the lock is held, so the returns above cannot release a lock this command
    // never took. From here on the lock is given back however the method is left, also when
    // editBooking() throws.
    const auto unlock = qScopeGuard(
        [&] { net.releaseInGuard(NetControl::PeriodLockRelease, [&] { net.unlockPeriod(start, end, *rentObject); }); });
    // The guard runs when the method ends, so the redraw event goes out while the period is still
    // locked.
    if (m_services.editOpener->editBooking(this, bookingId))
        net.broadcastEvent(RedrawEvent, false, QString());
}

QString TEigentuemerabrechnung::periodText(const QDate &date) const
{
    return shortDateText(date);
}

QMap<QString, QString> TEigentuemerabrechnung::searchFields() const
{
    // The period of the page shown, which the search used: a quarter or a month settled is named
    // as such in the statements and in the owners' transfers, not by the free page's pickers.
    const SettlementPeriod searched = period();
    // PrintBtnClick() reads the same two keys for the purpose text. A key renamed only here would
    // leave a gap there, as value() gives an empty text for a missing key.
    return {{QStringLiteral("SEARCH.FROM"), periodText(civilDate(searched.start))},
            {QStringLiteral("SEARCH.TO"), periodText(civilDate(searched.end))}};
}

void TEigentuemerabrechnung::PrintBtnClick()
{
    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Eigentümerabrechnungs Optionen"));
    host.setHeader(QStringLiteral("Optionen der Eigentümerabrechnung"),
                   QStringLiteral("Wählen Sie bitte wie die Abrechnungen gedruckt werden sollen"));
    // The host is the frame's parent and lives until this method returns, so the options can still
    // be read after the dialog has closed.
    auto *options = new TEigentuemerAbrechnungsOptionen(m_services.clock, &host);
    host.setFrame(options);
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    host.setButtonModalResult(host.Button2(), ModalResult::Cancel);
    const QMap<QString, QString> fields = searchFields();
    options->setUseFor(QStringLiteral("Abrechnung vom ") + fields.value(QStringLiteral("SEARCH.FROM")) +
                       QStringLiteral(" bis ") + fields.value(QStringLiteral("SEARCH.TO")));
    // Subtracting the host's own centre gives its top left corner: on a free area of 1920 x 1080
    // at the origin, a host of 600 x 400 moves to (959 - 299, 539 - 199) = (660, 340).
    if (const QScreen *screen = host.screen())
        host.move(screen->availableGeometry().center() - host.rect().center());
    // The options open even over an empty list; without rows, Ok does nothing further.
    if (host.showModal() != ModalResult::Ok || m_ui->lvOwnerInvoice->topLevelItemCount() == 0)
        return;
    printChecked(options->options());
}

void TEigentuemerabrechnung::printChecked(const OwnerPrintOptions &options)
{
    // Both pointers may be null and are dereferenced for OwnerPrintServices below, so the print
    // ends here without them.
    if (!m_services.documents || !m_services.converter)
        return;
    const QStringList bookings = checkedBookingIds();
    // One usable number is enough. A list of "" and "0" counts as nothing marked, while "" and
    // "4711" goes on and is passed to the run whole, the empty entry included.
    const bool anyBooking =
        std::any_of(bookings.begin(), bookings.end(), [](const QString &id) { return !id.isEmpty() && id != u"0"; });
    if (!anyBooking) {
        // Nothing to settle: no wait window, but the reason.
        DialogService::instance().messageBox(MessageKind::Information, NoBookingMarked, buttonBit(MessageButton::Ok));
        return;
    }
    TTransferData wait(this);
    // Changing a window flag hides a window already shown, so this comes before show(). Without
    // the hint, the transfer wizard that the run can open is not forced beneath the wait window.
    wait.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    wait.XPWizardHeader1()->setComments({QStringLiteral("Drucken")});
    wait.Panel2()->setText(QStringLiteral("Drucken wird vorbereitet....Bitte haben Sie etwas Geduld..."));
    wait.show();
    QApplication::processEvents();
    const OwnerPrintServices services{
        m_services.sql,
        m_services.net,
        m_services.companies,
        m_services.clock,
        *m_services.converter,
        *m_services.documents,
        [this](const QString &file, const DTAFileHandover &handover) { runDTAWizard(this, file, handover); },
        AppPaths::programFolder()};
    OwnerStatementPrint(services, options, searchFields()).run(bookings);
    // The statements just made change what the search finds; the count and total follow the list.
    if (!showSearch()) {
        // showSearch() leaves both labels alone when it finds nothing, so they would still show
        // the figures from before the print.
        m_ui->lblCount->setText(QStringLiteral("0"));
        m_ui->lblGesBetrag->setText(AmountText::write(0));
    }
    wait.hide();
}
