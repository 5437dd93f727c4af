#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

class QWidget;

// Whether a window shows the texts of its labels, buttons, group titles, read-only fields and
// memos and tab captions whole, measured where each control draws them.

// Where a word-wrapped label breaks a line inside a word ("Optionen-" / ">Rechnung"), as the
// text around each such break.
QStringList breaksInsideWords(const QString &text, const QFont &font, int width);

// The window's tab bars whose tabs do not all fit side by side, where a bar scrolling by pixels
// leaves a tab half hidden at its scroll buttons.
QStringList barsThatCannotShowAllTabs(const QWidget &window);

// Every shown text of the window that does not fit into its control's room or is cut by a
// parent's edge, as "name: text (why)"; a wrapped label's line broken inside a word; a read-only
// memo's line or field cut at its edge; a tab's shortened or cut caption.
QStringList cutTexts(const QWidget &window);

// The texts of every page of the window's tab widgets and wizards' page stacks, each as `of`
// gives them.
QStringList onEveryPage(QWidget &window, const std::function<QStringList(const QWidget &)> &of);

// The window's texts that hold the English placeholder of an empty header.
QStringList placeholderTexts(const QWidget &window);
