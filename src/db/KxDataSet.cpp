/*
 * Holds a query's result in memory as one flat list of values, row after row, with a cursor over
 * it. open takes names and values, builds the name lookups and stands on the first row; next moves
 * on until eof; reads by name or index refer to the cursor's row. Reading or moving while closed
 * throws KxSqlError. Texts may come apart as undecoded bytes, which value and text convert on
 * demand. Const reads change the request cache and the converted texts, so two threads must not
 * read one data set at once.
 */
#include "db/KxDataSet.h"

#include "db/KxSqlError.h"
#include "db/SqliteText.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace {

QString withoutTable(const QString &name)
{
    return name.mid(name.lastIndexOf(u'.') + 1);
}

} // namespace

void KxDataSet::open(QStringList fieldNames, QVariantList values, SqliteRowTexts texts)
{
    close();
    m_fieldNames = std::move(fieldNames);
    m_values = std::move(values);
    m_texts = std::move(texts);
    if (!m_texts.isEmpty())
        m_convertedTexts.resize(m_fieldNames.size());
    m_rowCount = m_fieldNames.isEmpty() ? 0 : m_values.size() / m_fieldNames.size();
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        const QString lower = m_fieldNames[i].toLower();
        // Where two columns share a name, the first keeps it; the later one can be reached by
        // index only.
        if (!m_indexByName.contains(lower))
            m_indexByName.insert(lower, i);
        if (lower.contains(u'.') && !m_indexByUnprefixedName.contains(withoutTable(lower)))
            m_indexByUnprefixedName.insert(withoutTable(lower), i);
    }
    m_active = true;
    first();
}

void KxDataSet::close()
{
    // Both buffers are moved out before the reset and put back emptied, so takeMemory can hand
    // their allocation to the next fill. A value list above MaxKeptValues is freed instead.
    QVariantList values = std::move(m_values);
    SqliteRowTexts texts = std::move(m_texts);
    *this = KxDataSet();
    values.clear();
    if (values.capacity() <= MaxKeptValues)
        m_values = std::move(values);
    texts.clear();
    m_texts = std::move(texts);
}

KxDataSet::Memory KxDataSet::takeMemory()
{
    close();
    return {std::move(m_values), std::move(m_texts)};
}

KxDataSet::Contents KxDataSet::takeContents()
{
    Contents contents{std::move(m_fieldNames), std::move(m_values)};
    close();
    return contents;
}

int KxDataSet::recordCount() const
{
    requireActive();
    return static_cast<int>(m_rowCount);
}

void KxDataSet::first()
{
    requireActive();
    m_row = 0;
    m_eof = m_rowCount == 0;
}

void KxDataSet::next()
{
    requireActive();
    // On the last row the cursor stays where it is and only eof is set, so a read after the end
    // still gives the last row.
    if (m_row + 1 < m_rowCount)
        ++m_row;
    else
        m_eof = true;
}

KxField KxDataSet::fieldByName(QAnyStringView name) const
{
    requireActive();
    const int index = fieldIndex(name);
    if (index < 0)
        throw KxSqlError(QStringLiteral("Feld '%1' nicht gefunden").arg(name.toString()));
    return field(index);
}

KxField KxDataSet::field(int index) const
{
    return KxField(m_fieldNames.value(index), value(index));
}

const QVariant &KxDataSet::value(int index) const
{
    // The function returns a reference, so an empty result needs a null value that outlives the
    // call.
    static const QVariant Null;
    requireActive();
    if (index < 0 || index >= m_fieldNames.size())
        throw KxSqlError(QStringLiteral("Feldindex %1 außerhalb des Bereichs").arg(index));
    if (m_rowCount == 0)
        return Null;
    // With four columns, column 1 of row 2 is cell 2 * 4 + 1 = 9.
    const qsizetype cell = m_row * m_fieldNames.size() + index;
    const QVariant &value = m_values[cell];
    if (value.isValid() || m_texts.isEmpty())
        return value;
    // One converted text is kept per column. The returned reference therefore holds only until the
    // same column is read on another row or the data set is closed.
    ConvertedText &converted = m_convertedTexts[index];
    if (converted.row != m_row)
        converted = {m_row, m_texts.text(cell)};
    return converted.text;
}

QByteArrayView KxDataSet::textBytes(int index) const
{
    requireActive();
    if (index < 0 || index >= m_fieldNames.size() || m_rowCount == 0 || m_texts.isEmpty())
        return {};
    const qsizetype cell = m_row * m_fieldNames.size() + index;
    return m_values[cell].isValid() ? QByteArrayView() : m_texts.bytes(cell);
}

QString KxDataSet::text(int index) const
{
    const QByteArrayView bytes = textBytes(index);
    // A null view, not merely an empty one, leads to value(), which also throws for an index out
    // of range.
    return bytes.isNull() ? KxField::textOf(value(index)) : SqliteText::decode(bytes);
}

int KxDataSet::fieldIndex(QAnyStringView name) const
{
    const qsizetype known = m_requests.size();
    for (qsizetype n = 0; n < known; ++n) {
        // The search starts at the slot found last, which suits loops that read the same columns
        // in the same order: with four requests and slot 2 last, it tries 2, 3, 0, 1. Names that
        // were not found are kept too, with index -1.
        const qsizetype slot = (m_lastRequest + n) % known;
        if (isSpelledAs(m_requests[slot], name)) {
            m_lastRequest = slot;
            return m_requests[slot].index;
        }
    }
    const int index = findIndex(name.toString());
    m_requests.append({QByteArray(static_cast<const char *>(name.data()), name.size_bytes()), encodingOf(name), index});
    m_lastRequest = m_requests.size() - 1;
    return index;
}

KxDataSet::Encoding KxDataSet::encodingOf(QAnyStringView name)
{
    return name.visit([](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>)
            return Encoding::Utf16;
        else if constexpr (std::is_same_v<View, QLatin1StringView>)
            return Encoding::Latin1;
        else
            return Encoding::Utf8;
    });
}

bool KxDataSet::isSpelledAs(const Request &request, QAnyStringView name)
{
    // The encoding counts as well, since equal bytes can spell different names in two encodings.
    // "ID" and "id" are two requests with the same index.
    return request.spelling.size() == name.size_bytes() && request.encoding == encodingOf(name) &&
           std::memcmp(request.spelling.constData(), name.data(), name.size_bytes()) == 0;
}

int KxDataSet::findIndex(const QString &name) const
{
    const QString lower = name.toLower();
    // A full match goes first. Otherwise "AS.ID" falls back to a column named "ID", never to
    // "CU.ID", and a plain "ID" finds the first column with any prefix.
    if (const auto exact = m_indexByName.constFind(lower); exact != m_indexByName.cend())
        return *exact;
    if (lower.contains(u'.'))
        return m_indexByName.value(withoutTable(lower), -1);
    return m_indexByUnprefixedName.value(lower, -1);
}

void KxDataSet::requireActive() const
{
    if (!m_active)
        throw KxSqlError(QStringLiteral("Operation bei geschlossener Datenmenge nicht möglich"));
}
