#pragma once

#include "platform/Dispatch.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What became of a document asked for.
enum class DocumentOutcome {
    Done,       // printed, or left open for the user when no copies were asked for
    NotPrinted, // filled and shown but not printed; the user was told what became of its record
    NotMade,    // the office or the template failed (the user was told that) and nothing was made
};

// The document output and the document-variable store as the folders built before the document
// manager reach them; the document manager implements it. Every document is a new, untitled one
// made from its template. Copies 0 leaves the filled document open for the user, more prints that
// many and closes it; a document the office has no printer for, or fails to print, stays open and
// the manager tells the user what became of its record.
class IDocumentService {
public:
    virtual ~IDocumentService() = default;

    virtual void printBooking(const QString &templatePath, int bookingId, int copies) = 0;
    virtual DocumentOutcome printInvoice(const QString &templatePath, int bookingId, int copies) = 0;
    virtual void printInvoiceDetails(const QString &templatePath, int bookingId, int copies) = 0;
    // The cancellation document of the guest invoice with that id (not a booking id).
    virtual void printInvoiceCancel(const QString &templatePath, int invoiceId, int copies) = 0;
    // The field map's entries become single values of the statement's variables.
    virtual DocumentOutcome printOwnerInvoice(const QMap<QString, QString> &fields, const QString &templatePath,
                                              int statementId, int copies) = 0;
    virtual DocumentOutcome printOwnerInvoiceDetails(const QString &templatePath, int bookingId, int copies) = 0;
    virtual void printOwnerInvoiceCancel(const QString &templatePath, int statementId, int copies) = 0;
    virtual void printCustomer(const QString &templatePath, int guestId, int copies) = 0;
    virtual void printOwner(const QString &templatePath, int ownerId, int copies) = 0;
    // One value per guest in every guest variable, in the list's order; keeps what the caller put
    // into the group "Customer" before.
    virtual void printCustomerList(const QString &templatePath, const QStringList &guestIds, int copies) = 0;
    // A group the caller filled itself.
    virtual void printList(const QString &templatePath, const QString &group, int copies) = 0;

    // A serial letter: open the template once, then merge and wait per guest, and close the
    // document when it was printed. An empty document means the template could not be opened.
    virtual DispatchObject openDocument(const QString &templatePath) = 0;
    // False when the letter was to be printed and was not: the user has been told, and the
    // document is shown with this guest's letter.
    virtual bool mergeCustomer(const DispatchObject &document, int guestId, int copies) = 0;
    virtual void waitForPrinting(const DispatchObject &document) = 0;
    virtual void closeDocument(const DispatchObject &document) = 0;
    // Added to the message about a document not printed until it is set again; a run of records
    // says there how far it got. Empty adds nothing.
    virtual void setNotPrintedNote(const QString &note) = 0;

    // The variable store.
    virtual void addValue(const QString &group, const QString &name, const QString &value) = 0;
    virtual void clearList(const QString &group, const QString &name) = 0;
    virtual void clearGroup(const QString &group) = 0;
    virtual QString getValue(const QString &group, const QString &name) = 0;
};
