#pragma once

// Whether a stored booking can be invoiced: it needs its three snapshots (guest, rental object,
// owner) and the amounts its calculation stored. Deleted: the booking's row is gone, deleted at
// another workstation, which is told as such. Unread: the database refused the read, which was
// told as it happened; there is no verdict to tell.
enum class InvoiceReadiness { Ready, Incomplete, Uncalculated, Deleted, Unread };
