#pragma once

#include <QString>
#include <optional>

// The data text of a request file: the lines of its section "Data" as an INI reader sees them
// (each line trimmed of blanks and control characters, empty lines and lines beginning with ";"
// dropped, the blanks around a line's first "=" removed, a line "[…]" opening the next section,
// section names matched regardless of case, the first section of a name counting), without the
// last line "END" after the first line, each line followed by CR LF. None when the text has no
// section "Data".
std::optional<QString> requestDataText(const QString &fileText);
