#pragma once

#include "platform/TypedNumber.h"

#include <QString>
#include <optional>

class TAppGlobals;
class ValueListEditor;

// The value lists of the price-class frames: their titles, whether the user may add and delete
// rows and edit the keys, and the lists of person types.
namespace ValueListControls {

enum class Rows {
    Fixed,                // one row per person type, keys fixed
    Editable,             // rows added with Insert, deleted with Ctrl+Delete, keys edited
    EditableWithEmptyRow, // as Editable, starting with one empty row
};

// The kinds of number a person types as keys and values; a key without a kind is a name.
struct Numbers {
    std::optional<TypedNumber::Kind> key;
    TypedNumber::Kind value = TypedNumber::Kind::Decimal;
};

// Typed keys and values are held to their kinds (an empty cell allowed).
void setUp(ValueListEditor &list, const QString &keyTitle, const QString &valueTitle, Rows rows, Numbers numbers);
// One row per person type in the order of their names, each keeping the value it showed.
void fillPersonTypes(ValueListEditor &list, TAppGlobals &globals);

} // namespace ValueListControls
