#pragma once

// Whether a stored booking can be invoiced: it needs its three snapshots (guest, rental object,
// owner) and the amounts its calculation stored.
enum class InvoiceReadiness { Ready, Incomplete, Uncalculated };
