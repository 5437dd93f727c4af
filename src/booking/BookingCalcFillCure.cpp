// The tourist-tax grid: one row per person type of each tax season, in stored order.

#include "booking/BookingCalc.h"

#include "app/Conversions.h"
#include "booking/ControlKind.h"
#include "booking/StoredDate.h"
#include "db/Minidb.h"
#include "platform/NumberFormat.h"
#include "widgets/StringGrid.h"

namespace {

// Row 0 is never written here; the season rows start right below it.
constexpr int FirstDataRow = 1;
// The tourist-tax calculation writes person tables of seven fields; older ones have four.
constexpr qsizetype FullPersonFields = 7;

// Columns 3 to 6 of a row: the first four fields, person, count, price and person price.
constexpr int FirstPersonColumn = 3;
constexpr int PersonFieldsShown = 4;

QString wholePercent(const QString &text)
{
    return NumberFormat::wholeNumber(SafeStrToFloatInt(text, 0));
}

} // namespace

void BookingCalc::fillCureChargeGrid()
{
    auto *grid = qobject_cast<StringGrid *>(findControl(m_form, QStringLiteral("CURE")));
    if (!grid)
        return;
    // Starts from one data row; the record loop adds rows as it needs them.
    grid->setRowCount(FirstDataRow + 1);
    const int seasons = int(m_maps.cureChargeRows.size());
    if (seasons == 0) {
        grid->setEditing(false);
        grid->hide();
        return;
    }
    int row = FirstDataRow;
    // One table serves all seasons, so ClearDB has to empty it before each load.
    TMiniDB persons;
    for (int index = 0; index < seasons; ++index) {
        // Seasons are fetched by the number in their key, because a text order of the keys would
        // put "10" before "2".
        TextMap &season = m_maps.cureChargeRows[QString::number(index)];
        const QString from = storedDateText(season[QStringLiteral("FROM")]);
        const QString to = storedDateText(season[QStringLiteral("TO")]);
        const QString days = season[QStringLiteral("DAYS")];
        persons.ClearDB();
        const QString seasonData = season[QStringLiteral("SEASON_DATA")];
        // A season without person data adds no row and leaves the row counter alone, so the next
        // season follows without a gap.
        if (seasonData.isEmpty())
            continue;
        persons.WriteRawData(QByteArray::fromBase64(seasonData.toLatin1()));
        const bool full = persons.GetFieldCount() == FullPersonFields;
        // The record number restarts with each season while the row runs on: seasons of two and
        // three records fill rows 1 to 2 and 3 to 5.
        for (qsizetype record = 0; record < persons.GetRecordCount(); ++record, ++row) {
            const QStringList fields = persons.GetRecordText(record);
            if (grid->rowCount() <= row)
                grid->setRowCount(row + 1);
            grid->setCell(0, row, from);
            grid->setCell(1, row, to);
            grid->setCell(2, row, days);
            // QStringList::value gives an empty text past the end, so a short record leaves blank
            // cells.
            for (int field = 0; field < PersonFieldsShown; ++field)
                grid->setCell(FirstPersonColumn + field, row, fields.value(field));
            if (full) {
                // Columns and fields run in a different order here: field 6 goes to column 7,
                // fields 4 and 5 to columns 8 and 9.
                grid->setCell(7, row, wholePercent(fields.value(6)));
                grid->setCell(8, row, fields.value(4));
                grid->setCell(9, row, fields.value(5));
            }
        }
        // The counter stands one past the last written row, which is the row count: after rows 1
        // to 5 it is 6. Rows beyond that are dropped.
        grid->setRowCount(row);
    }
}
