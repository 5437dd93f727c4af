#pragma once

#include <QString>
#include <QStringList>

// Texts every unit of the program shares.
namespace AppConstants {

// Caption of the main window.
inline const QString ProductTitle = QStringLiteral("Brelvo® Vurizizara");
// The application's title, as messages name the program.
inline const QString ApplicationTitle = QStringLiteral("Brelvo Vurizizara");
// Joins the lines of texts throughout the program.
inline const QString LineBreak = QStringLiteral("\r\n");

// The release: major version, version and build number, as the about window shows them.
inline const QString MajorVersion = QStringLiteral("1");
inline const QString Version = QStringLiteral("0.9.0");
inline const QString BuildNumber = QStringLiteral("1090");

// "v1.0.9.0.1090": the letter v and the five numbers of the release.
QString versionText();

// The occupancy chart's picture keys: "BPLAN_" A "_" B for every pair of the six cell kinds (A the
// outer loop), then "BPLAN_" and each of the first five kinds alone, then "DUMMY_DUMMY".
const QStringList &chartPictureKeys();

} // namespace AppConstants
