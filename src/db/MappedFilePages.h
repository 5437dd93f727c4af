#pragma once

#include <QString>

// The pages of this process's mappings of a file, brought into its page tables at once: a read
// through a fresh mapping of a large file otherwise takes one page fault per page, which costs
// about as much as the read itself (half a second for an agency of a million bookings), while
// the pages are in the system's cache already.
namespace MappedFilePages {

// Fills the page tables of every mapping of the file; false where the system cannot (a kernel
// before 5.14) or no mapping of it exists: the reads then fault page by page as before.
bool populate(const QString &file);

} // namespace MappedFilePages
