/*
 * Shows the services catalogue one group at a time and lets the user add, edit and delete services
 * through a modal dialog. One in-memory catalogue, loaded in the constructor, is shared by the
 * handlers: they change it and then rebuild the list, whose rows carry pointers into it. A
 * dialog's entry passes through a check built by entryCheck, which reads the fields, reports a
 * refusal and hands accepted values back in an EnteredService owned by the handler. Additions and
 * edits reach the database through SaveAndClose, while a deletion goes there first and leaves the
 * catalogue only afterwards.
 */
#include "masterdata/Fr_leistungen.h"

#include "app/AppConstants.h"
#include "db/DBAdapter.h"
#include "db/Leistungen.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/Fo_neueleistung.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/NumberFormat.h"
#include "platform/TypedNumber.h"
#include "ui_Fr_leistungen.h"
#include "widgets/ContextMenu.h"
#include "widgets/ModalDialog.h"
#include "widgets/XPWizardHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <optional>

namespace {

// Heads the group box even when the catalogue is empty, so there is a group to add the first
// service to.
const QString StandardGroup = QStringLiteral("Standard");
constexpr int IconError = 0;
constexpr int IconQuestion = 6;
constexpr int ButtonsYesNo = 3;
constexpr int ButtonOk = 4;
constexpr int AnswerYes = 1;
// Column 0 of a row keeps the pointer to its service under this role; FillList writes it and
// selectedService reads it back.
constexpr int ServiceRole = Qt::UserRole;

void showError(const QString &comment, const QString &text)
{
    DialogService::instance().showDiag(AppConstants::ProductTitle, QStringLiteral("Fehler..."), comment, text,
                                       IconError, ButtonOk);
}

// What the dialog's fields give for a service, or the reason to refuse them.
struct EnteredService {
    QString name;
    QString unit;
    float costs = 0;
    float tax = 0;
    QString equalGroup; // the group holding an equal service, for a refused addition
};

// The outcome of one check. Tests run in the order name, unit, numbers, equal service, and the
// first that fails decides, so the user hears of one problem at a time.
enum class Entry { Valid, NoName, NoUnit, NoNumber, Equal };

// The number as a person types it in the workstation's format.
std::optional<float> typedNumber(const QString &text, TypedNumber::Kind kind)
{
    const std::optional<double> value = TypedNumber::read(text, kind);
    if (!value)
        return std::nullopt;
    // Narrowed here, so the price compared by FindEqual is the same float that is later put into
    // the service.
    return static_cast<float>(*value);
}

// Name and unit are written to `entered` even when the entry is refused; costs and tax only when
// both numbers can be read. After anything but Valid the contents are therefore not to be used as
// a service.
Entry readEntry(const TNeueLeistung &dialog, bool emptyIsZero, EnteredService &entered)
{
    entered.name = dialog.Desc()->text();
    entered.unit = dialog.Chunks()->currentText();
    if (entered.name.isEmpty())
        return Entry::NoName;
    if (entered.unit.isEmpty())
        return Entry::NoUnit;
    // For an addition an empty number counts as zero: price "" and tax "7" are read as "0" and
    // "7". For an edit the empty text goes to the reader unchanged.
    const auto orZero = [emptyIsZero](const QString &text) {
        return emptyIsZero && text.isEmpty() ? QStringLiteral("0") : text;
    };
    const std::optional<float> costs = typedNumber(orZero(dialog.Price()->text()), TypedNumber::Kind::Amount);
    const std::optional<float> tax = typedNumber(orZero(dialog.Tax()->text()), TypedNumber::Kind::Rate);
    if (!costs || !tax)
        return Entry::NoNumber;
    entered.costs = *costs;
    entered.tax = *tax;
    return Entry::Valid;
}

// Equal when the catalogue holds a service with the entry's name, unit and price; such a service
// cannot be added in any group.
Entry checkNotInCatalogue(const TLeistungen &catalogue, EnteredService &entered)
{
    const TLeistung *equal = catalogue.FindEqual(entered.name, entered.unit, entered.costs);
    if (!equal)
        return Entry::Valid;
    // Copied out because the message must name the group, which may be another one than the group
    // on show.
    entered.equalGroup = equal->GROUP;
    return Entry::Equal;
}

// The message of a refused entry; the verb is "hinzugefügt" or "bearbeitet".
void reportEntry(Entry entry, const QString &verb, const EnteredService &entered)
{
    // Closes each message: with the verb "bearbeitet" it reads "Die Leistung wurde NICHT
    // bearbeitet!".
    const QString notDone = QStringLiteral("Die Leistung wurde NICHT ") + verb + u'!';
    switch (entry) {
    case Entry::Valid:
        // A valid entry is silent, so the caller can report without testing first.
        return;
    case Entry::NoName:
        return showError(QStringLiteral("...kein Name angegeben!"),
                         QStringLiteral("Sie haben keinen Name angegeben!\r\n") + notDone);
    case Entry::NoUnit:
        return showError(QStringLiteral("...keine Einheit angegeben!"),
                         QStringLiteral("Sie haben keine Einheit angegeben!\r\n") + notDone);
    case Entry::NoNumber:
        return showError(QStringLiteral("...Daten fehlerhaft!"),
                         QStringLiteral("Die von Ihnen angegebenen Daten waren nicht korrekt.\n") + notDone);
    case Entry::Equal:
        return showError(QStringLiteral("...Leistung schon vorhanden!"),
                         QStringLiteral("Die Gruppe \"%1\" enthält bereits eine Leistung mit diesem Namen, dieser "
                                        "Einheit und diesem Preis!\r\n")
                                 .arg(entered.equalGroup) +
                             notDone);
    }
}

// The field the user has to mend for a refused entry.
QWidget *fieldToMend(Entry entry, const TNeueLeistung &dialog)
{
    // Null stands for an accepted entry. NoNumber does not tell which of the two numbers failed,
    // so the price field is given for both.
    switch (entry) {
    case Entry::Valid:
        return nullptr;
    case Entry::NoName:
    case Entry::Equal:
        return dialog.Desc();
    case Entry::NoUnit:
        return dialog.Chunks();
    case Entry::NoNumber:
        return dialog.Price();
    }
    return nullptr;
}

// Checks the dialog's entry on Ok, says why it is refused and keeps what it takes in `entered`.
// With a catalogue, an entry equal to one of its services is refused too.
TNeueLeistung::EntryCheck entryCheck(bool emptyIsZero, const QString &verb, EnteredService &entered,
                                     const TLeistungen *catalogue = nullptr)
{
    // `entered` is captured by reference and must live for as long as the dialog can run the
    // check; both handlers keep it beside the dialog during showModal. Each further Ok overwrites
    // it, so the accepted attempt is what remains. The verb is copied, as it comes from a
    // temporary.
    return [emptyIsZero, verb, &entered, catalogue](const TNeueLeistung &dialog) {
        Entry entry = readEntry(dialog, emptyIsZero, entered);
        if (entry == Entry::Valid && catalogue)
            entry = checkNotInCatalogue(*catalogue, entered);
        reportEntry(entry, verb, entered);
        return fieldToMend(entry, dialog);
    };
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

} // namespace

// Menu actions and buttons share the same handlers, so both ways behave alike. The catalogue has
// to be loaded before the groups and the list are filled, since both are built from it.
TLeistungenFrame::TLeistungenFrame(KxSQL &sql, const DBAdapter &dictionary, bool askDelete, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TLeistungenFrame>()), m_sql(sql), m_dictionary(dictionary),
      m_askDelete(askDelete), m_services(std::make_unique<TLeistungen>()), m_popup(new QMenu(this))
{
    m_ui->setupUi(this);
    m_popup->setObjectName(QStringLiteral("PopupMenuL"));
    const auto addAction = [this](const char *name, const QString &text, void (TLeistungenFrame::*handler)()) {
        QAction *action = m_popup->addAction(text, this, handler);
        action->setObjectName(QString::fromLatin1(name));
    };
    addAction("Hinzufgen1", QStringLiteral("Hinzufügen"), &TLeistungenFrame::Button2Click);
    addAction("Bearbeiten1", QStringLiteral("Bearbeiten"), &TLeistungenFrame::Button3Click);
    addAction("Lschen1", QStringLiteral("Löschen"), &TLeistungenFrame::Button4Click);
    m_popup->addSeparator();
    // Has no handler: choosing it just closes the menu. Its object name is what PopupMenuLPopup
    // looks for.
    m_popup->addAction(QStringLiteral("Abbrechen"))->setObjectName(QStringLiteral("Abbrechen1"));
    connectCommand(m_popup, &QMenu::aboutToShow, this, &TLeistungenFrame::PopupMenuLPopup);
    popUpOnRightClick(*m_ui->LVItems, *m_popup);
    m_ui->LVItems->header()->setSectionsClickable(false);
    m_ui->LVItems->header()->resizeSection(0, 220);
    m_ui->LVItems->header()->resizeSection(1, 100);
    // Section 3 is the price; the columns follow the order of the texts in FillList, counted from
    // 0.
    m_ui->LVItems->header()->resizeSection(3, 80);

    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TLeistungenFrame::Button1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TLeistungenFrame::Button2Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TLeistungenFrame::Button3Click);
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TLeistungenFrame::Button4Click);
    connectCommand(m_ui->LVItems, &QTreeWidget::itemDoubleClicked, this, &TLeistungenFrame::Button3Click);
    connectCommand(m_ui->CBLGruppen, &QComboBox::currentIndexChanged, this, &TLeistungenFrame::FillList);

    m_dictionary.loadServices(*m_services, m_sql);
    FillGroups();
    FillList();
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
TLeistungenFrame::~TLeistungenFrame() = default;

QMenu *TLeistungenFrame::PopupMenuL() const
{
    return m_popup;
}

void TLeistungenFrame::SaveAndClose()
{
    if (!m_dictionary.saveServices(*m_services, m_sql))
        return;
    // The result is Cancel after a successful save too, so it does not mean that changes were
    // dropped. Without a modal host the save stands and nothing is closed.
    if (ModalDialog *host = owningModalDialog(*this))
        host->setModalResult(ModalResult::Cancel);
}

// Groups have no store of their own here; they are gathered from the services. Services in
// "Standard", "Wellness" and "Wellness" give two entries.
void TLeistungenFrame::FillGroups()
{
    m_ui->CBLGruppen->clear();
    m_ui->CBLGruppen->addItem(StandardGroup);
    for (int i = 0; i < m_services->Count(); ++i) {
        const QString &group = m_services->Get(i)->GROUP;
        // MatchFixedString compares whole texts without regard to case, so a group differing only
        // in case gets no second entry.
        if (m_ui->CBLGruppen->findText(group, Qt::MatchFixedString) < 0)
            m_ui->CBLGruppen->addItem(group);
    }
    m_ui->CBLGruppen->setCurrentIndex(0);
}

// Rebuilds the rows from the catalogue, which also drops the selection. It must run after each
// change to the services, or rows would show old values or point to a removed service.
void TLeistungenFrame::FillList()
{
    m_ui->LVItems->clear();
    // Clearing the group box leaves it without a current entry, and its index change leads here;
    // the list then just stays empty.
    if (m_ui->CBLGruppen->currentIndex() < 0)
        return;
    const QString group = m_ui->CBLGruppen->currentText();
    for (int i = 0; i < m_services->Count(); ++i) {
        TLeistung *service = m_services->Get(i);
        if (service->GROUP != group)
            continue;
        auto *row = new QTreeWidgetItem(m_ui->LVItems,
                                        {service->NAME, service->CHUNKS, yesNo(service->AUTO),
                                         NumberFormat::twoDecimals(service->COSTS),
                                         TypedNumber::writtenRate(service->TAX), yesNo(service->MULTIPLICATION)});
        // Stored as an untyped pointer, so selectedService must cast back to exactly TLeistung.
        // The row does not own the service.
        row->setData(0, ServiceRole, QVariant::fromValue(static_cast<void *>(service)));
    }
}

// A new group exists only as an entry of the box until a service is added to it; nothing is
// written to the catalogue here.
void TLeistungenFrame::Button1Click()
{
    const QString name = SimpleInput(
        QStringLiteral("Neue Grupper erstellen"), QStringLiteral("Gruppenname:"), QString(), QString(),
        [this](const QString &typed) {
            // True accepts the typed name. The comparison is the one FillGroups uses, so
            // "standard" is refused beside "Standard".
            if (m_ui->CBLGruppen->findText(typed, Qt::MatchFixedString) < 0)
                return true;
            showError(
                QStringLiteral("...Gruppe schon Vorhanden!"),
                QStringLiteral("Eine Gruppe mit diesem Namen existiert bereits! Gruppe wurde NICHT hinzugefügt!"));
            return false;
        });
    // Neither an empty text nor "-1" becomes a group.
    if (name.isEmpty() || name == u"-1")
        return;
    m_ui->CBLGruppen->addItem(name);
    // addItem appends, so the new group is the last: with three groups before, it is at index 3.
    m_ui->CBLGruppen->setCurrentIndex(m_ui->CBLGruppen->count() - 1);
    FillList();
}

// The new service is filed under the group on show, which is why a current group is required.
// Cancelling leaves the catalogue as it was.
void TLeistungenFrame::Button2Click()
{
    if (m_ui->CBLGruppen->currentIndex() < 0)
        return;
    {
        TNeueLeistung dialog(this);
        EnteredService entered;
        // Passing the catalogue turns on the test for an equal service; `true` lets empty numbers
        // count as zero.
        dialog.setEntryCheck(entryCheck(true, QStringLiteral("hinzugefügt"), entered, m_services.get()));
        // The entry check has refused a service equal to one of the catalogue, so Add takes it.
        if (dialog.showModal() == ModalResult::Ok)
            m_services->Add(entered.name, CreateLeistung(-1, m_ui->CBLGruppen->currentText(), entered.name,
                                                         QStringLiteral("none"), entered.unit,
                                                         dialog.Auto()->isChecked(), entered.costs, entered.tax,
                                                         dialog.DayPrice()->isChecked()));
    }
    FillList();
}

void TLeistungenFrame::showService(TNeueLeistung &dialog, const TLeistung &service)
{
    dialog.glWizardHeader1()->setCaptions({QStringLiteral("Leistung bearbeiten...")});
    dialog.glWizardHeader1()->setComments({QStringLiteral("nehmen Sie bitte Ihre Veränderungen vor.")});
    dialog.Desc()->setText(service.NAME);
    // Set as edit text, so a unit that is not among the box's choices can be shown too.
    dialog.Chunks()->setEditText(service.CHUNKS);
    dialog.Auto()->setChecked(service.AUTO);
    dialog.Price()->setText(NumberFormat::twoDecimals(service.COSTS));
    dialog.Tax()->setText(TypedNumber::writtenRate(service.TAX));
    dialog.DayPrice()->setChecked(service.MULTIPLICATION);
}

// Changes the selected service in place and only after Ok, so a cancelled dialog leaves it
// untouched. Its group is not editable here and stays the same.
void TLeistungenFrame::Button3Click()
{
    TLeistung *service = selectedService();
    if (!service)
        return;
    {
        TNeueLeistung dialog(this);
        // Goes together with the `false` given to entryCheck below; change both or neither.
        dialog.setNumbersMayBeEmpty(false);
        showService(dialog, *service);
        EnteredService entered;
        // No catalogue is passed: with only the tax changed, name, unit and price would still
        // match, and the service would be refused as equal to itself.
        dialog.setEntryCheck(entryCheck(false, QStringLiteral("bearbeitet"), entered));
        if (dialog.showModal() == ModalResult::Ok) {
            // Marks the service as changed for the later save.
            service->STATE = 1;
            service->NAME = entered.name;
            service->CHUNKS = entered.unit;
            service->AUTO = dialog.Auto()->isChecked();
            service->COSTS = entered.costs;
            service->TAX = entered.tax;
            service->MULTIPLICATION = dialog.DayPrice()->isChecked();
        }
    }
    FillList();
}

bool TLeistungenFrame::confirmDelete() const
{
    // When the workstation does not ask, the dialog is skipped and the deletion counts as
    // confirmed; otherwise anything but Yes stops it.
    return !m_askDelete ||
           DialogService::instance().showDiag(
               AppConstants::ProductTitle, QStringLiteral("Löschen"), QStringLiteral("Sind Sie sicher?"),
               QStringLiteral("Wollen Sie die Leistung wirklich löschen?"), IconQuestion, ButtonsYesNo) == AnswerYes;
}

void TLeistungenFrame::Button4Click()
{
    TLeistung *service = selectedService();
    if (!service || !confirmDelete())
        return;
    // Set before the call because deleteServices receives the whole catalogue, and the mark is
    // what tells it which service is meant.
    service->STATE = -1;
    // One deleted elsewhere has been told and is gone from the list as well.
    if (m_dictionary.deleteServices(*m_services, m_sql) == RecordWrite::Refused) {
        service->STATE = 0;
        return showError(QStringLiteral("...nicht gelöscht!"),
                         QStringLiteral("Die Leistung konnte nicht gelöscht werden und bleibt in der Liste."));
    }
    // Exactly the selected service goes, also where another one is filed under the same name.
    m_services->RemoveItem(service);
    // The removed service's row still holds its pointer, so the list is rebuilt before the user
    // can pick it again.
    FillList();
}

// Runs each time the menu is about to open. Only a current group is required, not a selected
// service; editing and deleting without one simply return.
void TLeistungenFrame::PopupMenuLPopup()
{
    const bool groupSelected = m_ui->CBLGruppen->currentIndex() >= 0;
    for (QAction *action : m_popup->actions()) {
        if (!action->isSeparator() && action->objectName() != u"Abbrechen1")
            action->setEnabled(groupSelected);
    }
}

TLeistung *TLeistungenFrame::selectedService() const
{
    QTreeWidgetItem *row = m_ui->LVItems->currentItem();
    // The current row need not be selected, for instance after its selection was toggled off, and
    // an unselected row must not be edited or deleted.
    if (!row || !row->isSelected())
        return nullptr;
    // The pointer is borrowed from the catalogue and must not be used after the service has been
    // removed.
    return static_cast<TLeistung *>(row->data(0, ServiceRole).value<void *>());
}
