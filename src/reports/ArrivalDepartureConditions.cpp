/*
 * Builds pieces of SQL condition text from column names, bounds and the checked booking types;
 * nothing is run here, the caller puts the pieces into a statement.
 */
#include "reports/ArrivalDepartureConditions.h"

#include <array>

namespace ArrivalDepartureConditions {

namespace {

// The values of the booking types in the order of the list, which is not their numeric order.
constexpr std::array<char, 5> TypeValues = {'1', '2', '3', '5', '4'};

QString range(const QString &column, const QString &from, const QString &to)
{
    return column + QStringLiteral(" >= ") + from + QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + to;
}

void append(QString &text, const QString &joiner, const QString &term)
{
    // The first term opens the bracket that typeTexts closes.
    text += (text.isEmpty() ? QStringLiteral(" AND (") : joiner) + term;
}

} // namespace

TypeTexts typeTexts(const QString &typeColumn, const QList<bool> &checked)
{
    TypeTexts texts;
    // Items beyond the five types are passed over; types beyond the end of checked go into neither
    // text.
    for (qsizetype item = 0; item < checked.size() && item < static_cast<qsizetype>(TypeValues.size()); ++item) {
        const QString value = u'\'' + QChar::fromLatin1(TypeValues[item]) + u'\'';
        // With only the fourth of five items checked, inclusion is " AND (t = '5')" and exclusion
        // takes '1', '2', '3' and '4'.
        if (checked[item])
            append(texts.inclusion, QStringLiteral(" OR "), typeColumn + QStringLiteral(" = ") + value);
        else
            append(texts.exclusion, QStringLiteral(" AND "), typeColumn + QStringLiteral(" != ") + value);
    }
    if (!texts.inclusion.isEmpty())
        texts.inclusion += u')';
    if (!texts.exclusion.isEmpty())
        texts.exclusion += u')';
    return texts;
}

QString arrivingOrDeparting(const QString &startColumn, const QString &endColumn, const QString &from,
                            const QString &to)
{
    // AND binds before OR, so the two ranges need no brackets of their own; the outer pair lets an
    // AND follow.
    return QStringLiteral(" WHERE (") + range(startColumn, from, to) + QStringLiteral(" OR ") +
           range(endColumn, from, to) + u')';
}

QString within(const QString &column, const QString &from, const QString &to)
{
    return QStringLiteral(" WHERE (") + range(column, from, to) + u')';
}

} // namespace ArrivalDepartureConditions
