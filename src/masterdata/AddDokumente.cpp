/*
 * A modal form for one document entry: name, type, file path and number of copies. The opener
 * fills it through the accessors and selectType, and reads the same widgets after OK. The file
 * button only puts a path into its field; the add button checks name and path and sets the OK
 * result when both are there. A refused entry shows a message and leaves the form open with its
 * contents.
 */
#include "masterdata/AddDokumente.h"

#include "ui_AddDokumente.h"

#include "app/AppConstants.h"
#include "app/WriterDocumentFilters.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/WindowPlacement.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "widgets/OpenDialogSafe.h"

#include <QKeyEvent>

TAddDokumente::TAddDokumente(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TAddDokumente>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->cbType->addItems(documentTypes());
    // Starts without a type, since adding items to an empty box would otherwise select the first.
    m_ui->cbType->setCurrentIndex(-1);
    // Lets the whole list drop down without scrolling; it follows the list when types are added.
    m_ui->cbType->setMaxVisibleItems(documentTypes().size());
    m_ui->UpDown1->setAssociate(m_ui->Kopien);
    m_ui->UpDown1->setPosition(0);
    // The casts give the braced list one common element type, which the loop needs.
    for (QWidget *field : {static_cast<QWidget *>(m_ui->Dokumentname), static_cast<QWidget *>(m_ui->Dateipfad),
                           static_cast<QWidget *>(m_ui->Kopien)})
        field->installEventFilter(this);
    connectCommand(m_ui->BitBtn1, &QPushButton::clicked, this, &TAddDokumente::BitBtn1Click);
    connectCommand(m_ui->ButtonAdd, &QPushButton::clicked, this, &TAddDokumente::ButtonAddClick);
    centreOverMainWindow(*this);
}

TAddDokumente::~TAddDokumente() = default;

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The constructor adds the entries in this order, so a position here is also the index in cbType.
const QStringList &TAddDokumente::documentTypes()
{
    static const QStringList types = {
        QStringLiteral("Angebot"),
        QStringLiteral("Buchungsbestätigung"),
        QStringLiteral("Eigentümerabrechnung"),
        QStringLiteral("Eigentümerabrechnung-Details"),
        QStringLiteral("Eigentümerabrechnung-Stornieren"),
        QStringLiteral("Kurtaxen-Meldeschein"),
        QStringLiteral("Kurkarte"),
        QStringLiteral("Mietvertrag"),
        QStringLiteral("Rechnung"),
        QStringLiteral("Rechnung-Details"),
        QStringLiteral("Rechnung-Stornieren"),
        QStringLiteral("Reservierungsbestätigung"),
        QStringLiteral("Sonstige"),
        QStringLiteral("S:An-/Abreise"),
        QStringLiteral("S:Anreise"),
        QStringLiteral("S:Abreise"),
        QStringLiteral("S:Appartementauslastung"),
        QStringLiteral("S:Buchungsliste"),
        QStringLiteral("S:Beherbergungsstatistik"),
        QStringLiteral("S:Freie Zeiträume"),
        QStringLiteral("S:Freigegebene Reservierungen"),
        QStringLiteral("S:Gastaufenthalte"),
        QStringLiteral("S:Leistungsliste"),
        QStringLiteral("S:Personen pro Tag"),
        QStringLiteral("S:Rechnungsliste"),
        QStringLiteral("S:Ungedruckte Rechnungen"),
        QStringLiteral("S:Zahlungsliste"),
        QStringLiteral("Gast-Seriendruck"),
        QStringLiteral("Gast-Listendruck"),
        QStringLiteral("Gast-Geburtstags-Seriendruck"),
        QStringLiteral("Gast-Geburtstags-Listendruck"),
    };
    return types;
}

// This and the following accessors hand out widgets that belong to the dialog; the pointers are
// good only as long as it exists.
QLineEdit *TAddDokumente::Dokumentname() const
{
    return m_ui->Dokumentname;
}

QComboBox *TAddDokumente::cbType() const
{
    return m_ui->cbType;
}

QLineEdit *TAddDokumente::Kopien() const
{
    return m_ui->Kopien;
}

UpDown *TAddDokumente::UpDown1() const
{
    return m_ui->UpDown1;
}

QLineEdit *TAddDokumente::Dateipfad() const
{
    return m_ui->Dateipfad;
}

QPushButton *TAddDokumente::BitBtn1() const
{
    return m_ui->BitBtn1;
}

QPushButton *TAddDokumente::ButtonAdd() const
{
    return m_ui->ButtonAdd;
}

void TAddDokumente::selectType(const QString &type)
{
    // MatchFixedString compares the whole text without regard to case: "rechnung" finds "Rechnung"
    // at index 8, not "Rechnung-Details".
    const int index = m_ui->cbType->findText(type, Qt::MatchFixedString);
    m_ui->cbType->setCurrentIndex(index);
    // An unknown type gives index -1; clearing the text keeps the box from showing something that
    // was not selected.
    if (index < 0)
        m_ui->cbType->setEditText(QString());
}

void TAddDokumente::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        FormShow();
    });
}

void TAddDokumente::FormShow()
{
    // Done at each showing, so a reused dialog also starts at the name.
    m_ui->Dokumentname->setFocus();
}

void TAddDokumente::BitBtn1Click()
{
    // With a path already entered the file dialog starts from it, otherwise from the templates
    // folder.
    const QString chosen = m_ui->Dateipfad->text();
    TOpenDialogSafe dialog(this, chosen.isEmpty() ? AppPaths::templatesFolder() : chosen);
    dialog.setNameFilters(writerDocumentFilters());
    // Cancelling leaves the path as it was; of several chosen files only the first counts.
    if (dialog.execute() && !dialog.selectedFiles().isEmpty())
        m_ui->Dateipfad->setText(dialog.selectedFiles().first());
}

void TAddDokumente::refuse(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment, text, 0, DiagButtons::Ok);
}

// Checks name before path and stops at the first one missing, so the user sees one message at a
// time. Each early return skips the OK result, which is what keeps the dialog open.
void TAddDokumente::ButtonAddClick()
{
    if (m_ui->Dokumentname->text().isEmpty()) {
        refuse(QStringLiteral("...kein Name angegeben!"),
               QStringLiteral("Sie haben keinen Namen für das Dokument angegeben! Bitte geben Sie einen Namen für das "
                              "Dokument ein!"));
        return;
    }
    if (m_ui->Dateipfad->text().isEmpty()) {
        refuse(QStringLiteral("...kein Pfad angegeben!"),
               QStringLiteral("Sie haben keinen Pfad für das Dokument angegeben! Bitte geben Sie einen Pfad für das "
                              "Dokument an!"));
        return;
    }
    setModalResult(ModalResult::Ok);
}

// Enter moves on from name to path to copies to the button and goes no further.
bool TAddDokumente::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::KeyPress) {
            // The cast is valid only because the type was checked to be a key press.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (watched == m_ui->Dokumentname)
                    m_ui->Dateipfad->setFocus();
                else if (watched == m_ui->Dateipfad)
                    m_ui->Kopien->setFocus();
                else if (watched == m_ui->Kopien)
                    m_ui->ButtonAdd->setFocus();
                // Consumed for each watched field, so Enter cannot trigger a default button before
                // the entry is complete.
                return true;
            }
        }
        // Other keys and events take their normal way, so typing and Tab work as usual.
        return ModalDialog::eventFilter(watched, event);
    });
}
