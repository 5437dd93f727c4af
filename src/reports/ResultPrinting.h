#pragma once

#include "reports/ResultTable.h"

#include <QString>

class IDocumentService;

// How a shown result list becomes the variables of its list document.
namespace ResultPrinting {

// The header variables every search writes and every print keeps.
inline const QString SearchTitle = QStringLiteral("SEARCH.TITLE");
inline const QString SearchType = QStringLiteral("SEARCH.TYPE");
inline const QString SearchFrom = QStringLiteral("SEARCH.FROM");
inline const QString SearchTo = QStringLiteral("SEARCH.TO");
inline const QString SearchRentObjectGroup = QStringLiteral("SEARCH.RENTOBJECT_GROUP");
inline const QString SearchOwner = QStringLiteral("SEARCH.OWNER");

// The group of a result tab: its title without the close mark; empty without a mark.
QString stripCloseMark(const QString &title);

// The variable of a column: the document variable of the caption in the list type's table. In a
// persons-per-day list the further columns become SPPD.PERSON1, 2 … by the running counter, in the
// apartment occupancy its person-type columns SROEF.PERSON1, 2 ….
QString getDocVariable(qint8 listType, const QString &caption, int &personVarCounter);

// Empties the group but for its header variables (all six, "" where a search left one out) and
// writes the rows as shown: one value per data row under the column's variable, the sum and
// average rows under the names with ".SUM_" and ".DUR_".
void writeListVariables(IDocumentService &documents, const QString &group, const ResultTable &table);

} // namespace ResultPrinting
