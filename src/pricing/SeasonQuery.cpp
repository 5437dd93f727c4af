/*
 * Builds the tail of a query on the price-class details: the join to their seasons, the condition
 * and the order. It selects one price class's details whose season overlaps the given stay.
 */
#include "pricing/SeasonQuery.h"

#include "db/DBAdapter.h"

namespace {

// SQL does not care how wide the gap between two words is, so these counts have no influence on
// which rows match.
QString blanks(int count)
{
    return QString(count, u' ');
}

} // namespace

namespace SeasonQuery {

// The text starts with the join, so it has to follow a FROM that names the details table. start
// and end must be in the unit of the season columns, with start not after end.
QString whereText(const DBAdapter &dictionary, qint64 priceClassId, qint64 start, qint64 end)
{
    const QString seasons = dictionary.getTableName(DBTables::SA);
    const QString details = dictionary.getTableName(DBTables::PCD);
    const QString seasonStart = seasons + u'.' + dictionary.getFieldName(DBTables::SA, QStringLiteral("START"));
    const QString seasonEnd = seasons + u'.' + dictionary.getFieldName(DBTables::SA, QStringLiteral("END"));
    const QString detailId = details + u'.' + dictionary.getFieldName(DBTables::PCD, QStringLiteral("ID"));
    const QString bs = QString::number(start);
    const QString be = QString::number(end);

    // Details without a season get NULL dates from the LEFT JOIN. No comparison below is true for
    // NULL, so they drop out of the result.
    QString text = QStringLiteral("LEFT JOIN ") + seasons + QStringLiteral(" ON ") + details + u'.' +
                   dictionary.getFieldName(DBTables::PCD, QStringLiteral("SAISON_IDX")) + u'=' + seasons + u'.' +
                   dictionary.getFieldName(DBTables::SA, QStringLiteral("ID")) + QStringLiteral(" WHERE ");
    // The season begins within the stay and ends at or after its end.
    text += QStringLiteral("( ( (") + bs + QStringLiteral(" <= ") + seasonStart + QStringLiteral(") AND ( (") + be +
            QStringLiteral(" >= ") + seasonStart + QStringLiteral(") AND (") + be + QStringLiteral(" <= ") + seasonEnd +
            QStringLiteral(") ) )");
    // The first parenthesis of the case above stays open until the end of the fourth case. It
    // holds the four ORs together, so the price class applies to all of them. Bounds are
    // inclusive: for a stay from 100 to 200, a season from 200 to 300 matches the first case.
    text += blanks(12) + QStringLiteral("OR") + blanks(134);
    // The season begins at or before the stay's start and ends within the stay.
    text += QStringLiteral("( ( (") + bs + QStringLiteral(" >= ") + seasonStart + QStringLiteral(") AND (") + bs +
            QStringLiteral(" <= ") + seasonEnd + QStringLiteral(") ) AND ( ") + be + QStringLiteral(" >= ") +
            seasonEnd + QStringLiteral(" )  )");
    text += blanks(9) + QStringLiteral("OR") + blanks(134);
    // The stay lies within the season.
    text += QStringLiteral("( (") + bs + QStringLiteral(" >= ") + seasonStart + QStringLiteral(") AND (") + be +
            QStringLiteral(" <= ") + seasonEnd + QStringLiteral(")  )");
    text += blanks(55) + QStringLiteral("OR") + blanks(134);
    // The season lies within the stay.
    text += QStringLiteral("( (") + bs + QStringLiteral(" <= ") + seasonStart + QStringLiteral(" ) AND ( ") + be +
            QStringLiteral(" >= ") + seasonEnd + QStringLiteral(" ) ) )");
    text += blanks(51) + QStringLiteral("AND") + blanks(133);
    // Without this condition the overlapping seasons of every price class would be returned.
    text += QStringLiteral("( ") + details + u'.' +
            dictionary.getFieldName(DBTables::PCD, QStringLiteral("PRICECLASS_IDX")) + u'=' +
            QString::number(priceClassId) + u')';
    // The detail id settles the order of rows whose seasons start at the same time.
    text += QStringLiteral(" ORDER BY ") + seasonStart + QStringLiteral(", ") + detailId;
    return text;
}

} // namespace SeasonQuery
