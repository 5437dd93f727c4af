#include "db/KxDataSet.h"

#include "db/KxSqlError.h"

namespace {

QString withoutTable(const QString &name)
{
    return name.mid(name.lastIndexOf(u'.') + 1);
}

} // namespace

void KxDataSet::open(QStringList fieldNames, QList<QVariantList> rows)
{
    m_fieldNames = std::move(fieldNames);
    m_rows = std::move(rows);
    m_indexByName.clear();
    m_indexByUnprefixedName.clear();
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        const QString lower = m_fieldNames[i].toLower();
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
    m_active = false;
    m_fieldNames.clear();
    m_rows.clear();
    m_indexByName.clear();
    m_indexByUnprefixedName.clear();
    m_row = 0;
    m_eof = true;
}

int KxDataSet::recordCount() const
{
    requireActive();
    return static_cast<int>(m_rows.size());
}

void KxDataSet::first()
{
    requireActive();
    m_row = 0;
    m_eof = m_rows.isEmpty();
}

void KxDataSet::next()
{
    requireActive();
    if (m_row + 1 < m_rows.size())
        ++m_row;
    else
        m_eof = true;
}

KxField KxDataSet::fieldByName(const QString &name) const
{
    requireActive();
    const int index = indexOf(name);
    if (index < 0)
        throw KxSqlError(QStringLiteral("Feld '%1' nicht gefunden").arg(name));
    return field(index);
}

KxField KxDataSet::field(int index) const
{
    requireActive();
    if (index < 0 || index >= m_fieldNames.size())
        throw KxSqlError(QStringLiteral("Feldindex %1 außerhalb des Bereichs").arg(index));
    if (m_rows.isEmpty())
        return KxField(m_fieldNames[index], QVariant());
    return KxField(m_fieldNames[index], m_rows[m_row].value(index));
}

int KxDataSet::indexOf(const QString &name) const
{
    const QString lower = name.toLower();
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
