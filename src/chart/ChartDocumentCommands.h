#pragma once

#include <QString>
#include <optional>

class BelegungsPlanInteraction;
class DocumentTemplates;
class IChartDialogFactory;
class IDocumentService;
struct Grid_t;

// The print entries of the chart's popup menu: each finds the template for the booking in the
// cell under the press point (the departing one on a changeover day), makes sure the record the
// document needs exists, and hands template, record and copies to the document output. Without
// a cell or booking there, a database or the dialog factory, a command does nothing.
class ChartDocumentCommands {
public:
    explicit ChartDocumentCommands(BelegungsPlanInteraction &interaction);

    void OnPrintBookingValidationClick();
    void OnPrintBookedValidationClick();
    void OnPrintHireContactClick();
    void OnPrintCurechargeListClick();
    void OnPrintCurechargeAnnounceClick();
    // No menu entry offers it.
    void OnPrintRegistrationFormClick();
    // The template named in the hint of the "Sonstige" entry clicked, the object's own first.
    void OnPrintMiscListClick(const QString &templateName);
    // A template file the user picks, printed with 0 copies.
    void OnPrintCustomClick();
    // The guest invoice, written first unless the booking has one; the chart reloads afterwards.
    void OnPrintInvoiceClick();
    // The guest invoice and then its details.
    void OnPrintInvoiceDetailsClick();
    // The owner statement of an invoiced booking, written first unless it has one.
    void OnPrintOwnerBillClick();

private:
    // What a command works on: the cell's rental object and its first booking.
    struct Target {
        QString appName;
        int bookingId = -1;
    };

    std::optional<Target> target() const;
    bool ready() const;
    DocumentTemplates templates() const;
    void printBookingDocument(const QString &type, const QString &missingText);
    // False, after telling the user, when an imported booking's amounts were not stored.
    bool recalculateImported(int bookingId);
    void tellNotPrinted(int bookingId);
    // The error box when a snapshot or the stored calculation is missing; false then.
    bool checkReady(int bookingId);
    // Writes the invoice unless the booking has one; false, after the error box, when it has none.
    bool invoiceWritten(int bookingId);
    // The booking's column as text; empty without the row.
    QString bookingColumn(int bookingId, const char *key, const QString &condition = QString());

    BelegungsPlanInteraction &m_interaction;
};
