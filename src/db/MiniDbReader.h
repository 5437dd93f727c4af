#pragma once

#include <QList>
#include <QStringView>
#include <optional>
#include <span>

// A table of the stored list format read in place from its text: the names and values are views
// into the text, read by the same scanning rules as TMiniDB's "Text" reads, without a copy of the
// table; a single value or field is found without making a list. For reading many stored lists
// one after the other, as a result list does. The text must outlive the reader and its views.
class MiniDbReader {
public:
    explicit MiniDbReader(QStringView text);

    // Empty unless the text holds a header.
    QList<QStringView> fieldNames() const;
    // The field of that name, letter case aside; -1 when there is none.
    qsizetype fieldIndex(QStringView name) const;
    // fieldIndex() of each name, found in one pass over the header; indexes has a place per name.
    void fieldIndexes(std::span<const QStringView> names, std::span<qsizetype> indexes) const;
    // Every RecordSeperator of the text counts, also one inside the header.
    qsizetype recordCount() const;
    // Whether recordCount() is 0, found without counting.
    bool isEmpty() const;
    // The values of record index, empty when there is no such record.
    QList<QStringView> record(qsizetype index) const;
    // What record(index).value(field) gives.
    QStringView value(qsizetype index, qsizetype field) const;
    // value(index, field) of each field, found in one pass over the record; values has a place
    // per field.
    void values(qsizetype index, std::span<const qsizetype> fields, std::span<QStringView> values) const;

private:
    // The characters of record index, its closing separator included; null when there is none.
    QStringView recordSpan(qsizetype index) const;

    QStringView m_text;
    qsizetype m_headerEnd; // the GroupSeperator closing the header; -1 without a header
    mutable std::optional<qsizetype> m_recordCount; // counted when first asked for
};
