/*
 * Implements the shared behaviour of dialogs that show a booking's period and edit its
 * description. A subclass must call attach first, because the other methods use the control
 * pointers stored there, which are null until then. showEntry fills the controls, updateStayLength
 * derives the stay length from the two date texts, and OkClick writes the description to the row
 * of the booking id.
 */
#include "chart/EntryEditForm.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CivilTime.h"
#include "platform/CommandConnect.h"
#include "platform/FormatSettings.h"
#include "widgets/LabeledEdit.h"
#include "widgets/VclColor.h"

#include <QPushButton>

EntryEditForm::EntryEditForm(KxSQL &sql, QWidget *owner) : ModalDialog(owner), m_sql(sql) {}

void EntryEditForm::attach(const Controls &controls)
{
    m_controls = controls;
    // The button-face colour in place of the edit background marks these fields as display only.
    for (LabeledEdit *edit :
         {controls.Ankunft, controls.Abreise, controls.EDTWochen, controls.EDTTage, controls.EDTVermietobjekt}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, vclColor(clBtnFace));
        edit->setPalette(palette);
    }
    setButtonModalResult(controls.Ok, ModalResult::Ok);
    setButtonModalResult(controls.Abbruch, ModalResult::Cancel);
    setCancelButton(controls.Abbruch);
    connectCommand(controls.Ok, &QPushButton::clicked, this, &EntryEditForm::OkClick);
    centreOverMainWindow(*this);
}

void EntryEditForm::showEntry(const EntryTexts &texts)
{
    m_controls.Ankunft->setText(texts.arrival);
    m_controls.Abreise->setText(texts.departure);
    m_controls.EDTVermietobjekt->setText(texts.rentObject);
    setDescription(texts.description);
}

// Call it after showEntry, as it works on the displayed texts; with one of them empty, the old
// length stays.
void EntryEditForm::updateStayLength()
{
    const QString arrival = m_controls.Ankunft->text();
    const QString departure = m_controls.Abreise->text();
    if (arrival.isEmpty() || departure.isEmpty())
        return;
    const int64_t seconds = civilSecondsOf(parseShortDate(departure)) - civilSecondsOf(parseShortDate(arrival));
    // Whole days between the two dates, the departure day not counted: 1 July to 17 July gives 16,
    // shown as 16 % 7 = 2 days and (16 - 2) / 7 = 2 weeks.
    const int64_t days = seconds / 60 / 60 / 24;
    m_controls.EDTTage->setText(QString::number(days % 7));
    m_controls.EDTWochen->setText(QString::number((days - days % 7) / 7));
}

void EntryEditForm::OkClick()
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const bool saved = updateRecord(m_sql, DBTables::AS, [&] {
        return m_sql.Update(dictionary.getTableName(DBTables::AS),
                            dictionary.getFieldName(DBTables::AS, QStringLiteral("DESCRIPTION")), description(),
                            QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                                QStringLiteral(" = ") + QString::number(m_bookingId));
    });
    // Not saved: the dialog stays open with the text typed, the reason told.
    if (!saved)
        setModalResult(ModalResult::None);
}
