/*
 * Builds and takes apart the texts of the result tabs and places text and close mark in pixels,
 * without any state of its own. numberedTitle writes the bracketed count; countedTitle,
 * listViewName and pageOfTab find it again by its bracket, so a change to that format touches all
 * four. The close mark stands behind the count and is cut off by shownText before a page is looked
 * up.
 */
#include "reports/ResultTabRules.h"

#include "app/TextHelpers.h"

#include <array>
#include <utility>

namespace ResultTabRules {

namespace {

// Must equal the length of CloseMarkSuffix, as shownText cuts this many characters off the end.
constexpr int MarkLength = 6; // three blanks and "[X]"

// Searched in this order; the first name the title holds decides.
const std::array<std::pair<const char *, int>, 13> PageNames = {{
    {"Anreise", 0},
    {"Abreise", 0},
    {"An / Abreise", 0},
    {"Buchungsliste", 1},
    {"Rechnungsliste", 2},
    {"Zahlungsliste", 3},
    {"Freie Zeiträume", 4},
    {"Personen pro Tag", 5},
    {"Beherbergungsstatistik", 6},
    {"Gastaufenthalte", 7},
    {"Leistungsliste", 8},
    {"Appartmentauslastung", 9},
    {"Ungedruckte Rechnungen", 10},
}};

} // namespace

QString numberedTitle(const QString &text, int resultCount)
{
    return text + QStringLiteral(" (") + QString::number(resultCount) + u')';
}

QString countedTitle(const QString &title, int shownRows)
{
    // The last bracket counts, so an earlier one stays: "Liste (A) (0)" with 3 rows becomes "Liste
    // (A) (3)".
    const qsizetype number = title.lastIndexOf(QStringLiteral(" ("));
    return numberedTitle(number < 0 ? title : title.left(number), shownRows);
}

QString listViewName(const QString &title)
{
    const qsizetype open = title.indexOf(u'(');
    const qsizetype close = title.indexOf(u')');
    const QString number = open < 0 ? QString() : title.mid(open + 1, close - open - 1);
    // Drops the blank before the bracket too: in "An / Abreise (2)" the bracket is at 13 and
    // left(12) keeps the caption.
    const QString caption = open < 1 ? QString() : title.left(open - 1);
    return FilterChars(caption, QString()) + u'_' + number + QStringLiteral("_ListView");
}

bool hasCloseMark(const QString &tabText)
{
    return tabText.contains(CloseMark);
}

QString shownText(const QString &tabText)
{
    return hasCloseMark(tabText) ? tabText.left(tabText.size() - MarkLength) : tabText;
}

QPoint selectedTextOrigin(const QRect &tab)
{
    return tab.topLeft() + QPoint(8, 4);
}

QPoint otherTextOrigin(const QRect &tab)
{
    return tab.topLeft() + QPoint(4, 2);
}

QRect selectedMarkRect(const QRect &tab, int textWidth)
{
    // With a text 50 wide drawn from 8 to 57, the mark starts at 62, four pixels behind it.
    return {tab.left() + textWidth + 12, tab.top() + 3, 14, 14};
}

QRect otherMarkRect(const QRect &tab, int textWidth)
{
    return {tab.left() + textWidth + 10, tab.top() + 3, 12, 12};
}

QRect closeMarkHitRect(const QRect &tab, int textWidth)
{
    // Any change to otherMarkRect moves the hit area as well.
    return otherMarkRect(tab, textWidth);
}

int pageOfTab(const QString &tabText)
{
    QString title = shownText(tabText);
    // Cuts the count off, so that only the title itself is searched for a page name.
    const qsizetype bracket = title.indexOf(QStringLiteral(" ("));
    if (bracket >= 0)
        title.truncate(bracket + 1);
    for (const auto &[name, page] : PageNames) {
        if (title.contains(QString::fromUtf8(name)))
            return page;
    }
    // The same value as the first page's, so a caller cannot tell an unknown title from an arrival
    // list.
    return 0;
}

} // namespace ResultTabRules
