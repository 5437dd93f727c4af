/*
 * Holds the companies as records of named fields in a fixed order and converts them to and from a
 * single table text. Fields are found by name and records by their ID field, the first match
 * counting. The first record serves as the default company, so the order of the records matters
 * and is kept through storing and loading.
 */
#include "app/CompanyRecords.h"

#include "db/Minidb.h"
#include "platform/StrToInt.h"

#include <algorithm>

namespace {

const QString IdField = QStringLiteral("ID");

// The first record whose ID equals the id exactly; null when none has it.
template <typename Records> auto findRecord(Records &records, const QString &id)
{
    const auto found = std::find_if(records.begin(), records.end(), [&](const CompanyRecord &record) {
        const auto field = record.find(IdField);
        return field != record.end() && field->second == id;
    });
    return found == records.end() ? nullptr : &*found;
}

} // namespace

// The column order of the stored text. Loading goes by the names in the text itself, not by this
// order.
const QStringList CompanyRecords::StoredFields = {
    "ID",  "COMPANY", "FIRSTNAME", "LASTNAME",          "STREET",    "ZIP",     "CITY",         "PHONE",
    "FAX", "EMAIL",   "BANK",      "BANK_ACCOUNT_CODE", "BANK_CODE", "USTIDNR", "STEUERNUMMER", "HBRNR",
};

QStringList CompanyRecords::ids() const
{
    QStringList ids;
    for (const CompanyRecord &record : m_records)
        ids << (record.contains(IdField) ? record.at(IdField) : QString());
    return ids;
}

// Asking for a field the record lacks adds it with an empty value, which the const overload does
// not do.
QString CompanyRecords::value(const QString &id, const QString &field)
{
    CompanyRecord *record = findRecord(m_records, id);
    return record ? (*record)[field] : QString();
}

QString CompanyRecords::value(const QString &id, const QString &field) const
{
    const CompanyRecord *record = findRecord(m_records, id);
    if (!record)
        return {};
    const auto found = record->find(field);
    return found == record->end() ? QString() : found->second;
}

QString CompanyRecords::firstValue(const QString &field)
{
    return m_records.empty() ? QString() : m_records.front()[field];
}

// An unknown id changes nothing; a new field is added to a known record.
void CompanyRecords::setValue(const QString &id, const QString &field, const QString &value)
{
    if (CompanyRecord *record = findRecord(m_records, id))
        (*record)[field] = value;
}

// An empty id stands for the first company, and stays empty when there is none. An id no record
// has gives an empty text.
QString CompanyRecords::checkId(const QString &id) const
{
    if (id.isEmpty())
        return ids().value(0);
    return findRecord(m_records, id) ? id : QString();
}

// One above the highest id, so gaps are not filled: 1 and 3 give 4, and no companies give 1.
QString CompanyRecords::nextId() const
{
    int highest = 0;
    for (const QString &id : ids())
        highest = std::max(highest, SafeStrToInt(id, 0));
    return QString::number(highest + 1);
}

QString CompanyRecords::add(CompanyRecord record)
{
    const QString id = nextId();
    // Replaces any ID the caller's record brought along.
    record[IdField] = id;
    m_records.push_back(std::move(record));
    return id;
}

QString CompanyRecords::toStoredText() const
{
    TMiniDB table;
    table.CreateDBText(StoredFields);
    for (const CompanyRecord &record : m_records) {
        QStringList values;
        // Each row needs a value for every column, so a missing field is stored empty. Fields
        // outside StoredFields are not written and are lost with the next load.
        for (const QString &field : StoredFields)
            values << (record.contains(field) ? record.at(field) : QString());
        table.NewRecordText(values);
    }
    return table.RawText();
}

CompanyRecords CompanyRecords::fromStoredText(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    const QStringList fields = table.GetFieldNamesText();
    CompanyRecords companies;
    for (qsizetype row = 0; row < table.GetRecordCount(); ++row) {
        const QStringList values = table.GetRecordText(row);
        CompanyRecord record;
        // A row with fewer values than columns gets empty texts for the rest, so each loaded
        // record has all the columns of the text.
        for (qsizetype column = 0; column < fields.size(); ++column)
            record[fields[column]] = values.value(column);
        companies.m_records.push_back(std::move(record));
    }
    return companies;
}
