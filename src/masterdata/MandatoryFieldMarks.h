#pragma once

#include "db/DBTable.h"

class QWidget;

// The marks of a master-data form's mandatory fields: an empty one is painted in the signal colour
// from the moment the form is shown, so the user sees what must be filled before saving, and turns
// white while it has the focus.
namespace MandatoryFieldMarks {

// Marks the form's mandatory fields of the table each time the form is shown.
void markOnShow(QWidget &form, DBTable table);
// Paints the form's empty mandatory fields of the table in the signal colour and watches them from
// then on; true when one was empty.
bool markEmpty(QWidget &form, DBTable table);

} // namespace MandatoryFieldMarks
