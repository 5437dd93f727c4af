#pragma once

#include <QString>

// A whole-file save writes a temporary copy beside the file and renames it over the file; a save
// killed between the two leaves the copy, named after the file with a dot and six letters or
// digits. The next save of the file removes such copies.
namespace SaveLeftovers {

void remove(const QString &fileName);

} // namespace SaveLeftovers
