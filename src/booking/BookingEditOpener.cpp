#include "booking/BookingEditOpener.h"

#include "booking/BookingCalc.h"
#include "booking/BookingSaveQuestion.h"
#include "booking/Fo_buchungbearbeiten.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "widgets/ModalResult.h"

#include <QLineEdit>

namespace {

// Both writes in one transaction, begun as a write transaction so the calculator's save can
// join it; anything but a full success rolls both back.
BookingSaveResult writeBooking(BookingCalc &calc, TBuchungBearbeitenForm &form, KxSQL &sql, SaveMode mode)
{
    KxSqlTransaction scope(sql, TransactionMode::Write);
    if (!scope.isActive())
        return BookingSaveResult::Failed;
    const BookingSaveResult saved = calc.save(0, mode);
    if (saved != BookingSaveResult::Saved)
        return saved;
    if (!DBAdapter::getInstance().saveFormFields(form, DBTables::AS, sql, nullptr) || !scope.commit())
        return BookingSaveResult::Failed;
    return BookingSaveResult::Saved;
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
    if (form.showModal() != ModalResult::Ok)
        return BookingEditResult::Cancelled;

    BookingSaveResult saved = writeBooking(calc, form, sql, SaveMode::KeepNewer);
    if (saved == BookingSaveResult::ChangedElsewhere && askSaveOverNewer())
        saved = writeBooking(calc, form, sql, SaveMode::Overwrite);
    return saved == BookingSaveResult::Saved ? BookingEditResult::Saved : BookingEditResult::NotSaved;
}
