#include "db/MiniDbReader.h"

#include "db/Minidb.h"

#include <algorithm>

namespace {

constexpr QChar Group = QChar::fromLatin1(GroupSeperator);
constexpr QChar Record = QChar::fromLatin1(RecordSeperator);
constexpr QChar Unit = QChar::fromLatin1(UnitSeperator);

// Every UnitSeperator or terminator ends a part; what follows the last one forms a last part.
// Calls visit with each part and its number until visit returns true; false when none did.
template <typename Visit> bool visitParts(QStringView text, QChar terminator, Visit visit)
{
    qsizetype start = 0;
    qsizetype number = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == Unit || text[i] == terminator) {
            if (visit(text.sliced(start, i - start), number++))
                return true;
            start = i + 1;
        }
    }
    return start < text.size() && visit(text.sliced(start), number);
}

QList<QStringView> splitParts(QStringView text, QChar terminator)
{
    QList<QStringView> parts;
    visitParts(text, terminator, [&parts](QStringView part, qsizetype) {
        parts.append(part);
        return false;
    });
    return parts;
}

// Behind the separator of that number, counted from 1 over header and record ends alike; -1
// when the text holds fewer. Each kind is searched for on its own, which is faster over a long
// header than testing every character, and each is searched for again only once passed.
qsizetype behindSeparator(QStringView text, qsizetype from, qsizetype number)
{
    constexpr qsizetype NotSought = -2;
    qsizetype group = NotSought;
    qsizetype record = NotSought;
    qsizetype position = from;
    for (qsizetype seen = 0; seen < number; ++seen) {
        if (group != -1 && group < position)
            group = text.indexOf(Group, position);
        if (record != -1 && record < position)
            record = text.indexOf(Record, position);
        const qsizetype next = group < 0 ? record : record < 0 ? group : std::min(group, record);
        if (next < 0)
            return -1;
        position = next + 1;
    }
    return position;
}

} // namespace

MiniDbReader::MiniDbReader(QStringView text) : m_text(text), m_headerEnd(text.indexOf(Group)) {}

qsizetype MiniDbReader::recordCount() const
{
    if (!m_recordCount)
        m_recordCount = m_text.count(Record);
    return *m_recordCount;
}

bool MiniDbReader::isEmpty() const
{
    return !m_text.contains(Record);
}

QList<QStringView> MiniDbReader::fieldNames() const
{
    return m_headerEnd < 0 ? QList<QStringView>() : splitParts(m_text.first(m_headerEnd + 1), Group);
}

qsizetype MiniDbReader::fieldIndex(QStringView name) const
{
    if (m_headerEnd < 0)
        return -1;
    qsizetype found = -1;
    visitParts(m_text.first(m_headerEnd + 1), Group, [&](QStringView part, qsizetype number) {
        if (part.compare(name, Qt::CaseInsensitive) != 0)
            return false;
        found = number;
        return true;
    });
    return found;
}

void MiniDbReader::fieldIndexes(std::span<const QStringView> names, std::span<qsizetype> indexes) const
{
    std::fill(indexes.begin(), indexes.end(), -1);
    if (m_headerEnd < 0)
        return;
    std::size_t missing = names.size();
    visitParts(m_text.first(m_headerEnd + 1), Group, [&](QStringView part, qsizetype number) {
        for (std::size_t name = 0; name < names.size(); ++name) {
            if (indexes[name] < 0 && part.compare(names[name], Qt::CaseInsensitive) == 0) {
                indexes[name] = number;
                --missing;
            }
        }
        return missing == 0;
    });
}

QList<QStringView> MiniDbReader::record(qsizetype index) const
{
    return splitParts(recordSpan(index), Record);
}

QStringView MiniDbReader::value(qsizetype index, qsizetype field) const
{
    QStringView value;
    visitParts(recordSpan(index), Record, [&](QStringView part, qsizetype number) {
        if (number != field)
            return false;
        value = part;
        return true;
    });
    return value;
}

void MiniDbReader::values(qsizetype index, std::span<const qsizetype> fields, std::span<QStringView> values) const
{
    std::fill(values.begin(), values.end(), QStringView());
    const qsizetype last = fields.empty() ? -1 : *std::max_element(fields.begin(), fields.end());
    if (last < 0)
        return;
    visitParts(recordSpan(index), Record, [&](QStringView part, qsizetype number) {
        for (std::size_t field = 0; field < fields.size(); ++field) {
            if (fields[field] == number)
                values[field] = part;
        }
        return number == last;
    });
}

QStringView MiniDbReader::recordSpan(qsizetype index) const
{
    // Fewer characters than separators needed: also keeps index + 1 from overflowing.
    if (index < 0 || index >= m_text.size())
        return {};
    const qsizetype begin = behindSeparator(m_text, 0, index + 1);
    if (begin < 0)
        return {};
    const qsizetype end = behindSeparator(m_text, begin, 1);
    return end < 0 ? QStringView() : m_text.sliced(begin, end - begin);
}
