/*
 * Drives the guest search frame: the mode decides which controls show, a search fills LV with
 * tickable rows, and the output commands work on the ids of the ticked rows. Control runs from
 * setMode to LoadSearchSettings, which reads the mode's file into the controls; the destructor
 * writes them back to it. The controls themselves are the shared state: search, printing and
 * export read them when they run instead of keeping copies. Search and export report through
 * callbacks that update SPanel and let the window repaint between steps.
 */
#include "masterdata/FR_GuestFormPrint.h"

#include "ui_FR_GuestFormPrint.h"

#include "app/ComboHistory.h"
#include "db/DBAdapter.h"
#include "masterdata/GuestCsvExport.h"
#include "masterdata/GuestDocuments.h"
#include "masterdata/GuestSearchSettings.h"
#include "masterdata/IMasterDataDialogs.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/TypedNumber.h"
#include "widgets/SaveDialogSafe.h"
#include "widgets/TypedNumberCheck.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScopeGuard>
#include <algorithm>
#include <vector>

namespace {

// One width for each entry of Column, in the same order: name 150, first name 120, zip code 50,
// city 120, id 50, mark 50. setUpControls reads up to ColumnCount, so a new column needs a width
// here too.
constexpr int ColumnWidths[] = {150, 120, 50, 120, 50, 50};
constexpr int BirthdayCityWidth = 100;
constexpr int BirthdayMarkWidth = 70;
constexpr int FieldNameWidth = 150;
constexpr int FieldKeyWidth = 170;
// The column of FieldLV that holds the dictionary key. Stored ticks and the export go by this key;
// the caption in column 0 is for display.
constexpr int ExportKeyColumn = 1;
const QTime DayStart(0, 0, 0);
const QTime DayEnd(23, 59, 59);
// Leaves out the year, which plays no part in the search: birthdayWindow passes on month and day
// alone.
const QString BirthdayPickerFormat = QStringLiteral("dd.MM.");
const QString CountriesFile = QStringLiteral("data/länder_ger.txt");

void setUpPicker(QDateTimeEdit *picker, const QString &format, const QTime &time)
{
    picker->setDisplayFormat(format);
    picker->setTime(time);
}

// The picker's date at the given time of day, as civil seconds.
int64_t pickerSeconds(const QDateTimeEdit *picker, const QTime &time)
{
    return civilSecondsOf(picker->date(), time);
}

// Lets the window repaint in the middle of a long loop. User input stays queued until the normal
// event loop runs again, so a click made during a search or an export cannot start another command
// inside it.
void pumpPaintEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The count a field holds once its check accepted it.
int typedCount(const QLineEdit &field)
{
    // Text that is no count gives 0 here without a message, so commands that depend on the number
    // call acceptTypedNumbers beforehand.
    return static_cast<int>(TypedNumber::read(field.text(), TypedNumber::Kind::Count).value_or(0));
}

// Copies the cells in the order of Column, the form in which m_sort.compare receives both rows.
QStringList rowTexts(const QTreeWidgetItem &row)
{
    QStringList texts;
    for (int column = 0; column < TGuestFormPrint::ColumnCount; ++column)
        texts << row.text(column);
    return texts;
}

} // namespace

TGuestFormPrint::TGuestFormPrint(KxSQL &sql, IDocumentService &documents, IMasterDataDialogs &dialogs, QWidget *owner)
    : QFrame(owner), m_ui(std::make_unique<Ui::TGuestFormPrint>()), m_sql(sql), m_documents(documents),
      m_dialogs(dialogs)
{
    m_ui->setupUi(this);
    // The start values are set before the signals are connected, so none of the slots runs during
    // construction.
    setUpControls();
    connectControls();
    // The checks are built from the up-down controls, which setUpControls has tied to their fields
    // by now.
    checkTypedNumberFields(monthFields() << copiesField());
}

TGuestFormPrint::~TGuestFormPrint()
{
    // Has to happen in the destructor's body: the controls that are read and the settings file
    // still exist here, while the members and child widgets go afterwards.
    saveSettings();
}

void TGuestFormPrint::setUpControls()
{
    const QString dateFormat = FormatSettings::current().shortDateFormat;
    for (QDateTimeEdit *from : {m_ui->edFrom, m_ui->edCreatedFrom, m_ui->edChangedFrom})
        setUpPicker(from, dateFormat, DayStart);
    for (QDateTimeEdit *to : {m_ui->edTo, m_ui->edCreatedTo, m_ui->edChangedTo})
        setUpPicker(to, dateFormat, DayEnd);
    setUpPicker(m_ui->edBirthdayFrom, BirthdayPickerFormat, DayStart);
    setUpPicker(m_ui->edBirthdayTo, BirthdayPickerFormat, DayStart);
    // Each up-down control is tied to its field before it gets a position, because the position
    // decides the number shown: 12 for both month fields and 1 for the copies.
    m_ui->spUntilMonth->setAssociate(m_ui->edUntilMonth);
    m_ui->spAllLonger->setAssociate(m_ui->edAllLonger);
    m_ui->docCopiesCount->setAssociate(m_ui->docCopies);
    m_ui->spUntilMonth->setPosition(12);
    m_ui->spAllLonger->setPosition(12);
    m_ui->docCopiesCount->setPosition(1);
    for (int column = 0; column < ColumnCount; ++column)
        m_ui->LV->setColumnWidth(column, ColumnWidths[column]);
    // The header sends sectionClicked only while its sections are clickable, and LVColumnClick
    // depends on that signal for sorting.
    m_ui->LV->header()->setSectionsClickable(true);
    m_ui->LV->header()->setSortIndicatorShown(false);
    m_ui->LV->header()->setStretchLastSection(false);
    m_ui->FieldLV->setColumnWidth(0, FieldNameWidth);
    m_ui->FieldLV->setColumnWidth(1, FieldKeyWidth);
    m_ui->optionsPageControl->setCurrentIndex(0);
    // The export tab stays out of sight until FrameResize has filled its field list, which happens
    // in mode 3.
    m_ui->optionsPageControl->setTabVisible(m_ui->optionsPageControl->indexOf(m_ui->exportSettingsTab), false);
    m_ui->searchBirthdayPanel->hide();
    // Visible and enabled are controlled separately: setMode shows the buttons of its mode, and a
    // search that found guests enables them.
    for (QPushButton *button : {m_ui->btnPrint, m_ui->btnPrintList, m_ui->btnExport, m_ui->btnPrintBirthdayList,
                                m_ui->btnPrintBirthdayMerge}) {
        button->hide();
        button->setEnabled(false);
    }
}

void TGuestFormPrint::connectControls()
{
    connectCommand(m_ui->btnSearch, &QPushButton::clicked, this, &TGuestFormPrint::btnSearchClick);
    connectCommand(m_ui->cbBlocked, &QCheckBox::toggled, this, &TGuestFormPrint::cbBlockedClick);
    connectCommand(m_ui->btnSelectAll, &QPushButton::clicked, this, &TGuestFormPrint::btnSelectAllClick);
    connectCommand(m_ui->btnSelectNone, &QPushButton::clicked, this, &TGuestFormPrint::btnSelectNoneClick);
    connectCommand(m_ui->LV->header(), &QHeaderView::sectionClicked, this, &TGuestFormPrint::LVColumnClick);
    connectCommand(m_ui->btnPrint, &QPushButton::clicked, this, &TGuestFormPrint::btnPrintClick);
    connectCommand(m_ui->btnPrintBirthdayMerge, &QPushButton::clicked, this, &TGuestFormPrint::btnPrintBirthdayMergeClick);
    connectCommand(m_ui->btnPrintList, &QPushButton::clicked, this, &TGuestFormPrint::btnPrintListClick);
    connectCommand(m_ui->btnPrintBirthdayList, &QPushButton::clicked, this, &TGuestFormPrint::btnPrintBirthdayListClick);
    connectCommand(m_ui->btnExport, &QPushButton::clicked, this, &TGuestFormPrint::btnExportClick);
    connectCommand(m_ui->btnSearchFile, &QPushButton::clicked, this, &TGuestFormPrint::btnSearchFileClick);
}

// A mode outside 1 to 4 shows no output button at all. The copies controls go away in mode 3
// alone, since the export does not use them. Showing the birthday panel has a second effect:
// birthdayWindow takes the panel's state as the sign that the search is limited to birthdays.
void TGuestFormPrint::setMode(int mode)
{
    m_mode = mode;
    m_ui->btnPrint->setVisible(mode == 1);
    m_ui->btnPrintList->setVisible(mode == 2);
    m_ui->btnExport->setVisible(mode == 3);
    for (QWidget *copies : {static_cast<QWidget *>(m_ui->lblCopies), static_cast<QWidget *>(m_ui->docCopies),
                            static_cast<QWidget *>(m_ui->docCopiesCount)})
        copies->setVisible(mode != 3);
    m_ui->searchBirthdayPanel->setVisible(mode == 4);
    m_ui->btnPrintBirthdayList->setVisible(mode == 4);
    m_ui->btnPrintBirthdayMerge->setVisible(mode == 4);
}

// ---- Settings ----

QList<QRadioButton *> TGuestFormPrint::searchTypeButtons() const
{
    // The order is part of the stored data: place plus one is the number kept in the settings and
    // cast to GuestSearchType. rbFromTill is fifth and so stands for 5; moving a button would give
    // numbers already saved another meaning.
    return {m_ui->rbAll,      m_ui->rbAllState,        m_ui->rbAllUntil,       m_ui->rbAllLonger,
            m_ui->rbFromTill, m_ui->rbWithoutBookings, m_ui->rbCreatedBetween, m_ui->rbChangedBetween};
}

int TGuestFormPrint::searchType() const
{
    const QList<QRadioButton *> buttons = searchTypeButtons();
    for (int index = 0; index < buttons.size(); ++index) {
        if (buttons[index]->isChecked())
            return index + 1;
    }
    // No button is ticked. The settings keep this 0 as it is, while criteria searches as if the
    // first button were ticked.
    return 0;
}

void TGuestFormPrint::setSearchType(int type)
{
    const QList<QRadioButton *> buttons = searchTypeButtons();
    for (int index = 0; index < buttons.size(); ++index) {
        // A number that names no button leaves all of them unticked.
        buttons[index]->setAutoExclusive(false);
        // Qt refuses to untick the checked button of an exclusive group, hence the switch around
        // this call. Type 3 ticks the button at index 2; 0 or 9 ticks none.
        buttons[index]->setChecked(index + 1 == type);
        buttons[index]->setAutoExclusive(true);
    }
}

void TGuestFormPrint::LoadSearchSettings()
{
    // Once this file object exists, saveSettings writes and FillExportFieldList reads stored
    // ticks. It stays tied to the mode set at this moment: after a later setMode alone, the
    // settings would still go to the earlier mode's file.
    m_settingsFile = std::make_unique<IniFile>(GuestSearchSettings::fileOf(m_mode));
    applySettings(GuestSearchSettings::load(*m_settingsFile, Clock::instance().civilSeconds()));
    // Filling the combo may change its current text, so the country taken from the settings is
    // remembered and put back afterwards. It need not be in the list for that if the combo is
    // editable.
    const QString country = m_ui->comboCountry->currentText();
    ComboHistory::loadComboItems(*m_ui->comboCountry, AppPaths::inProgramFolder(CountriesFile));
    m_ui->comboCountry->setCurrentText(country);
}

void TGuestFormPrint::applySettings(const GuestSearchSettings &s)
{
    setSearchType(s.searchType);
    m_ui->comboState->setCurrentText(s.searchState);
    // The spin's position decides the number shown.
    m_ui->edUntilMonth->setText(s.untilMonth);
    m_ui->spUntilMonth->setPosition(s.untilMonthPosition);
    m_ui->edAllLonger->setText(s.longerMonth);
    m_ui->spAllLonger->setPosition(s.longerMonthPosition);
    // The pickers keep their own time of day.
    const std::pair<QDateTimeEdit *, const QDateTime *> dates[] = {
        {m_ui->edFrom, &s.from},
        {m_ui->edTo, &s.to},
        {m_ui->edBirthdayFrom, &s.birthdayFrom},
        {m_ui->edBirthdayTo, &s.birthdayTo},
        {m_ui->edCreatedFrom, &s.createdFrom},
        {m_ui->edCreatedTo, &s.createdTo},
        {m_ui->edChangedFrom, &s.changedFrom},
        {m_ui->edChangedTo, &s.changedTo},
    };
    // Qt ignores an invalid date in setDate, so a picker given one keeps the day it already shows.
    for (const auto &[picker, value] : dates)
        picker->setDate(value->date());
    m_ui->docCopies->setText(s.copies);
    m_ui->docCopiesCount->setPosition(s.copiesPosition);
    m_ui->cbBlocked->setChecked(s.blocked);
    // Called directly because toggled is sent only when the tick changes. If the stored value
    // equals the current one, the caption of rbAll would otherwise not be brought into line.
    cbBlockedClick();
    m_ui->cbPassengers->setChecked(s.passengers);
    m_ui->cbZipCode->setChecked(s.zipCode);
    m_ui->cbCustomerID->setChecked(s.customerId);
    m_ui->edZipCodeFrom->setText(s.zipCodeFrom);
    m_ui->edZipCodeTo->setText(s.zipCodeTo);
    m_ui->comboCountry->setCurrentText(s.country);
    m_ui->edCustomerIDFrom->setText(s.customerIdFrom);
    m_ui->edCustomerIDTo->setText(s.customerIdTo);
    m_ui->cbIncludeFieldNames->setChecked(s.csvIncludeFieldNames);
    m_ui->edFieldSeparator->setText(s.csvFieldSeparator);
    m_ui->edFilename->setText(s.csvExportFileName);
}

// The counterpart of applySettings; a new setting has to be added to both, or it is lost between
// two sessions. For the number fields both the text and the arrows' position are kept.
GuestSearchSettings TGuestFormPrint::settingsOfControls() const
{
    GuestSearchSettings s;
    s.searchType = searchType();
    s.searchState = m_ui->comboState->currentText();
    s.untilMonth = m_ui->edUntilMonth->text();
    s.untilMonthPosition = m_ui->spUntilMonth->position();
    s.longerMonth = m_ui->edAllLonger->text();
    s.longerMonthPosition = m_ui->spAllLonger->position();
    s.from = m_ui->edFrom->dateTime();
    s.to = m_ui->edTo->dateTime();
    s.birthdayFrom = m_ui->edBirthdayFrom->dateTime();
    s.birthdayTo = m_ui->edBirthdayTo->dateTime();
    s.createdFrom = m_ui->edCreatedFrom->dateTime();
    s.createdTo = m_ui->edCreatedTo->dateTime();
    s.changedFrom = m_ui->edChangedFrom->dateTime();
    s.changedTo = m_ui->edChangedTo->dateTime();
    s.copies = m_ui->docCopies->text();
    s.copiesPosition = m_ui->docCopiesCount->position();
    s.blocked = m_ui->cbBlocked->isChecked();
    s.passengers = m_ui->cbPassengers->isChecked();
    s.zipCode = m_ui->cbZipCode->isChecked();
    s.customerId = m_ui->cbCustomerID->isChecked();
    s.zipCodeFrom = m_ui->edZipCodeFrom->text();
    s.zipCodeTo = m_ui->edZipCodeTo->text();
    s.country = m_ui->comboCountry->currentText();
    s.customerIdFrom = m_ui->edCustomerIDFrom->text();
    s.customerIdTo = m_ui->edCustomerIDTo->text();
    s.csvIncludeFieldNames = m_ui->cbIncludeFieldNames->isChecked();
    s.csvFieldSeparator = m_ui->edFieldSeparator->text();
    s.csvExportFileName = m_ui->edFilename->text();
    return s;
}

void TGuestFormPrint::saveSettings()
{
    // Without LoadSearchSettings there is no file, and the start values of the controls are not
    // written anywhere.
    if (!m_settingsFile)
        return;
    settingsOfControls().save(*m_settingsFile);
    const QTreeWidget *fields = m_ui->FieldLV;
    // The list has rows only after FillExportFieldList has run, so a frame in which it did not run
    // leaves the stored export ticks untouched.
    for (int row = 0; row < fields->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = fields->topLevelItem(row);
        m_settingsFile->writeBool(ExportFieldsSection, item->text(ExportKeyColumn), item->checkState(0) == Qt::Checked);
    }
}

// ---- Search ----

void TGuestFormPrint::cbBlockedClick()
{
    m_ui->rbAll->setText(m_ui->cbBlocked->isChecked() ? QStringLiteral("alle")
                                                      : QStringLiteral("alle, außer gesperrte"));
}

QList<TypedNumberField> TGuestFormPrint::monthFields() const
{
    // The label's text goes along as the caption under which a refused number is reported.
    return {upDownCount(*m_ui->spUntilMonth, m_ui->lblUntilMonth->text()),
            upDownCount(*m_ui->spAllLonger, m_ui->lblAllLonger->text())};
}

TypedNumberField TGuestFormPrint::copiesField() const
{
    return upDownCount(*m_ui->docCopiesCount, m_ui->lblCopies->text());
}

// Gathers the controls into one value, so the search does not depend on them while it runs. Months
// are filled in for Until and Longer, from and to for the three date range types; the other types
// leave these members at their defaults.
GuestSearchCriteria TGuestFormPrint::criteria() const
{
    GuestSearchCriteria c;
    c.blocked = m_ui->cbBlocked->isChecked();
    c.passengers = m_ui->cbPassengers->isChecked();
    c.zipCode = m_ui->cbZipCode->isChecked();
    c.zipFrom = m_ui->edZipCodeFrom->text();
    c.zipTo = m_ui->edZipCodeTo->text();
    c.country = m_ui->comboCountry->currentText();
    c.customerId = m_ui->cbCustomerID->isChecked();
    c.customerFrom = m_ui->edCustomerIDFrom->text();
    c.customerTo = m_ui->edCustomerIDTo->text();
    // With no button ticked, searchType gives 0, which is replaced by 1, the number of rbAll.
    c.type = static_cast<GuestSearchType>(searchType() == 0 ? 1 : searchType());
    c.state = m_ui->comboState->currentText();
    c.now = Clock::instance().civilSeconds();
    if (c.type == GuestSearchType::Until)
        c.months = typedCount(*m_ui->edUntilMonth);
    if (c.type == GuestSearchType::Longer)
        c.months = typedCount(*m_ui->edAllLonger);
    const std::pair<QDateTimeEdit *, QDateTimeEdit *> ranges[] = {
        {m_ui->edFrom, m_ui->edTo},
        {m_ui->edCreatedFrom, m_ui->edCreatedTo},
        {m_ui->edChangedFrom, m_ui->edChangedTo},
    };
    // Picks the row of ranges that belongs to the type: CreatedBetween gives 1 and so the pair
    // edCreatedFrom and edCreatedTo. With -1 no picker is read.
    const int rangeIndex = c.type == GuestSearchType::FromTill         ? 0
                           : c.type == GuestSearchType::CreatedBetween ? 1
                           : c.type == GuestSearchType::ChangedBetween ? 2
                                                                       : -1;
    if (rangeIndex >= 0) {
        const auto &[from, to] = ranges[rangeIndex];
        // Whatever time a picker held, the range covers whole days: 1 May to 3 May runs from 1 May
        // 00:00:00 to 3 May 23:59:59. The pickers are set to the same bounds, so they agree with
        // what is searched.
        from->setTime(DayStart);
        to->setTime(DayEnd);
        c.from = pickerSeconds(from, DayStart);
        c.to = pickerSeconds(to, DayEnd);
    }
    return c;
}

std::optional<BirthdayWindow> TGuestFormPrint::birthdayWindow() const
{
    // isHidden asks for the panel's own state. isVisible would also be false while a parent is not
    // shown yet, and the birthday limit would then be dropped in mode 4.
    if (m_ui->searchBirthdayPanel->isHidden())
        return std::nullopt;
    const QDate from = m_ui->edBirthdayFrom->date();
    const QDate to = m_ui->edBirthdayTo->date();
    // The two ends are passed on as chosen, without being put in order: 20 December to 10 January
    // becomes {12, 20} and {1, 10}.
    return BirthdayWindow{{from.month(), from.day()}, {to.month(), to.day()}};
}

void TGuestFormPrint::btnSearchClick()
{
    // Both month fields are checked, even when the chosen search type uses neither. This has to
    // come before criteria, which turns an unreadable number into 0.
    if (!acceptTypedNumbers(monthFields()))
        return;
    const GuestSearchCriteria searched = criteria();
    m_ui->btnSearch->setEnabled(false);
    setOutputButtonsEnabled(false);
    // Enables the search button again on every way out, an exception included. The output buttons
    // are not covered: they stay disabled if the search breaks off, so a half-filled list cannot
    // be printed or exported through them.
    const auto enableSearch = qScopeGuard([this] { m_ui->btnSearch->setEnabled(true); });
    m_ui->LV->clear();
    GuestSearch::Hooks hooks;
    hooks.message = [](const QString &text) {
        DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
    };
    // Called during the run for a guest found, so rows appear in the order of finding; sortList
    // arranges them at the end.
    hooks.found = [this](const FoundGuest &guest, int count) {
        addRow(guest);
        m_ui->SPanel->setText(QStringLiteral("Suche aktiv, bisher gefunden: ") + QString::number(count));
        pumpPaintEvents();
    };
    const QList<FoundGuest> found = GuestSearch(m_sql, DBAdapter::getInstance()).run(searched, birthdayWindow(), hooks);
    m_ui->SPanel->setText(QStringLiteral("Gefunden: ") + QString::number(found.size()));
    setOutputButtonsEnabled(!found.isEmpty());
    // m_sort outlives the search, so an order chosen by an earlier click on a header applies to
    // the new list as well.
    sortList();
}

void TGuestFormPrint::addRow(const FoundGuest &guest)
{
    auto *item = new QTreeWidgetItem(m_ui->LV);
    // Must follow the order of Column, because the loop copies by index and checkedGuestIds later
    // reads the id back from IdColumn.
    const QString texts[] = {guest.name, guest.firstName, guest.zipCode, guest.city, guest.id, guest.mark};
    for (int column = 0; column < ColumnCount; ++column)
        item->setText(column, texts[column]);
    // Rows can be ticked but not edited; the id shown is the one the output commands use, so
    // typing over it would address another guest.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(NameColumn, guest.ticked ? Qt::Checked : Qt::Unchecked);
}

void TGuestFormPrint::setOutputButtonsEnabled(bool enabled)
{
    for (QPushButton *button :
         {m_ui->btnPrint, m_ui->btnPrintList, m_ui->btnExport, m_ui->btnPrintBirthdayList, m_ui->btnPrintBirthdayMerge})
        button->setEnabled(enabled);
}

void TGuestFormPrint::sortList()
{
    // Rows that compare equal keep their order.
    QTreeWidget *list = m_ui->LV;
    // Between taking the rows out and adding them again, these plain pointers are the only hold on
    // the items, so nothing in between may return early. Taking from the top keeps the present
    // order as the starting point, and the ticks move with the items.
    std::vector<QTreeWidgetItem *> rows;
    while (list->topLevelItemCount() > 0)
        rows.push_back(list->takeTopLevelItem(0));
    const bool zipAsNumber = m_ui->plzSortNumber->isChecked();
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem *first, const QTreeWidgetItem *second) {
        return m_sort.compare(rowTexts(*first), rowTexts(*second), zipAsNumber) < 0;
    });
    for (QTreeWidgetItem *row : rows)
        list->addTopLevelItem(row);
}

void TGuestFormPrint::LVColumnClick(int column)
{
    // The click has to reach m_sort first, as sortList asks it for the order.
    m_sort.columnClicked(column);
    sortList();
}

void TGuestFormPrint::setChecked(QTreeWidget &list, bool checked)
{
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        list.topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TGuestFormPrint::btnSelectAllClick()
{
    setChecked(*m_ui->LV, true);
}

void TGuestFormPrint::btnSelectNoneClick()
{
    setChecked(*m_ui->LV, false);
}

QStringList TGuestFormPrint::checkedGuestIds() const
{
    QStringList ids;
    for (int row = 0; row < m_ui->LV->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_ui->LV->topLevelItem(row);
        // The tick sits in the name column, where addRow put it, while the value collected comes
        // from the id column of the same row.
        if (item->checkState(NameColumn) == Qt::Checked)
            ids << item->text(IdColumn);
    }
    return ids;
}

void TGuestFormPrint::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    FrameResize();
}

// Does the layout that depends on the mode, which the constructor does not know yet. Qt delivers a
// resize event before a widget is first shown, so this runs without a separate call from the host,
// provided the mode is set by then. In mode 4 the two widths are set again on each resize.
void TGuestFormPrint::FrameResize()
{
    if (m_mode == 4) {
        m_ui->LV->setColumnWidth(CityColumn, BirthdayCityWidth);
        m_ui->LV->setColumnWidth(MarkColumn, BirthdayMarkWidth);
    } else if (m_mode == 3 && !m_exportFieldsFilled) {
        // Set before the filling, so a resize arriving meanwhile cannot fill the list a second
        // time.
        m_exportFieldsFilled = true;
        FillExportFieldList();
        m_ui->optionsPageControl->setTabVisible(m_ui->optionsPageControl->indexOf(m_ui->exportSettingsTab), true);
    }
}

// ---- Documents ----

int TGuestFormPrint::copies() const
{
    return typedCount(*m_ui->docCopies);
}

std::optional<QString> TGuestFormPrint::chooseTemplate(const QString &caption, const QString &comment,
                                                       const QString &type)
{
    return m_dialogs.chooseDocumentTemplate(this, DocumentTemplateRequest{caption, comment, type});
}

void TGuestFormPrint::printSerialLetterOf(const QString &caption, const QString &comment, const QString &type)
{
    if (!acceptTypedNumbers({copiesField()}))
        return;
    const std::optional<QString> path = chooseTemplate(caption, comment, type);
    // The copies are handed over as a function and so are read from the field when the printing
    // asks for them. Without a chosen template nothing is printed and no message appears.
    if (path)
        printSerialLetter(m_documents, *path, checkedGuestIds(), [this] { return copies(); });
}

void TGuestFormPrint::printListOf(const QString &caption, const QString &comment, const QString &type, bool birthdays)
{
    if (!acceptTypedNumbers({copiesField()}))
        return;
    const std::optional<QString> path = chooseTemplate(caption, comment, type);
    if (!path)
        return;
    // Stays empty for the plain guest list, so the presence of dates is what sets a birthday list
    // apart for printGuestList.
    std::optional<BirthdayListDates> dates;
    if (birthdays) {
        dates =
            BirthdayListDates{shortDateText(m_ui->edBirthdayFrom->date()), shortDateText(m_ui->edBirthdayTo->date())};
    }
    printGuestList(
        m_documents, *path, checkedGuestIds(), [this] { return copies(); }, dates);
}

void TGuestFormPrint::btnPrintClick()
{
    printSerialLetterOf(
        QStringLiteral("Dokumentauswahl zum Seriendruck"),
        QStringLiteral(
            "Hier können Sie ein Dokument auswählen, dem die Gäste einzeln als Seriendruck übergeben werden."),
        QStringLiteral("Gast-Seriendruck"));
}

void TGuestFormPrint::btnPrintBirthdayMergeClick()
{
    // Differs from btnPrintClick in its texts alone: the birthday window was applied by the
    // search, so the ticked rows are all that is needed here.
    printSerialLetterOf(QStringLiteral("Dokumentauswahl zum Geburtstags-Seriendruck"),
                        QStringLiteral("Hier können Sie ein Dokument auswählen, dem die Geburtstagskinder einzeln "
                                       "als Seriendruck übergeben werden."),
                        QStringLiteral("Gast-Geburtstags-Seriendruck"));
}

void TGuestFormPrint::btnPrintListClick()
{
    printListOf(QStringLiteral("Dokumentauswahl zum Gastlistendruck"),
                QStringLiteral("Hier können Sie ein Dokument auswählen, dem die Gastliste übergeben wird."),
                QStringLiteral("Gast-Listendruck"), false);
}

void TGuestFormPrint::btnPrintBirthdayListClick()
{
    printListOf(QStringLiteral("Dokumentauswahl zum Geburtstagslisten-Druck"),
                QStringLiteral("Hier können Sie ein Dokument auswählen, dem die Geburtstagsliste übergeben wird."),
                QStringLiteral("Gast-Geburtstags-Listendruck"), true);
}

// ---- Export ----

void TGuestFormPrint::FillExportFieldList()
{
    // Appends without clearing the list, so it is meant to run once for a frame; FrameResize
    // guards its own call with m_exportFieldsFilled.
    for (const auto &[key, field] : DBAdapter::getInstance().getTableFields(DBTables::CU)) {
        auto *item = new QTreeWidgetItem(m_ui->FieldLV);
        item->setText(0, field.caption);
        item->setText(ExportKeyColumn, key);
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // A field starts ticked when no settings were loaded, and true is also the default passed
        // for a key without a stored value.
        const bool ticked = !m_settingsFile || m_settingsFile->readBool(ExportFieldsSection, key, true);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TGuestFormPrint::checkedExportKeys() const
{
    QStringList keys;
    for (int row = 0; row < m_ui->FieldLV->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_ui->FieldLV->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            keys << item->text(ExportKeyColumn);
    }
    return keys;
}

void TGuestFormPrint::btnExportClick()
{
    m_ui->btnExport->setEnabled(false);
    // Covers the early returns below as well, so the button can be used again after a missing file
    // name or an empty selection.
    const auto enableExport = qScopeGuard([this] { m_ui->btnExport->setEnabled(true); });
    const QString fileName = m_ui->edFilename->text();
    if (fileName.trimmed().isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Plain,
                                             QStringLiteral("Bitte geben Sie einen CSV-Dateinamen an."),
                                             buttonBit(MessageButton::Ok));
        m_ui->edFilename->setFocus();
        return;
    }
    const QStringList guests = checkedGuestIds();
    // Possible although the button is enabled: the search found guests, but the user has unticked
    // them all. SPanel then keeps its text.
    if (guests.isEmpty())
        return;
    const QStringList keys = checkedExportKeys();
    if (!keys.isEmpty()) {
        const auto progress = [this](int position, int count) {
            m_ui->SPanel->setText(QStringLiteral("Exportiere: %1/%2").arg(position).arg(count));
            pumpPaintEvents();
        };
        // All lines are built before the file is written, so an exception while the guests are
        // read leaves an existing file as it was.
        const QStringList lines =
            GuestCsvExport(m_sql, DBAdapter::getInstance())
                .lines(keys, m_ui->cbIncludeFieldNames->isChecked(), m_ui->edFieldSeparator->text(), guests, progress);
        // A returned text is the reason the file could not be written; an empty optional means
        // success.
        if (const std::optional<QString> error = writeCsvFile(fileName, csvFileBytes(lines)))
            DialogService::instance().messageBox(MessageKind::Plain, *error, buttonBit(MessageButton::Ok));
    }
    m_ui->SPanel->setText(QStringLiteral("Datenexport beendet."));
}

void TGuestFormPrint::btnSearchFileClick()
{
    const QString lastTarget = m_ui->edFilename->text();
    // Starts from the target already entered, or from the export folder when the field is empty.
    TSaveDialogSafe dialog(this, lastTarget.isEmpty() ? AppPaths::exportFolder() : lastTarget);
    // Cancelling keeps the name in the field. value(0) yields an empty text for an empty
    // selection, where indexing would be out of range.
    if (dialog.execute())
        m_ui->edFilename->setText(dialog.selectedFiles().value(0));
}
