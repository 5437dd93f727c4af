// The tab "Datenbanken Einstellungen": the connection entries of data/connections.ini and the
// active one, named in config.ini. Every change is written at once.
#include "app/FR_BrelvoEinstellungen.h"

#include "ui_FR_BrelvoEinstellungen.h"

#include "app/AppConstants.h"
#include "app/ConnectionEntries.h"
#include "app/Globalvars.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"

namespace {

// Section and key in config.ini that hold the active entry's name. loadConnectionList reads them,
// ConnectionChange and saveDBClick write them, so all three must use the same pair.
const QString DatabaseSection = QStringLiteral("DATABASE");
const QString ActiveKey = QStringLiteral("DatabaseConnection");

constexpr int QuestionIcon = 6;
constexpr int YesNoButtons = 3;
constexpr int YesResult = 1;

// A message and, on its second line, what became of the entry.
void showPlainMessage(const QString &message, const QString &outcome)
{
    DialogService::instance().messageBox(MessageKind::Plain, message + AppConstants::LineBreak + outcome,
                                         buttonBit(MessageButton::Ok));
}

} // namespace

// Rebuilds the chooser from the stored entries and selects the active one. saveDBClick and
// delDBClick end with it so that the chooser shows their change.
void TAEinstellungen::loadConnectionList()
{
    // Read before the chooser is refilled: refilling moves its selection, and ConnectionChange
    // writes the selection to this same key.
    const QString active =
        IniFile(configIniPath(), IniFile::Access::Private).readString(DatabaseSection, ActiveKey, {});
    QComboBox &list = *m_ui->Connection;
    list.clear();
    list.addItems(ConnectionEntries::names());
    // findText gives -1 for a name that is not in the list; max turns that into 0, the first
    // entry. An empty list is left without a selection.
    if (list.count() > 0)
        list.setCurrentIndex(std::max(0, list.findText(active, Qt::MatchExactly)));
}

void TAEinstellungen::showConnectionEntry(const QString &name)
{
    const ConnectionEntryText entry = ConnectionEntries::read(name);
    m_ui->ConnectionName->setText(name);
    // A stored type the box does not offer gives -1, so no type is selected and saveDBClick
    // refuses the entry until one is chosen.
    m_ui->DatabaseType->setCurrentIndex(m_ui->DatabaseType->findText(entry.type, Qt::MatchExactly));
    m_ui->Hostname->setText(entry.host);
    m_ui->Username->setText(entry.username);
    m_ui->Password->setText(entry.password);
    m_ui->Database->setText(entry.database);
}

void TAEinstellungen::clearConnectionEditor()
{
    for (QLineEdit *edit : {m_ui->ConnectionName, m_ui->Username, m_ui->Password, m_ui->Hostname, m_ui->Database})
        edit->clear();
    // Index -1 means no type chosen, which saveDBClick checks for; a new entry therefore never
    // takes over the type of the entry shown before.
    m_ui->DatabaseType->setCurrentIndex(-1);
}

// Choosing an entry makes it the active one without waiting for saveSettings, and replaces what
// the editor held, including unsaved typing.
void TAEinstellungen::ConnectionChange()
{
    const QString name = m_ui->Connection->currentText();
    m_services.config.writeString(DatabaseSection, ActiveKey, name);
    showConnectionEntry(name);
}

// Only empties the editor: the chooser keeps its selection and nothing is written until
// saveDBClick.
void TAEinstellungen::newDBClick()
{
    clearConnectionEditor();
}

// Each check returns before the first write and leaves the editor as typed, so the user can
// correct it. The name comes from the editor, not the chooser: saving under a changed name does
// not erase the entry under the old one.
void TAEinstellungen::saveDBClick()
{
    const QString name = m_ui->ConnectionName->text();
    if (name.isEmpty()) {
        showPlainMessage(QStringLiteral("Verbindungsname wurde nicht angegeben!"),
                         QStringLiteral("Eintrag wurde nicht angelegt."));
        return;
    }
    if (m_ui->DatabaseType->currentIndex() < 0) {
        showPlainMessage(QStringLiteral("Verbindungstyp wurde nicht angegeben!"),
                         QStringLiteral("Eintrag wird nicht angelegt."));
        return;
    }
    // A name the file cannot hold as a section would be written nowhere.
    if (!ConnectionEntries::canHoldName(name)) {
        showPlainMessage(QStringLiteral("Verbindungsname ist ungültig!"),
                         QStringLiteral("Eintrag wurde nicht angelegt."));
        return;
    }
    const ConnectionEntryText entry{m_ui->DatabaseType->currentText(), m_ui->Hostname->text(), m_ui->Username->text(),
                                    m_ui->Password->text(), m_ui->Database->text()};
    // A pasted line break would cut the value short when the file is read again.
    if (!ConnectionEntries::canHoldValues(entry)) {
        showPlainMessage(QStringLiteral("Verbindungsdaten dürfen keinen Zeilenumbruch enthalten!"),
                         QStringLiteral("Eintrag wurde nicht angelegt."));
        return;
    }
    ConnectionEntries::write(name, entry);
    // The chooser's entry stays the active one, not the entry just saved, and loadConnectionList
    // selects it again below.
    m_services.config.writeString(DatabaseSection, ActiveKey, m_ui->Connection->currentText());
    clearConnectionEditor();
    loadConnectionList();
}

void TAEinstellungen::delDBClick()
{
    const QString name = m_ui->Connection->currentText();
    if (name.isEmpty())
        return;
    const int answer =
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Verbindung..."), QStringLiteral("...löschen?"),
                 QStringLiteral("Soll die Verbindung wirklich gelöscht werden?"), QuestionIcon, YesNoButtons);
    if (answer != YesResult)
        return;
    // config.ini is not changed here. If it still names the erased entry, loadConnectionList does
    // not find that name and selects the first one left.
    ConnectionEntries::erase(name);
    clearConnectionEditor();
    loadConnectionList();
}

void TAEinstellungen::transferDBbtnClick()
{
    if (m_services.openDatabaseTools)
        m_services.openDatabaseTools(this);
}
