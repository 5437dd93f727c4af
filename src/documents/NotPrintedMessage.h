#pragma once

#include <QString>
#include <functional>

// Why a filled document was not printed.
enum class PrintFailure {
    NoPrinter,
    Failed,
};

// What the user is told when a filled document was not printed: the cause, then what became of
// the record the document shows. The record's number is read through the variable getter; the
// document itself stays open in the office.
QString notPrintedMessage(PrintFailure failure, const QString &group,
                          const std::function<QString(const QString &name)> &variable);
