/*
 * Drives the rental-object form: page buttons, charge and discount grids, choice boxes, loading
 * and saving. The record's columns sit in the EFRO_ fields, while owner, company and cure group
 * are chosen in separate boxes. loadRow fills the fields and the Load methods prepare what is
 * shown from them; PrepareShow then fills the choice boxes, so for an existing object it has to
 * follow loadRow. Save runs the other way: it checks, lets the Store methods write the controls
 * back into the EFRO_ fields and hands the form to m_guard. An objectId of -1 marks an object
 * without a stored row.
 */
#include "masterdata/VermietobjektNeu.h"

#include "ui_VermietobjektNeu.h"

#include "app/AppConstants.h"
#include "app/AppGlobals.h"
#include "app/ComboHistory.h"
#include "app/CompanyBox.h"
#include "app/IChartView.h"
#include "app/Kx_global.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Leistungen.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/ChargeGridView.h"
#include "masterdata/MandatoryFieldMarks.h"
#include "masterdata/RentObjectChoices.h"
#include "masterdata/RentObjectSaveChecks.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "widgets/UserFields.h"
#include "widgets/DigitKeys.h"
#include "widgets/TypedNumberCheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <climits>

namespace {

QString typesFile()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/art.txt"));
}

QString categoriesFile()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/kategorie.txt"));
}

// A text missing from the list gives index -1, so the box shows no selection: with the entries A,
// B and C, the current text B selects 1 and D selects -1.
void selectEntry(QComboBox &box, const QStringList &entries, const QString &current)
{
    box.clear();
    box.addItems(entries);
    box.setCurrentIndex(static_cast<int>(entries.indexOf(current)));
}

} // namespace

TVermietobjektNeu::TVermietobjektNeu(const RentObjectEditorServices &services, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TVermietobjektNeu>()), m_services(services),
      m_catalogue(std::make_unique<TLeistungen>()), m_pictures(services.picturePath)
{
    m_ui->setupUi(this);
    MandatoryFieldMarks::markOnShow(*this, DBTables::RO);
    // The hidden list texts are as long as their lists.
    for (QLineEdit *list : {m_ui->EFRO_PRICECLASSES, m_ui->EFRO_ENVIRONMENT, m_ui->EFRO_PICTURES, m_ui->EFRO_DOCUMENTS,
                            m_ui->EFRO_ADDCHARGE_DEFAULTS, m_ui->EFRO_DISCOUNT_DEFAULTS, m_ui->EFRO_SERVICES_DEFAULTS})
        list->setMaxLength(INT_MAX);
    m_ui->EFRO_PICTURES->setReadOnly(true);

    m_userFields = std::make_unique<TUserFields>(m_ui->PBenutzerdaten);
    m_userFields->createFrame();
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList keys;
    // Each user-defined column gets its field here with an empty value; loadFormFields and
    // m_guard.save later reach these fields through m_userFields.
    adapter.getDynFieldKeys(&keys, DBTables::RO);
    for (const QString &key : keys)
        m_userFields->addField(key, adapter.getDynFieldName(DBTables::RO, key), QString());

    m_ui->B_Benutzerdaten->hide();
    m_ui->B_Benutzerdaten->setEnabled(false);
    for (QToolButton *button : {m_ui->B_Hauptdaten, m_ui->B_Ausstattung, m_ui->B_Benutzerdaten, m_ui->B_Bilder,
                                m_ui->B_Dokumente, m_ui->B_Information, m_ui->B_Standardwerte, m_ui->B_Leistungen})
        connectCommand(button, &QToolButton::clicked, this, &TVermietobjektNeu::B_DatenClick);
    showMainPage();

    ComboHistory::loadComboItems(*m_ui->EFRO_TYPE, typesFile());
    ComboHistory::loadComboItems(*m_ui->EFRO_CATEGORY, categoriesFile());
    // Loading the history may leave an entry selected; the blank text keeps it from being taken as
    // the new object's value.
    m_ui->EFRO_TYPE->setCurrentText(QString());
    m_ui->EFRO_CATEGORY->setCurrentText(QString());
    // eventFilter sees just the widgets registered here; a new branch there needs its widget in
    // this list.
    for (QObject *watched : {static_cast<QObject *>(m_ui->EFRO_ZIP_CODE), static_cast<QObject *>(m_ui->EFRO_TYPE),
                             static_cast<QObject *>(m_ui->EFRO_CATEGORY), static_cast<QObject *>(m_ui->TEName),
                             static_cast<QObject *>(m_ui->TEBeschreibung)})
        watched->installEventFilter(this);

    ChargeGridView::setUp(*m_ui->sgAddcharge, QStringLiteral("Zusatzkosten"));
    ChargeGridView::setUp(*m_ui->sgDiscount, QStringLiteral("Zusatzabzüge"));
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, [this] { ChargeGridView::appendRow(*m_ui->sgAddcharge); });
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, [this] { ChargeGridView::appendRow(*m_ui->sgDiscount); });
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, [this] { ChargeGridView::dropCurrentRow(*m_ui->sgAddcharge); });
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, [this] { ChargeGridView::dropCurrentRow(*m_ui->sgDiscount); });

    connectListPages();
    connectServicesPage();
    checkTypedNumberFields(typedFields());
}

TVermietobjektNeu::~TVermietobjektNeu() = default;

// Pages follow the checked state of their buttons rather than the sender, so showMainPage can call
// this too. If two buttons were checked at once, two pages would be visible.
void TVermietobjektNeu::B_DatenClick()
{
    const std::pair<QToolButton *, QWidget *> pages[] = {
        {m_ui->B_Hauptdaten, m_ui->PHauptdaten},       {m_ui->B_Ausstattung, m_ui->PAusstattung},
        {m_ui->B_Benutzerdaten, m_ui->PBenutzerdaten}, {m_ui->B_Bilder, m_ui->PBilder},
        {m_ui->B_Dokumente, m_ui->PDokumente},         {m_ui->B_Information, m_ui->PInformation},
        {m_ui->B_Standardwerte, m_ui->PStandardwerte}, {m_ui->B_Leistungen, m_ui->PLeistungen}};
    for (const auto &[button, page] : pages)
        page->setVisible(button->isChecked());
}

void TVermietobjektNeu::showMainPage()
{
    m_ui->B_Hauptdaten->setChecked(true);
    // setChecked emits no clicked signal, so the pages are switched by hand.
    B_DatenClick();
}

bool TVermietobjektNeu::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::KeyPress) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            // Returning true swallows the key: the field receives digits and whatever else
            // isDigitFieldKey lets through. Combo history and the base filter are skipped here, as
            // for the two equipment fields below.
            if (watched == m_ui->EFRO_ZIP_CODE)
                return !isDigitFieldKey(key);
            if (watched == m_ui->TEName || watched == m_ui->TEBeschreibung)
                return equipmentEditKey(watched, key);
        }
        comboHistoryEvent(watched, event);
        return QWidget::eventFilter(watched, event);
    });
}

void TVermietobjektNeu::comboHistoryEvent(QObject *watched, QEvent *event)
{
    QComboBox *box = watched == m_ui->EFRO_TYPE       ? m_ui->EFRO_TYPE
                     : watched == m_ui->EFRO_CATEGORY ? m_ui->EFRO_CATEGORY
                                                      : nullptr;
    if (!box)
        return;
    const QString file = box == m_ui->EFRO_TYPE ? typesFile() : categoriesFile();
    // Text is added on leaving the box, while a key press is passed on with its modifiers for
    // deleteComboItem to decide whether it removes the entry.
    if (event->type() == QEvent::FocusOut)
        ComboHistory::addComboItem(*box, file);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        ComboHistory::deleteComboItem(*box, file, key->modifiers(), key->key());
    }
}

// The row must already be the connection's current result, as loadFormFields is given the
// connection but not the id.
void TVermietobjektNeu::loadRow(int id)
{
    objectId = id;
    DBAdapter::getInstance().loadFormFields(*this, DBTables::RO, m_services.sql, m_userFields.get());
    m_guard.remember(*this, m_services.sql);
    ownerText = m_ui->EFRO_OWNER_ID->text();
    // Kept apart from the field because StoreCureGroup overwrites it before
    // clearCureGroupWhenChosen compares the two.
    m_loadedCureGroupId = m_ui->EFRO_CURE_CHARGE_ID->text();
    // The steps from here on need the loaded fields: ShowDates, for one, reads the raw date texts,
    // and LoadOwner starts from ownerText.
    LoadEquipment();
    LoadDocuments();
    LoadServices();
    LoadAddcharges();
    LoadDiscounts();
    LoadPictures();
    ShowDates();
    LoadOwner();
    LoadCureGroup();
}

void TVermietobjektNeu::ShowDates()
{
    m_ui->ASSIGNMENT_DATE->setText(RentObjectChoices::dateText(m_ui->EFRO_ASSIGNMENT_DATE->text()));
    m_ui->LAST_CHANGED->setText(RentObjectChoices::dateText(m_ui->EFRO_LAST_CHANGED->text()));
}

void TVermietobjektNeu::LoadOwner()
{
    // ownerText holds the id before this call and the owner's entry text afterwards, the form
    // FillOwners looks up in its list.
    if (!ownerText.isEmpty())
        ownerText = RentObjectChoices::loadOwner(m_services.sql, DBAdapter::getInstance(), ownerText);
}

void TVermietobjektNeu::LoadCureGroup()
{
    const QString id = m_ui->EFRO_CURE_CHARGE_ID->text();
    if (!id.isEmpty())
        m_cureGroupName = RentObjectChoices::loadCureGroup(m_services.sql, DBAdapter::getInstance(), id);
}

void TVermietobjektNeu::PrepareShow()
{
    m_ui->EFRO_NAME->setFocus();
    MergeEquipmentCatalogue();
    LoadPriceClasses();
    FillOwners();
    FillCompanies();
    FillCureGroups();
    DBAdapter::getInstance().loadServices(*m_catalogue, m_services.sql);
    FillServiceGroups();
    FillGroupServices();
}

void TVermietobjektNeu::FillOwners()
{
    selectEntry(*m_ui->edOwner, RentObjectChoices::ownerEntries(m_services.sql, DBAdapter::getInstance()), ownerText);
}

// The companies by name, each keeping its number, which is what is stored.
void TVermietobjektNeu::FillCompanies()
{
    QComboBox &box = *m_ui->edCompanyId;
    box.clear();
    // The blank entry with an empty id lets the user choose no company.
    box.addItem(QString(), QString());
    CompanyBox::addCompanies(box, m_services.globals.companyRecords(), m_services.globals.getCompanyIds());
    CompanyBox::chooseId(box, m_ui->EFRO_COMPANY_ID->text());
}

void TVermietobjektNeu::FillCureGroups()
{
    selectEntry(*m_ui->edCureGroup, RentObjectChoices::cureGroupNames(m_services.sql, DBAdapter::getInstance()),
                m_cureGroupName);
}

void TVermietobjektNeu::StampDates()
{
    const RentObjectChoices::Dates stamped = RentObjectChoices::stampDates(
        {m_ui->EFRO_ASSIGNMENT_DATE->text(), m_ui->EFRO_LAST_CHANGED->text()}, Clock::instance().civilSeconds());
    m_ui->EFRO_ASSIGNMENT_DATE->setText(stamped.assignment);
    m_ui->EFRO_LAST_CHANGED->setText(stamped.lastChanged);
}

void TVermietobjektNeu::StoreOwner()
{
    m_ui->EFRO_OWNER_ID->setText(RentObjectChoices::storeOwner(m_ui->edOwner->currentText()));
}

void TVermietobjektNeu::StoreCompany()
{
    m_ui->EFRO_COMPANY_ID->setText(RentObjectChoices::storeCompany(CompanyBox::chosenId(*m_ui->edCompanyId)));
}

void TVermietobjektNeu::StoreCureGroup()
{
    m_ui->EFRO_CURE_CHARGE_ID->setText(RentObjectChoices::storeCureGroup(
        m_services.sql, DBAdapter::getInstance(), m_ui->edCureGroup->currentText(), m_ui->EFRO_CURE_CHARGE_ID->text()));
}

// An empty address passes. One that IsValidEmail rejects causes a beep and goes to the check in
// RentObjectSaveChecks, which can still let it through; otherwise the focus moves to the field.
bool TVermietobjektNeu::emailAccepted()
{
    const QString email = m_ui->EFRO_EMAIL->text();
    if (email.isEmpty() || IsValidEmail(email))
        return true;
    QApplication::beep();
    if (RentObjectSaveChecks::emailAccepted(email))
        return true;
    showMainPage();
    m_ui->EFRO_EMAIL->setFocus();
    return false;
}

// The binding leaves an empty integer column out of its statement, so the group the user took
// away is cleared on its own, in the save's transaction and under its rule.
bool TVermietobjektNeu::clearCureGroupWhenChosen()
{
    // Nothing to clear: no group was loaded, one is still chosen, or the object has no row yet.
    // With group 7 loaded, the field now empty and objectId 12, the update runs for ID 12.
    if (m_loadedCureGroupId.isEmpty() || !m_ui->EFRO_CURE_CHARGE_ID->text().isEmpty() || objectId == -1)
        return true;
    const DBAdapter &adapter = DBAdapter::getInstance();
    return updateRecord(m_services.sql, DBTables::RO, [&] {
        return m_services.sql.Update(
            adapter.getTableName(DBTables::RO),
            QStringList{QStringLiteral("N:") + adapter.getFieldName(DBTables::RO, "CURE_CHARGE_ID")},
            QStringList{QStringLiteral("NULL")},
            QStringLiteral("WHERE ") + adapter.getFieldName(DBTables::RO, "ID") + QStringLiteral(" = ") +
                QString::number(objectId));
    });
}

// The constructor and both number steps of Save share this list, so a new number field is added
// here alone.
QList<TypedNumberField> TVermietobjektNeu::typedFields() const
{
    using Kind = TypedNumber::Kind;
    return {{m_ui->EFRO_PERSONS, Kind::CountRange, true, QStringLiteral("Personen")},
            {m_ui->EFRO_TIDY_PRICE, Kind::Amount, true, QStringLiteral("Endreinigung")},
            {m_ui->EFRO_BROKERAGE, Kind::Rate, true, QStringLiteral("Provision")},
            {m_ui->EFRO_ACCOUNT_MANAGEMENT, Kind::Amount, true, QStringLiteral("Buchungsgebühr")},
            {m_ui->COUNT, Kind::Count, false, QStringLiteral("Anzahl")}};
}

// Checks first, then collects the controls into the fields, then writes. The result is true only
// after m_guard reports Saved, and each earlier refusal ends the method before the form is handed
// to it.
bool TVermietobjektNeu::Save()
{
    if (MandatoryFieldMarks::markEmpty(*this, DBTables::RO)) {
        showMainPage();
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), QStringLiteral("...zu wenig Daten!"),
                 QStringLiteral("Sie müssen alle markierten Felder ausfüllen!"), 0, DiagButtons::Ok);
        return false;
    }
    if (!RentObjectSaveChecks::nameAccepted(m_services.sql, objectId, m_ui->EFRO_NAME->text(), m_services.sortGroups))
        return false;
    if (!acceptTypedNumbers(typedFields()))
        return false;
    writeTypedNumbers(typedFields());
    StoreEquipment();
    StoreDocuments();
    StoreServices();
    StoreAddcharges();
    StoreDiscounts();
    StorePriceClasses();
    StorePictures();
    StampDates();
    StoreOwner();
    StoreCompany();
    StoreCureGroup();
    // This check comes after the Store calls, so on a refusal the EFRO_ fields already hold the
    // new texts; the next Save fills them again from the controls.
    if (!emailAccepted())
        return false;
    if (m_guard.save(*this, m_services.sql, m_userFields.get(), [this] { return clearCureGroupWhenChosen(); }) !=
        RecordSaveGuard::Result::Saved)
        return false;
    // Files are deleted after the save, since a save failing after the deletion would leave the
    // stored record naming missing files. The lists of the other objects go in so their pictures
    // count as used.
    m_pictures.deleteUnusedFiles(
        RentObjectPictures::otherObjectsLists(m_services.sql, DBAdapter::getInstance(), objectId));
    // chart may be null; then there is nothing to redraw.
    if (m_services.chart)
        m_services.chart->setRedrawFull(true);
    return true;
}
