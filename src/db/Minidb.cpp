/*
 * Holds a table as one byte string and finds names and records in it by scanning for separator
 * bytes on demand. No offsets are kept, so reading a record by index starts again from the first
 * byte, and walking a long table costs more with each step. Record changes splice the bytes of one
 * whole record into that string or cut them out of it. CreateDB has to come before the first
 * NewRecord: without a header the first record's closing byte takes its place in the count, and
 * index 0 then reads the second record.
 */
#include "db/Minidb.h"

#include <QFile>
#include <optional>

namespace {

// The bytes [begin, end) of one record, its closing separator included.
struct Span {
    qsizetype begin;
    qsizetype end;
};

// Records are found by counting the bytes that close the header or a record alike.
bool isSeparator(char byte)
{
    return byte == GroupSeperator || byte == RecordSeperator;
}

qsizetype fieldCount(QByteArrayView data)
{
    // Tested first because data without a header counts its UnitSeperators alone, while a header
    // counts one more: a lone GroupSeperator is one field with an empty name.
    if (data.isEmpty())
        return 0;
    const qsizetype headerEnd = data.indexOf(GroupSeperator);
    if (headerEnd < 0)
        return data.count(UnitSeperator);
    return data.first(headerEnd).count(UnitSeperator) + 1;
}

qsizetype recordCount(QByteArrayView data)
{
    return data.count(RecordSeperator);
}

// Separators count from 1: the header's GroupSeperator is the first of a well-formed table.
std::optional<qsizetype> behindSeparator(QByteArrayView data, qsizetype number)
{
    qsizetype seen = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (isSeparator(data[i]) && ++seen == number)
            return i + 1;
    }
    return std::nullopt;
}

// Record index lies behind separator index + 1 up to and including separator index + 2.
std::optional<Span> findRecord(QByteArrayView data, qsizetype index)
{
    // Fewer bytes than separators needed: also keeps index + 2 from overflowing.
    if (index < 0 || index >= data.size())
        return std::nullopt;
    const std::optional<qsizetype> begin = behindSeparator(data, index + 1);
    if (!begin)
        return std::nullopt;
    // The second search runs on the rest of the data, so its result is relative to begin. With
    // one-character names and values, two fields and one record, the header takes bytes 0 to 3 and
    // the record 4 to 7: begin is 4, length is 4, and the span is [4, 8).
    const std::optional<qsizetype> length = behindSeparator(data.sliced(*begin), 1);
    if (!length)
        return std::nullopt;
    return Span{*begin, *begin + *length};
}

// Every UnitSeperator or terminator ends a part. Bytes left behind the last one (a record closed
// by a GroupSeperator, which then stays in the value) form a last part.
QByteArrayList splitParts(QByteArrayView bytes, char terminator)
{
    QByteArrayList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == UnitSeperator || bytes[i] == terminator) {
            parts.append(bytes.sliced(start, i - start).toByteArray());
            start = i + 1;
        }
    }
    // A terminator in last place leaves start at the size, so it adds no empty part after it.
    // Empty parts between separators are kept, which holds the later values at their field
    // numbers.
    if (start < bytes.size())
        parts.append(bytes.sliced(start).toByteArray());
    return parts;
}

QByteArray recordBytes(const QByteArrayList &values)
{
    // An empty list still gives a closing separator, which reads back as one empty value.
    // Separator bytes inside a value go in unchanged, so callers have to remove them beforehand.
    return values.join(UnitSeperator) + RecordSeperator;
}

QByteArrayList toUtf8(const QStringList &texts)
{
    QByteArrayList bytes;
    bytes.reserve(texts.size());
    for (const QString &text : texts)
        bytes.append(text.toUtf8());
    return bytes;
}

// Bytes that are not valid UTF-8 become replacement characters, so such a value does not survive
// being read as text and written back.
QStringList fromUtf8(const QByteArrayList &bytes)
{
    QStringList texts;
    texts.reserve(bytes.size());
    for (const QByteArray &part : bytes)
        texts.append(QString::fromUtf8(part));
    return texts;
}

} // namespace

void TMiniDB::CreateDB(const QByteArrayList &fieldNames)
{
    m_data = fieldNames.join(UnitSeperator) + GroupSeperator;
    moveToEnd();
}

void TMiniDB::CreateDBText(const QStringList &fieldNames)
{
    CreateDB(toUtf8(fieldNames));
}

void TMiniDB::ClearDB()
{
    m_data.clear();
    m_position = 0;
}

void TMiniDB::NewRecord(const QByteArrayList &values)
{
    m_data += recordBytes(values);
    moveToEnd();
}

void TMiniDB::NewRecordText(const QStringList &values)
{
    NewRecord(toUtf8(values));
}

void TMiniDB::InsertRecord(qsizetype index, const QByteArrayList &values)
{
    const qsizetype count = recordCount(m_data);
    if (index >= 0 && index <= count && values.size() == fieldCount(m_data)) {
        // Every RecordSeperator is a separator, so a record below the count has one before it.
        const qsizetype at = index == count ? m_data.size() : *behindSeparator(m_data, index + 1);
        // The new bytes go in where record index began, so that record and those after it move up
        // by one.
        m_data.insert(at, recordBytes(values));
    }
    moveToEnd();
}

void TMiniDB::InsertRecordText(qsizetype index, const QStringList &values)
{
    InsertRecord(index, toUtf8(values));
}

void TMiniDB::EditRecord(qsizetype index, const QByteArrayList &values)
{
    // This count takes RecordSeperators alone, whereas findRecord also stops at a GroupSeperator:
    // a stretch closed by one may be readable and still be refused here. A negative index passes
    // this test and is turned away by findRecord.
    if (index < recordCount(m_data) && values.size() == fieldCount(m_data)) {
        if (const std::optional<Span> span = findRecord(m_data, index))
            m_data.replace(span->begin, span->end - span->begin, recordBytes(values));
    }
    moveToEnd();
}

void TMiniDB::EditRecordText(qsizetype index, const QStringList &values)
{
    EditRecord(index, toUtf8(values));
}

void TMiniDB::Put(qsizetype index, const QByteArrayList &values)
{
    EditRecord(index, values);
}

void TMiniDB::DelteRecord(qsizetype index)
{
    if (index < recordCount(m_data)) {
        // The closing separator goes too, so later records move down by one; deleting several by
        // index has to run from the highest to the lowest.
        if (const std::optional<Span> span = findRecord(m_data, index))
            m_data.remove(span->begin, span->end - span->begin);
    }
    moveToEnd();
}

QByteArrayList TMiniDB::GetRecord(qsizetype index) const
{
    moveToEnd();
    const std::optional<Span> span = findRecord(m_data, index);
    if (!span)
        return {};
    return splitParts(QByteArrayView(m_data).sliced(span->begin, span->end - span->begin), RecordSeperator);
}

QStringList TMiniDB::GetRecordText(qsizetype index) const
{
    return fromUtf8(GetRecord(index));
}

QByteArrayList TMiniDB::Get(qsizetype index) const
{
    return GetRecord(index);
}

QByteArrayList TMiniDB::GetFieldNames() const
{
    const qsizetype headerEnd = m_data.indexOf(GroupSeperator);
    if (headerEnd < 0) {
        moveToEnd();
        return {};
    }
    // The position also serves as the header's length, GroupSeperator included. Without that byte
    // splitParts would drop an empty last name.
    m_position = headerEnd + 1;
    return splitParts(QByteArrayView(m_data).first(m_position), GroupSeperator);
}

QStringList TMiniDB::GetFieldNamesText() const
{
    return fromUtf8(GetFieldNames());
}

qsizetype TMiniDB::GetFieldCount() const
{
    moveToEnd();
    return fieldCount(m_data);
}

qsizetype TMiniDB::GetRecordCount() const
{
    // Copies keep the scan valid when the handler changes the table or itself.
    const TProgressEvent progress = OnProgress;
    const QByteArray data = m_data;
    qsizetype count = 0;
    if (progress) {
        for (qsizetype i = 0; i < data.size(); ++i) {
            if (data[i] == RecordSeperator)
                ++count;
            // The handler is given the live table, but the count and the size it is told stay
            // those of the data at the start.
            progress(*this, i + 1, data.size());
        }
    } else {
        count = recordCount(data);
    }
    moveToEnd();
    return count;
}

qint64 TMiniDB::GetSize() const
{
    return m_data.size();
}

QByteArray TMiniDB::RawData() const
{
    moveToEnd();
    return m_data;
}

QString TMiniDB::RawText() const
{
    return QString::fromUtf8(RawData());
}

void TMiniDB::WriteRawData(QByteArrayView bytes)
{
    const qsizetype at = qMin(m_position, m_data.size());
    // Overwrites as far as there are bytes and extends with the rest: at position 4 of 10, three
    // bytes replace three, while nine replace the last six and the size becomes 13.
    m_data.replace(at, qMin(bytes.size(), m_data.size() - at), bytes);
    moveToEnd();
}

void TMiniDB::WriteRawText(const QString &text)
{
    WriteRawData(text.toUtf8());
}

void TMiniDB::SaveToFile(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw MiniDbFileError(
            QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden. %2").arg(fileName, file.errorString()));
    // QFile buffers what it is given, so a full disk may show only at the flush; left to the
    // destructor, that failure would go unreported.
    if (file.write(m_data) != m_data.size() || !file.flush())
        throw MiniDbFileError(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden. %2").arg(fileName, file.errorString()));
}

void TMiniDB::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw MiniDbFileError(
            QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden. %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    // An empty result may be an empty file or a failed read, and only error() tells them apart. It
    // is asked before the table is replaced.
    if (file.error() != QFileDevice::NoError)
        throw MiniDbFileError(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden. %2").arg(fileName, file.errorString()));
    m_data = std::move(bytes);
    moveToEnd();
}

QStringList withoutSeparators(QStringList texts)
{
    // A text left empty stays in the list, so the number of values still matches the field count.
    for (QString &text : texts) {
        for (const char separator : {GroupSeperator, RecordSeperator, UnitSeperator})
            text.remove(QChar::fromLatin1(separator));
    }
    return texts;
}
