#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// The rules of the result tabs as plain functions: titles, list-view names, the close mark's
// place and hit rectangle, and the page a result belongs to. Rectangles exclude their right and
// bottom edges, as the hit rules want.
namespace ResultTabRules {

// The text that marks a closable tab; a tab's text is its title, three blanks and the mark.
inline const QString CloseMark = QStringLiteral("[X]");
inline const QString CloseMarkSuffix = QStringLiteral("   [X]");

// "Buchungsliste" and 0 give "Buchungsliste (0)".
QString numberedTitle(const QString &text, int resultCount);
// "Buchungsliste (0)" and 3 shown rows give "Buchungsliste (3)".
QString countedTitle(const QString &title, int shownRows);
// "An / Abreise (2)" gives "AnAbreise_2_ListView".
QString listViewName(const QString &title);

bool hasCloseMark(const QString &tabText);
// The tab's text as it is drawn: without the mark when it has one.
QString shownText(const QString &tabText);

// Where the text and the mark of a tab are drawn; textWidth is the width of the shown text.
QPoint selectedTextOrigin(const QRect &tab);
QPoint otherTextOrigin(const QRect &tab);
QRect selectedMarkRect(const QRect &tab, int textWidth);
QRect otherMarkRect(const QRect &tab, int textWidth);
// The rectangle a press on the selected tab must hit to close it: that of the smaller mark.
QRect closeMarkHitRect(const QRect &tab, int textWidth);

// The page whose search made the result the tab stands for; 0 when no page's name is found.
int pageOfTab(const QString &tabText);

} // namespace ResultTabRules
