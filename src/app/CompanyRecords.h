#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// One of the agency's own companies: field name to text (ID, COMPANY, FIRSTNAME, LASTNAME,
// STREET, ZIP, CITY, PHONE, FAX, EMAIL, BANK, BANK_ACCOUNT_CODE, BANK_CODE, USTIDNR,
// STEUERNUMMER, HBRNR).
using CompanyRecord = std::map<QString, QString>;

// The agency's companies in their stored order; the first is the default company. IDs are
// compared exactly. Reading a field a record lacks adds it with an empty value.
class CompanyRecords {
public:
    // The fields a record is stored with, in their stored order.
    static const QStringList StoredFields;

    const std::vector<CompanyRecord> &records() const { return m_records; }
    QStringList ids() const;
    // Empty when no record has the id.
    QString value(const QString &id, const QString &field);
    // The same without adding a field the record lacks.
    QString value(const QString &id, const QString &field) const;
    // Empty when there is no record.
    QString firstValue(const QString &field);
    // Nothing when no record has the id.
    void setValue(const QString &id, const QString &field, const QString &value);
    // An empty id gives the default company's; an unknown id gives an empty text.
    QString checkId(const QString &id) const;
    // The number the next company added gets.
    QString nextId() const;
    // Appends a company under the next free number and returns that id.
    QString add(CompanyRecord record);

    // The records as a mini table of the stored fields, and back; fields are found by name.
    QString toStoredText() const;
    static CompanyRecords fromStoredText(const QString &text);

private:
    std::vector<CompanyRecord> m_records;
};
