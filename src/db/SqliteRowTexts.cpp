#include "db/SqliteRowTexts.h"

#include "db/SqliteText.h"

#include <algorithm>
#include <cstring>

namespace {

// How far around the cell found last a search looks before searching all cells.
constexpr qsizetype NearbyCells = 64;

} // namespace

void SqliteRowTexts::keep(qsizetype cell, QByteArrayView bytes)
{
    const qsizetype offset = m_bytes.size();
    m_cells.append({cell, offset});
    // resize() grows the block in place where it can; append() copies it to a new one each time.
    m_bytes.resize(offset + bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(m_bytes.data() + offset, bytes.data(), static_cast<size_t>(bytes.size()));
}

QVariant SqliteRowTexts::text(qsizetype cell) const
{
    const QByteArrayView kept = bytes(cell);
    return kept.isNull() ? QVariant() : QVariant(SqliteText::decode(kept));
}

QByteArrayView SqliteRowTexts::bytes(qsizetype cell) const
{
    const qsizetype found = find(cell);
    if (found < 0)
        return {};
    m_lastFound = found;
    const qsizetype offset = m_cells[found].offset;
    const qsizetype end = found + 1 < m_cells.size() ? m_cells[found + 1].offset : m_bytes.size();
    // Not null even for an empty text: its cell is kept.
    return QByteArrayView(m_bytes.constData() + offset, end - offset);
}

qsizetype SqliteRowTexts::find(qsizetype cell) const
{
    // A list reads a row's cells in the order of its own columns, which need not be the result's:
    // the cell asked is mostly the next one, else one near the one found last, either way.
    const qsizetype next = m_lastFound + 1;
    if (next < m_cells.size() && m_cells[next].cell == cell)
        return next;
    const auto byCell = [](const Span &span, qsizetype wanted) { return span.cell < wanted; };
    auto from = m_cells.cbegin();
    auto to = m_cells.cend();
    const qsizetype low = std::max<qsizetype>(0, m_lastFound - NearbyCells);
    const qsizetype high = std::min(m_cells.size(), m_lastFound + NearbyCells + 1);
    if (low < high && m_cells[low].cell <= cell && cell <= m_cells[high - 1].cell) {
        from = m_cells.cbegin() + low;
        to = m_cells.cbegin() + high;
    }
    const auto found = std::lower_bound(from, to, cell, byCell);
    return found != to && found->cell == cell ? found - m_cells.cbegin() : -1;
}

void SqliteRowTexts::clear()
{
    if (m_bytes.capacity() <= MaxKeptBytes)
        m_bytes.resize(0);
    else
        m_bytes = QByteArray();
    if (m_cells.capacity() * qsizetype(sizeof(Span)) <= MaxKeptBytes)
        m_cells.clear();
    else
        m_cells = QList<Span>();
    m_lastFound = 0;
}
