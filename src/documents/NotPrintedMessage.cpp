#include "documents/NotPrintedMessage.h"

#include "app/InvoicingMessages.h"
#include "documents/DocumentGroups.h"

#include <QList>

namespace {

// A kind of document: its group, the variable holding its record's number, and what became of
// the record, with %1 for that number.
struct RecordFate {
    QString group;
    QString numberVariable;
    QString text;
};

const QList<RecordFate> &recordFates()
{
    using namespace DocumentGroups;
    static const QList<RecordFate> fates{
        {InvoiceDetails, "AS.INVOICE_ID",
         "Die Details der Rechnung %1 wurden nicht gedruckt. Sie können erneut gedruckt werden."},
        {InvoiceCancel, "AI.ID", "Die Rechnung %1 wurde storniert, aber die Stornierung nicht gedruckt."},
        {OwnerInvoice, "OI.ID",
         "Die Eigentümerabrechnung %1 wurde erstellt, aber nicht gedruckt. Sie kann erneut gedruckt werden."},
        {OwnerInvoiceDetails, "AS.OWNER_INVOICE_ID",
         "Die Details der Eigentümerabrechnung %1 wurden nicht gedruckt. Sie können erneut gedruckt werden."},
        {OwnerInvoiceCancel, "OI.ID",
         "Die Eigentümerabrechnung %1 wurde storniert, aber die Stornierung nicht gedruckt."},
        {Booking, "AS.ID", "Die Buchungsbestätigung der Buchung %1 wurde nicht gedruckt."},
    };
    return fates;
}

QString fateOf(const QString &group, const std::function<QString(const QString &)> &variable)
{
    if (group == DocumentGroups::Invoice)
        return InvoicingMessages::notPrinted(variable(QStringLiteral("AS.INVOICE_ID")).trimmed());
    for (const RecordFate &fate : recordFates()) {
        if (fate.group == group)
            return fate.text.arg(variable(fate.numberVariable).trimmed());
    }
    return QStringLiteral("Das Dokument wurde nicht gedruckt.");
}

} // namespace

QString notPrintedMessage(PrintFailure failure, const QString &group,
                          const std::function<QString(const QString &name)> &variable)
{
    const QString cause = failure == PrintFailure::NoPrinter ? QStringLiteral("Kein Drucker eingerichtet")
                                                             : QStringLiteral("Der Druck ist fehlgeschlagen");
    return cause + QStringLiteral(": ") + fateOf(group, variable);
}
