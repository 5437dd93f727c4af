#include "booking/BookingEditOpener.h"

#include "booking/BookingCalc.h"
#include "booking/BookingSaveQuestion.h"
#include "booking/Fo_buchungbearbeiten.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/RecordDeletedMessage.h"
#include "platform/CommandConnect.h"
#include "widgets/ModalResult.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// Both writes in one transaction, begun as a write transaction so the calculator's save can
// join it; anything but a full success rolls both back. A booking deleted at another
// workstation is told once: here when the calculator finds its row gone, else by the form
// binding.
BookingSaveResult writeBooking(BookingCalc &calc, TBuchungBearbeitenForm &form, KxSQL &sql, SaveMode mode)
{
    KxSqlTransaction scope(sql, TransactionMode::Write);
    if (!scope.isActive())
        return BookingSaveResult::Failed;
    const BookingSaveResult saved = calc.save(0, mode);
    if (saved == BookingSaveResult::Deleted)
        tellRecordDeleted(DBTables::AS);
    if (saved != BookingSaveResult::Saved)
        return saved;
    const FormSaveResult fields = DBAdapter::getInstance().saveFormFields(form, DBTables::AS, sql, nullptr);
    if (fields == FormSaveResult::Deleted)
        return BookingSaveResult::Deleted;
    if (fields != FormSaveResult::Saved || !scope.commit())
        return BookingSaveResult::Failed;
    return BookingSaveResult::Saved;
}

BookingSaveResult storeBooking(BookingCalc &calc, TBuchungBearbeitenForm &form, KxSQL &sql)
{
    const BookingSaveResult saved = writeBooking(calc, form, sql, SaveMode::KeepNewer);
    if (saved == BookingSaveResult::ChangedElsewhere && askSaveOverNewer())
        return writeBooking(calc, form, sql, SaveMode::Overwrite);
    return saved;
}

} // namespace

BookingEditResult editStoredBooking(QWidget *owner, KxSQL &sql, TAppGlobals &globals, IBillingService &billing,
                                    int bookingId)
{
    const QString id = QString::number(bookingId);
    TBuchungBearbeitenForm form(owner, sql, globals);
    BookingCalc calc(sql, globals, billing, id, &form);
    if (auto *idControl = form.findChild<QLineEdit *>(QStringLiteral("EFAS_ID")))
        idControl->setText(id);

    // Stored by the Ok press itself, after the dialog's own Ok handler (connected before) has
    // taken what was typed: while the booking cannot be stored because it is gone or a write
    // failed, the dialog stays open with the input.
    BookingEditResult result = BookingEditResult::NotSaved;
    if (auto *okButton = form.findChild<QAbstractButton *>(QStringLiteral("Button1"))) {
        connectCommand(okButton, &QAbstractButton::clicked, &form, [&] {
            if (form.modalResult() != ModalResult::Ok)
                return;
            const BookingSaveResult saved = storeBooking(calc, form, sql);
            // A booking gone or a write failed: nothing was stored, the input stays for another try.
            if (saved == BookingSaveResult::Deleted || saved == BookingSaveResult::Failed) {
                form.setModalResult(ModalResult::None);
                return;
            }
            result = saved == BookingSaveResult::Saved ? BookingEditResult::Saved : BookingEditResult::NotSaved;
        });
    }
    if (form.showModal() != ModalResult::Ok)
        return BookingEditResult::Cancelled;
    return result;
}
