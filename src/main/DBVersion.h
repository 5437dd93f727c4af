#pragma once

#include <QString>

// The schema version this program works with, kept in table gl under APPE_DBVERSION.
inline const QString CurrentDBVersion = QStringLiteral("1.0.9.0");
