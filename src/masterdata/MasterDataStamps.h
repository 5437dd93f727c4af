#pragma once

#include <QString>

class QLineEdit;

// The creation and change stamps of master-data rows: Unix seconds of the local date at 00:00.
namespace MasterDataStamps {

// Today's stamp as decimal text.
QString today(qint64 nowCivilSeconds);
// A row that has no creation stamp yet gets today as both stamps; otherwise only the change
// stamp moves.
void stamp(QLineEdit &assignmentDate, QLineEdit &lastChanged, qint64 nowCivilSeconds);
// The stamp as a date in the workstation's short date format; empty for an empty stamp.
QString dateText(const QString &stamp);
// Shows the stamp's date in the display; an empty stamp leaves the display as it is.
void show(const QLineEdit &stamp, QLineEdit &display);

} // namespace MasterDataStamps
