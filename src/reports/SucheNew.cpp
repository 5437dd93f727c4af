/*
 * Runs the option pages of the search form: it sets up the controls for the page in front and
 * keeps each page's choices in its own section of an ini file. The column list, the sort boxes and
 * the group filters are shared by the pages, so their content belongs to one page at a time. On a
 * page change the page left is therefore saved first, and only then does PageControl1Change
 * rebuild the column list and load the new page's section. Sort boxes offer only checked columns,
 * so checks must be in place before a sort choice can be restored. The tables at the top go by
 * page number.
 */
#include "reports/SucheNew.h"

#include "app/AppSortGroups.h"
#include "app/CompanyBox.h"
#include "app/CompanyRecords.h"
#include "db/CompanyChoice.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "reports/SearchChoiceLists.h"
#include "reports/SearchColumns.h"
#include "reports/SearchResults.h"
#include "ui_SucheNew.h"
#include "widgets/AnfragenImageList.h"
#include "widgets/ColumnFitting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <array>

namespace {

// Page numbers are positions in PageControl1, and they also index Sections and PageListTypes, so
// moving a tab in the form means changing all of these together.
constexpr int PersonsPerDayPage = 5;
constexpr int FreePeriodsPage = 4;
constexpr int LodgingPage = 6;

// These names are the ini sections. With a name changed, the page no longer finds its stored
// settings and starts from the defaults.
const std::array<const char *, 11> Sections = {
    "AN_AB_REISE",     "BUCHUNGSLISTE",        "RECHNUNGSLISTE",         "ZAHLUNGSLISTE",
    "FREIEZEITRAEUME", "PERSONENPROTAG",       "BEHERBERGUNGSSTATISTIK", "GASTAUFENTHALTE",
    "LEISTUNGSLISTE",  "APPARTMENTAUSLASTUNG", "UNGEDRUCKTERECHNUNGEN"};
// The list types of pages 1 to 10; page 0 depends on the workstation's setting.
const std::array<int, 11> PageListTypes = {0, 2, 3, 4, 5, 11, 10, 6, 8, 9, 7};

// A page's own keys: a check box's state, or a combo box's text, under its key.
struct OwnKey {
    int page;
    // May repeat between pages, as cbBezogenAuf does, because each page writes to its own section.
    const char *key;
    // The object name that findChild looks up, with the result used at once: it must name a
    // QComboBox where isText is true and a QCheckBox otherwise.
    const char *control;
    bool isText;
    // Read only for combo boxes. It has to equal one of the box's items apart from case, or
    // nothing is selected.
    const char *defaultText;
    // Read only for check boxes, when the file has no state for the key.
    bool defaultState;
};

// Pages 2, 4, 6, 7 and 9 have no rows here and keep only the settings that all pages share.
const OwnKey OwnKeys[] = {
    {0, "cbAnsicht", "cbAnsicht", true, "gemischt", false},
    {1, "cbBezogenAuf", "cbBuchungsListeBezogenAuf", true, "Anreisedatum", false},
    {1, "cbInvoicePrint", "cbInvoicePrint", false, "", false},
    {3, "cbBezogenAuf", "cbZahlungenBezogenAuf", true, "Anreisedatum", false},
    {3, "cbDate", "cbZahlungenDate", false, "", true},
    {3, "cbAmount", "cbZahlungenAmount", false, "", true},
    {3, "cbType", "cbZahlungenType", false, "", true},
    {3, "cbVoucherNr", "cbZahlungenVoucherNr", false, "", true},
    {3, "cbNr", "cbZahlungenNr", false, "", true},
    {3, "cbBreak", "cbZahlungenBreak", false, "", true},
    {5, "cbAnreisen", "cbPersonenprotagAnreisen", false, "", false},
    {5, "cbAbreisen", "cbPersonenprotagAbreisen", false, "", false},
    {5, "cbBuchungen", "cbPersonenprotagBuchungen", false, "", false},
    {5, "cbReservierungen", "cbPersonenprotagReservierungen", false, "", false},
    {8, "cbBezogenAuf", "cbLeistungslisteBezogenAuf", true, "Anreisedatum", false},
    {8, "cbAdd", "cbLeistungslisteAdd", false, "", false},
    {10, "cbBezogenAuf", "cbUngedruckterechnungenBezogenAuf", true, "Anreisedatum", false},
};

QString settingsFileName()
{
    return QDir(AppPaths::dataFolder()).filePath(QStringLiteral("suche.ini"));
}

// The selected item's text; empty without a selection.
QString selectedText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

// Selects the item equal to the text regardless of case; none when no item is.
void selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
}

// Why the file cannot be written, as the system tells it.
QString writeFailureReason(const QString &fileName)
{
    // Opening the file again is a way to get the system's error text, since the ini writes only
    // tell success or failure. QSaveFile writes to a temporary file and replaces the target on
    // commit, so the probe leaves the existing settings as they are.
    QSaveFile probe(fileName);
    if (probe.open(QIODevice::WriteOnly)) {
        probe.cancelWriting();
        // The file can be opened now, so there is no system reason to give and a general sentence
        // stands in.
        return QStringLiteral("Die Datei %1 wurde nicht geschrieben.").arg(QDir::toNativeSeparators(fileName));
    }
    return QDir::toNativeSeparators(fileName) + QStringLiteral(": ") + probe.errorString();
}

// A cross on a square: the close marks of the result tabs.
QPixmap closeMark(const QColor &face, const QColor &cross)
{
    QPixmap mark(14, 14);
    mark.fill(face);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(cross, 2));
    // Both strokes run from 3.5 to 10.5, which leaves 3.5 pixels on each side of the 14-pixel
    // square and centres the cross.
    painter.drawLine(QPointF(3.5, 3.5), QPointF(10.5, 10.5));
    painter.drawLine(QPointF(10.5, 3.5), QPointF(3.5, 10.5));
    return mark;
}

} // namespace

TSucheNew::TSucheNew(QWidget *owner, const ReportFormServices &services)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TSucheNew>()), m_services(services)
{
    m_ui->setupUi(this);
    setUpPictures();
    showTabCaptionsWhole();
    bindControls();
    const QDateTime now = civilDateTime(Clock::instance().civilSeconds());
    // Building the value anew from date and time keeps the clock reading but makes it local time,
    // whatever time spec now carries.
    m_ui->Startdate->setDateTime(QDateTime(now.date(), now.time()));
    // Six days on makes a week with both ends counted: from the 1st to the 7th.
    m_ui->Enddate->setDateTime(QDateTime(now.date().addDays(6), now.time()));
    // Runs before the group, owner and company boxes are filled, so this first load can't select
    // entries added below; FormShow loads the page again.
    PageControl1Change();
    fillAppartmentGroups();
    fillOwners();
    fillCompanies();
}

TSucheNew::~TSucheNew() = default;

void TSucheNew::setUpPictures()
{
    m_ui->Image3->setPixmap(closeMark(QColor(255, 255, 255), QColor(200, 30, 30)));
    m_ui->Image4->setPixmap(closeMark(QColor(128, 128, 128), QColor(255, 255, 255)));
    m_ui->SearchResults->setCloseMarks(m_ui->Image3->pixmap(), m_ui->Image4->pixmap());
    for (int page = 0; page < m_ui->PageControl1->count(); ++page) {
        // A page without a label of that name is passed over.
        if (auto *picture = findChild<QLabel *>(QStringLiteral("PageImage%1").arg(page)))
            picture->setPixmap(AnfragenImageList().at(AnfragenImage::Information));
    }
}

// No tab shortens its caption: the page tabs, more than a narrow form is wide, show the whole tabs
// that fit beside their arrows (their bar is a WholeTabBar); the two search kinds' tabs ask the
// form for room beside each other.
void TSucheNew::showTabCaptionsWhole()
{
    m_ui->SuchDatum->setElideMode(Qt::ElideNone);
    m_ui->SuchDatum->setUsesScrollButtons(false);
}

void TSucheNew::bindControls()
{
    setCancelButton(m_ui->btnClose);
    connectCommand(m_ui->btnClose, &QPushButton::clicked, this, &TSucheNew::btnCloseClick);
    connectCommand(m_ui->PageControl1, &QTabWidget::currentChanged, this, &TSucheNew::PageControl1UserChange);
    // itemChanged also fires for changes made by code, which is why the places that fill or
    // restore this list block its signals.
    connectCommand(m_ui->CheckListBox1, &QListWidget::itemChanged, this, &TSucheNew::CheckListBox1Click);
    // clicked is sent for the user's clicks but not for setChecked, so setRadio has to call
    // radioClicked itself.
    connectCommand(m_ui->rbAppartment, &QRadioButton::clicked, this, [this] { radioClicked(m_ui->rbAppartment); });
    connectCommand(m_ui->rbOwner, &QRadioButton::clicked, this, [this] { radioClicked(m_ui->rbOwner); });
    connectCommand(m_ui->markAll, &QPushButton::clicked, this, &TSucheNew::markAllClick);
    connectCommand(m_ui->marNone, &QPushButton::clicked, this, &TSucheNew::marNoneClick);
    connectCommand(m_ui->Button12, &QPushButton::clicked, this, &TSucheNew::Button12Click);
    connectCommand(m_ui->reSortList, &QPushButton::clicked, this, &TSucheNew::reSortListClick);
    connectCommand(m_ui->btnPrint, &QPushButton::clicked, this, &TSucheNew::btnPrintClick);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TSucheNew::Button1Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TSucheNew::Button3Click);
    connectCommand(m_ui->Button5, &QPushButton::clicked, this, &TSucheNew::Button5Click);
    connectCommand(m_ui->Button10, &QPushButton::clicked, this, &TSucheNew::Button10Click);
    connectCommand(m_ui->Button8, &QPushButton::clicked, this, [this] { Button8Click(m_ui->Button8); });
    connectCommand(m_ui->Button9, &QPushButton::clicked, this, [this] { Button9Click(m_ui->Button9); });
    connectCommand(m_ui->Button11, &QPushButton::clicked, this, [this] { Button11Click(m_ui->Button11); });
    connectCommand(m_ui->SearchResults, &TSearchResults::mouseDown, this, &TSucheNew::SearchResultsMouseDown);
    connectCommand(m_ui->SearchResults, &TSearchResults::mouseUp, this, &TSucheNew::SearchResultsMouseUp);
    bindListActions();
}

void TSucheNew::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        // Spontaneous show events come from the window system, for instance when a minimised
        // window is restored. Running FormShow for them would replace the user's current choices
        // with the stored ones.
        if (!event->spontaneous())
            FormShow();
    });
}

void TSucheNew::FormShow()
{
    // Returns to the page last set up and loads it once more, now that the boxes filled in the
    // constructor hold their entries.
    setActivePage(m_pageIndex);
    PageControl1Change();
}

void TSucheNew::done(int result)
{
    CommandEdge::run([&] {
        // Neither the close box nor Escape ends the form while a search lets events through.
        if (m_searchRunning)
            return;
        // Must come before the base class ends the dialog, while the page in front still holds the
        // user's choices.
        saveSettings();
        ModalDialog::done(result);
    });
}

void TSucheNew::btnCloseClick()
{
    close();
}

int TSucheNew::listTypeOfPage(int page) const
{
    // Page 0 never reads its entry in PageListTypes. For the others the table decides, so page 5
    // gives 11 and page 10 gives 7; a number without a page gives -1.
    if (page == 0)
        return m_services.extendedArrivalSearch ? 1 : 0;
    return page > 0 && page < static_cast<int>(PageListTypes.size()) ? PageListTypes[page] : -1;
}

QListWidget *TSucheNew::columnList() const
{
    return m_ui->CheckListBox1;
}

// A page set by code runs neither the change handlers nor the save.
void TSucheNew::setActivePage(int page)
{
    const QSignalBlocker blocker(m_ui->PageControl1);
    m_ui->PageControl1->setCurrentIndex(page);
}

// The user changed the page: the page left keeps its settings, the new one is set up.
void TSucheNew::PageControl1UserChange()
{
    // The tab widget already reports the new page here, while the column list still shows the old
    // one's rows. m_pageIndex is what still names the page left; saving under the current index
    // would write the old checks into the new page's section.
    saveSettingsOf(m_pageIndex);
    PageControl1Change();
}

void TSucheNew::PageControl1Change()
{
    const int page = m_ui->PageControl1->currentIndex();
    m_ui->XPWizardHeader1->setComments({m_ui->PageControl1->tabText(page)});
    m_ui->XPWizardHeader1->update();
    {
        const QSignalBlocker blocker(m_ui->CheckListBox1);
        m_ui->CheckListBox1->clear();
    }
    m_ui->cbOrderBy1->clear();
    m_ui->cbOrderBy2->clear();
    enableForPage(page);
    m_ui->searchOptions->setTitle(QString());
    m_ui->comboCompanyId->hide();
    const SearchColumnTable table = getColumnTable(static_cast<qint8>(listTypeOfPage(page)));
    {
        // Setting flags and check state sends itemChanged for each row, and every one would
        // rebuild the sort boxes. loadSettings does that once at its end of the work.
        const QSignalBlocker blocker(m_ui->CheckListBox1);
        for (int row = 0; row < table.count; ++row) {
            auto *item = new QListWidgetItem(QString::fromUtf8(table.rows[row].caption), m_ui->CheckListBox1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    fitListToTexts(*m_ui->CheckListBox1);
    if (page >= 1 && page <= 3) {
        m_ui->searchOptions->setTitle(QStringLiteral("Firma: "));
        m_ui->comboCompanyId->show();
    }
    // Needs the rows created above, because the checks are looked up by the rows' captions.
    loadSettings(page);
    if (page == PersonsPerDayPage) {
        const QSignalBlocker blocker(m_ui->CheckListBox1);
        // The user can't change the list on this page as it is disabled, so all columns are
        // checked, whatever loadSettings restored.
        for (int row = 0; row < m_ui->CheckListBox1->count(); ++row)
            m_ui->CheckListBox1->item(row)->setCheckState(Qt::Checked);
    }
    m_joinMask = 0;
    // Set last: until here it names the page set up before, which PageControl1UserChange relies on
    // for saving.
    m_pageIndex = page;
}

void TSucheNew::enableForPage(int page)
{
    // Everything is enabled first, so that what the previous page switched off doesn't stay off.
    // Going from page 6 to page 4, for example, rbAppartment becomes usable again.
    for (QWidget *control : std::initializer_list<QWidget *>{m_ui->rbAppartment, m_ui->rbOwner, m_ui->cbAppartmentGroup,
                                                             m_ui->cbOwnerGroup, m_ui->cbOrderBy1, m_ui->cbOrderBy2,
                                                             m_ui->cbASCDESC, m_ui->CheckListBox1})
        control->setEnabled(true);
    QList<QWidget *> disabled;
    if (page == PersonsPerDayPage)
        disabled = {m_ui->CheckListBox1, m_ui->rbAppartment, m_ui->rbOwner, m_ui->cbAppartmentGroup,
                    m_ui->cbOwnerGroup};
    else if (page == FreePeriodsPage)
        disabled = {m_ui->rbOwner, m_ui->cbOrderBy1, m_ui->cbOrderBy2, m_ui->cbASCDESC};
    else if (page == LodgingPage)
        disabled = {m_ui->rbAppartment, m_ui->cbAppartmentGroup, m_ui->cbOrderBy1, m_ui->cbOrderBy2, m_ui->cbASCDESC};
    for (QWidget *control : disabled)
        control->setEnabled(false);
}

void TSucheNew::loadSettings(int page)
{
    const IniFile file(settingsFileName());
    // The page must be a valid index into Sections, because this lookup has no range check of its
    // own, unlike saveSettingsOf.
    const QString section = QString::fromLatin1(Sections[page]);
    for (const OwnKey &own : OwnKeys) {
        if (own.page != page)
            continue;
        const QString key = QString::fromLatin1(own.key);
        if (own.isText)
            selectText(findChild<QComboBox *>(own.control),
                       file.readString(section, key, QString::fromUtf8(own.defaultText)));
        else
            findChild<QCheckBox *>(own.control)->setChecked(file.readBool(section, key, own.defaultState));
    }
    for (int row = 0; row < m_ui->CheckListBox2->count(); ++row) {
        QListWidgetItem *item = m_ui->CheckListBox2->item(row);
        // The item's caption is the key, so a reworded caption starts unchecked again. The list is
        // the same on all pages, but its checks are kept per page.
        item->setCheckState(file.readBool(section, item->text(), false) ? Qt::Checked : Qt::Unchecked);
    }
    {
        const QSignalBlocker blocker(m_ui->CheckListBox1);
        for (int row = 0; row < m_ui->CheckListBox1->count(); ++row) {
            QListWidgetItem *item = m_ui->CheckListBox1->item(row);
            item->setCheckState(file.readBool(section, item->text(), false) ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The handler was blocked above, so it is called once by hand. It fills the sort boxes with
    // the checked columns and must run before the sort choices are selected: a stored sort column
    // that is not checked finds no item and leaves its box without a selection.
    CheckListBox1Click();
    selectText(m_ui->cbOrderBy1, file.readString(section, QStringLiteral("cbOrderBy1"), QString()));
    selectText(m_ui->cbOrderBy2, file.readString(section, QStringLiteral("cbOrderBy2"), QString()));
    selectText(m_ui->cbASCDESC, file.readString(section, QStringLiteral("cbASCDESC"), QStringLiteral("aufsteigend")));
    setRadio(m_ui->rbAppartment, file.readBool(section, QStringLiteral("rbAppartment"), true));
    setRadio(m_ui->rbOwner, file.readBool(section, QStringLiteral("rbOwner"), false));
    selectText(m_ui->cbAppartmentGroup,
               file.readString(section, QStringLiteral("cbAppartmentGroup"), QStringLiteral("Alle Appartments")));
    selectText(m_ui->cbOwnerGroup,
               file.readString(section, QStringLiteral("cbOwnerGroup"), QStringLiteral("Alle Eigentümer")));
}

void TSucheNew::saveSettings()
{
    saveSettingsOf(m_ui->PageControl1->currentIndex());
}

void TSucheNew::saveSettingsOf(int page)
{
    // The tab widget reports -1 when it has no current page; nothing is written then.
    if (page < 0 || page >= static_cast<int>(Sections.size()))
        return;
    IniFile file(settingsFileName());
    const QString section = QString::fromLatin1(Sections[page]);
    bool written = true;
    for (const OwnKey &own : OwnKeys) {
        if (own.page != page)
            continue;
        const QString key = QString::fromLatin1(own.key);
        // The &= evaluates its right side even after a failure, so one failed write doesn't keep
        // the remaining settings from being tried. With && the rest would be skipped.
        if (own.isText)
            written &= file.writeString(section, key, selectedText(findChild<QComboBox *>(own.control)));
        else
            written &= file.writeBool(section, key, findChild<QCheckBox *>(own.control)->isChecked());
    }
    for (int row = 0; row < m_ui->CheckListBox2->count(); ++row) {
        const QListWidgetItem *item = m_ui->CheckListBox2->item(row);
        written &= file.writeBool(section, item->text(), item->checkState() == Qt::Checked);
    }
    written &= file.writeString(section, QStringLiteral("cbOrderBy1"), selectedText(m_ui->cbOrderBy1));
    written &= file.writeString(section, QStringLiteral("cbOrderBy2"), selectedText(m_ui->cbOrderBy2));
    written &= file.writeString(section, QStringLiteral("cbASCDESC"), selectedText(m_ui->cbASCDESC));
    for (int row = 0; row < m_ui->CheckListBox1->count(); ++row) {
        const QListWidgetItem *item = m_ui->CheckListBox1->item(row);
        written &= file.writeBool(section, item->text(), item->checkState() == Qt::Checked);
    }
    // One report covers the whole page, however many of its writes failed.
    if (!written)
        reportSaveFailure(file.fileName());
}

void TSucheNew::reportSaveFailure(const QString &fileName)
{
    // Settings are saved at every page change and on closing, so an unwritable file would
    // otherwise bring up the message again and again. It is shown once for each form object.
    if (m_saveFailureReported)
        return;
    // Set before the box opens, so a further failure while it is up finds the flag already set.
    m_saveFailureReported = true;
    DialogService::instance().messageBox(MessageKind::Information,
                                         QStringLiteral("Die Sucheinstellungen konnten nicht gespeichert werden:\n") +
                                             writeFailureReason(fileName),
                                         buttonBit(MessageButton::Ok));
}

bool TSucheNew::hasCheckedColumns() const
{
    return !checkedColumnRows().isEmpty();
}

bool TSucheNew::columnsChosen() const
{
    // Unlike hasCheckedColumns, this tells the user when nothing is checked; a caller only has to
    // stop on false.
    if (hasCheckedColumns())
        return true;
    DialogService::instance().messageBox(MessageKind::Information,
                                         QStringLiteral("Bitte wählen Sie mindestens eine Spalte aus."),
                                         buttonBit(MessageButton::Ok));
    return false;
}

QList<int> TSucheNew::checkedColumnRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_ui->CheckListBox1->count(); ++row) {
        // Items are added in the order of the page's column table, so a row number here is also a
        // position in that table. The result is ascending: checks on the third and first rows give
        // {0, 2}.
        if (m_ui->CheckListBox1->item(row)->checkState() == Qt::Checked)
            rows << row;
    }
    return rows;
}

void TSucheNew::CheckListBox1Click()
{
    // Both boxes are rebuilt at each change of a check, which also drops the sort columns chosen
    // so far.
    m_ui->cbOrderBy1->clear();
    m_ui->cbOrderBy2->clear();
    for (int row = 0; row < m_ui->CheckListBox1->count(); ++row) {
        const QListWidgetItem *item = m_ui->CheckListBox1->item(row);
        if (item->checkState() == Qt::Checked) {
            m_ui->cbOrderBy1->addItem(item->text());
            m_ui->cbOrderBy2->addItem(item->text());
        }
    }
    // A combo box selects its first item by itself when it is filled from empty. Going back to -1
    // means no sort column until one is picked.
    m_ui->cbOrderBy1->setCurrentIndex(-1);
    m_ui->cbOrderBy2->setCurrentIndex(-1);
}

// Checking a radio button that was unchecked unchecks the other and runs its click handler;
// setting the state it has already does nothing.
void TSucheNew::setRadio(QRadioButton *button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    button->setChecked(checked);
    if (checked)
        radioClicked(button);
}

void TSucheNew::radioClicked(QRadioButton *button)
{
    const bool appartment = button == m_ui->rbAppartment;
    // Checked before the other is unchecked, because Qt refuses to uncheck the only checked button
    // of an exclusive group.
    button->setChecked(true);
    (appartment ? m_ui->rbOwner : m_ui->rbAppartment)->setChecked(false);
    if (appartment)
        rbAppartmentClick();
    else
        rbOwnerClick();
}

void TSucheNew::rbAppartmentClick()
{
    // Only the box that belongs to the checked radio button can be used; rbOwnerClick is the
    // mirror image.
    m_ui->cbAppartmentGroup->setEnabled(true);
    m_ui->cbOwnerGroup->setEnabled(false);
}

void TSucheNew::rbOwnerClick()
{
    m_ui->cbAppartmentGroup->setEnabled(false);
    m_ui->cbOwnerGroup->setEnabled(true);
}

void TSucheNew::fillAppartmentGroups()
{
    const QStringList &names = m_services.sortGroups.Names();
    // Starts at 1, so the first name is left out: of three names the second and third are added,
    // behind the entries the box already has. A list with one name or none adds nothing.
    for (int group = 1; group < names.size(); ++group)
        m_ui->cbAppartmentGroup->addItem(names[group]);
}

void TSucheNew::fillOwners()
{
    struct Entry {
        QString text;
        QVariant id;
    };
    QList<Entry> entries;
    // Entries already in the box are taken along with their data, so they are sorted in among the
    // owners. A second call would therefore take in the owners of the first and list them twice.
    for (int row = 0; row < m_ui->cbOwnerGroup->count(); ++row)
        entries << Entry{m_ui->cbOwnerGroup->itemText(row), m_ui->cbOwnerGroup->itemData(row)};
    for (const OwnerEntry &owner : ownerEntries(m_services.sql, m_services.dictionary))
        entries << Entry{owner.text, owner.id};
    // Sorts without regard to case; the stable sort leaves entries with equal texts in the order
    // they were collected.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &left, const Entry &right) {
        return QString::compare(left.text, right.text, Qt::CaseInsensitive) < 0;
    });
    // Remembered as text, since sorting changes the positions and clear() drops the selection. If
    // the text isn't found afterwards, findText gives -1 and nothing is selected.
    const QString selected = selectedText(m_ui->cbOwnerGroup);
    m_ui->cbOwnerGroup->clear();
    for (const Entry &entry : entries)
        m_ui->cbOwnerGroup->addItem(entry.text, entry.id);
    m_ui->cbOwnerGroup->setCurrentIndex(m_ui->cbOwnerGroup->findText(selected, Qt::MatchExactly));
}

void TSucheNew::fillCompanies()
{
    const QStringList companies =
        CompanyChoice::offered(m_services.sql, m_services.dictionary, DBTables::AS, m_services.companies.ids());
    CompanyBox::addCompanies(*m_ui->comboCompanyId, m_services.companies, companies);
    // The first entry is preselected only when companies are offered; otherwise the box keeps the
    // selection it has.
    if (!companies.isEmpty())
        m_ui->comboCompanyId->setCurrentIndex(0);
}
