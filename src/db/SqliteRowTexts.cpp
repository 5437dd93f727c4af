#include "db/SqliteRowTexts.h"

#include "db/SqliteText.h"

#include <algorithm>
#include <cstring>

void SqliteRowTexts::keep(qsizetype cell, QByteArrayView bytes)
{
    const qsizetype offset = m_bytes.size();
    m_cells.append({cell, offset, bytes.size()});
    // resize() grows the block in place where it can; append() copies it to a new one each time.
    m_bytes.resize(offset + bytes.size());
    std::memcpy(m_bytes.data() + offset, bytes.data(), static_cast<size_t>(bytes.size()));
}

QVariant SqliteRowTexts::text(qsizetype cell) const
{
    const auto found = std::lower_bound(m_cells.cbegin(), m_cells.cend(), cell,
                                        [](const Span &span, qsizetype wanted) { return span.cell < wanted; });
    if (found == m_cells.cend() || found->cell != cell)
        return {};
    return QVariant(SqliteText::decode(QByteArrayView(m_bytes).sliced(found->offset, found->length)));
}

void SqliteRowTexts::clear()
{
    m_bytes.clear();
    m_cells.clear();
}
