/*
 * Takes the marked bookings of a list through invoicing and printing, one after another. The
 * bookings that already hold an invoice are noted first, since that decides for each one whether
 * it is only printed again or kept, or goes through template, recalculation, readiness check,
 * creation and print. The template comes from the rental object's own documents, else from the
 * global table. What happens on the way is gathered in member lists, which are cleared at the
 * start of a run and told in closing messages after the loop.
 */
#include "reports/ListInvoicing.h"

#include "app/AppConstants.h"
#include "app/IDocumentService.h"
#include "app/InvoicingMessages.h"
#include "app/PrintRun.h"
#include "app/TextHelpers.h"
#include "booking/BookingRecalc.h"
#include "booking/VatRateMessages.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/RecordDeletedMessage.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "reports/ListInvoicingMessages.h"

#include <utility>

namespace {

// A stored value rather than a caption: it is compared with the TYPE of a rental object's document
// records and with the TYPE column of table DC. Another spelling here would find no template.
const QString InvoiceType = QStringLiteral("Rechnung");
// The bookings after a stop are told by what they hold, in sentences of their own that stand as
// the run's single name for them.
const PrintRunNames InvoiceNames{QStringLiteral("keine Rechnung"), QStringLiteral("1 Rechnung"),
                                 QStringLiteral("%1 Rechnungen"), QStringLiteral("%1")};

void showError(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
}

void showInformation(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Information, text, buttonBit(MessageButton::Ok));
}

// Copies as a template gives them: an empty text leaves the number as it was.
void takeCopies(const QString &text, int &copies)
{
    // A text that holds no number counts as 0 copies, whereas an empty one changes nothing.
    if (!text.isEmpty())
        copies = SafeStrToInt(text, 0);
}

} // namespace

// The services hold references to the connection, the dictionary and the document output, so those
// three must outlive this object.
ListInvoicing::ListInvoicing(ListInvoicingServices services) : m_services(std::move(services)) {}

// Runs the bookings in list order and then tells what was left out, printed again or kept. The
// results of an earlier run are cleared first, as the closing messages would otherwise name its
// bookings too.
void ListInvoicing::invoiceBookings(const QList<int> &bookingIds, bool print)
{
    m_notReady.clear();
    m_readRefused = false;
    m_reprinted.clear();
    m_kept.clear();
    // Taken once before the first invoice is made. Asked during the run, a booking just invoiced
    // would look like one that came with its invoice.
    m_invoiced = invoicedBefore(bookingIds);
    {
        // Lives only in this block, so the run is over before the closing messages are shown.
        PrintRun run(m_services.documents, InvoiceNames);
        for (qsizetype index = 0; index < bookingIds.size(); ++index) {
            const int bookingId = bookingIds[index];
            const auto record = [&] {
                return m_invoiced.contains(bookingId) ? printExisting(bookingId, print, run)
                                                      : invoiceBooking(bookingId, print, run);
            };
            // The text on the remaining bookings is built before the record is worked on, for
            // every booking, since it is an argument of the call. The refused read is looked at
            // after the call, because the record itself sets that flag.
            if (!run.next(record, untouchedAfter(bookingIds, index)) || m_readRefused)
                break;
        }
    }
    tellNotReady();
    if (!m_reprinted.isEmpty())
        showInformation(ListInvoicingMessages::reprinted(m_reprinted));
    if (!m_kept.isEmpty())
        showInformation(ListInvoicingMessages::kept(m_kept));
}

QSet<int> ListInvoicing::invoicedBefore(const QList<int> &bookingIds)
{
    // An imported booking is invoiced anew whatever it holds, as any booking without an invoice.
    QSet<int> invoiced;
    // The USER text is read only for bookings with an invoice, which spares a query for each of
    // the others.
    for (const int bookingId : bookingIds) {
        if (hasInvoice(bookingId) && !bookingValue(bookingId, "USER").contains(QLatin1String("OLDBOOKING")))
            invoiced.insert(bookingId);
    }
    return invoiced;
}

QStringList ListInvoicing::untouchedAfter(const QList<int> &bookingIds, qsizetype index) const
{
    // Sorts the bookings after the index by the snapshot in m_invoiced, without a query. With
    // bookings 4, 7 and 9, a stop at index 0 and only 9 invoiced before, 7 is told as without an
    // invoice and 9 as not printed again.
    QList<int> withoutInvoice;
    QList<int> withInvoice;
    for (qsizetype after = index + 1; after < bookingIds.size(); ++after)
        (m_invoiced.contains(bookingIds[after]) ? withInvoice : withoutInvoice) << bookingIds[after];
    const QString told = ListInvoicingMessages::untouchedAfterStop(withoutInvoice, withInvoice);
    return told.isEmpty() ? QStringList() : QStringList{told};
}

void ListInvoicing::tellNotReady() const
{
    // One message for each reason, in this fixed order. invoiceBooking files every readiness it
    // doesn't treat itself under m_notReady, so a new reason is told only once it is named here
    // too.
    for (const InvoiceReadiness readiness : {InvoiceReadiness::Incomplete, InvoiceReadiness::Uncalculated}) {
        const auto found = m_notReady.find(readiness);
        if (found != m_notReady.end())
            showError(InvoicingMessages::notInvoiced(found->second, readiness));
    }
}

// The steps go from what costs nothing to what cannot be taken back: template, recalculation,
// readiness, and only then the call that draws a number. Each step that fails returns Passed, as
// nothing was to be printed for the booking.
RecordPrint ListInvoicing::invoiceBooking(int bookingId, bool print, const PrintRun &run)
{
    // Without a template to print with, no number is given.
    InvoiceTemplate found;
    if (print && !findTemplate(bookingId, found))
        return RecordPrint::Passed;
    // Must come before the readiness check, which would otherwise judge an imported booking by its
    // old amounts.
    if (!recalcOldBooking(bookingId))
        return RecordPrint::Passed;
    if (const InvoiceReadiness readiness = ReadinessForInvoice(m_services.sql, bookingId);
        readiness != InvoiceReadiness::Ready) {
        // A refused read was told as it happened; every later booking would meet it again. A
        // booking deleted elsewhere is told as its claim tells one deleted later.
        if (readiness == InvoiceReadiness::Unread)
            m_readRefused = true;
        else if (readiness == InvoiceReadiness::Deleted)
            tellRecordDeleted(DBTables::AS);
        else
            m_notReady[readiness] << QString::number(bookingId);
        return RecordPrint::Passed;
    }
    // A booking deleted elsewhere has been told as deleted.
    if (m_services.createInvoice(QString::number(bookingId)) == RecordWrite::DeletedElsewhere)
        return RecordPrint::Passed;
    // No number to be had (or another failure): nothing to print, and the user must know.
    if (!hasInvoice(bookingId)) {
        showError(InvoicingMessages::notCreated());
        return RecordPrint::Passed;
    }
    if (!print)
        return RecordPrint::Passed;
    // The template found at the start is used, so the booking is not looked up a second time after
    // its number was drawn.
    return printInvoice(bookingId, found, run);
}

RecordPrint ListInvoicing::printExisting(int bookingId, bool print, const PrintRun &run)
{
    // The invoice stays as it is; with printing on it is printed again, as every marked booking's.
    InvoiceTemplate found;
    if (!print) {
        m_kept << bookingId;
        return RecordPrint::Passed;
    }
    if (!findTemplate(bookingId, found))
        return RecordPrint::Passed;
    const RecordPrint printed = printInvoice(bookingId, found, run);
    // Only an invoice that really came out is named as printed again; one that failed is left to
    // the message of the stop.
    if (printed == RecordPrint::Printed)
        m_reprinted << bookingId;
    return printed;
}

bool ListInvoicing::findTemplate(int bookingId, InvoiceTemplate &found)
{
    found = invoiceTemplate(bookingId);
    if (!found.path.isEmpty())
        return true;
    DialogService::instance().showDiag(AppConstants::ApplicationTitle, QStringLiteral("Druck nicht möglich..."),
                                       QStringLiteral("...kein Dokument verfügbar!"),
                                       InvoicingMessages::missingInvoiceTemplate(), 3, 4);
    return false;
}

// Turns the outcome of the document output into that of the run. Only NotMade is told here, with
// the invoice number and the progress of the run; NotPrinted is passed on without a message.
RecordPrint ListInvoicing::printInvoice(int bookingId, const InvoiceTemplate &found, const PrintRun &run)
{
    switch (m_services.documents.printInvoice(found.path, bookingId, found.copies)) {
    case DocumentOutcome::Done:
        return RecordPrint::Printed;
    case DocumentOutcome::NotPrinted:
        return RecordPrint::NotPrinted;
    case DocumentOutcome::NotMade:
        break;
    }
    showError(InvoicingMessages::notPrinted(bookingValue(bookingId, "INVOICE_ID")) + u'\n' + run.progress());
    return RecordPrint::NotPrinted;
}

// The global template is asked only when the rental object gave no path. Both fill the same
// record, so a number of copies from the object stands unless the global entry brings its own.
InvoiceTemplate ListInvoicing::invoiceTemplate(int bookingId)
{
    InvoiceTemplate found;
    rentObjectTemplate(bookingId, found);
    if (found.path.isEmpty())
        globalTemplate(found);
    return found;
}

// The statement finds the booking only when its USER text holds OLDBOOKING. For any other booking
// the list stays empty, no recalculation runs and the result is true. A refused query gives false,
// and the booking is then not invoiced.
bool ListInvoicing::recalcOldBooking(int bookingId)
{
    const DBAdapter &dictionary = m_services.dictionary;
    const QString id = dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"));
    const QString statement =
        QStringLiteral("SELECT ") + id + u',' + dictionary.getFieldName(DBTables::AS, QStringLiteral("RENTOBJECT")) +
        QStringLiteral(" FROM ") + dictionary.getTableName(DBTables::AS) + QStringLiteral(" WHERE ") + id + u'=' +
        QString::number(bookingId) + QStringLiteral(" AND ") +
        dictionary.getFieldName(DBTables::AS, QStringLiteral("USER")) + QStringLiteral(" LIKE '%OLDBOOKING%'");
    // The ids are read to the end before the recalculation runs its own statements.
    if (!m_services.sql.Query(statement))
        return false;
    QStringList oldBookings;
    KxDataSet &data = m_services.sql.getDataSet();
    for (data.first(); !data.eof(); data.next())
        oldBookings << data.fieldByName(id).asString();
    for (const QString &oldBooking : oldBookings) {
        const BookingRecalculation done = m_services.recalcAmounts(oldBooking);
        if (done.result != BookingSaveResult::Saved) {
            showError(InvoicingMessages::notRecalculated(bookingId));
            return false;
        }
        // The exchange sets the flag as it reads it, so the second booking without VAT finds it
        // set and stays quiet.
        if (done.withoutVat && !std::exchange(m_toldWithoutVat, true))
            tellCalculatedWithoutVat();
    }
    return true;
}

// A refused query, a missing booking and an empty column all come back as an empty text, so
// callers can't tell them apart.
QString ListInvoicing::bookingValue(int bookingId, const char *key)
{
    const DBAdapter &dictionary = m_services.dictionary;
    const QString column = dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + QString::number(bookingId);
    if (!m_services.sql.Select(dictionary.getTableName(DBTables::AS), column, where) ||
        !m_services.sql.isDataAvailable())
        return {};
    KxDataSet &data = m_services.sql.getDataSet();
    data.first();
    return data.fieldByName(column).asString();
}

// An empty or unreadable number falls back to 0 and counts as no invoice, just as a stored 0 does.
// invoiceBooking also relies on this to see whether a number was really given.
bool ListInvoicing::hasInvoice(int bookingId)
{
    return SafeStrToInt64(bookingValue(bookingId, "INVOICE_ID"), 0) != 0;
}

void ListInvoicing::rentObjectTemplate(int bookingId, InvoiceTemplate &found)
{
    // The fallback is -1 and not 0, so a booking without a readable rental object ends here while
    // an object with id 0 is still looked up.
    const qint64 rentObject = SafeStrToInt64(bookingValue(bookingId, "RENTOBJECT"), -1);
    if (rentObject < 0)
        return;
    const DBAdapter &dictionary = m_services.dictionary;
    const QString documents = dictionary.getFieldName(DBTables::RO, QStringLiteral("DOCUMENTS"));
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + QString::number(rentObject) + QStringLiteral(" AND ") + documents +
                          QStringLiteral(" IS NOT NULL");
    const QString fields = dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME")) + u',' + documents;
    if (!m_services.sql.Select(dictionary.getTableName(DBTables::RO), fields, where) ||
        !m_services.sql.isDataAvailable())
        return;
    KxDataSet &data = m_services.sql.getDataSet();
    data.first();
    TMiniDB table;
    table.WriteRawText(data.fieldByName(documents).asString());
    const QStringList names = table.GetFieldNamesText();
    // The columns are found by name, whatever their order or case. Without a TYPE column no record
    // is looked at; without PFAD the path stays empty and the global template steps in.
    const qsizetype type = indexOfIgnoringCase(names, QStringLiteral("TYPE"));
    const qsizetype path = indexOfIgnoringCase(names, QStringLiteral("PFAD"));
    const qsizetype copies = indexOfIgnoringCase(names, QStringLiteral("KOPIEN"));
    // Runs through all records without stopping at a match, so the last invoice record wins. Given
    // one with 2 copies and a later one with an empty KOPIEN, the path is the later one's and the
    // copies stay 2.
    for (qsizetype record = 0; type >= 0 && record < table.GetRecordCount(); ++record) {
        const QStringList values = table.GetRecordText(record);
        if (values.value(type) != InvoiceType)
            continue;
        found.path = values.value(path);
        takeCopies(values.value(copies), found.copies);
    }
}

// Takes the first row the query gives for the invoice type. Without a row the path stays empty,
// which findTemplate tells as a missing template.
void ListInvoicing::globalTemplate(InvoiceTemplate &found)
{
    const DBAdapter &dictionary = m_services.dictionary;
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::DC, QStringLiteral("TYPE")) +
                          QStringLiteral(" = ") + m_services.sql.quotedValue(InvoiceType);
    if (!m_services.sql.Select(dictionary.getTableName(DBTables::DC), QStringLiteral("*"), where) ||
        !m_services.sql.isDataAvailable())
        return;
    KxDataSet &data = m_services.sql.getDataSet();
    data.first();
    found.path = data.fieldByName(dictionary.getFieldName(DBTables::DC, QStringLiteral("PATH"))).asString();
    takeCopies(data.fieldByName(dictionary.getFieldName(DBTables::DC, QStringLiteral("COPYS"))).asString(),
               found.copies);
}
