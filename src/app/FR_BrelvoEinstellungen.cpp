/*
 * Shows the workstation settings in a frame of controls and writes them back. Tables of member
 * pointers pair a setting with its control, so that short loops can load and save whole groups,
 * while settings with a rule of their own are handled singly. The constructor fills the controls
 * through loadSettings, and the click handlers enable or disable dependent controls. saveSettings
 * collects the controls into the shared settings object first and then has the configuration
 * written. The dial-up list comes from m_rasManager, which is rebuilt when an entry is created and
 * released after saving.
 */
#include "app/FR_BrelvoEinstellungen.h"

#include "ui_FR_BrelvoEinstellungen.h"

#include "app/AppGlobals.h"
#include "app/IChartView.h"
#include "app/RasManager.h"
#include "app/SystemValues.h"
#include "app/WorkstationSettings.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/ModalRunner.h"
#include "platform/TypedNumber.h"
#include "widgets/FileDialogs.h"
#include "widgets/TypedNumberCheck.h"

#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <array>

namespace {

using Settings = WorkstationSettings;
using Form = Ui::TAEinstellungen;

// Pairs a flag in the settings with its check box through member pointers. The tables need no form
// or settings object of their own; the loops apply the pointers to the ones they are given.
struct FlagControl {
    bool Settings::*setting;
    QCheckBox *Form::*box;
};

// The same pairing for settings held as text. The ports in these tables are text as well, so they
// pass through as typed, without conversion to a number.
struct TextControl {
    QString Settings::*setting;
    QLineEdit *Form::*edit;
};

// Pairs a value of scrollSpeed with the radio button that stands for it.
struct SpeedButton {
    int milliseconds;
    QRadioButton *Form::*button;
};

// Loaded in this order, each group before the rule that reads it.
const FlagControl ReservationFlags[] = {
    {&Settings::reservationAutomatic, &Form::cbResevierauto},
    {&Settings::showReservations, &Form::cbshowResevations},
};

// askBefore comes first and governs the boxes after it through cbFragnachClick, which changes
// their enabled state but not their marks.
const FlagControl ConfirmationFlags[] = {
    {&Settings::askBefore, &Form::cbFragnach},
    {&Settings::askCustomer, &Form::cbKundeFrage},
    {&Settings::askRentObject, &Form::cbVermietobjektFrage},
    {&Settings::askOwner, &Form::cbEigentuemerFrage},
    {&Settings::askPriceClass, &Form::cbPreisklasseFrage},
    {&Settings::askService, &Form::cbLeistungFrage},
    {&Settings::askEnvironment, &Form::cbAusstattungFrage},
    {&Settings::askMoveBooking, &Form::cbBewegungFrage},
    {&Settings::askResizeBooking, &Form::cbVeraendernFrage},
};

const FlagControl GeneralFlags[] = {
    {&Settings::openBookingDirect, &Form::cbOpenDirect},
    {&Settings::showHolidays, &Form::cbFeiertage},
    {&Settings::bplanSpeedUp, &Form::cbBplanSpeed},
    {&Settings::exactSearch, &Form::cbExactSearch},
    {&Settings::useExtendetArriveSearch, &Form::cbUseExtendetArriveSearch},
};

// Loaded by loadOnlineLink but saved by saveFlags, together with the other check boxes.
const FlagControl OnlineFlags[] = {
    {&Settings::orvantaUseProxy, &Form::cbProxy},
    {&Settings::orvantaUseAnonym, &Form::cbAnonym},
    {&Settings::orvantaUseAnfragen, &Form::cbAnfragen},
    {&Settings::orvantaHideVakanzenWindow, &Form::cbNoEnquiries},
    {&Settings::orvantaHideEnquiriesWindow, &Form::cbEnquiries},
    {&Settings::orvantaCloseRequestWindow, &Form::cbCloseStatusWindow},
};

// Used for loading alone. Saving names these three settings one by one, in saveOnlineLink and
// saveSettings, so a new row here also needs a line there.
const FlagControl WindowFlags[] = {
    {&Settings::printOooOverwrite, &Form::OOOSettings},
    {&Settings::mainFormHideInfo, &Form::cbMainFormHideInfo},
    {&Settings::mainFormCloseQuestion, &Form::cbMainFormClose},
};

// loadOnlineLink and saveOnlineLink both walk this table, so one row is enough to load and save
// another text.
const TextControl OnlineTexts[] = {
    {&Settings::orvantaHost, &Form::edHost},
    {&Settings::orvantaPort, &Form::edPort},
    {&Settings::orvantaProxy, &Form::edProxyName},
    {&Settings::orvantaProxyPort, &Form::edProxyPort},
    {&Settings::orvantaUserId, &Form::edUserID},
    {&Settings::orvantaUserPass, &Form::edUserPass},
    {&Settings::orvantaVakanzenName, &Form::edVakanzenName},
    {&Settings::orvantaVakanzenPath, &Form::edVakanzenPath},
    {&Settings::orvantaVakanzenPathLocal, &Form::edVakanzenLocalPath},
    {&Settings::orvantaAnfragenPath, &Form::edAnfragenPath},
    {&Settings::orvantaAnfragenName, &Form::edAnfragenName},
};

const TextControl PrinterTexts[] = {
    {&Settings::printOooHost, &Form::OOOHost},
    {&Settings::printOooPort, &Form::OOOPort},
};

const TextControl DialUpTexts[] = {
    {&Settings::rasUserId, &Form::RasUserID},
    {&Settings::rasUserPass, &Form::RasUserPass},
    {&Settings::rasDomain, &Form::RasDomain},
};

// Tested in this order when saving.
const SpeedButton ScrollSpeeds[] = {
    {50, &Form::RB_SS_VERYFAST},
    {100, &Form::RB_SS_FAST},
    {150, &Form::RB_SS_NORMAL},
    {200, &Form::RB_SS_SLOW},
};

// These captions are also the keys under which bookingHintItems is read and set, so changing one
// changes the key its mark is looked up by. They are converted from UTF-8 because of the umlauts.
const std::array<const char *, 12> BookingHintCaptions = {
    "Gast",       "Sperrgrund", "vom / bis",   "Vermietobjekt", "Preis",     "Zahlung",
    "Restbetrag", "Eigentümer", "Information", "Freigabedatum", "Firmen-ID", "gef. Anzahlung",
};

// Fallback entries for selectEntry, given as list indexes: the second height and the first theme.
constexpr int NormalHeight = 1;
constexpr int StandardTheme = 0;

// Taking the array by reference lets the compiler deduce its length. setChecked emits toggled only
// when the state changes, so a connected rule may or may not run during loading.
template <std::size_t N> void loadFlags(const FlagControl (&flags)[N], Form &form, const Settings &settings)
{
    for (const auto &[setting, box] : flags)
        (form.*box)->setChecked(settings.*setting);
}

template <std::size_t N> void saveFlags(const FlagControl (&flags)[N], const Form &form, Settings &settings)
{
    for (const auto &[setting, box] : flags)
        settings.*setting = (form.*box)->isChecked();
}

template <std::size_t N> void loadTexts(const TextControl (&texts)[N], Form &form, const Settings &settings)
{
    for (const auto &[setting, edit] : texts)
        (form.*edit)->setText(settings.*setting);
}

template <std::size_t N> void saveTexts(const TextControl (&texts)[N], const Form &form, Settings &settings)
{
    for (const auto &[setting, edit] : texts)
        settings.*setting = (form.*edit)->text();
}

// The entry at the stored index, or the fallback entry when there is none.
void selectEntry(QComboBox &list, int index, int fallback)
{
    // With three entries, 0 to 2 are accepted, while -1 or 3 selects the fallback. The fallback
    // itself is not checked against the list.
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : fallback);
}

// The index of the entry the list shows; a typed text that names no entry keeps the stored one.
qint16 chosenEntry(const QComboBox &list, qint16 stored)
{
    // The shown text is looked up instead of taking the current index, because an editable list
    // can show text that differs from its current entry. Of two equal entries the first one
    // counts.
    const int index = list.findText(list.currentText(), Qt::MatchExactly);
    return index < 0 ? stored : static_cast<qint16>(index);
}

// The number the user typed counts as the position; the check at leaving and at Ok holds it to
// the up-down's range.
int positionOf(const UpDown &upDown)
{
    // A text that can't be read as a count falls back to the up-down's last position.
    const std::optional<double> typed = TypedNumber::read(upDown.associate()->text(), TypedNumber::Kind::Count);
    return typed ? static_cast<int>(*typed) : upDown.position();
}

QString standardFolderDialog(QWidget *owner)
{
    QFileDialog dialog(owner);
    prepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling and an empty selection both give an empty string, which btnPathClick takes as no
    // change.
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Sets the box and its arrows into the run of blanks its label leaves for them, wherever the
// label's font puts that run.
void placeInLabelGap(const QLabel &label, QWidget &box, QWidget &arrows)
{
    const QString text = label.text();
    const qsizetype gap = text.indexOf(QStringLiteral("  "));
    // Takes the text up to and including the first of the two blanks. In "Halte  Tage" the gap is
    // at 5, so the width of "Halte " is added to the label's x. Without a double blank indexOf
    // gives -1, left(0) is empty and the box lands on the label's left edge.
    box.move(label.x() + label.fontMetrics().horizontalAdvance(text.left(gap + 1)), box.y());
    // right() is the last column inside the box: at x 100 with width 40 it is 139, so the arrows
    // start at 140, directly beside it.
    arrows.move(box.geometry().right() + 1, arrows.y());
}

void showLastError()
{
    DialogService::instance().messageBox(MessageKind::Plain, GetLastErrorText(), buttonBit(MessageButton::Ok));
}

} // namespace

// The order matters. The hint items must exist before loadSettings can mark them, and the signals
// are connected first so that loading runs the rules of boxes that change. The services are moved
// into the member, so the body reads m_services and not the parameter.
TAEinstellungen::TAEinstellungen(QWidget *owner, SettingsFrameServices services)
    : QFrame(owner), m_ui(std::make_unique<Form>()), m_services(std::move(services))
{
    m_ui->setupUi(this);
    for (const char *caption : BookingHintCaptions) {
        auto *item = new QListWidgetItem(QString::fromUtf8(caption), m_ui->CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The editor of a connection entry starts without a type.
    m_ui->DatabaseType->setCurrentIndex(-1);
    // positionOf reads the typed text through the associate, so both up-downs need theirs before
    // anything is saved.
    m_ui->UpDown1->setAssociate(m_ui->edDaysHold);
    m_ui->UpDown2->setAssociate(m_ui->edAnzahlTage);
    placeInLabelGap(*m_ui->lblDaysHold, *m_ui->edDaysHold, *m_ui->UpDown1);
    m_ui->lblUserDataSaved->hide();
    // A caller may supply its own folder chooser; without one the standard dialog fills the place,
    // so btnPathClick can call it without a check.
    if (!m_services.browseForFolder)
        m_services.browseForFolder = standardFolderDialog;
    connectControls();
    loadSettings();
    checkTypedNumberFields(typedFields());
}

TAEinstellungen::~TAEinstellungen() = default;

// The gap is measured in the label's font, so a new font shifts it. The base class handles the
// event first, and the box and its arrows are then placed again.
void TAEinstellungen::changeEvent(QEvent *event)
{
    CommandEdge::run([&] {
        QFrame::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            placeInLabelGap(*m_ui->lblDaysHold, *m_ui->edDaysHold, *m_ui->UpDown1);
    });
}

void TAEinstellungen::connectControls()
{
    connectCommand(m_ui->cbFragnach, &QCheckBox::toggled, this, &TAEinstellungen::cbFragnachClick);
    connectCommand(m_ui->cbResevierauto, &QCheckBox::toggled, this, &TAEinstellungen::cbResevierautoClick);
    connectCommand(m_ui->cbProxy, &QCheckBox::toggled, this, &TAEinstellungen::cbProxyClick);
    connectCommand(m_ui->cbAnonym, &QCheckBox::toggled, this, &TAEinstellungen::cbAnonymClick);
    connectCommand(m_ui->cbAnfragen, &QCheckBox::toggled, this, &TAEinstellungen::cbAnfragenClick);
    connectCommand(m_ui->btnPath, &QPushButton::clicked, this, &TAEinstellungen::btnPathClick);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TAEinstellungen::Button1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TAEinstellungen::Button2Click);
    // activated fires for the user's choice only, so a selection made by code, as in loadSettings,
    // has to call showConnectionEntry itself.
    connectCommand(m_ui->Connection, &QComboBox::activated, this, &TAEinstellungen::ConnectionChange);
    connectCommand(m_ui->newDB, &QPushButton::clicked, this, &TAEinstellungen::newDBClick);
    connectCommand(m_ui->saveDB, &QPushButton::clicked, this, &TAEinstellungen::saveDBClick);
    connectCommand(m_ui->delDB, &QPushButton::clicked, this, &TAEinstellungen::delDBClick);
    connectCommand(m_ui->transferDBbtn, &QPushButton::clicked, this, &TAEinstellungen::transferDBbtnClick);
    // currentIndexChanged also fires when code changes the index, unlike the signal used for
    // Connection.
    connectCommand(m_ui->lblCompanyId, &QComboBox::currentIndexChanged, this, &TAEinstellungen::lblCompanyIdChange);
    connectCommand(m_ui->btnSaveUserData, &QPushButton::clicked, this, &TAEinstellungen::btnSaveUserDataClick);
    connectCommand(m_ui->btnNewCompany, &QPushButton::clicked, this, &TAEinstellungen::btnNewCompanyClick);
}

void TAEinstellungen::loadSettings()
{
    // Comes first because the active connection is looked up in the list below.
    loadConnectionList();
    // Must exist before loadDialUp, whose fillRasConnections reads the entries from it.
    m_rasManager = std::make_unique<TRasManager>(m_services.phoneBook);
    m_ui->PageControl1->setCurrentIndex(0);
    const QString active =
        m_services.config.readString(QStringLiteral("DATABASE"), QStringLiteral("DatabaseConnection"), {});
    const int activeIndex = m_ui->Connection->findText(active, Qt::MatchExactly);
    // A stored name that is no longer in the list selects nothing here and shows no entry.
    if (activeIndex >= 0) {
        m_ui->Connection->setCurrentIndex(activeIndex);
        showConnectionEntry(active);
    }
    loadChoices();
    loadFlags();
    loadOnlineLink();
    loadDialUp();
    loadBookingHintItems();
    // Every rule holds for the loaded values, also where a box kept its designed state.
    cbFragnachClick();
    cbResevierautoClick();
    cbProxyClick();
    cbAnonymClick();
    cbAnfragenClick();
}

// Built afresh at each call, with the labels' current texts to go with the two number fields. The
// constructor and numbersAccepted share it, so both check the same fields.
QList<TypedNumberField> TAEinstellungen::typedFields() const
{
    return {upDownCount(*m_ui->UpDown1, m_ui->lblDaysHold->text()),
            upDownCount(*m_ui->UpDown2, m_ui->lblAnzahlTage->text())};
}

// saveSettings does not make this check itself, so it has to be asked before that call.
bool TAEinstellungen::numbersAccepted() const
{
    return acceptTypedNumbers(typedFields());
}

void TAEinstellungen::loadChoices()
{
    const Settings &settings = m_services.settings;
    m_ui->cbAskBackup->setChecked(settings.askBackup);
    // Any other style leaves the designed choice, the full design.
    if (settings.formStyle == 1)
        m_ui->RB_FS_1->setChecked(true);
    else if (settings.formStyle == 2)
        m_ui->RB_FS_2->setChecked(true);
    // A stored 100 checks RB_SS_FAST; a value outside the table, such as 120, matches no row and
    // leaves the designed choice.
    for (const auto &[milliseconds, button] : ScrollSpeeds) {
        if (settings.scrollSpeed == milliseconds)
            (m_ui.get()->*button)->setChecked(true);
    }
    selectEntry(*m_ui->cmbBPlanHeight, settings.bplanHeight, NormalHeight);
    selectEntry(*m_ui->cmbBPlanTheme, settings.bplanTheme, StandardTheme);
}

// The member function hides the free template of the same name, so the template is called with a
// leading "::".
void TAEinstellungen::loadFlags()
{
    const Settings &settings = m_services.settings;
    ::loadFlags(ReservationFlags, *m_ui, settings);
    m_ui->UpDown1->setPosition(settings.daysToHold);
    ::loadFlags(ConfirmationFlags, *m_ui, settings);
    ::loadFlags(GeneralFlags, *m_ui, settings);
    cbFragnachClick();
}

void TAEinstellungen::loadOnlineLink()
{
    const Settings &settings = m_services.settings;
    m_ui->edPicturePath->setText(settings.picturePath);
    ::loadFlags(OnlineFlags, *m_ui, settings);
    // Goes through the up-down and not through the text tables, because this setting is a number.
    m_ui->UpDown2->setPosition(settings.orvantaDaysToSync);
    loadTexts(OnlineTexts, *m_ui, settings);
    cbAnfragenClick();
}

void TAEinstellungen::loadDialUp()
{
    const Settings &settings = m_services.settings;
    (settings.rasUseRas ? m_ui->rbUseRAS : m_ui->rbDontUseRAS)->setChecked(true);
    ::loadFlags(WindowFlags, *m_ui, settings);
    loadTexts(PrinterTexts, *m_ui, settings);
    // The list is filled before the stored entry is looked up, since filling it ends without a
    // selection. If the entry is gone, findText gives -1 and nothing is selected.
    fillRasConnections();
    m_ui->RasConnections->setCurrentIndex(m_ui->RasConnections->findText(settings.rasConnection, Qt::MatchExactly));
    loadTexts(DialUpTexts, *m_ui, settings);
    // Runs after the stored values are loaded, because it overrides the dial-up choice among them.
    if (!m_services.phoneBook.serviceAvailable())
        offerDirectConnectionOnly();
    if (!m_services.trayAvailable)
        offerTrayNoticeOnlyWithTray();
}

// Without a dial-up service the link always goes over the network connection: the dial-up
// choice and its entries are left out, and the tab says why.
void TAEinstellungen::offerDirectConnectionOnly()
{
    m_ui->rbDontUseRAS->setChecked(true);
    // The list's type is spelled out because the controls are of different classes. Hidden fields
    // keep their loaded texts, and saveOnlineLink still writes those back.
    for (QWidget *dialUp : std::initializer_list<QWidget *>{
             m_ui->rbUseRAS, m_ui->RasConnections, m_ui->Button1, m_ui->Button2, m_ui->lblRasUserID, m_ui->RasUserID,
             m_ui->lblRasUserPass, m_ui->RasUserPass, m_ui->lblRasDomain, m_ui->RasDomain})
        dialUp->hide();
    m_ui->lblRasInfo1->setText(
        QStringLiteral("Unter Linux gibt es kein DFÜ-Netzwerk wie unter Windows, über das Brelvo wählen könnte."));
    m_ui->lblRasInfo2->setText(QStringLiteral("Brelvo verbindet sich über die Netzwerkverbindung des Systems."));
}

// Without a tray the program is never hidden there, so the notice before hiding has nothing to
// announce: its check box keeps the stored value but is left out, and its tool tip says why.
void TAEinstellungen::offerTrayNoticeOnlyWithTray()
{
    m_ui->cbMainFormHideInfo->setEnabled(false);
    m_ui->cbMainFormHideInfo->setToolTip(noTrayReason());
}

void TAEinstellungen::loadBookingHintItems()
{
    // The item's caption is the key, so the order of the rows doesn't matter to the stored marks.
    for (int row = 0; row < m_ui->CheckListBox1->count(); ++row) {
        QListWidgetItem *item = m_ui->CheckListBox1->item(row);
        const bool shown = m_services.settings.bookingHintItems.shown(item->text());
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
}

void TAEinstellungen::fillRasConnections()
{
    m_ui->RasConnections->clear();
    for (int index = 0; index < m_rasManager->GetCount(); ++index)
        m_ui->RasConnections->addItem(m_rasManager->GetName(index));
    // Adding to an empty combo box selects its first entry, so the selection is taken away again.
    // A caller that wants one sets it afterwards, as loadDialUp does.
    m_ui->RasConnections->setCurrentIndex(-1);
}

// The save methods only fill the settings object; saveConfig comes after them and after the two
// window flags, so that it receives the complete set.
void TAEinstellungen::saveSettings()
{
    saveChoices();
    saveFlags();
    saveOnlineLink();
    saveBookingHintItems();
    Settings &settings = m_services.settings;
    settings.mainFormHideInfo = m_ui->cbMainFormHideInfo->isChecked();
    settings.mainFormCloseQuestion = m_ui->cbMainFormClose->isChecked();
    m_services.globals.saveConfig(m_services.config, settings, m_services.chart);
    // The chart may be absent. When there is one, it is told to redraw in full after the new
    // settings are in place.
    if (m_services.chart)
        m_services.chart->setRedrawFull(true);
    // fillRasConnections dereferences the manager, so a new one must be made before it is called
    // again, as loadSettings and Button1Click do.
    m_rasManager.reset();
}

void TAEinstellungen::saveChoices()
{
    Settings &settings = m_services.settings;
    if (m_ui->RB_FS_1->isChecked())
        settings.formStyle = 1;
    else if (m_ui->RB_FS_2->isChecked())
        settings.formStyle = 2;
    for (const auto &[milliseconds, button] : ScrollSpeeds) {
        if ((m_ui.get()->*button)->isChecked()) {
            settings.scrollSpeed = milliseconds;
            // One button stands for the speed, so the search ends at the first checked one. With
            // none checked the stored speed stays.
            break;
        }
    }
    // The stored index is passed in as the value to keep when the list shows a text that is not
    // one of its entries.
    settings.bplanHeight = chosenEntry(*m_ui->cmbBPlanHeight, settings.bplanHeight);
    settings.bplanTheme = chosenEntry(*m_ui->cmbBPlanTheme, settings.bplanTheme);
}

void TAEinstellungen::saveFlags()
{
    Settings &settings = m_services.settings;
    settings.askBackup = m_ui->cbAskBackup->isChecked();
    ::saveFlags(ReservationFlags, *m_ui, settings);
    // Read through positionOf so that a number typed into the field counts even if the up-down has
    // not taken it over.
    settings.daysToHold = positionOf(*m_ui->UpDown1);
    settings.picturePath = m_ui->edPicturePath->text();
    ::saveFlags(OnlineFlags, *m_ui, settings);
    ::saveFlags(GeneralFlags, *m_ui, settings);
    settings.orvantaDaysToSync = positionOf(*m_ui->UpDown2);
    // Disabled boxes keep and save their own marks.
    ::saveFlags(ConfirmationFlags, *m_ui, settings);
}

void TAEinstellungen::saveOnlineLink()
{
    Settings &settings = m_services.settings;
    saveTexts(OnlineTexts, *m_ui, settings);
    settings.rasUseRas = m_ui->rbUseRAS->isChecked();
    settings.printOooOverwrite = m_ui->OOOSettings->isChecked();
    saveTexts(PrinterTexts, *m_ui, settings);
    // No selection is stored as an empty name, which matches no ordinary entry at the next
    // loading, so the list stays unselected.
    settings.rasConnection = m_ui->RasConnections->currentIndex() < 0 ? QString() : m_ui->RasConnections->currentText();
    saveTexts(DialUpTexts, *m_ui, settings);
}

void TAEinstellungen::saveBookingHintItems()
{
    for (int row = 0; row < m_ui->CheckListBox1->count(); ++row) {
        const QListWidgetItem *item = m_ui->CheckListBox1->item(row);
        // Sets the mark for checked and unchecked rows alike, so that clearing a box is stored
        // too.
        m_services.settings.bookingHintItems.set(item->text(), item->checkState() == Qt::Checked);
    }
}

void TAEinstellungen::cbFragnachClick()
{
    const bool enabled = m_ui->cbFragnach->isChecked();
    // cbMainFormClose follows askBefore too, although its setting is loaded with the window flags
    // and not with the confirmations.
    for (QCheckBox *box : {m_ui->cbKundeFrage, m_ui->cbVermietobjektFrage, m_ui->cbEigentuemerFrage,
                           m_ui->cbPreisklasseFrage, m_ui->cbLeistungFrage, m_ui->cbAusstattungFrage,
                           m_ui->cbBewegungFrage, m_ui->cbVeraendernFrage, m_ui->cbMainFormClose})
        box->setEnabled(enabled);
}

// Switches what can be edited and nothing more: the number of days is still read and saved while
// its field is disabled.
void TAEinstellungen::cbResevierautoClick()
{
    const bool enabled = m_ui->cbResevierauto->isChecked();
    m_ui->edDaysHold->setEnabled(enabled);
    m_ui->cbshowResevations->setEnabled(enabled);
}

void TAEinstellungen::cbProxyClick()
{
    // The group around them stays disabled, and with it the fields.
    const bool enabled = m_ui->cbProxy->isChecked();
    m_ui->edProxyName->setEnabled(enabled);
    m_ui->edProxyPort->setEnabled(enabled);
}

void TAEinstellungen::cbAnonymClick()
{
    // Inverted: a checked box disables the user name and password fields, and their texts stay in
    // place and are saved.
    const bool enabled = !m_ui->cbAnonym->isChecked();
    m_ui->edUserID->setEnabled(enabled);
    m_ui->edUserPass->setEnabled(enabled);
}

void TAEinstellungen::cbAnfragenClick()
{
    const bool enabled = m_ui->cbAnfragen->isChecked();
    // The labels and hints are switched along with their fields. The list's type is spelled out
    // because a check box, edits and labels have no common type to deduce.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_ui->cbEnquiries, m_ui->edAnfragenPath, m_ui->edAnfragenName, m_ui->lblAnfragenPath,
             m_ui->lblAnfragenPathHint, m_ui->lblAnfragenName, m_ui->lblAnfragenNameHint})
        control->setEnabled(enabled);
}

void TAEinstellungen::btnPathClick()
{
    const QString path = m_services.browseForFolder(this);
    // An empty path means no folder was chosen, and the one shown stays. A new path reaches the
    // settings only with saveFlags.
    if (!path.isEmpty())
        m_ui->edPicturePath->setText(path);
}

void TAEinstellungen::Button1Click()
{
    const RasPhoneBook::DialogCall call = m_services.phoneBook.createEntry(this);
    // Without the service there is nothing to reload. A missing entry point is reported, but the
    // list is rebuilt in that case as well.
    if (call == RasPhoneBook::DialogCall::Unavailable)
        return;
    if (call == RasPhoneBook::DialogCall::EntryPointMissing)
        showLastError();
    // The manager is made anew from the phone book before the list is refilled from it. Refilling
    // clears the selection, so the user picks the entry afterwards.
    m_rasManager = std::make_unique<TRasManager>(m_services.phoneBook);
    fillRasConnections();
}

void TAEinstellungen::Button2Click()
{
    // Without a selected entry there is no name to pass on, so the click does nothing.
    if (m_ui->RasConnections->currentText().isEmpty())
        return;
    // Here only a missing entry point is reported; the other results pass silently, and the list
    // is left as it is.
    if (m_services.phoneBook.editEntry(this, m_ui->RasConnections->currentText()) ==
        RasPhoneBook::DialogCall::EntryPointMissing)
        showLastError();
}
