/*
 * Shows the details of a booking in labels and a two-column traveller list. The labels are filled
 * from outside through the accessors, while the list is built from personsTable on each activation
 * of the window, so the table should be filled before the dialog is shown.
 */
#include "chart/Fo_info.h"

#include "ui_Fo_info.h"

#include "dialogs/WindowPlacement.h"
#include "platform/CommandEdge.h"

#include <QEvent>

TInfoForm::TInfoForm(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TInfoForm>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->Persons->setTitleCaptions(QStringLiteral("Reisender"), QStringLiteral("Anzahl"));
    m_ui->Persons->setColWidth(0, 144);
    m_ui->Persons->setColWidth(1, 83);
    centreOverMainWindow(*this);
}

TInfoForm::~TInfoForm() = default;

QLabel *TInfoForm::Label4() const
{
    return m_ui->Label4;
}

QLabel *TInfoForm::Label6() const
{
    return m_ui->Label6;
}

QLabel *TInfoForm::Label8() const
{
    return m_ui->Label8;
}

ValueListEditor *TInfoForm::Persons() const
{
    return m_ui->Persons;
}

// The list is filled before the base class handles the activation.
bool TInfoForm::event(QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::WindowActivate)
            FormActivate();
        return ModalDialog::event(event);
    });
}

// The list is written whole, so a later activation shows the same rows instead of adding them again.
void TInfoForm::FormActivate()
{
    QStringList lines;
    for (qsizetype record = 0; record < personsTable.GetRecordCount(); ++record) {
        const QStringList values = personsTable.GetRecordText(record);
        // The editor splits each line at "=", so "Kind=2" becomes type and count; a missing field
        // counts as empty.
        lines << values.value(0) + u'=' + values.value(1);
    }
    m_ui->Persons->setStrings(lines);
}
