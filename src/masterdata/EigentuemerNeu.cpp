/*
 * Edits one owner on three pages of which one is visible at a time, and checks the entries before
 * they are stored. loadRow() fills the form from the row already selected on the connection, and
 * helper objects then derive the displayed dates and the split birthday from those fields. Save()
 * goes the other way: the helpers write into the form fields first, the checks follow, and m_guard
 * does the writing last. The user-defined fields are created in the constructor, as both loading
 * and saving pass them along.
 */
#include "masterdata/EigentuemerNeu.h"

#include "ui_EigentuemerNeu.h"

#include "app/AppConstants.h"
#include "app/ComboHistory.h"
#include "app/Kx_global.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "masterdata/BirthdayEntry.h"
#include "masterdata/MandatoryFieldMarks.h"
#include "masterdata/MasterDataStamps.h"
#include "masterdata/SalutationFollower.h"
#include "masterdata/SalutationProposal.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "widgets/UserFields.h"
#include "widgets/DigitKeys.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

QString titlesFile()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/anreden.txt"));
}

} // namespace

TEigentuemerNeu::TEigentuemerNeu(KxSQL &sql, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TEigentuemerNeu>()), m_sql(sql)
{
    m_ui->setupUi(this);
    MandatoryFieldMarks::markOnShow(*this, DBTables::OW);
    m_birthday =
        new BirthdayEntry(*m_ui->EDStartD, *m_ui->EDStartM, *m_ui->EDStartY, {m_ui->Edit4, m_ui->Edit2}, this);
    m_ui->B_Benutzerdaten->hide();

    m_userFields = std::make_unique<TUserFields>(m_ui->PBenuzerdefiniert);
    m_userFields->createFrame();
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList keys;
    adapter.getDynFieldKeys(&keys, DBTables::OW);
    for (const QString &key : keys)
        m_userFields->addField(key, adapter.getDynFieldName(DBTables::OW, key), QString());

    ComboHistory::loadComboItems(*m_ui->EFOW_TITLE, titlesFile());
    ComboHistory::loadComboItems(*m_ui->EFOW_STATE,
                                 AppPaths::inProgramFolder(QStringLiteral("data/bundesländer_ger.txt")));
    ComboHistory::loadComboItems(*m_ui->EFOW_COUNTRY,
                                 AppPaths::inProgramFolder(QStringLiteral("data/länder_ger.txt")));
    // The texts are cleared after the lists are filled, because a combo box makes the first item
    // added to an empty list its current one.
    m_ui->EFOW_TITLE->setCurrentText(QString());
    m_ui->EFOW_STATE->setCurrentText(QString());
    m_ui->EFOW_COUNTRY->setCurrentText(QString());

    connectCommand(m_ui->B_Daten, &QToolButton::clicked, this, [this] { showPage(m_ui->PDaten); });
    connectCommand(m_ui->B_Bemerkung, &QToolButton::clicked, this, [this] { showPage(m_ui->PBemerkungObjekte); });
    connectCommand(m_ui->B_Benutzerdaten, &QToolButton::clicked, this, [this] { showPage(m_ui->PBenuzerdefiniert); });
    m_ui->EFOW_ZIP_CODE->installEventFilter(this);
    m_salutation =
        new SalutationFollower(*m_ui->EFOW_TITLE, *m_ui->EFOW_NAME, *m_ui->EFOW_SALUTATION, ownerSalutationProposal);
    m_ui->EFOW_TITLE->installEventFilter(this);
}

TEigentuemerNeu::~TEigentuemerNeu() = default;

void TEigentuemerNeu::showPage(QWidget *page)
{
    for (QWidget *each : {m_ui->PDaten, m_ui->PBemerkungObjekte, m_ui->PBenuzerdefiniert})
        each->setVisible(each == page);
}

bool TEigentuemerNeu::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        // Returning true swallows the key, so a key that isDigitFieldKey() rejects never reaches
        // the postcode field.
        if (watched == m_ui->EFOW_ZIP_CODE && event->type() == QEvent::KeyPress)
            return !isDigitFieldKey(*static_cast<QKeyEvent *>(event));
        if (watched == m_ui->EFOW_TITLE) {
            // A title is remembered when the field loses focus, so it is the finished text that
            // goes into the list and its file, not each stage of typing.
            if (event->type() == QEvent::FocusOut)
                ComboHistory::addComboItem(*m_ui->EFOW_TITLE, titlesFile());
            if (event->type() == QEvent::KeyPress) {
                const auto *key = static_cast<QKeyEvent *>(event);
                // The helper receives the key and its modifiers and decides about deleting an
                // entry. The event is passed on afterwards, so the combo box still handles the key
                // itself.
                ComboHistory::deleteComboItem(*m_ui->EFOW_TITLE, titlesFile(), key->modifiers(), key->key());
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TEigentuemerNeu::loadRow(int id)
{
    // Must be set before LoadRentObjects(), which uses it in its condition.
    ownerId = id;
    // No id is passed here: the fields come from the connection's current result, so the caller
    // must have selected the owner's row beforehand.
    DBAdapter::getInstance().loadFormFields(*this, DBTables::OW, m_sql, m_userFields.get());
    // Runs straight after the fields are filled and before LoadRentObjects(), whose own Select
    // replaces the connection's result.
    m_guard.remember(*this, m_sql);
    ShowDates();
    LoadRentObjects();
    // Splits the text of the birthday field into day, month and year, and so needs the fields
    // loaded first. Save() joins the parts again.
    SplitBirthday();
}

void TEigentuemerNeu::ShowDates()
{
    MasterDataStamps::show(*m_ui->EFOW_ASSIGNMENT_DATE, *m_ui->ASSIGNMENT_DATE);
    MasterDataStamps::show(*m_ui->EFOW_LAST_CHANGED, *m_ui->LAST_CHANGED);
}

void TEigentuemerNeu::LoadRentObjects()
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const QString owner = adapter.getFieldName(DBTables::RO, QStringLiteral("OWNER_ID"));
    // A failed statement leaves the list box as it is. For an owner without objects the loop ends
    // at once, because eof already holds after first().
    if (!m_sql.Select(adapter.getTableName(DBTables::RO),
                      adapter.getFieldName(DBTables::RO, QStringLiteral("NAME")) + QLatin1Char(',') + owner,
                      QStringLiteral("WHERE ") + owner + QStringLiteral(" = ") + QString::number(ownerId)))
        return;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        m_ui->lbRentObjects->addItem(rows.field(0).asString());
}

void TEigentuemerNeu::SplitBirthday()
{
    m_birthday->split(m_ui->EFOW_BIRTHDAY->text());
}

void TEigentuemerNeu::FocusTitle()
{
    m_ui->EFOW_TITLE->setFocus();
}

bool TEigentuemerNeu::emailAccepted()
{
    const QString email = m_ui->EFOW_EMAIL->text();
    // An empty address passes, since the e-mail is optional as far as this check goes; whether it
    // must be filled is up to the mandatory field marks in Save().
    if (email.isEmpty() || IsValidEmail(email))
        return true;
    QApplication::beep();
    const int answer = DialogService::instance().messageBox(
        MessageKind::Error, QStringLiteral("Die von Ihnen angebene E-Mail Adresse ist nicht gültig!"),
        buttonBit(MessageButton::Retry) | buttonBit(MessageButton::Ignore));
    if (answer == MessageButton::Retry) {
        // setChecked() does not emit clicked, so the page has to be switched by hand as well. It
        // must be visible before the address field can take the focus.
        m_ui->B_Daten->setChecked(true);
        showPage(m_ui->PDaten);
        m_ui->EFOW_EMAIL->setFocus();
    }
    // An address the check refuses is never stored, whichever button was pressed.
    return false;
}

bool TEigentuemerNeu::Save()
{
    // Read once, so that the birthday check and both stamps work with the same moment.
    const qint64 now = Clock::instance().civilSeconds();
    // The day, month and year entries are written back into the birthday field first, because the
    // mandatory check and the guard work on the form's fields. A birthday that is not accepted
    // ends the save before anything else changes.
    if (!m_birthday->store(*m_ui->EFOW_BIRTHDAY, now))
        return false;
    MasterDataStamps::stamp(*m_ui->EFOW_ASSIGNMENT_DATE, *m_ui->EFOW_LAST_CHANGED, now);
    // Comes after the birthday and the stamps are in place, so the fields filled by code are no
    // longer empty when the marks are set.
    if (MandatoryFieldMarks::markEmpty(*this, DBTables::OW)) {
        DialogService::instance().showDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
                                           QStringLiteral("...zu wenig Daten!"),
                                           QStringLiteral("Sie müssen alle markierten Felder ausfüllen!"), 0,
                                           DiagButtons::Ok);
        return false;
    }
    if (!emailAccepted())
        return false;
    // Any result other than Saved is reported as false, so true means that the guard has stored
    // the record.
    return m_guard.save(*this, m_sql, m_userFields.get()) == RecordSaveGuard::Result::Saved;
}
