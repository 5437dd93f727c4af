#pragma once

#include <QString>

// What billing asks of the document manager, which is built after it; the program implements it
// with the document manager.
class IDocumentService {
public:
    virtual ~IDocumentService() = default;

    // Produces the cancellation document of the guest invoice with that id from the template, in
    // the given number of copies.
    virtual void printInvoiceCancel(const QString &templatePath, int invoiceId, int copies) = 0;
};
