/*
 * Converts the list-valued columns of a rental object between stored text and editor rows. Loading
 * runs through records, which yields each record as a list of values read by position; storing
 * runs through listText, which writes a header and then the rows. The order of values in each load
 * function must therefore match the header and row order of its store function. Between the two,
 * helpers work on the rows in memory: they merge catalogue items, count services up and keep track
 * of the standard price class.
 */
#include "masterdata/RentObjectListTexts.h"

#include "db/Minidb.h"
#include "platform/StrToInt.h"

#include <algorithm>

namespace {

const QString One = QStringLiteral("1");
const QString Zero = QStringLiteral("0");

QString flag(bool on)
{
    // Flags are stored as "1" or "0"; the load functions take exactly "1" as set and everything
    // else, a missing value included, as not set.
    return on ? One : Zero;
}

// The records of a stored list; an empty text is an empty list.
QList<QStringList> records(const QString &text)
{
    QList<QStringList> result;
    if (text.isEmpty())
        return result;
    TMiniDB db;
    db.WriteRawText(text);
    const qsizetype count = db.GetRecordCount();
    for (qsizetype i = 0; i < count; ++i)
        result << db.GetRecordText(i);
    return result;
}

QString value(const QStringList &record, qsizetype index)
{
    // value() gives an empty text beyond the end, so a record with fewer values than expected
    // still loads.
    return record.value(index);
}

QString listText(const QStringList &header, const QList<QStringList> &rows)
{
    TMiniDB db;
    db.CreateDBText(header);
    for (const QStringList &row : rows)
        db.NewRecordText(withoutSeparators(row));
    return db.RawText();
}

} // namespace

QList<EquipmentRow> loadEquipmentText(const QString &text)
{
    QList<EquipmentRow> rows;
    for (const QStringList &record : records(text))
        rows << EquipmentRow{value(record, 0), value(record, 1), value(record, 2) == One};
    return rows;
}

QString storeEquipmentText(const QList<EquipmentRow> &rows)
{
    QList<QStringList> values;
    for (const EquipmentRow &row : rows)
        values << QStringList{row.name, row.description, flag(row.active)};
    return listText({QStringLiteral("NAME"), QStringLiteral("DESCRIPTION"), QStringLiteral("ACTIVE")}, values);
}

void mergeEquipmentCatalogue(QList<EquipmentRow> &rows, const QList<EquipmentRow> &catalogue)
{
    for (const EquipmentRow &item : catalogue) {
        // The check runs against the growing list, so a name that occurs twice in the catalogue is
        // added once. Names must match exactly, and a row already present keeps its own
        // description and active flag.
        const bool known =
            std::any_of(rows.cbegin(), rows.cend(), [&](const EquipmentRow &row) { return row.name == item.name; });
        if (!known)
            rows << item;
    }
}

QList<DocumentRow> loadDocumentsText(const QString &text)
{
    QList<DocumentRow> rows;
    for (const QStringList &record : records(text))
        rows << DocumentRow{value(record, 0), value(record, 1), value(record, 2), value(record, 3)};
    return rows;
}

QString storeDocumentsText(const QList<DocumentRow> &rows)
{
    QList<QStringList> values;
    for (const DocumentRow &row : rows)
        values << QStringList{row.name, row.type, row.path, row.copies};
    return listText({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Pfad"), QStringLiteral("Kopien")},
                    values);
}

QString documentPath(const QString &typed)
{
    // replace() changes the string in place, so it works on a copy: "Docs\Plan.pdf" becomes
    // "Docs/Plan.pdf".
    QString path = typed;
    return path.replace(u'\\', u'/');
}

QList<ServiceRow> loadServicesText(const QString &text)
{
    QList<ServiceRow> rows;
    for (const QStringList &record : records(text))
        rows << ServiceRow{value(record, 0), value(record, 1), value(record, 2),
                           value(record, 3), value(record, 4), value(record, 5) == One};
    return rows;
}

QString storeServicesText(const QList<ServiceRow> &rows)
{
    QList<QStringList> values;
    for (const ServiceRow &row : rows)
        values << QStringList{row.count, row.description, row.chunks, row.price, row.net, flag(row.dayPrice)};
    return listText({QStringLiteral("COUNT"), QStringLiteral("DESCRIPTION"), QStringLiteral("CHUNKS"),
                     QStringLiteral("PRICE"), QStringLiteral("NET"), QStringLiteral("MULTIPLICATION")},
                    values);
}

void addDefaultService(QList<ServiceRow> &rows, const ServiceRow &service)
{
    for (ServiceRow &row : rows) {
        // The count is left out of the comparison, as it is what changes. A row differing in any
        // other field, such as an edited price, stays apart and the service gets a new row.
        if (row.description == service.description && row.chunks == service.chunks && row.price == service.price &&
            row.net == service.net && row.dayPrice == service.dayPrice) {
            // A count of "2" becomes "3"; one that falls back to 0 becomes "1".
            row.count = QString::number(SafeStrToInt(row.count, 0) + 1);
            return;
        }
    }
    ServiceRow added = service;
    // The new row starts at one, whatever count the passed service carries.
    added.count = One;
    rows << added;
}

QList<QStringList> loadChargesText(const QString &text)
{
    QList<QStringList> rows;
    for (QStringList record : records(text)) {
        // Each row ends up with exactly as many cells as ChargeFields: a record of three values
        // gets two empty ones, and one of seven loses its last two.
        while (record.size() < ChargeFields.size())
            record << QString();
        rows << record.mid(0, ChargeFields.size());
    }
    return rows;
}

QString storeChargesText(const QList<QStringList> &rows)
{
    QList<QStringList> values;
    for (const QStringList &row : rows) {
        // value(0) also copes with a row without cells, which is dropped like one with an empty
        // description.
        if (!row.value(0).isEmpty())
            values << row;
    }
    return listText(ChargeFields, values);
}

void sortPriceClassesByName(QList<PriceClassRow> &rows)
{
    // The stable sort keeps classes of the same name in their previous order. The comparison goes
    // by character code, so "Zimmer" comes before "apartment".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PriceClassRow &a, const PriceClassRow &b) { return a.name < b.name; });
}

void applyStoredPriceClasses(QList<PriceClassRow> &rows, const QString &text)
{
    const QList<QStringList> stored = records(text);
    // Flags are only set here, never cleared, so marks already on the rows remain and the two
    // passes add to each other.
    const auto apply = [](PriceClassRow &row, const QStringList &record) {
        if (value(record, 2) == One)
            row.standard = true;
        if (value(record, 1) == One)
            row.checked = true;
    };
    const auto pass = [&](auto matches) {
        for (const QStringList &record : stored) {
            // Each record marks the first matching row only; a record whose class no longer exists
            // is ignored.
            const auto match =
                std::find_if(rows.begin(), rows.end(), [&](const PriceClassRow &row) { return matches(row, record); });
            if (match != rows.end())
                apply(*match, record);
        }
    };
    pass([](const PriceClassRow &row, const QStringList &record) {
        return record.size() >= 4 && row.id == value(record, 3);
    });
    // One record without an ID is enough to start the second pass, which then compares names for
    // all stored records, including those that have an ID.
    const bool anyWithoutId =
        std::any_of(stored.cbegin(), stored.cend(), [](const QStringList &record) { return record.size() < 4; });
    if (anyWithoutId)
        pass([](const PriceClassRow &row, const QStringList &record) { return row.name == value(record, 0); });
}

bool markStandardPriceClass(QList<PriceClassRow> &rows, qsizetype index)
{
    // The range is checked before the row is read, so an index of -1 or one past the end answers
    // false and changes nothing.
    if (index < 0 || index >= rows.size() || rows.at(index).special)
        return false;
    for (PriceClassRow &row : rows)
        row.standard = false;
    rows[index].standard = true;
    // The standard class must also be checked, because storePriceClassesText skips unchecked rows
    // and would lose the mark.
    rows[index].checked = true;
    return true;
}

QString storePriceClassesText(const QList<PriceClassRow> &rows)
{
    QList<QStringList> values;
    bool anyStandard = false;
    for (const PriceClassRow &row : rows) {
        if (!row.checked)
            continue;
        // Only checked rows get this far, so a standard mark on an unchecked row does not count.
        anyStandard = anyStandard || row.standard;
        values << QStringList{row.name, One, flag(row.standard), row.id};
    }
    // Index 2 is the Standard value. With A and B checked and neither standard, A is stored as
    // standard; this changes the stored text only, not the rows passed in. With nothing checked
    // there is no row to mark.
    if (!anyStandard && !values.isEmpty())
        values[0][2] = One;
    return listText({QStringLiteral("Name"), QStringLiteral("Aktiv"), QStringLiteral("Standard"), QStringLiteral("ID")},
                    values);
}
