/*
 * Cuts or pads a list of column definitions to a wanted count.
 */
#include "widgets/FieldDef.h"

#include <algorithm>

QList<FieldDef> resizedFieldDefs(const QList<FieldDef> &fields, int count)
{
    const qsizetype wanted = std::max(1, count);
    QList<FieldDef> resized = fields.first(std::min(wanted, fields.size()));
    // Two fields and count 4 append Col2 and Col3.
    while (resized.size() < wanted)
        resized.append(FieldDef{QStringLiteral("Col%1").arg(resized.size())});
    return resized;
}
