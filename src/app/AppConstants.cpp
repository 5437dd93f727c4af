/*
 * Puts together the release text and the list of chart picture keys, which is built on the first
 * call and then handed out by reference.
 */
#include "app/AppConstants.h"

namespace AppConstants {

QString versionText()
{
    return QStringLiteral("v%1.%2.%3").arg(MajorVersion, Version, BuildNumber);
}

const QStringList &chartPictureKeys()
{
    // Holds 6 × 6 = 36 pairs, 5 single kinds without EMPTY and the dummy: 42 keys.
    static const QStringList keys = [] {
        const QStringList kinds = {QStringLiteral("BOOKING"), QStringLiteral("RESERVE"), QStringLiteral("CONTINGENT"),
                                   QStringLiteral("STORNO"),  QStringLiteral("BLOCK"),   QStringLiteral("EMPTY")};
        QStringList result;
        for (const QString &outer : kinds) {
            for (const QString &inner : kinds)
                result.append(QStringLiteral("BPLAN_%1_%2").arg(outer, inner));
        }
        for (const QString &kind : kinds.first(5))
            result.append(QStringLiteral("BPLAN_") + kind);
        result.append(QStringLiteral("DUMMY_DUMMY"));
        return result;
    }();
    return keys;
}

} // namespace AppConstants
