/*
 * Lets the person types be edited in a grid and writes them back as a table. storedRows() turns
 * the stored text into rows and store() turns the dialog's rows into a new table. The save
 * function is set before the dialog is shown and runs while it is open.
 */
#include "main/PersonTypeCommand.h"

#include "app/AppGlobals.h"
#include "app/PersonTypeDialog.h"
#include "db/Minidb.h"
#include "platform/DialogService.h"
#include "platform/KeyState.h"

namespace {

// The order is also the column order of the grid rows: store() takes index 0 as the description, 1
// and 2 as the flags.
const QStringList PersonTypeFields = {QStringLiteral("Description"), QStringLiteral("IgnoreInCureCharge"),
                                      QStringLiteral("IgnoreInPriceClass")};
const QString NoFlag = QStringLiteral("0");

// The stored types as grid rows; a table without the flag fields shows them as "0".
QList<QStringList> storedRows(const QString &travelerGroup)
{
    TMiniDB table;
    table.WriteRawText(travelerGroup);
    QList<QStringList> rows;
    for (qsizetype record = 0; record < table.GetRecordCount(); ++record) {
        const QStringList fields = table.GetRecordText(record);
        QStringList row;
        // With one stored field, a type "Kind" becomes Kind, 0, 0; the grid row has three cells
        // whatever the table holds.
        for (qsizetype field = 0; field < PersonTypeFields.size(); ++field)
            row << (field < table.GetFieldCount() ? fields.value(field) : NoFlag);
        rows << row;
    }
    return rows;
}

bool store(const QList<QStringList> &rows, const QString &defaultType, TAppGlobals &globals)
{
    TMiniDB table;
    table.CreateDBText(PersonTypeFields);
    for (const QStringList &row : rows) {
        // A row without a description is left out, even if its flags are set.
        if (!row.value(0).isEmpty())
            table.NewRecordText({row.value(0), row.value(1), row.value(2)});
    }
    globals.setTravelerGroup(table);
    globals.setDefaultTravelerType(defaultType);
    return true;
}

} // namespace

void editPersonTypes(const PersonTypeDialogFactory &factory, QWidget *owner, TAppGlobals &globals, const KeyState &keys)
{
    if (!keys.shiftDown() || !keys.ctrlDown()) {
        DialogService::instance().messageBox(
            MessageKind::Information,
            QStringLiteral("Die Bearbeitung der Personentypen ist nur in Rücksprache mit \n"
                           "der Firma Velmar-DATA GmbH erlaubt."),
            buttonBit(MessageButton::Ok));
        return;
    }
    const std::unique_ptr<PersonTypeDialog> dialog = factory(owner);
    dialog->setRows(storedRows(globals.getTravelerGroup()));
    dialog->createCheckBoxes();
    dialog->chooseDefault(globals.getDefaultTravelerType());
    // Stored by the Ok press: a failed save keeps the dialog open with what was typed.
    PersonTypeDialog &shown = *dialog;
    // Reads the rows at the press, not now; the reference holds because dialog outlives
    // showModal().
    dialog->setSave([&shown, &globals] { return store(shown.rows(), shown.defaultType(), globals); });
    dialog->showModal();
}
