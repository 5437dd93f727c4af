#pragma once

#include <QString>
#include <functional>

// Why a filled document was not printed.
enum class PrintFailure {
    NoPrinter,
    Failed,
    // The print system has a printer the running office did not know at its start, and the
    // office still shows documents, so it cannot be started anew for it.
    PrinterAfterOfficeStart,
};

// A filled document that was not printed: the group of its variables and the template it was
// made from, with the type the template is catalogued under (empty for a file of no catalogue).
struct UnprintedDocument {
    QString group;
    QString templatePath;
    QString templateType;
};

// What the user is told when a filled document was not printed: the cause, then which document
// it was and what became of the record it shows. The record's number is read through the
// variable getter; the document itself stays open in the office.
QString notPrintedMessage(PrintFailure failure, const UnprintedDocument &document,
                          const std::function<QString(const QString &name)> &variable);
