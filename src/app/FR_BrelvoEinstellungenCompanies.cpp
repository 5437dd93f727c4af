// The tab "Eigene Daten": one of the agency's companies at a time. Name and address are typed
// once, when a company is made with "Neue Firma"; afterwards only contact, bank and tax data are
// changed here, and stored with the whole set of companies.
#include "app/FR_BrelvoEinstellungen.h"

#include "ui_FR_BrelvoEinstellungen.h"

#include "app/AppGlobals.h"
#include "app/CompanyBox.h"
#include "app/CompanyRecords.h"
#include "platform/DialogService.h"

namespace {

using Form = Ui::TAEinstellungen;

struct CompanyField {
    const char *field;
    QLineEdit *Form::*edit;
};

// In the order they are shown.
const CompanyField ShownFields[] = {
    {"COMPANY", &Form::lblCompany},
    {"FIRSTNAME", &Form::lblFirstname},
    {"LASTNAME", &Form::lblLastname},
    {"STREET", &Form::lblStreet},
    {"ZIP", &Form::lblZip},
    {"CITY", &Form::lblCity},
    {"PHONE", &Form::lblPhone},
    {"FAX", &Form::lblFax},
    {"EMAIL", &Form::lblEmail},
    {"BANK", &Form::lblBank},
    {"BANK_ACCOUNT_CODE", &Form::lblBankAccountCode},
    {"BANK_CODE", &Form::lblBankCode},
    {"USTIDNR", &Form::lblUstId},
    {"STEUERNUMMER", &Form::lblSteuernummer},
    {"HBRNR", &Form::lblHbr},
};

// Name and address: typed only while a new company is entered, and grey while they are fixed.
QLineEdit *Form::*const AddressFields[] = {&Form::lblCompany, &Form::lblFirstname, &Form::lblLastname,
                                           &Form::lblStreet,  &Form::lblZip,       &Form::lblCity};

// The editable ones, in the order they are written.
const CompanyField EditableFields[] = {
    {"PHONE", &Form::lblPhone},
    {"FAX", &Form::lblFax},
    {"EMAIL", &Form::lblEmail},
    {"BANK", &Form::lblBank},
    {"BANK_ACCOUNT_CODE", &Form::lblBankAccountCode},
    {"BANK_CODE", &Form::lblBankCode},
    {"USTIDNR", &Form::lblUstId},
    {"STEUERNUMMER", &Form::lblSteuernummer},
    {"HBRNR", &Form::lblHbr},
};

const QString FixedFieldLook = QStringLiteral("background-color: rgb(212, 208, 200);");

void showError(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
}

const QString NotStored = QStringLiteral("Fehler, Userdaten konnten nicht gespeichert werden!");

} // namespace

void TAEinstellungen::loadCompanies()
{
    fillCompanyChooser(QString());
    m_ui->btnNewCompany->setEnabled(true);
    showCompany(QString());
}

// The stored companies by name, and the one being entered under its number; the id's entry is
// chosen, none when it is empty.
void TAEinstellungen::fillCompanyChooser(const QString &id)
{
    QComboBox &chooser = *m_ui->lblCompanyId;
    const QSignalBlocker blocker(chooser);
    chooser.clear();
    QStringList ids = m_services.globals.getCompanyIds();
    if (!m_newCompanyId.isEmpty())
        ids << m_newCompanyId;
    CompanyBox::addCompanies(chooser, m_services.globals.companyRecords(), ids);
    CompanyBox::chooseId(chooser, id);
}

QString TAEinstellungen::chosenCompanyId() const
{
    return CompanyBox::chosenId(*m_ui->lblCompanyId);
}

void TAEinstellungen::showCompany(const QString &id)
{
    QString shown = id;
    if (shown.isEmpty() && m_ui->lblCompanyId->count() > 0) {
        const QSignalBlocker blocker(m_ui->lblCompanyId);
        m_ui->lblCompanyId->setCurrentIndex(0);
        shown = chosenCompanyId();
    }
    if (shown.isEmpty())
        return;
    for (const auto &[field, edit] : ShownFields)
        (m_ui.get()->*edit)->setText(m_services.globals.getCompanyValue(shown, QString::fromLatin1(field)));
    const bool fixed = shown != m_newCompanyId;
    for (QLineEdit *Form::*edit : AddressFields) {
        (m_ui.get()->*edit)->setReadOnly(fixed);
        (m_ui.get()->*edit)->setStyleSheet(fixed ? FixedFieldLook : QString());
    }
    m_ui->lblUserDataSaved->hide();
}

void TAEinstellungen::lblCompanyIdChange()
{
    if (m_ui->lblCompanyId->count() > 0)
        showCompany(chosenCompanyId());
}

// The page and the process's companies change only once the set is stored: after a failed save
// the page holds what was typed, a new company still open to typing and not among the stored ones,
// and the next "Speichern" stores it once.
void TAEinstellungen::btnSaveUserDataClick()
{
    m_ui->lblUserDataSaved->hide();
    if (m_ui->lblCompanyId->count() == 0) {
        showError(QStringLiteral("Fehler, Userdaten wurden nicht geladen. Fehlt die Datenbankverbindung?"));
        return;
    }
    CompanyRecords companies = m_services.globals.companyRecords();
    const QString id = typedInto(companies);
    // A lost store would leave the old bank data for the transfer files: the user must know.
    if (id.isEmpty() || !m_services.globals.saveCompanies(companies)) {
        showError(NotStored);
        return;
    }
    if (!m_newCompanyId.isEmpty() && chosenCompanyId() == m_newCompanyId) {
        m_newCompanyId.clear();
        fillCompanyChooser(id);
        showCompany(id);
    }
    // A quiet sign in the page that the data are stored.
    m_ui->lblUserDataSaved->show();
}

QString TAEinstellungen::typedInto(CompanyRecords &companies) const
{
    const QString id = chosenCompanyId();
    if (!m_newCompanyId.isEmpty() && id == m_newCompanyId) {
        CompanyRecord record;
        for (const auto &[field, edit] : ShownFields)
            record[QString::fromLatin1(field)] = (m_ui.get()->*edit)->text();
        return companies.add(record);
    }
    if (id.isEmpty())
        return id;
    for (const auto &[field, edit] : EditableFields)
        companies.setValue(id, QString::fromLatin1(field), (m_ui.get()->*edit)->text());
    return id;
}

void TAEinstellungen::btnNewCompanyClick()
{
    // Clicked again while the new company is shown: what was typed stays.
    if (!m_newCompanyId.isEmpty() && chosenCompanyId() == m_newCompanyId)
        return;
    if (m_newCompanyId.isEmpty())
        m_newCompanyId = m_services.globals.nextCompanyId();
    fillCompanyChooser(m_newCompanyId);
    showCompany(m_newCompanyId);
}
