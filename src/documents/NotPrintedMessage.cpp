/*
 * Builds the German sentence that tells why a document was not printed and which one it was. The
 * cause comes from the failure value alone, the rest from the document's group, which also decides
 * which variable supplies the record's number. Bookings are further told apart by template type,
 * and an unknown group still gets a general sentence.
 */
#include "documents/NotPrintedMessage.h"

#include "app/InvoicingMessages.h"
#include "documents/DocumentGroups.h"

#include <QFileInfo>
#include <QList>
#include <QMap>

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
    // Built once on first use and kept for the program's life, so the returned reference stays
    // valid.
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
    };
    return fates;
}

// A booking's document by its template's type; the agency's own documents are named by their
// file.
QString bookingDocumentFate(const UnprintedDocument &document, const QString &booking)
{
    static const QMap<QString, QString> byType{
        {"Buchungsbestätigung", "Die Buchungsbestätigung der Buchung %1 wurde nicht gedruckt."},
        {"Reservierungsbestätigung", "Die Reservierungsbestätigung der Buchung %1 wurde nicht gedruckt."},
        {"Mietvertrag", "Der Mietvertrag der Buchung %1 wurde nicht gedruckt."},
        {"Kurkarte", "Die Kurkarte der Buchung %1 wurde nicht gedruckt."},
        {"Kurtaxen-Meldeschein", "Der Kurtaxen-Meldeschein der Buchung %1 wurde nicht gedruckt."},
        {"KV Meldeschein", "Der KV Meldeschein der Buchung %1 wurde nicht gedruckt."},
    };
    // The type must match a key exactly; an empty or unlisted one falls through to the file name.
    if (const auto text = byType.constFind(document.templateType); text != byType.cend())
        return text->arg(booking);
    // Backslashes are turned round first, since QFileInfo does not split at them on Linux:
    // "C:\Texte\Brief.ott" gives "Brief.ott".
    const QString fileName = QFileInfo(QString(document.templatePath).replace(u'\\', u'/')).fileName();
    // Both values go into one arg call, so a "%2" inside the file name is not replaced by the
    // booking number.
    return QStringLiteral("Das Dokument \"%1\" der Buchung %2 wurde nicht gedruckt.").arg(fileName, booking);
}

QString fateOf(const UnprintedDocument &document, const std::function<QString(const QString &)> &variable)
{
    // Invoices and bookings are handled ahead of the table because their texts come from
    // elsewhere.
    if (document.group == DocumentGroups::Invoice)
        return InvoicingMessages::notPrinted(variable(QStringLiteral("AS.INVOICE_ID")).trimmed());
    if (document.group == DocumentGroups::Booking)
        return bookingDocumentFate(document, variable(QStringLiteral("AS.ID")).trimmed());
    for (const RecordFate &fate : recordFates()) {
        // The getter is called just for the matching entry, so variables of other groups are not
        // asked for.
        if (fate.group == document.group)
            return fate.text.arg(variable(fate.numberVariable).trimmed());
    }
    return QStringLiteral("Das Dokument wurde nicht gedruckt.");
}

QString causeOf(PrintFailure failure)
{
    switch (failure) {
    case PrintFailure::NoPrinter:
        return QStringLiteral("Kein Drucker eingerichtet");
    case PrintFailure::PrinterAfterOfficeStart:
        return QStringLiteral("Der neu eingerichtete Drucker wird verwendet, sobald die geöffneten "
                              "LibreOffice-Dokumente geschlossen sind");
    // Leaves the switch for the general text below, which also covers a value outside the
    // enumeration.
    case PrintFailure::Failed:
        break;
    }
    return QStringLiteral("Der Druck ist fehlgeschlagen");
}

} // namespace

QString notPrintedMessage(PrintFailure failure, const UnprintedDocument &document,
                          const std::function<QString(const QString &name)> &variable)
{
    // NoPrinter with a cancelled invoice 17 reads "Kein Drucker eingerichtet: Die Rechnung 17
    // wurde storniert, aber die Stornierung nicht gedruckt."
    return causeOf(failure) + QStringLiteral(": ") + fateOf(document, variable);
}
