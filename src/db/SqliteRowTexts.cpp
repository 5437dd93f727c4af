#include "db/SqliteRowTexts.h"

#include "db/SqliteText.h"

#include <algorithm>

void SqliteRowTexts::keep(qsizetype cell, QByteArrayView bytes)
{
    m_cells.append({cell, m_bytes.size(), bytes.size()});
    m_bytes.append(bytes);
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
