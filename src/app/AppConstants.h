#pragma once

#include <QString>

// Texts every unit of the program shares.
namespace AppConstants {

// Caption of the main window.
inline const QString ProductTitle = QStringLiteral("Brelvo® Vurizizara");
// The application's title, as messages name the program.
inline const QString ApplicationTitle = QStringLiteral("Brelvo Vurizizara");
// Joins the lines of texts throughout the program.
inline const QString LineBreak = QStringLiteral("\r\n");

} // namespace AppConstants
