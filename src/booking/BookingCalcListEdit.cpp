// The charge, discount and expense lists changed from the dialog: entries added, deleted and
// renamed, the owner's share rebuilt from the owner grids, and the value edits taken while typed.

#include "booking/BookingCalc.h"

#include "booking/ControlKind.h"
#include "booking/EditForm.h"
#include "db/Minidb.h"
#include "platform/DialogService.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalResult.h"
#include "widgets/ValueListEditor.h"

#include <QLineEdit>

namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;
// Row 0 holds no entry, so a grid cut to this many rows shows an empty list.
constexpr int FirstDataRow = 1;
// The owner grids: ticked taxed, the entry's name, ticked untaxed.
constexpr int OwnerTakesColumn = 0;
constexpr int OwnerNameColumn = 1;
constexpr int OwnerUntaxedColumn = 2;

const QString OwnerExpenses = QStringLiteral("OWNER_EXPENSES");

// A typed entry name without the list separators, which would break the stored list.
QString entryName(const QString &typed)
{
    // The result can be empty, so both callers test it before using it as a key.
    return withoutSeparators({typed}).constFirst();
}

// The name of the list control's current row; empty without one.
QString currentName(const StringGrid &grid)
{
    return grid.row() >= 0 ? grid.cell(NameColumn, grid.row()) : QString();
}

} // namespace

void BookingCalc::listButtonClicked(const QString &buttonName)
{
    // The button's name carries list and action: "EXTRA_CHARGES__DELETE" gives the key
    // "EXTRA_CHARGES", which is also the name of the list's control, and the action "DELETE".
    const qsizetype split = buttonName.indexOf(QStringLiteral("__"));
    const QString listKey = buttonName.left(split);
    const QString action = buttonName.mid(split + 2);
    QWidget *control = findControl(m_form, listKey);
    if (!control)
        return;
    const QString kind = vclClassName(*control);
    // The casts below and in deleteListEntry are unchecked and rely on this test of the class
    // name.
    if (kind != u"TValueListEditor" && kind != u"TCheckStringGrid")
        return;
    // Read before the deletion, which cuts the grid's rows and with them the current one.
    const QString selected = currentName(static_cast<StringGrid &>(*control));
    if (action == u"DELETE")
        deleteListEntry(listKey, *control, selected);
    else if (action == u"ADD")
        addListEntry(listKey);
}

void BookingCalc::deleteListEntry(const QString &listKey, QWidget &control, const QString &name)
{
    if (vclClassName(control) == u"TValueListEditor") {
        static_cast<ValueListEditor &>(control).setRowCount(FirstDataRow);
    } else {
        auto &grid = static_cast<TCheckStringGrid &>(control);
        // Unlike the value list, the check grid keeps one blank row with its third column
        // unticked.
        grid.setRowCount(FirstDataRow + 1);
        grid.setRowTexts(FirstDataRow, {QString(), QString(), QStringLiteral("0")});
    }
    m_maps.lists[listKey].erase(name);
    if (listKey != OwnerExpenses) {
        // The owner keeps no share, taxed or not, of a charge the guest no longer pays.
        m_maps.lists[QStringLiteral("OW_") + listKey].erase(name);
        m_maps.lists[QStringLiteral("OW_") + listKey + QStringLiteral("_ADD")].erase(name);
    }
    // The totals are worked out first so that the form shows them without the entry; refillList
    // then brings back the remaining rows cut above.
    reCalc();
    fillForm();
    refillList(listKey);
}

void BookingCalc::addListEntry(const QString &listKey)
{
    TEditForm dialog(m_form);
    dialog.EDIT()->clear();
    if (dialog.showModal() != ModalResult::Ok)
        return;
    const QString name = entryName(dialog.EDIT()->text());
    // The new entry starts with an empty amount. A name already in the list stays a single entry
    // and loses its amount.
    if (!name.isEmpty())
        m_maps.lists[listKey][name].clear();
    refillList(listKey);
}

// The list's control and, for a guest list, its owner grid; amounts count once they are typed.
void BookingCalc::refillList(const QString &listKey)
{
    fillListPanel(listKey);
    fillListPanel(listKey + QStringLiteral("_NET"));
    if (listKey == OwnerExpenses)
        return;
    // For EXTRA_CHARGES this fills OW_EXTRA_CHARGES with the guest list as second source; the
    // owner's expenses have no such twin and left above.
    fillCheckGridPanel(QStringLiteral("OW_") + listKey, listKey);
    fillListPanel(QStringLiteral("OW_") + listKey + QStringLiteral("_NET"));
}

// Renaming moves the amount to a new key, after a confirmation and a second dialog for the new
// name. Until both are accepted the list stays untouched, and each refusal writes the name read at
// the start back into the cell.
void BookingCalc::OnKeyRename(QObject *sender, int, Qt::KeyboardModifiers)
{
    if (!sender || vclClassName(*sender) != u"TValueListEditor")
        return;
    auto &editor = static_cast<ValueListEditor &>(*sender);
    const int row = editor.row();
    if (editor.col() != NameColumn || row < FirstDataRow)
        return;
    const QString name = editor.cell(NameColumn, row);
    const int answer = DialogService::instance().messageBox(
        MessageKind::Confirmation,
        QStringLiteral("Soll die Bezeichnung ") + name + QStringLiteral(" wirklich verändert werden?"),
        buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No));
    if (answer != MessageButton::Yes) {
        editor.setCell(NameColumn, row, name);
        return;
    }
    TEditForm dialog(m_form);
    dialog.EDIT()->setText(name);
    if (dialog.showModal() != ModalResult::Ok) {
        editor.setCell(NameColumn, row, name);
        return;
    }
    const QString listKey = editor.objectName();
    TextMap &list = m_maps.lists[listKey];
    const QString renamed = entryName(dialog.EDIT()->text());
    const QString amount = editor.cell(ValueColumn, row);
    // Erased before the new entry is written: confirming the unchanged name would otherwise delete
    // the entry. An empty new name leaves it deleted.
    list.erase(name);
    if (!renamed.isEmpty())
        list[renamed] = amount;
    // A deleted entry no longer counts; the totals follow at once, as after the delete button.
    reCalc();
    fillForm();
    fillListPanel(listKey);
}

// Rebuilds both owner lists from the ticks of the whole grid, not just the clicked cell, then
// updates the owner's amounts without a full recalculation.
void BookingCalc::OnCheckGridClick(QObject *sender, int, int, const QString &)
{
    if (!sender || vclClassName(*sender) != u"TCheckStringGrid")
        return;
    const QString ownerKey = sender->objectName();
    if (ownerKey.size() <= 3)
        return;
    // Cuts the "OW_" prefix: "OW_EXTRA_CHARGES" leads back to the guest's "EXTRA_CHARGES".
    const QString guestKey = ownerKey.mid(3);
    const QString untaxedKey = ownerKey + QStringLiteral("_ADD");
    auto &grid = static_cast<TCheckStringGrid &>(*sender);
    TextMap &owner = m_maps.lists[ownerKey];
    TextMap &untaxed = m_maps.lists[untaxedKey];
    TextMap &guest = m_maps.lists[guestKey];
    // Emptied first, so an entry whose ticks are gone drops out together with its flag and its net
    // and VAT parts.
    owner.clear();
    untaxed.clear();
    for (int row = FirstDataRow; row < grid.rowCount(); ++row) {
        const QString name = grid.cell(OwnerNameColumn, row);
        const QString flag = name + QStringLiteral("_MUL");
        TextMap *share = nullptr;
        // The taxed tick wins if both are set, so no row counts twice for the owner.
        if (grid.cell(OwnerTakesColumn, row) == u"1")
            share = &owner;
        else if (grid.cell(OwnerUntaxedColumn, row) == u"1")
            share = &untaxed;
        if (!share)
            continue;
        (*share)[name] = guest[name];
        (*share)[flag] = guest[flag];
    }
    // Both totals must stand before calcOwnerAmount reads them. With an owner rent of 500,
    // brokerage of 50, taxed charges of 30, untaxed charges of 20 and nothing else,
    // OW_GROSS_AMOUNT is 480 and OW_AMOUNT 500.
    calcListTotals(ownerKey, 1);
    calcListTotals(untaxedKey, 0);
    calcOwnerAmount();
    for (const QString &key : {ownerKey + QStringLiteral("_VAL"), untaxedKey + QStringLiteral("_VAL"),
                               QStringLiteral("OW_GROSS_AMOUNT"), QStringLiteral("OW_AMOUNT")})
        fillValueControl(key);
}

void BookingCalc::OnValueExit(QObject *sender, int, Qt::KeyboardModifiers)
{
    if (!sender || vclClassName(*sender) != u"TEdit")
        return;
    const QString name = sender->objectName();
    const std::optional<QString> text = typedValueText(*static_cast<QLineEdit *>(sender), false);
    // Without a usable text the stored value stays as it was.
    if (!text)
        return;
    value(name) = *text;
    // These three feed the calculated amounts, so the form is recalculated at once; other fields
    // are just stored here.
    if (name == u"PC_ADD_CHARGE" || name == u"PC_DISCOUNT" || name == u"CLEANING")
        recalcAndFill();
}
