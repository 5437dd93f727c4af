/*
 * Builds the salutation from a greeting chosen by the title; guests and owners differ only in what
 * happens when no greeting fits.
 */
#include "masterdata/SalutationProposal.h"

#include <QStringList>

namespace {

// The comparison is exact, so "herr" finds no greeting. An empty result tells the callers that the
// title is unknown.
QString greeting(const QString &title)
{
    if (title == QLatin1String("Herr") || title == QLatin1String("Dr."))
        return QStringLiteral("Sehr geehrter ");
    static const QStringList female = {QStringLiteral("Frau"), QStringLiteral("Fam."), QStringLiteral("Familie")};
    if (female.contains(title))
        return QStringLiteral("Sehr geehrte ");
    return {};
}

} // namespace

QString guestSalutationProposal(const QString &title, const QString &name)
{
    QString start = greeting(title);
    if (start.isEmpty())
        start = QStringLiteral("Sehr geehrte(r) ");
    // "Herr" and "Meier" give "Sehr geehrter Herr Meier".
    return start + title + QLatin1Char(' ') + name;
}

QString ownerSalutationProposal(const QString &title, const QString &name)
{
    const QString start = greeting(title);
    return start.isEmpty() ? QString() : start + title + QLatin1Char(' ') + name;
}
