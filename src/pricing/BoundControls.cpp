/*
 * Carries values between a database row and the controls of a form, guided by the dictionary's
 * field list for the table. Both directions find a control by the name the dictionary gives for
 * the field, and per-field flags decide which fields take part.
 */
#include "pricing/BoundControls.h"

#include "db/DBAdapter.h"
#include "db/FormControl.h"
#include "platform/DialogService.h"

#include <QWidget>

namespace BoundControls {

void load(QWidget &owner, DBTable table, const DBAdapter &dictionary, const FieldMap &row)
{
    for (const auto &[key, field] : dictionary.getTableFields(table)) {
        if (!field.loadIntoForm)
            continue;
        const std::optional<FormControl> control = FormControl::find(owner, dictionary.getControlName(table, key));
        if (!control) {
            // A missing control is reported and the remaining fields are still loaded.
            DialogService::instance().messageBox(MessageKind::Plain, QStringLiteral("Feld nicht gefunden: ") + key,
                                                 buttonBit(MessageButton::Ok));
            continue;
        }
        const auto value = row.find(key);
        // A field absent from the row loads as empty text, so the control is still set.
        control->load(value == row.end() ? QString() : value->second, field.sqlType);
    }
}

Columns stored(const QWidget &owner, DBTable table, const DBAdapter &dictionary)
{
    Columns columns;
    for (const auto &[key, field] : dictionary.getTableFields(table)) {
        if (!field.saveFromForm)
            continue;
        const std::optional<FormControl> control = FormControl::find(owner, dictionary.getControlName(table, key));
        if (!control)
            continue;
        // Names and values are appended together, so equal indexes belong together; a control that
        // yields no value leaves its column out.
        if (const std::optional<QString> value = control->saveValue(field.sqlType)) {
            columns.names << field.column;
            columns.values << *value;
        }
    }
    return columns;
}

} // namespace BoundControls
