#pragma once

#include "billing/InvoiceCancellation.h"
#include "widgets/ModalDialog.h"

#include <QString>
#include <memory>

namespace Ui {
class TCancelInvoiceForm;
}
class IDocumentService;

// The dialog "Rechnung stornieren": asks for the reason, cancels the guest invoice of one booking
// and offers to print the cancellation document; a cancellation that did not take place says why
// and closes it as cancelled. The caller sets the booking and the name of its
// rental object (which chooses the document template) and shows it modally.
class TCancelInvoiceForm : public ModalDialog {
    Q_OBJECT
public:
    TCancelInvoiceForm(InvoiceCancellation &cancellation, IDocumentService &documents, QWidget *owner = nullptr);
    ~TCancelInvoiceForm() override;

    int bookingId() const { return m_bookingId; }
    void setBookingId(int bookingId) { m_bookingId = bookingId; }
    const QString &rentObjectName() const { return m_rentObjectName; }
    void setRentObjectName(const QString &name) { m_rentObjectName = name; }
    // The invoice cancelled by this dialog; -1 until one was.
    int invoiceId() const { return m_invoiceId; }

public slots:
    // "Ok": the cancellation, then the question whether to print it.
    void Button3Click();

private:
    // True, after telling the user and keeping the dialog open, when the booking or its invoice
    // was deleted elsewhere.
    bool recordGone(InvoiceCancellation::Result result);
    // False, after telling the user why and closing as cancelled, when nothing was cancelled.
    bool tookPlace(InvoiceCancellation::Result result);
    // Empty for a cancellation that took place.
    static QString whyNotCancelled(InvoiceCancellation::Result result);
    // The reason as the memo's lines joined by CR LF.
    QString reason() const;
    void printCancellation();

    std::unique_ptr<Ui::TCancelInvoiceForm> m_ui;
    InvoiceCancellation &m_cancellation;
    IDocumentService &m_documents;
    int m_bookingId = -1;
    QString m_rentObjectName;
    int m_invoiceId = -1;
};
