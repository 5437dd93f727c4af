/*
 * Runs the shared part of two dialogs on controls the subclass owns. attach takes over the
 * pointers and wires the buttons, the setters fill the fields, and confirm reads them back, checks
 * them and passes them to AllotmentBlockCommand. Until attach has run the pointers are null, so it
 * has to come before any other call that touches a control.
 */
#include "booking/RangeEntryForm.h"

#include "app/AppConstants.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/VermietObjekteWaehlen.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/FormatSettings.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ModalResult.h"

#include <QDateEdit>
#include <QPushButton>

namespace {

constexpr int64_t Day = 86400;

void showError(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment, text, 0, DiagButtons::Ok);
}

} // namespace

RangeEntryForm::RangeEntryForm(const RangeEntryContext &context, RangeEntryInput::Kind kind, QWidget *owner)
    : ModalDialog(owner), m_context(context), m_kind(kind)
{
}

void RangeEntryForm::attach(const Controls &controls)
{
    m_controls = controls;
    // Freezes the size the dialog has at this moment, so the layout must be set up before attach.
    setFixedSize(size());
    setWindowFlag(Qt::Tool);
    const QDate today = civilDate(Clock::instance().civilSeconds());
    for (QDateEdit *picker : {m_controls.Ankunft, m_controls.Abreise}) {
        picker->setDisplayFormat(FormatSettings::current().shortDateFormat);
        picker->setDate(today);
    }
    for (LabeledEdit *edit : {m_controls.EDTWochen, m_controls.EDTTage, m_controls.EDTVermietobjekt}) {
        // palette() gives a read-only reference, so a copy is changed and set back; its other
        // colours stay as they were.
        QPalette buttonFace = edit->palette();
        buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
        edit->setPalette(buttonFace);
    }
    setButtonModalResult(m_controls.confirm, ModalResult::Ok);
    setButtonModalResult(m_controls.cancel, ModalResult::Cancel);
    setCancelButton(m_controls.cancel);
    connectCommand(m_controls.confirm, &QPushButton::clicked, this, &RangeEntryForm::confirm);
    connectCommand(m_controls.btnVobjektSuchen, &QPushButton::clicked, this, &RangeEntryForm::btnVobjektSuchenClick);
}

void RangeEntryForm::setArrival(const QDate &day)
{
    m_controls.Ankunft->setDate(day);
}

void RangeEntryForm::setDeparture(const QDate &day)
{
    m_controls.Abreise->setDate(day);
}

void RangeEntryForm::setRentObjectName(const QString &name)
{
    m_controls.EDTVermietobjekt->setText(name);
}

void RangeEntryForm::enablePeriodChoice()
{
    m_controls.Ankunft->setEnabled(true);
    m_controls.Abreise->setEnabled(true);
    m_controls.btnVobjektSuchen->setVisible(true);
}

// Ten days show as 1 week and 3 days, seven as 1 and 0. With the departure before the arrival both
// parts carry the sign: minus ten gives -1 and -3. attach connects no picker to this method, so
// whoever changes a date has to call it.
void RangeEntryForm::updateStayLength()
{
    const int64_t days =
        (civilSecondsOf(m_controls.Abreise->date()) - civilSecondsOf(m_controls.Ankunft->date())) / Day;
    const int64_t rest = days % 7;
    m_controls.EDTTage->setText(QString::number(rest));
    m_controls.EDTWochen->setText(QString::number((days - rest) / 7));
}

void RangeEntryForm::btnVobjektSuchenClick()
{
    TVermietObjekteWaehlen chooser(m_context.sql, m_context.settings, this);
    chooser.loadObjects();
    // Any other result keeps the name already entered.
    if (chooser.showModal() == ModalResult::Ok)
        m_controls.EDTVermietobjekt->setText(chooser.ObjectName);
}

bool RangeEntryForm::inputAccepted() const
{
    // Equal days are refused too, so a range covers at least one night. The first failed check
    // ends the method, and the user sees one message at a time.
    if (m_controls.Ankunft->date() >= m_controls.Abreise->date()) {
        showError(QStringLiteral("...ungültiges Datum!"),
                  QStringLiteral("Sie haben ein ungültiges Datum eingegeben! Bitte überprüfen Sie ihre Eingabe!"));
        return false;
    }
    if (purpose().isEmpty() || m_controls.EDTVermietobjekt->text().isEmpty()) {
        if (m_kind == RangeEntryInput::Allotment)
            showError(QStringLiteral("...kein Verwendungszweck!"),
                      QStringLiteral("Bitte geben Sie den Zweck des Kontingents an!"));
        else
            showError(QStringLiteral("...kein Grund angegeben!"),
                      QStringLiteral("Bitte geben Sie den Grund der Sperrung an!"));
        return false;
    }
    return true;
}

bool RangeEntryForm::confirm()
{
    RangeEntryInput input;
    input.kind = m_kind;
    input.arrival = civilSecondsOf(m_controls.Ankunft->date());
    input.departure = civilSecondsOf(m_controls.Abreise->date());
    input.rentObjectName = m_controls.EDTVermietobjekt->text();
    input.description = purpose();
    input.today = civilDayStart(Clock::instance().civilSeconds());
    // The short circuit keeps unchecked input, collected above, from reaching the store. On a
    // refusal the result is set back to None, because the confirm button carries Ok and the dialog
    // has to stay open for a correction.
    if (!inputAccepted() || !AllotmentBlockCommand(m_context.sql, m_context.net, m_openerLock).store(input)) {
        setModalResult(ModalResult::None);
        return false;
    }
    setModalResult(ModalResult::Ok);
    // Runs after the row is stored and the result is set; the callback may be left empty.
    if (m_context.afterStored)
        m_context.afterStored();
    return true;
}
