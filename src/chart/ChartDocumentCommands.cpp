/*
 * Prints the documents of the booking under the last press and, for invoices and owner statements,
 * first has the record made that the document shows. target gives the rental object's name and the
 * booking id, templates finds the file for that name and document type, and the document service
 * prints it. The invoice commands add steps in a fixed order: recalculate an imported booking,
 * check its readiness, create the invoice and read INVOICE_ID back. A step that fails ends the
 * command, so nothing after it runs.
 */
#include "chart/ChartDocumentCommands.h"

#include "app/AppConstants.h"
#include "app/IDocumentService.h"
#include "app/InvoicingMessages.h"
#include "app/WriterDocumentFilters.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/DocumentTemplates.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordDeletedMessage.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/AppPaths.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "widgets/OpenDialogSafe.h"

#include <QScopeGuard>
#include <QStringList>

namespace {

constexpr int NoticeIcon = 3;

const QString Invoice = QStringLiteral("Rechnung");
const QString MissingStoredPath =
    QStringLiteral("Das Dokument ist möglicherweise fehlerhaft gespeichert! Kein Pfad für das gewählte Dokument "
                   "gefunden!");

void tellMissing(const QString &text, int mask = DiagButtons::Ok)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Druck nicht möglich..."),
             QStringLiteral("...kein Dokument verfügbar!"), text, NoticeIcon, mask);
}

void showError(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
}

QString missingOfType(const QString &type)
{
    return QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"%1\" gefunden!").arg(type);
}

// A stored id that names a record: neither empty nor "0".
bool namesRecord(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String("0");
}

} // namespace

ChartDocumentCommands::ChartDocumentCommands(BelegungsPlanInteraction &interaction) : m_interaction(interaction) {}

// Must hold before sql(), dictionary() or dialogs() is dereferenced. target tests it first, so a
// handler that has got a Target needs no null tests of its own.
bool ChartDocumentCommands::ready() const
{
    return m_interaction.sql() && m_interaction.dictionary() && m_interaction.dialogs();
}

std::optional<ChartDocumentCommands::Target> ChartDocumentCommands::target() const
{
    if (!ready())
        return std::nullopt;
    const ChartInteractionState &state = m_interaction.model().state();
    Grid_t cell;
    // 255 is set before the lookup as a mark: if it is still there afterwards, the press hit no
    // cell. A cell whose first booking id is negative has no booking to print and gives no target
    // either.
    cell.kind = 255;
    m_interaction.model().resolveGridRectByRect(state.mouseDownX, state.mouseDownY, cell);
    if (cell.kind == 255 || cell.firstBookingId < 0)
        return std::nullopt;
    const QString *name = m_interaction.model().appartements().getItem(cell.row);
    // A row without a name still gives a target, with an empty name for the template lookup.
    return Target{name ? *name : QString(), cell.firstBookingId};
}

DocumentTemplates ChartDocumentCommands::templates() const
{
    // Dereferences both pointers, so call it only after target has succeeded.
    return DocumentTemplates(*m_interaction.sql(), *m_interaction.dictionary());
}

// The condition is put directly in front of the ID comparison, so it must be empty or end in " AND
// ". For booking 17 and the condition "X IS NOT NULL AND " the clause reads WHERE X IS NOT NULL
// AND, followed by the ID column and =17. A failed statement and a missing row both give an empty
// string, which the callers cannot tell apart.
QString ChartDocumentCommands::bookingColumn(int bookingId, const char *key, const QString &condition)
{
    const DBAdapter &dictionary = *m_interaction.dictionary();
    KxSQL &sql = *m_interaction.sql();
    const QString column = dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    const QString statement = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") +
                              dictionary.getTableName(DBTables::AS) + QStringLiteral(" WHERE ") + condition +
                              dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) + QLatin1Char('=') +
                              QString::number(bookingId);
    if (!sql.Query(statement) || !sql.isDataAvailable())
        return {};
    KxDataSet &rows = sql.getDataSet();
    rows.first();
    return rows.fieldByName(column).asString();
}

// The common path of the handlers that print a booking document by its type. The lookup receives
// copies by name and the print call gets whatever it left there. An empty path shows the caller's
// text and prints nothing.
void ChartDocumentCommands::printBookingDocument(const QString &type, const QString &missingText)
{
    const std::optional<Target> booking = target();
    if (!booking)
        return;
    int copies = 0;
    const QString path = templates().getAppDocument(booking->appName, type, copies, m_interaction.dialogs());
    if (path.isEmpty()) {
        tellMissing(missingText);
        return;
    }
    m_interaction.dialogs()->documents().printBooking(path, booking->bookingId, copies);
}

void ChartDocumentCommands::OnPrintBookingValidationClick()
{
    printBookingDocument(QStringLiteral("Buchungsbestätigung"), missingOfType(QStringLiteral("Buchungsbestätigung")));
}

void ChartDocumentCommands::OnPrintBookedValidationClick()
{
    printBookingDocument(QStringLiteral("Reservierungsbestätigung"),
                         missingOfType(QStringLiteral("Reservierungsbestätigung")));
}

void ChartDocumentCommands::OnPrintHireContactClick()
{
    printBookingDocument(QStringLiteral("Mietvertrag"), missingOfType(QStringLiteral("Mietvertrag")));
}

void ChartDocumentCommands::OnPrintCurechargeListClick()
{
    printBookingDocument(QStringLiteral("Kurtaxen-Meldeschein"), MissingStoredPath);
}

void ChartDocumentCommands::OnPrintCurechargeAnnounceClick()
{
    printBookingDocument(QStringLiteral("Kurkarte"), MissingStoredPath);
}

void ChartDocumentCommands::OnPrintRegistrationFormClick()
{
    printBookingDocument(QStringLiteral("KV Meldeschein"),
                         QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Types \"KV Meldeschein\" "
                                        "gefunden!"));
}

void ChartDocumentCommands::OnPrintMiscListClick(const QString &templateName)
{
    const std::optional<Target> booking = target();
    if (!booking)
        return;
    int copies = 0;
    // Looks the template up by its own name instead of a document type, so no dialog factory is
    // passed for a choice.
    const QString path = templates().getAppDocumentByName(booking->appName, templateName, copies);
    if (path.isEmpty()) {
        tellMissing(MissingStoredPath);
        return;
    }
    m_interaction.dialogs()->documents().printBooking(path, booking->bookingId, copies);
}

void ChartDocumentCommands::OnPrintCustomClick()
{
    // The booking is checked before the file dialog opens, so the user is not asked for a file
    // that could not be printed.
    const std::optional<Target> booking = target();
    if (!booking)
        return;
    TOpenDialogSafe dialog(m_interaction.owner(), AppPaths::templatesFolder());
    dialog.setNameFilters(writerDocumentFilters());
    if (!dialog.execute())
        return;
    // value(0) gives an empty string when the list is empty, and the test below then prints
    // nothing.
    const QString file = dialog.selectedFiles().value(0);
    if (!file.isEmpty())
        m_interaction.dialogs()->documents().printBooking(file, booking->bookingId, 0);
}

// An imported booking (marked OLDBOOKING) gets its amounts computed before its invoice; one whose
// amounts were not stored gets no invoice from them.
bool ChartDocumentCommands::recalculateImported(int bookingId)
{
    const DBAdapter &dictionary = *m_interaction.dictionary();
    KxSQL &sql = *m_interaction.sql();
    const QString id = dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"));
    // The LIKE condition does the sorting out: a booking whose USER column lacks OLDBOOKING
    // returns no row, the list stays empty and the result is true without any recalculation.
    const QString statement =
        QStringLiteral("SELECT ") + id + QStringLiteral(" FROM ") + dictionary.getTableName(DBTables::AS) +
        QStringLiteral(" WHERE ") + id + QLatin1Char('=') + QString::number(bookingId) + QStringLiteral(" AND ") +
        dictionary.getFieldName(DBTables::AS, QStringLiteral("USER")) + QStringLiteral(" LIKE '%OLDBOOKING%'");
    // It is unknown here whether the booking was imported, so the invoice must not go ahead.
    if (!sql.Query(statement))
        return false;
    // The ids are collected before any recalculation, so the walk over the data set is finished
    // when RecalcImportedBooking runs and may use the same connection for its own statements.
    QList<int> imported;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        imported.append(SafeStrToInt(rows.fieldByName(id).asString(), -1));
    for (int bookingIdFound : imported) {
        // An id that could not be read became -1 and is passed over. The first recalculation that
        // fails stops the loop and names its booking.
        if (bookingIdFound >= 0 && !m_interaction.dialogs()->RecalcImportedBooking(bookingIdFound)) {
            showError(InvoicingMessages::notRecalculated(bookingIdFound));
            return false;
        }
    }
    return true;
}

// Tells the user why an invoice is not possible, so the callers simply stop on false. Deleted has
// its own message, Unread gets none here, and the other states take their text from
// InvoicingMessages.
bool ChartDocumentCommands::checkReady(int bookingId)
{
    const InvoiceReadiness readiness = m_interaction.dialogs()->readinessForInvoice(bookingId);
    if (readiness == InvoiceReadiness::Ready)
        return true;
    // A refused read was told as it happened.
    if (readiness == InvoiceReadiness::Deleted)
        tellRecordDeleted(DBTables::AS);
    else if (readiness != InvoiceReadiness::Unread)
        showError(InvoicingMessages::notReady(readiness));
    return false;
}

// An invoice is printed only when the booking carries one: a counter that gave no number leaves
// none, and printing then would show an invoice that does not exist.
bool ChartDocumentCommands::invoiceWritten(int bookingId)
{
    // A booking deleted elsewhere has been told as deleted.
    if (m_interaction.dialogs()->createInvoice(bookingId) == RecordWrite::DeletedElsewhere)
        return false;
    // Whether an invoice exists is read back from the booking's row and not inferred from the
    // result of createInvoice. An empty INVOICE_ID or "0" counts as none.
    if (namesRecord(bookingColumn(bookingId, "INVOICE_ID")))
        return true;
    showError(InvoicingMessages::notCreated());
    return false;
}

void ChartDocumentCommands::OnPrintInvoiceClick()
{
    const std::optional<Target> booking = target();
    if (!booking)
        return;
    // The guard fires on each return below it, so the chart is reloaded even after a refusal or a
    // missing template. It is created after the target test because without a booking there is
    // nothing to reload.
    const auto reload = qScopeGuard([this] { m_interaction.model().setRedrawFull(true); });
    int copies = 0;
    // The chooser comes before any check, and without a template no number is given.
    const QString path = templates().getAppDocument(booking->appName, Invoice, copies, m_interaction.dialogs());
    if (path.isEmpty()) {
        tellMissing(InvoicingMessages::missingInvoiceTemplate());
        return;
    }
    // The order of the three calls matters, and || stops at the first that fails. Readiness has to
    // be judged on recalculated amounts, and createInvoice must not run unless both earlier steps
    // passed.
    if (!recalculateImported(booking->bookingId) || !checkReady(booking->bookingId) ||
        !invoiceWritten(booking->bookingId))
        return;
    if (m_interaction.dialogs()->documents().printInvoice(path, booking->bookingId, copies) == DocumentOutcome::NotMade)
        tellNotPrinted(booking->bookingId);
}

// By this point the invoice is already stored, so the message names its INVOICE_ID, read again
// from the booking's row.
void ChartDocumentCommands::tellNotPrinted(int bookingId)
{
    showError(InvoicingMessages::notPrinted(bookingColumn(bookingId, "INVOICE_ID")));
}

void ChartDocumentCommands::OnPrintInvoiceDetailsClick()
{
    const std::optional<Target> booking = target();
    if (!booking)
        return;
    // Here the checks come before the template lookup, unlike in OnPrintInvoiceClick. The lookup
    // still precedes invoiceWritten, so a missing template leaves no new invoice behind.
    if (!recalculateImported(booking->bookingId) || !checkReady(booking->bookingId))
        return;
    int copies = 0;
    const QString path = templates().getAppDocument(booking->appName, Invoice, copies, m_interaction.dialogs());
    if (path.isEmpty()) {
        tellMissing(InvoicingMessages::missingInvoiceTemplate());
        return;
    }
    if (!invoiceWritten(booking->bookingId))
        return;
    IDocumentService &documents = m_interaction.dialogs()->documents();
    if (documents.printInvoice(path, booking->bookingId, copies) == DocumentOutcome::NotMade) {
        tellNotPrinted(booking->bookingId);
        return;
    }
    // copies enters this lookup with the value the invoice template left in it, not reset to 0.
    const QString details = templates().getAppDocumentKeepingCopies(
        booking->appName, QStringLiteral("Rechnung-Details"), copies, m_interaction.dialogs());
    // The invoice itself has been printed by now, so a missing details template costs only the
    // second document.
    if (details.isEmpty()) {
        tellMissing(QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Types \"Rechnungsdetails\" "
                                   "gefunden!"),
                    DiagButtons::Ja);
        return;
    }
    documents.printInvoiceDetails(details, booking->bookingId, copies);
}

void ChartDocumentCommands::OnPrintOwnerBillClick()
{
    const std::optional<Target> booking = target();
    if (!booking)
        return;
    const DBAdapter &dictionary = *m_interaction.dictionary();
    QString snapshots;
    // Each part ends in " AND ", as bookingColumn requires. A booking with one of the three
    // snapshots missing then returns no row, which looks the same as one without an invoice. That
    // is why the message below names both causes.
    for (const char *key : {"GUEST_DATA", "RENTOBJECT_DATA", "OWNER_DATA"})
        snapshots +=
            dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key)) + QStringLiteral(" IS NOT NULL AND ");
    if (!namesRecord(bookingColumn(booking->bookingId, "INVOICE_ID", snapshots))) {
        showError(QStringLiteral("Abrechnung nicht möglich, es wurde bisher keine \n"
                                 "Rechnung erstellt oder Eigentümer-/Gast-/Vermietobjektdaten fehlen."));
        return;
    }
    // The result is not taken from this call: the id is read back from OWNER_INVOICE_ID, and
    // without one the command ends before any template is looked up.
    m_interaction.dialogs()->createOwnerInvoice(booking->bookingId);
    // "0" is no statement either: printing it would show one that does not exist.
    const QString statement = bookingColumn(booking->bookingId, "OWNER_INVOICE_ID");
    if (!namesRecord(statement))
        return;
    int copies = 0;
    const QString path = templates().getAppDocument(booking->appName, QStringLiteral("Eigentümerabrechnung"), copies,
                                                    m_interaction.dialogs());
    if (path.isEmpty()) {
        tellMissing(missingOfType(QStringLiteral("Eigentümerabrechnung")));
        return;
    }
    // Prints by the statement's own id, not by the booking id as the other documents do.
    // namesRecord has already ruled out an empty text and "0".
    m_interaction.dialogs()->documents().printOwnerInvoice({}, path, SafeStrToInt(statement, 0), copies);
}
