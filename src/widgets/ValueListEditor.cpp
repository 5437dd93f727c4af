/*
 * Keeps a key and value list directly in the cells of a two-column grid, with no second copy of
 * the data. Row 0 holds the titles, so entries start at row 1 and row numbers passed in or
 * returned are grid rows, not entry indexes. setStrings and setValue add their rows through
 * insertRow, and lookups by key share findRow.
 */
#include "widgets/ValueListEditor.h"

#include <QHeaderView>

namespace {
constexpr int KeyCol = 0;
constexpr int ValueCol = 1;
constexpr int TitleRow = 0;
constexpr int FirstEntryRow = 1;
} // namespace

ValueListEditor::ValueListEditor(QWidget *parent) : StringGrid(parent)
{
    setColCount(2);
    setRowCount(1);
    setFixedRows(1);
    setKeysEditable(false);
    setEditing(true);
    setTitleCaptions(QStringLiteral("Key"), QStringLiteral("Value"));
    horizontalHeader()->setStretchLastSection(true); // the values take the width the keys leave
}

void ValueListEditor::setTitleCaptions(const QString &keyTitle, const QString &valueTitle)
{
    setRowTexts(TitleRow, {keyTitle, valueTitle});
}

bool ValueListEditor::keysEditable() const
{
    // No separate flag is kept: the keys are editable exactly when the grid has no fixed column.
    return fixedCols() == 0;
}

void ValueListEditor::setKeysEditable(bool editable)
{
    setFixedCols(editable ? 0 : 1);
}

QStringList ValueListEditor::strings() const
{
    QStringList lines;
    for (int row = FirstEntryRow; row < rowCount(); ++row)
        lines.append(cell(KeyCol, row) + u'=' + cell(ValueCol, row));
    return lines;
}

void ValueListEditor::setStrings(const QStringList &lines)
{
    // Cutting the grid down to the title row drops the old entries but keeps the captions.
    setRowCount(1);
    for (const QString &line : lines) {
        // Only the first "=" separates: "a=b=c" becomes key "a" and value "b=c". A line "a"
        // without one is given back by strings() as "a=".
        const qsizetype separator = line.indexOf(u'=');
        insertRow(separator < 0 ? line : line.left(separator), separator < 0 ? QString() : line.mid(separator + 1),
                  true);
    }
}

int ValueListEditor::entryCount() const
{
    return rowCount() - FirstEntryRow;
}

QString ValueListEditor::key(int row) const
{
    return row >= FirstEntryRow ? cell(KeyCol, row) : QString();
}

QString ValueListEditor::value(const QString &key) const
{
    const std::optional<int> row = findRow(key);
    return row ? cell(ValueCol, *row) : QString();
}

void ValueListEditor::setValue(const QString &key, const QString &value)
{
    if (const std::optional<int> row = findRow(key))
        setCell(ValueCol, *row, value);
    else
        insertRow(key, value, true);
}

int ValueListEditor::insertRow(const QString &key, const QString &value, bool append)
{
    // A current row above the first entry also means appending, so nothing is put in front of the
    // titles. The local variable hides the method row(), hence the "this->".
    const int row = append || this->row() < FirstEntryRow ? rowCount() : this->row();
    StringGrid::insertRow(row);
    setRowTexts(row, {key, value});
    return row;
}

std::optional<int> ValueListEditor::findRow(const QString &key) const
{
    for (int row = FirstEntryRow; row < rowCount(); ++row) {
        if (cell(KeyCol, row).compare(key, Qt::CaseInsensitive) == 0)
            return row;
    }
    return std::nullopt;
}
