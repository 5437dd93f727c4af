#pragma once

#include <QList>
#include <QString>
#include <utility>

// The person types of gl key TRAVELER_GROUP (name, tourist-tax flag, price-class flag) and the
// default extra charges and discounts, applied to the lists of a booking. Everything works on
// stored mini-table texts and reads their columns by position.
namespace PersonTypes {

// Which flag of a person type leaves its persons out.
enum class FlagColumn { CureCharge = 1, PriceClass = 2 };

// The persons list without the rows of types whose flag is "1". Unchanged when either text is
// empty; a list without rows gives an empty text.
QString filterPersons(const QString &persons, const QString &travelerGroup, FlagColumn flag);

// Default charges or discounts with a rental object's own list laid over them by DESCRIPTION,
// in byte order of DESCRIPTION. An empty text on either side gives the other unchanged.
QString mergeWithDefaults(const QString &list, const QString &defaults);

// Rows of a value-list editor: name and value.
using NameValueRows = QList<std::pair<QString, QString>>;

// One row per person type in byte order of the name, each with the value the editor shows for
// that name now (found regardless of case), so that names no longer person types disappear.
NameValueRows fillPersonTypeEditor(const QString &travelerGroup, const NameValueRows &editorRows);

} // namespace PersonTypes
