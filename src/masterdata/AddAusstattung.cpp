/*
 * A small modal form whose fields and button the opener reaches through the accessors, to fill
 * them before it is shown and read them after OK. The constructor wires the button to the OK
 * result and puts this object as event filter on both fields. Each showing sets the focus to the
 * name, and Enter then leads through the form.
 */
#include "masterdata/AddAusstattung.h"

#include "ui_AddAusstattung.h"

#include "dialogs/WindowPlacement.h"
#include "platform/CommandEdge.h"

#include <QKeyEvent>

TAddAusstattung::TAddAusstattung(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TAddAusstattung>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    // setupUi has already applied the designed size, which is frozen here.
    setFixedSize(size());
    setButtonModalResult(m_ui->ButtonAdd, ModalResult::Ok);
    m_ui->AusstattungEdit->installEventFilter(this);
    m_ui->BeschreibungEdit->installEventFilter(this);
    centreOverMainWindow(*this);
}

TAddAusstattung::~TAddAusstattung() = default;

QLineEdit *TAddAusstattung::AusstattungEdit() const
{
    return m_ui->AusstattungEdit;
}

QLineEdit *TAddAusstattung::BeschreibungEdit() const
{
    return m_ui->BeschreibungEdit;
}

QPushButton *TAddAusstattung::ButtonAdd() const
{
    return m_ui->ButtonAdd;
}

void TAddAusstattung::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        FormShow();
    });
}

void TAddAusstattung::FormShow()
{
    m_ui->AusstattungEdit->setFocus();
}

// Enter moves on from name to description to the button and goes no further.
bool TAddAusstattung::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (watched == m_ui->AusstattungEdit)
                    m_ui->BeschreibungEdit->setFocus();
                else if (watched == m_ui->BeschreibungEdit)
                    m_ui->ButtonAdd->setFocus();
                // Swallowing the key keeps Enter in a field from reaching the dialog, where it
                // could press a default button.
                return true;
            }
        }
        return ModalDialog::eventFilter(watched, event);
    });
}
