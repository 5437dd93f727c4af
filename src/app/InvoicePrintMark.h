#pragma once

class KxSQL;
enum class DocumentOutcome;

// Whether an invoice's print completed, kept on the invoice, so that the search for unprinted
// invoices leads back to one that was made but not printed. An invoice never sent to print, or
// made before the mark existed, carries none.
namespace InvoicePrintMark {

// The stored marks: printed, or sent to print and not printed.
inline constexpr const char *Printed = "1";
inline constexpr const char *NotPrinted = "0";

// Marks the invoice of the booking by the outcome of its print.
void record(KxSQL &sql, int bookingId, DocumentOutcome outcome);

} // namespace InvoicePrintMark
