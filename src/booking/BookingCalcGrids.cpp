// The dialog's grids and lists filled from the maps, and cell edits in them taken back.

#include "booking/BookingCalc.h"

#include "app/Conversions.h"
#include "booking/AmountText.h"
#include "booking/ControlKind.h"
#include "booking/EditBookingNumbers.h"
#include "booking/ListRows.h"
#include "booking/StoredDate.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ValueListEditor.h"

#include <QTreeWidget>

namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;
// The third column shows and edits the flag stored under the row's name plus "_MUL".
constexpr int PerDayColumn = 2;
// Also the distance between a season's index and its grid row: season "0" stands in row 1.
constexpr int TitleRow = 1;

// The season grid's editable columns and the keys they show.
QString seasonPriceKey(int col)
{
    // The empty key for all other columns tells OnGridSetEditText that there is nothing to store.
    switch (col) {
    case 3:
        return QStringLiteral("DAY_PRICE");
    case 4:
        return QStringLiteral("ADDCHARGE");
    case 5:
        return QStringLiteral("DISCOUNT");
    default:
        return {};
    }
}

} // namespace

void BookingCalc::fillPersons()
{
    auto *editor = qobject_cast<ValueListEditor *>(findControl(m_form, QStringLiteral("PERSONS")));
    const TextMap &persons = m_maps.lists[QStringLiteral("PERSONS")];
    // Without persons the editor keeps the lines it has.
    if (!editor || persons.empty())
        return;
    // The editor takes its entries as "name=value" lines; entries without a name are left out.
    QStringList lines;
    for (const auto &[name, count] : persons) {
        if (!name.isEmpty())
            lines << name + u'=' + count;
    }
    editor->setStrings(lines);
}

// Writes the seasons into the grid and the list view, either of which may be missing. During an
// edit, skipColumn is the column being typed in, so the user's text is not replaced by its stored
// form; -1 skips nothing.
void BookingCalc::fillSeasonGrid(int skipColumn)
{
    auto *grid = qobject_cast<StringGrid *>(findControl(m_form, QStringLiteral("SAISONS")));
    auto *list = qobject_cast<QTreeWidget *>(findControl(m_form, QStringLiteral("SAISONS_LISTVIEW")));
    const int count = int(m_maps.seasonRows.size());
    // One row more than there are seasons, for the title.
    if (grid)
        grid->setRowCount(count + TitleRow);
    if (list)
        list->clear();
    if (grid && count == 0) {
        grid->setEditing(false);
        grid->hide();
    }
    for (int index = 0; index < count; ++index) {
        // The key is the index as text, so the rows follow the numbers and not the text order of
        // the keys.
        TextMap &season = m_maps.seasonRows[QString::number(index)];
        const QString from = storedDateText(season[QStringLiteral("FROM")]);
        const QString to = storedDateText(season[QStringLiteral("TO")]);
        const QStringList cells = {from,
                                   to,
                                   season[QStringLiteral("DAYS")],
                                   season[QStringLiteral("DAY_PRICE")],
                                   season[QStringLiteral("ADDCHARGE")],
                                   season[QStringLiteral("DISCOUNT")],
                                   season[QStringLiteral("SEASON_PRICE")]};
        // The grid is tested in the loop condition, so without one the loop is passed over and the
        // list view is still filled.
        for (int col = 0; grid && col < cells.size(); ++col) {
            // A cell's text is written only when it changes, so an open cell editor stays as it is.
            if (col != skipColumn && grid->cell(col, index + TitleRow) != cells[col])
                grid->setCell(col, index + TitleRow, cells[col]);
        }
        // The list view has fewer columns: the two dates, the days (cell 2) and the season price
        // (cell 6).
        if (list)
            new QTreeWidgetItem(list, {from, to, cells[2], cells[6]});
    }
    // The price total is shown along with the seasons; the side key after it fills the tool tip.
    fillAmountControls(QStringLiteral("PRICECLASS_VAL"));
    fillAmountControls(QStringLiteral("PRICECLASS_VAL_NET"));
}

void BookingCalc::fillListPanel(const QString &listKey)
{
    QWidget *control = findControl(m_form, listKey);
    if (!control)
        return;
    QWidget *panel = findControl(m_form, listKey + QStringLiteral("_PANEL"));
    if (panel && vclClassName(*panel) != u"TPanel")
        panel = nullptr;
    const auto showPanel = [panel](bool shown) {
        if (panel)
            panel->setVisible(shown);
    };
    const TextMap &list = m_maps.lists[listKey];
    if (list.empty()) {
        // Only the panel changes for an empty list; the control keeps its content.
        showPanel(true);
        return;
    }
    showPanel(false);
    const QString kind = vclClassName(*control);
    if (kind == u"TValueListEditor") {
        QStringList lines;
        for (const auto &[name, text] : list) {
            if (isListRow(name))
                lines << name + u'=' + text;
        }
        static_cast<ValueListEditor *>(control)->setStrings(lines);
        return;
    }
    // A check grid is filled through the plain grid's methods, so both kinds share the code below.
    if (kind != u"TStringGrid" && kind != u"TCheckStringGrid")
        return;
    auto &grid = static_cast<StringGrid &>(*control);
    // Drops the old data rows, so the rows added below start right under the title.
    grid.setRowCount(TitleRow);
    for (const auto &[name, text] : list) {
        if (!isListRow(name))
            continue;
        const int row = grid.addRow();
        // A row "Linen" finds its flag under "Linen_MUL". Using find leaves the list unchanged
        // when there is no flag, and the cell is then blank.
        const auto flag = list.find(name + QStringLiteral("_MUL"));
        grid.setRowTexts(row, {name, text, flag == list.end() ? QString() : flag->second});
    }
    // Entries that are no list rows do not count, so a list that is not empty can still end
    // without data rows.
    if (grid.rowCount() > TitleRow) {
        showPanel(false);
    } else {
        showPanel(true);
        // The blank row gives the title row something below it and setCurrentCell an existing row
        // 1.
        grid.addRow();
    }
    grid.setFixedRows(1);
    grid.setCurrentCell(ValueColumn, 1);
}

void BookingCalc::fillServices()
{
    if (auto *services = qobject_cast<QTreeWidget *>(findControl(m_form, QStringLiteral("SERVICES")))) {
        services->clear();
        for (auto &[key, row] : m_maps.serviceRows) {
            // Only the stored text "1" is shown as yes; a missing or different value is shown as
            // no.
            const QString perDay =
                row[QStringLiteral("MULTIPLICATION")] == u"1" ? QStringLiteral("Ja") : QStringLiteral("Nein");
            auto *item = new QTreeWidgetItem(
                services, {row[QStringLiteral("COUNT")], row[QStringLiteral("NAME")], row[QStringLiteral("DATE")],
                           row[QStringLiteral("CHUNKS")], row[QStringLiteral("MWST")],
                           row[QStringLiteral("SINGLE_PRICE")], row[QStringLiteral("SV_FULL_PRICE")], perDay});
            // Delete and edit find the row by its key, whatever its shown price has become.
            item->setData(0, Qt::UserRole, key);
        }
    }
    // The totals are shown even when the form has no service list.
    fillAmountControls(QStringLiteral("SERVICES_VAL"));
    fillAmountControls(QStringLiteral("SERVICES_VAL_NET"));
}

QString BookingCalc::typedCellText(QObject &grid, int col, int row, const QString &typed) const
{
    // The grid's name and column decide whether the cell holds a number and of which kind; other
    // cells keep the typed text as it is.
    const std::optional<TypedNumber::Kind> kind = EditBookingNumbers::cellKind(grid.objectName(), col);
    auto *cells = qobject_cast<StringGrid *>(&grid);
    // Blank text passes through unchanged, so a number can be cleared.
    if (!kind || !cells || typed.trimmed().isEmpty())
        return typed;
    const std::optional<double> number = TypedNumber::read(typed, *kind);
    // A text that cannot be read as a number is answered with the cell's present text, so the edit
    // does not change the value.
    return number ? TypedNumber::written(*number, *kind) : cells->cell(col, row);
}

// Entry point for typed cell text. The sender's kind and object name select the list to update;
// then the totals are calculated and shown anew. Other grids are ignored.
void BookingCalc::OnGridSetEditText(QObject *sender, int col, int row, const QString &typed)
{
    if (!sender)
        return;
    const QString kind = vclClassName(*sender);
    const QString name = sender->objectName();
    const QString text = typedCellText(*sender, col, row, typed);
    if (kind == u"TStringGrid" || kind == u"TCheckStringGrid") {
        if (name == u"SAISONS") {
            const QString key = seasonPriceKey(col);
            if (!key.isEmpty()) {
                // Grid row 2 belongs to season "1". The entry is created if it does not exist yet.
                QString &stored = m_maps.seasonRows[QString::number(row - TitleRow)][key];
                if (stored != text)
                    stored = text;
            }
            // Takes the grid row, title included, not the season index. It has to run before the
            // refill, which shows the stored results.
            calcSeasonRow(row);
            fillSeasonGrid(col);
        } else if (name == u"EXTRA_CHARGES" || name == u"EXTRA_DISCOUNTS") {
            // The row's name is read from the grid because the lists are keyed by name, not by row
            // number.
            chargeListEdited(name, col, static_cast<StringGrid *>(sender)->cell(NameColumn, row), text);
        }
    } else if (kind == u"TValueListEditor") {
        valueListEdited(*sender, col, row, typed, text);
    }
}

// Takes an edit of a guest charge or discount into the guest's list and the two owner lists, then
// updates the totals and the controls that show them.
void BookingCalc::chargeListEdited(const QString &listKey, int col, const QString &rowName, const QString &text)
{
    // For "EXTRA_CHARGES" the keys are "OW_EXTRA_CHARGES" and "OW_EXTRA_CHARGES_ADD".
    const QString ownerKey = QStringLiteral("OW_") + listKey;
    const QString untaxedKey = ownerKey + QStringLiteral("_ADD");
    TextMap &list = m_maps.lists[listKey];
    TextMap &owner = m_maps.lists[ownerKey];
    TextMap &untaxed = m_maps.lists[untaxedKey];
    if (col == ValueColumn && list[rowName] != text) {
        // The amount is stored in its written form, so the lists hold one format however it was
        // typed.
        const QString amount = AmountText::write(SafeStrToFloat(text, 0));
        list[rowName] = amount;
        // Owner lists that do not hold the row stay without it.
        for (TextMap *copy : {&owner, &untaxed}) {
            if (const auto found = copy->find(rowName); found != copy->end())
                found->second = amount;
        }
    } else if (col == PerDayColumn) {
        const QString flagKey = rowName + QStringLiteral("_MUL");
        // Unlike an amount, a changed flag is written to all three lists, whether or not they hold
        // the row.
        if (list[flagKey] != text) {
            for (TextMap *copy : {&list, &owner, &untaxed})
                (*copy)[flagKey] = text;
        }
    }
    // All calculations come before the controls are filled; the other way round, the dialog would
    // show the sums from before this edit.
    calcListTotals(listKey, 1);
    calcListTotals(ownerKey, 1);
    calcListTotals(untaxedKey, 0);
    calcGrossAmount();
    calcAmount();
    calcOwnerAmount();
    for (const QString &key :
         {listKey + QStringLiteral("_VAL"), listKey + QStringLiteral("_VAL_NET"), ownerKey + QStringLiteral("_VAL"),
          ownerKey + QStringLiteral("_VAL_NET"), QStringLiteral("GROSS_AMOUNT"), QStringLiteral("GROSS_AMOUNT_NET"),
          QStringLiteral("AMOUNT")})
        fillValueControl(key);
}

// The raw typed text only serves to detect a change against the editor's value; what is stored is
// the converted text. The entry's name comes from the editor's row.
void BookingCalc::valueListEdited(QObject &editor, int col, int row, const QString &typed, const QString &text)
{
    auto &values = static_cast<ValueListEditor &>(editor);
    const QString listKey = editor.objectName();
    const QString name = values.key(row);
    // The editor still holds the value from before this keystroke.
    if (col == ValueColumn && values.entryCount() > 0 && values.cell(ValueColumn, row) != typed)
        m_maps.lists[listKey][name] = text;
    // Person counts are stored and nothing more; no totals are calculated from them here.
    if (listKey == u"PERSONS")
        return;
    // As for the charge lists, calculating comes first and showing second.
    calcListTotals(listKey, 1);
    calcGrossAmount();
    calcAmount();
    calcOwnerAmount();
    // The list's own sum and its side value, for example "OWNER_EXPENSES_VAL" and
    // "OWNER_EXPENSES_VAL_NET".
    for (const char *key : {"_VAL", "_VAL_NET"})
        fillValueControl(listKey + QString::fromUtf8(key));
    for (const char *key :
         {"OW_GROSS_AMOUNT", "OW_GROSS_AMOUNT_NET", "OW_AMOUNT", "GROSS_AMOUNT", "GROSS_AMOUNT_NET", "AMOUNT"})
        fillValueControl(QString::fromUtf8(key));
}
