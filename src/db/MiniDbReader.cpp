#include "db/MiniDbReader.h"

#include "db/Minidb.h"

namespace {

constexpr QChar Group = QChar::fromLatin1(GroupSeperator);
constexpr QChar Record = QChar::fromLatin1(RecordSeperator);
constexpr QChar Unit = QChar::fromLatin1(UnitSeperator);

bool isSeparator(QChar character)
{
    return character == Group || character == Record;
}

// Every UnitSeperator or terminator ends a part; what follows the last one forms a last part.
QList<QStringView> splitParts(QStringView text, QChar terminator)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == Unit || text[i] == terminator) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        parts.append(text.sliced(start));
    return parts;
}

// Behind the separator of that number, counted from 1 over header and record ends alike; -1
// when the text holds fewer.
qsizetype behindSeparator(QStringView text, qsizetype from, qsizetype number)
{
    qsizetype seen = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (isSeparator(text[i]) && ++seen == number)
            return i + 1;
    }
    return -1;
}

} // namespace

MiniDbReader::MiniDbReader(QStringView text) : m_text(text), m_recordCount(text.count(Record))
{
    const qsizetype headerEnd = text.indexOf(Group);
    if (headerEnd >= 0)
        m_fieldNames = splitParts(text.first(headerEnd + 1), Group);
}

qsizetype MiniDbReader::fieldIndex(QStringView name) const
{
    for (qsizetype index = 0; index < m_fieldNames.size(); ++index) {
        if (m_fieldNames[index].compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

QList<QStringView> MiniDbReader::record(qsizetype index) const
{
    // Fewer characters than separators needed: also keeps index + 1 from overflowing.
    if (index < 0 || index >= m_text.size())
        return {};
    const qsizetype begin = behindSeparator(m_text, 0, index + 1);
    if (begin < 0)
        return {};
    const qsizetype end = behindSeparator(m_text, begin, 1);
    if (end < 0)
        return {};
    return splitParts(m_text.sliced(begin, end - begin), Record);
}
