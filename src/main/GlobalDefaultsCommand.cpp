/*
 * Lets the user edit two lists of default charges and discounts in a modal host. The lists go from
 * the globals into the frame, and after Ok their texts are turned back into TMiniDB lists and
 * stored in one write transaction.
 */
#include "main/GlobalDefaultsCommand.h"

#include "app/AppGlobals.h"
#include "db/KxSqlTransaction.h"
#include "db/Minidb.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/GlobalAddchargeDiscount.h"
#include "widgets/ModalResult.h"

#include <QPushButton>

namespace {

TMiniDB listOf(const QString &text)
{
    TMiniDB list;
    list.WriteRawText(text);
    return list;
}

} // namespace

void runGlobalDefaultsCommand(QWidget *owner, TAppGlobals &globals)
{
    const QString title = QStringLiteral("Zusatz-Kosten/Abzüge");
    TSystemMainForm host(owner);
    host.setWindowTitle(title);
    host.setHeader(title, QStringLiteral("Hier können Sie die Standardwerte für Zusatzkosten und Zusatzabzüge "
                                         "eintragen."));
    auto *frame = new TGlobalAddchargeDiscount(&host);
    host.setFrame(frame);
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    host.setButtonModalResult(host.Button2(), ModalResult::Cancel);
    frame->loadLists(globals.getAddChargeDefaults(), globals.getDiscountDefaults());
    // Leaving here means that no transaction has been opened.
    if (host.showModal() != ModalResult::Ok)
        return;
    // Both lists or neither.
    KxSqlTransaction transaction(globals.connection(), TransactionMode::Write);
    // The frame can still be read after closing, since the host lives until the function ends.
    globals.setAddChargeDefaults(listOf(frame->addchargesText()));
    globals.setDiscountDefaults(listOf(frame->discountsText()));
    // Reached only when both setters have returned without throwing.
    transaction.commit();
}
