#pragma once

#include <QString>
#include <QtGlobal>

class DBAdapter;

namespace SeasonQuery {

// The tail of the select on table pcd that joins the seasons (table sa) and keeps every detail
// row of the price class whose season shares at least one moment with the stay, both bounds
// included. The rows come ordered by season start, then detail ID, so that every engine lists
// the seasons of a stay in the same order.
QString whereText(const DBAdapter &dictionary, qint64 priceClassId, qint64 start, qint64 end);

} // namespace SeasonQuery
