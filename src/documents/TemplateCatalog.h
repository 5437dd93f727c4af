#pragma once

#include <QString>

class KxSQL;

// The type under which a template file is catalogued for a rental object: among the object's own
// documents first, then among the global templates. Empty for a file of no catalogue, such as
// one the user picked.
QString catalogedTemplateType(KxSQL &sql, qint64 rentObjectId, const QString &templatePath);
