#pragma once

#include <QtGlobal>

class KxSQL;

namespace DatabaseSize {

// The connected database's size in bytes: its file's, or what the server tells of its tables and
// indexes; 0 where it cannot be told.
qint64 bytes(KxSQL &sql);

} // namespace DatabaseSize
