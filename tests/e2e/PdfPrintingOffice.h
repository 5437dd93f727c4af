#pragma once

// The real office, headless, with one change: a document it is asked to print goes into a PDF
// file instead of to a printer, so that the road can read what the agency would get on paper.
// Every call of the office link reaches the office through a forwarding object; only "print"
// is answered by storing the document as PDF.
#include "documents/KXOpenOffice.h"

#include <QString>
#include <QStringList>
#include <memory>

class PdfPrintingOffice {
public:
    // The PDFs are written into the folder, numbered in the order of printing.
    explicit PdfPrintingOffice(QString folder);
    ~PdfPrintingOffice();
    PdfPrintingOffice(const PdfPrintingOffice &) = delete;
    PdfPrintingOffice &operator=(const PdfPrintingOffice &) = delete;

    // A link for the document manager; every link shares the one office.
    std::unique_ptr<KXOpenOffice> link();
    // The PDFs printed so far, in order.
    QStringList printed() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
