/*
 * Builds the list of picture names from word tables instead of spelling out each name. Cell
 * pictures are made once per theme prefix, toolbar pictures as button times state, and everything
 * goes into one list that is sorted last. The order in which the helpers append is therefore free.
 */
#include "chart/ImageResourceNames.h"

#include "chart/BPlanImageKeys.h"

#include <algorithm>

namespace {

void addCellPictures(QStringList &names, const QString &prefix)
{
    for (int kind = 0; kind < BPlanImageKeys::Empty; ++kind)
        names << prefix + BPlanImageKeys::word(kind);
    // Pairs for a day on which one entry ends and another begins, the ending word first. Empty is
    // allowed on either side but not on both. With Empty at 5 this gives 6 * 6 - 1 = 35 pairs, and
    // 40 names per prefix with the 5 single kinds.
    for (int ending = 0; ending <= BPlanImageKeys::Empty; ++ending) {
        for (int beginning = 0; beginning <= BPlanImageKeys::Empty; ++beginning) {
            if (ending != BPlanImageKeys::Empty || beginning != BPlanImageKeys::Empty)
                names << prefix + BPlanImageKeys::word(ending) + QLatin1Char('_') + BPlanImageKeys::word(beginning);
        }
    }
}

void addToolbarPictures(QStringList &names, const QStringList &buttons, const QStringList &states)
{
    for (const QString &button : buttons) {
        for (const QString &state : states)
            names << QStringLiteral("IMG_") + button + QLatin1Char('_') + state;
    }
}

QStringList withBorder()
{
    QStringList buttons{QStringLiteral("BLOCK"), QStringLiteral("BOOKING"), QStringLiteral("CONTINGENT"),
                        QStringLiteral("INFO")};
    // The month number is not padded, so after sorting MONTH_10 stands before MONTH_2.
    for (int month = 1; month <= 12; ++month)
        buttons << QStringLiteral("MONTH_%1").arg(month);
    buttons << QStringLiteral("RESERVE") << QStringLiteral("SEARCH");
    return buttons;
}

const QStringList WithoutBorder{
    QStringLiteral("CUSTOMER_ADD"),   QStringLiteral("CUSTOMER_EDIT"),
    QStringLiteral("DAY_CURRENT"),    QStringLiteral("DAY_FORWARD"),
    QStringLiteral("DAY_REWIND"),     QStringLiteral("ORV_EDIT"),
    QStringLiteral("ORV_RECEIVE"),    QStringLiteral("ORV_SEND"),
    QStringLiteral("OWNER_ADD"),      QStringLiteral("OWNER_COL_SETTLEMENT"),
    QStringLiteral("OWNER_EDIT"),     QStringLiteral("PRICECLASSES"),
    QStringLiteral("RENTOBJECT_ADD"), QStringLiteral("RENTOBJECT_EDIT"),
    QStringLiteral("SEASONS"),        QStringLiteral("SERVICES"),
    QStringLiteral("YEAR"),           QStringLiteral("YEAR_FORWARD"),
    QStringLiteral("YEAR_REWIND")};

} // namespace

QStringList getImageResourceNames()
{
    QStringList names;
    addCellPictures(names, QStringLiteral("IMG_BPLAN_"));
    addCellPictures(names, QStringLiteral("IMG_CLEAR_BPLAN_"));
    // These 18 buttons have a BORDER state as well and give 72 names. The 19 others give 57, which
    // with twice 40 cell pictures makes 209.
    addToolbarPictures(names, withBorder(),
                       {QStringLiteral("BORDER"), QStringLiteral("NORMAL"), QStringLiteral("OVER"),
                        QStringLiteral("PRESSED")});
    addToolbarPictures(names, WithoutBorder,
                       {QStringLiteral("NORMAL"), QStringLiteral("OVER"), QStringLiteral("PRESSED")});
    // Byte order: names are ASCII, so UTF-16 code unit order is the same.
    std::sort(names.begin(), names.end());
    return names;
}
