#pragma once

#include <QList>
#include <QStringView>

// A table of the stored list format read in place from its text: the names and values are views
// into the text, read by the same scanning rules as TMiniDB's "Text" reads, without a copy of the
// table or of a value. For reading many stored lists one after the other, as a result list does.
// The text must outlive the reader and the views it gives.
class MiniDbReader {
public:
    explicit MiniDbReader(QStringView text);

    // Empty unless the text holds a header.
    const QList<QStringView> &fieldNames() const { return m_fieldNames; }
    // The field of that name, letter case aside; -1 when there is none.
    qsizetype fieldIndex(QStringView name) const;
    // Every RecordSeperator of the text counts, also one inside the header.
    qsizetype recordCount() const { return m_recordCount; }
    // The values of record index, empty when there is no such record.
    QList<QStringView> record(qsizetype index) const;

private:
    QStringView m_text;
    QList<QStringView> m_fieldNames;
    qsizetype m_recordCount = 0;
};
