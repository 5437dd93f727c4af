/*
 * Edits one guest record in a frame of pages, where the widgets hold the data between loading and
 * saving. loadRow fills them from the row selected on m_sql and then derives the dates, birthday
 * parts, passengers and stays; Save goes the other way and writes birthday, stamps and passenger
 * list into their fields before m_guard stores the record. A customerId of -1 marks a new guest.
 * Fellow travellers are guests too, so editPassenger and addNewPassenger open a second TKundenNeu
 * in a modal host.
 */
#include "masterdata/Fr_kundenneu.h"

#include "ui_Fr_kundenneu.h"

#include "app/AppConstants.h"
#include "app/AppGlobals.h"
#include "app/ComboHistory.h"
#include "app/Kx_global.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/BirthdayEntry.h"
#include "masterdata/MandatoryFieldMarks.h"
#include "masterdata/MasterDataStamps.h"
#include "masterdata/PassengerIds.h"
#include "masterdata/SalutationFollower.h"
#include "masterdata/SalutationProposal.h"
#include "masterdata/Stays.h"
#include "app/Conversions.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "widgets/ModalResult.h"
#include "widgets/UserFields.h"
#include "widgets/DigitKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString TitlesFile = QStringLiteral("data/anreden.txt");
const QString StatusFile = QStringLiteral("data/status.txt");
// Position of the id in a passenger row; listedIds reads it back from there, so the column is data
// and not just display.
constexpr int IdColumn = 2;

QString fieldName(const char *key)
{
    return DBAdapter::getInstance().getFullFieldName(DBTables::CU, QString::fromLatin1(key));
}

void showError(const QString &comment, const QString &text)
{
    DialogService::instance().showDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment, text, 0,
                                       DiagButtons::Ok);
}

} // namespace

// Prepares the lists, pages and signals for an empty record; loadRow puts in the values later. The
// user fields have to exist by then, since loadRow and Save hand m_userFields on.
TKundenNeu::TKundenNeu(KxSQL &sql, TAppGlobals &globals, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TKundenNeu>()), m_sql(sql), m_globals(globals)
{
    m_ui->setupUi(this);
    MandatoryFieldMarks::markOnShow(*this, DBTables::CU);
    m_birthday =
        new BirthdayEntry(*m_ui->EDStartD, *m_ui->EDStartM, *m_ui->EDStartY, {m_ui->Edit4, m_ui->Edit2}, this);
    // Gives the record a key that is known before it is saved: addNewPassenger uses it afterwards
    // to find the new guest's id.
    m_ui->EFCU_UNIQUEID->setText(m_globals.createUniqueId());
    m_ui->B_Benutzerdaten->hide();
    m_ui->MitreisendeInfo->hide();
    m_ui->Mitreisende->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Index")});
    m_ui->Mitreisende->headerItem()->setTextAlignment(IdColumn, Qt::AlignRight);
    m_ui->StaysLV->setHeaderLabels({QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Objekt")});
    m_ui->lvStaysDetails->setColumnCount(2);

    m_userFields = std::make_unique<TUserFields>(m_ui->PBenutzerdaten);
    m_userFields->createFrame();
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList keys;
    adapter.getDynFieldKeys(&keys, DBTables::CU);
    for (const QString &key : keys)
        m_userFields->addField(key, adapter.getDynFieldName(DBTables::CU, key), QString());

    ComboHistory::loadComboItems(*m_ui->EFCU_TITLE, AppPaths::inProgramFolder(TitlesFile));
    ComboHistory::loadComboItems(*m_ui->EFCU_STATUS, AppPaths::inProgramFolder(StatusFile));
    ComboHistory::loadComboItems(*m_ui->EFCU_STATE,
                                 AppPaths::inProgramFolder(QStringLiteral("data/bundesländer_ger.txt")));
    ComboHistory::loadComboItems(*m_ui->EFCU_COUNTRY,
                                 AppPaths::inProgramFolder(QStringLiteral("data/länder_ger.txt")));
    // A box takes its first loaded entry as the current one, so the texts are emptied to keep a
    // new record from starting with a title or country nobody chose.
    for (QComboBox *box : {m_ui->EFCU_TITLE, m_ui->EFCU_STATUS, m_ui->EFCU_STATE, m_ui->EFCU_COUNTRY})
        box->setCurrentText(QString());

    const std::pair<QToolButton *, QWidget *> pages[] = {{m_ui->B_Daten, m_ui->PDaten},
                                                         {m_ui->B_Mitreisende, m_ui->PFamily},
                                                         {m_ui->B_Benutzerdaten, m_ui->PBenutzerdaten},
                                                         {m_ui->B_Bemerkung, m_ui->PBemerkung},
                                                         {m_ui->B_Aufenthalte, m_ui->PAufenthalte}};
    for (const auto &[button, page] : pages) {
        // The init captures copy both pointers for each button, since C++17 does not let a lambda
        // capture structured bindings directly.
        connectCommand(button, &QToolButton::clicked, this,
                [this, button = button, page = page] { showPage(page, button->text()); });
    }
    connectCommand(m_ui->StaysLV, &QTreeWidget::currentItemChanged, this, &TKundenNeu::StaysLVChange);
    m_salutation =
        new SalutationFollower(*m_ui->EFCU_TITLE, *m_ui->EFCU_NAME, *m_ui->EFCU_SALUTATION, guestSalutationProposal);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TKundenNeu::editPassenger);
    connectCommand(m_ui->Mitreisende, &QTreeWidget::itemDoubleClicked, this, &TKundenNeu::editPassenger);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TKundenNeu::loadGuestAsPassenger);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TKundenNeu::addNewPassenger);
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TKundenNeu::removePassenger);
    for (QWidget *watched : {static_cast<QWidget *>(m_ui->EFCU_ZIP_CODE), static_cast<QWidget *>(m_ui->EFCU_TITLE),
                             static_cast<QWidget *>(m_ui->EFCU_STATUS)})
        watched->installEventFilter(this);
}

TKundenNeu::~TKundenNeu() = default;

// Looks up an edit by its object name. The name has to match a QLineEdit inside this widget,
// because the result of findChild, a null pointer when there is no match, is dereferenced at once.
QLineEdit &TKundenNeu::field(const char *name) const
{
    return *findChild<QLineEdit *>(QString::fromLatin1(name));
}

void TKundenNeu::showPage(QWidget *page, const QString &caption)
{
    // A page added to the form has to be listed here too, or it would stay visible beside the
    // chosen one.
    for (QWidget *each : {m_ui->PDaten, m_ui->PFamily, m_ui->PBenutzerdaten, m_ui->PBemerkung, m_ui->PAufenthalte})
        each->setVisible(each == page);
    m_ui->GroupBox1->setTitle(QLatin1Char(' ') + caption + QLatin1Char(' '));
}

void TKundenNeu::showDataPage()
{
    // setChecked emits no clicked signal, so the page has to be switched by the call that follows.
    m_ui->B_Daten->setChecked(true);
    showPage(m_ui->PDaten, m_ui->B_Daten->text());
}

bool TKundenNeu::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        // Returning true swallows the event, so a key that isDigitFieldKey turns down does not
        // reach the zip code.
        if (watched == m_ui->EFCU_ZIP_CODE && event->type() == QEvent::KeyPress)
            return !isDigitFieldKey(*static_cast<QKeyEvent *>(event), QStringLiteral(","));
        for (auto [box, file] : {std::pair{m_ui->EFCU_TITLE, TitlesFile}, std::pair{m_ui->EFCU_STATUS, StatusFile}}) {
            if (watched != box)
                continue;
            // Leaving the box adds its text to the list and the file. Neither this nor the
            // deletion below swallows the event, so normal focus and key handling goes on.
            if (event->type() == QEvent::FocusOut)
                ComboHistory::addComboItem(*box, AppPaths::inProgramFolder(file));
            if (event->type() == QEvent::KeyPress) {
                const auto *key = static_cast<QKeyEvent *>(event);
                ComboHistory::deleteComboItem(*box, AppPaths::inProgramFolder(file), key->modifiers(), key->key());
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TKundenNeu::FocusTitle()
{
    m_ui->EFCU_TITLE->setFocus();
}

// Sets the type to 1 and closes the way to the passenger page, so a fellow traveller gets no
// passengers of its own. ShowDates disables the same button for a loaded record whose type is
// neither empty nor 0.
void TKundenNeu::makeFellowTraveller()
{
    m_ui->EFCU_TYPE->setText(QStringLiteral("1"));
    m_ui->MitreisendeInfo->show();
    m_ui->B_Mitreisende->setEnabled(false);
}

// Expects the caller to have selected the guest's row on m_sql. The order matters: the fields are
// filled first, because the later steps read the type, the birthday and the passenger ids from
// them; the passengers come after the guard, because loadPassengers runs another Select on m_sql
// and replaces the row.
void TKundenNeu::loadRow(int id)
{
    customerId = id;
    DBAdapter::getInstance().loadFormFields(*this, DBTables::CU, m_sql, m_userFields.get());
    m_guard.remember(*this, m_sql);
    ShowDates();
    SplitBirthday();
    LoadPassengersAndStays();
}

void TKundenNeu::ShowDates()
{
    MasterDataStamps::show(*m_ui->EFCU_ASSIGNMENT_DATE, *m_ui->ASSIGNMENT_DATE);
    MasterDataStamps::show(*m_ui->EFCU_LAST_CHANGED, *m_ui->LAST_CHANGED);
    const QString type = m_ui->EFCU_TYPE->text();
    if (!type.isEmpty() && type != QLatin1String("0"))
        m_ui->B_Mitreisende->setEnabled(false);
}

void TKundenNeu::SplitBirthday()
{
    m_birthday->split(m_ui->EFCU_BIRTHDAY->text());
}

void TKundenNeu::LoadPassengersAndStays()
{
    loadPassengers();
    loadStays();
}

void TKundenNeu::loadStays()
{
    // Rows are added in the order of m_stays, so a row's position is the index by which
    // StaysLVChange finds its stay; sorting the list on its own would break that link.
    m_stays = std::make_unique<TStays>(customerId, m_sql);
    for (int i = 0; i < m_stays->Count(); ++i) {
        const TStay &stay = m_stays->Items(i);
        new QTreeWidgetItem(m_ui->StaysLV, {shortDateText(civilDate(int64_t(stay.StartDate))),
                                            shortDateText(civilDate(int64_t(stay.EndDate))), stay.RentObjectName});
    }
}

void TKundenNeu::StaysLVChange()
{
    // No current row gives the index -1, which is refused like a position beyond m_stays; the
    // details shown before then stay as they are.
    const int index = m_ui->StaysLV->indexOfTopLevelItem(m_ui->StaysLV->currentItem());
    if (!m_stays || index < 0 || index >= m_stays->Count())
        return;
    const TStay &stay = m_stays->Items(index);
    m_ui->lvStaysDetails->clear();
    // An invoice date of 0 stands for no invoice yet and must not be converted, or it would show
    // as a calendar day.
    const QString invoiceDate = stay.InvoiceDate == 0 ? QStringLiteral("noch keine Rechnung")
                                                      : shortDateText(civilDate(int64_t(stay.InvoiceDate)));
    new QTreeWidgetItem(m_ui->lvStaysDetails, {QStringLiteral("Rechnungsdatum"), invoiceDate});
    new QTreeWidgetItem(m_ui->lvStaysDetails, {QStringLiteral("Buchungsnummer"), QString::number(stay.Id)});
    new QTreeWidgetItem(m_ui->lvStaysDetails,
                        {QStringLiteral("Gesamtpreis"), NumberFormat::twoDecimals(SafeStrToFloat(stay.Amount, 0))});
    new QTreeWidgetItem(m_ui->lvStaysDetails, {QString(), QString()});
    const TMiniDB &persons = stay.Persons;
    for (qsizetype i = 0; i < persons.GetRecordCount(); ++i) {
        const QStringList values = persons.GetRecordText(i);
        // value gives an empty text for a missing field, so a short record still gets its row.
        new QTreeWidgetItem(m_ui->lvStaysDetails, {values.value(0), values.value(1)});
    }
}

// Turns the ids in EFCU_PASSENGERS into rows with one query: 12 and 15 become two ID comparisons
// joined by OR. A text that parse refuses adds nothing. An id whose guest is not found brings no
// row, so it also drops out of the field when Save rebuilds the list.
void TKundenNeu::loadPassengers()
{
    const std::optional<QStringList> ids = PassengerIds::parse(m_ui->EFCU_PASSENGERS->text());
    if (!ids)
        return;
    QStringList conditions;
    // Going through toInt lets only a number into the condition; a text that is none becomes 0.
    for (const QString &id : *ids)
        conditions << fieldName("ID") + QStringLiteral("=") + QString::number(id.toInt());
    const DBAdapter &adapter = DBAdapter::getInstance();
    if (!m_sql.Select(adapter.getTableName(DBTables::CU),
                      fieldName("ID") + QLatin1Char(',') + fieldName("NAME") + QLatin1Char(',') + fieldName("FIRSTNAME"),
                      QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" OR "))))
        return;
    KxDataSet &rows = m_sql.getDataSet();
    // The field numbers follow the column order of the Select above: 0 id, 1 name, 2 first name.
    for (rows.first(); !rows.eof(); rows.next())
        addPassenger(rows.field(1).asString(), rows.field(2).asString(), rows.field(0).asString());
}

void TKundenNeu::addPassenger(const QString &name, const QString &firstName, const QString &id)
{
    auto *item = new QTreeWidgetItem(m_ui->Mitreisende, {name, firstName, id});
    item->setTextAlignment(IdColumn, Qt::AlignRight);
}

QStringList TKundenNeu::listedIds() const
{
    QStringList ids;
    for (int i = 0; i < m_ui->Mitreisende->topLevelItemCount(); ++i)
        ids << m_ui->Mitreisende->topLevelItem(i)->text(IdColumn);
    return ids;
}

// Writes the ids of the listed rows into EFCU_PASSENGERS. Save has to call it before the guard
// stores the record, or added and removed passengers would not be stored.
bool TKundenNeu::rebuildPassengers()
{
    m_ui->EFCU_PASSENGERS->setText(PassengerIds::join(listedIds()));
    return true;
}

// Tests one address: the primary if it is filled, otherwise the secondary; with both empty there
// is nothing to refuse. Ignore accepts the address as typed, and any other answer returns to the
// data page with the focus on the tested field, which makes Save stop.
bool TKundenNeu::emailAccepted()
{
    QLineEdit *tested = !m_ui->EFCU_EMAIL->text().isEmpty()           ? m_ui->EFCU_EMAIL
                        : !m_ui->EFCU_EMAIL_SECONDARY->text().isEmpty() ? m_ui->EFCU_EMAIL_SECONDARY
                                                                        : nullptr;
    if (!tested || IsValidEmail(tested->text()))
        return true;
    QApplication::beep();
    const int answer = DialogService::instance().messageBox(
        MessageKind::Error, QStringLiteral("Die von Ihnen angebene E-Mail Adresse ist nicht gültig!"),
        buttonBit(MessageButton::Retry) | buttonBit(MessageButton::Ignore));
    if (answer == MessageButton::Ignore)
        return true;
    showDataPage();
    tested->setFocus();
    return false;
}

// Asks only for a new record; a stored guest can be saved again without the question. Two guests
// count as the same when name, first name, city and zip code agree. A query that fails counts as
// no duplicate, so it does not block saving.
bool TKundenNeu::IsDuplicate()
{
    if (customerId != -1)
        return false;
    const DBAdapter &adapter = DBAdapter::getInstance();
    const QString where = QStringLiteral("WHERE ") + fieldName("NAME") + QStringLiteral(" = ") +
                          m_sql.quotedValue(m_ui->EFCU_NAME->text()) + QStringLiteral(" AND ") + fieldName("FIRSTNAME") +
                          QStringLiteral(" = ") + m_sql.quotedValue(m_ui->EFCU_FIRSTNAME->text()) +
                          QStringLiteral(" AND ") + fieldName("CITY") + QStringLiteral(" = ") +
                          m_sql.quotedValue(m_ui->EFCU_CITY->text()) + QStringLiteral(" AND ") + fieldName("ZIP_CODE") +
                          QStringLiteral(" = ") + m_sql.quotedValue(m_ui->EFCU_ZIP_CODE->text()) +
                          QStringLiteral(" AND ") + fieldName("ID") + QStringLiteral(" != ") +
                          QString::number(customerId);
    return m_sql.Select(adapter.getTableName(DBTables::CU), fieldName("ID"), where) && m_sql.isDataAvailable();
}

bool TKundenNeu::duplicateAccepted()
{
    if (!IsDuplicate())
        return true;
    return DialogService::instance().messageBox(MessageKind::Confirmation,
                                                QStringLiteral("Der Gast existiert bereits!Trozdem anlegen?"),
                                                buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) ==
           MessageButton::Yes;
}

// Stops at the first refusal with the typed values still in the widgets; false tells the caller to
// keep the form open. Birthday, salutation and stamps are written before the mandatory check, so
// that markEmpty judges the fields as they would be stored.
bool TKundenNeu::Save()
{
    showDataPage();
    const qint64 now = Clock::instance().civilSeconds();
    if (!m_birthday->store(*m_ui->EFCU_BIRTHDAY, now))
        return false;
    m_salutation->propose();
    MasterDataStamps::stamp(*m_ui->EFCU_ASSIGNMENT_DATE, *m_ui->EFCU_LAST_CHANGED, now);
    if (MandatoryFieldMarks::markEmpty(*this, DBTables::CU)) {
        showDataPage();
        showError(QStringLiteral("...zu wenig Daten!"), QStringLiteral("Sie müssen alle markierten Felder ausfüllen!"));
        return false;
    }
    // The short circuit keeps the questions apart: the duplicate question appears only once the
    // e-mail address is accepted.
    if (!rebuildPassengers() || !emailAccepted() || !duplicateAccepted())
        return false;
    if (m_guard.save(*this, m_sql, m_userFields.get()) != RecordSaveGuard::Result::Saved)
        return false;
    saved = true;
    return true;
}

// Loads the current passenger's full record and edits it in a nested form. The Select leaves the
// row on the shared connection for loadRow, so no other query on m_sql may come between the two.
void TKundenNeu::editPassenger()
{
    QTreeWidgetItem *item = m_ui->Mitreisende->currentItem();
    if (!item || item->text(IdColumn).isEmpty())
        return;
    const int id = item->text(IdColumn).toInt();
    const DBAdapter &adapter = DBAdapter::getInstance();
    if (!m_sql.Select(adapter.getTableName(DBTables::CU), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + fieldName("ID") + QStringLiteral(" = ") + QString::number(id)) ||
        !m_sql.isDataAvailable())
        return;
    m_sql.getDataSet().first();
    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Mitreisenden Bearbeiten"));
    host.setHeader(QStringLiteral("Bearbeiten eines Mitreisenden"),
                   QStringLiteral("Hier können Sie den ausgewählten Mitreisenden bearbeiten."));
    auto *editor = new TKundenNeu(m_sql, m_globals, &host);
    editor->setGuestPicker(m_pickGuest);
    host.setFrame(editor);
    editor->loadRow(id);
    // Closes the host only when Save succeeds; a refused entry leaves the form open for another
    // try. Capturing host by reference works because showModal returns before host goes out of
    // scope.
    connectCommand(host.Button1(), &QPushButton::clicked, &host, [editor, &host] {
        if (editor->Save())
            host.setModalResult(ModalResult::Ok);
    });
    host.setButtonModalResult(host.Button2(), ModalResult::Abort);
    host.setShowMethod([editor] { editor->FocusTitle(); });
    host.showModal();
}

// Does nothing without a picker or without a choice. The guest being edited and ids already listed
// are refused before the length is tested.
void TKundenNeu::loadGuestAsPassenger()
{
    if (!m_pickGuest)
        return;
    const std::optional<PickedGuest> guest = m_pickGuest();
    if (!guest)
        return;
    if (guest->id.toInt() == customerId || listedIds().contains(guest->id)) {
        showError(QStringLiteral("...Mitreisender schon vorhanden!"),
                  QStringLiteral("Dieser Mitreisende wurde bereits ausgewählt!"));
        return;
    }
    if (!roomForOneMore(guest->id))
        return;
    addPassenger(guest->name, guest->firstName, guest->id);
}

// The limit is on the length of the joined id text and not on the number of passengers, so longer
// ids leave room for fewer. The id is added to a copy, and the list itself stays unchanged.
bool TKundenNeu::roomForOneMore(const QString &id)
{
    QStringList ids = listedIds();
    ids << id;
    if (PassengerIds::join(ids).size() <= PassengerIds::MaxLength)
        return true;
    showError(QStringLiteral("...zu viele Mitreisende!"),
              QStringLiteral("Es können keine weiteren Mitreisenden gespeichert werden."));
    return false;
}

void TKundenNeu::addNewPassenger()
{
    // A new id is at most ten digits; refuse before the user types a whole guest in vain.
    if (!roomForOneMore(QStringLiteral("2147483647")))
        return;
    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Neuen mitreisenden Gast anlegen"));
    host.setHeader(QStringLiteral("Mitreisenden hinzufügen"),
                   QStringLiteral("Bitte geben Sie die Daten des Mitreisenden an."));
    auto *editor = new TKundenNeu(m_sql, m_globals, &host);
    host.setFrame(editor);
    editor->makeFellowTraveller();
    connectCommand(host.Button1(), &QPushButton::clicked, &host, [editor, &host] {
        if (editor->Save())
            host.setModalResult(ModalResult::Ok);
    });
    host.setShowMethod([editor] { editor->FocusTitle(); });
    if (DialogService::instance().showDiag(
            AppConstants::ApplicationTitle, QStringLiteral("Daten übernehmen"), QStringLiteral(" "),
            QStringLiteral("Möchten Sie die Adresse des Gastes auch für den Mitreisenden übernehmen?"), 6,
            DiagButtons::Ja | DiagButtons::Nein) == DiagButtons::Ja) {
        // The names are object names, the same in both forms, so each value goes from this guest's
        // edit to its counterpart. The copy is made before the host is shown, so the address is
        // there from the start.
        for (const char *name : {"EFCU_STREET", "EFCU_STREET_NUMBER", "EFCU_ZIP_CODE", "EFCU_CITY", "EFCU_COMPANY"})
            editor->field(name).setText(field(name).text());
        editor->m_ui->EFCU_STATE->setCurrentText(m_ui->EFCU_STATE->currentText());
        editor->m_ui->EFCU_COUNTRY->setCurrentText(m_ui->EFCU_COUNTRY->currentText());
    }
    host.showModal();
    // The saved flag decides here, not the host's result, so closing without a successful Save
    // adds no row.
    if (!editor->saved)
        return;
    QString firstName;
    QString name;
    int id = 0;
    // The row needs the id of the stored record, which is looked up by the unique id the editor
    // set in its constructor. An id that is not above 0 adds no row.
    m_globals.getCustomerByUniqueId(editor->m_ui->EFCU_UNIQUEID->text(), firstName, id, name);
    if (id > 0)
        addPassenger(name, firstName, QString::number(id));
}

// Takes the row out of the list after a confirmation. The passenger's own record stays, and the
// stored list changes only with the next Save of this guest.
void TKundenNeu::removePassenger()
{
    QTreeWidgetItem *item = m_ui->Mitreisende->currentItem();
    if (!item)
        return;
    if (DialogService::instance().captionedMessageBox(
            MessageKind::Confirmation, QStringLiteral("Entfernen"),
            QStringLiteral("Wollen Sie die Mitreisende Person wirklich entfernen?"),
            buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) == MessageButton::Yes)
        delete item;
}
