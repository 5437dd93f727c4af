#include "db/SqliteRowTexts.h"

#include "db/SqliteText.h"

#include <algorithm>
#include <cstring>

namespace {

// How far after the cell found last a sequential search looks before searching all cells.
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
    const auto byCell = [](const Span &span, qsizetype wanted) { return span.cell < wanted; };
    auto from = m_cells.cbegin();
    auto to = m_cells.cend();
    if (m_lastFound < m_cells.size() && m_cells[m_lastFound].cell <= cell) {
        const auto nearbyEnd = m_cells.cbegin() + std::min(m_cells.size(), m_lastFound + NearbyCells);
        if (nearbyEnd == to || nearbyEnd->cell >= cell) {
            from = m_cells.cbegin() + m_lastFound;
            to = nearbyEnd == to ? to : nearbyEnd + 1;
        }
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
