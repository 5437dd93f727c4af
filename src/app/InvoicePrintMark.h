#pragma once

class KxSQL;
enum class DocumentOutcome;

// Whether an invoice's print completed, kept on the invoice, so that the search for unprinted
// invoices leads back to one that was made but not printed. An invoice is made unprinted and
// marked printed once a print of it is confirmed; one made before the mark existed carries none
// until it is sent to print.
namespace InvoicePrintMark {

// The stored marks: printed, or sent to print and not printed.
inline constexpr const char *Printed = "1";
inline constexpr const char *NotPrinted = "0";

// Marks the invoice of the booking by the outcome of its print; a failed print does not undo
// an earlier confirmed one.
void record(KxSQL &sql, int bookingId, DocumentOutcome outcome);

} // namespace InvoicePrintMark
