/*
 * Keeps the definitions of list columns and of manual fields in nested maps and presents them,
 * like a table's own columns, as catalogues of text attributes. loadCatalogDefinitions fills the
 * two maps; the getters just read them, so before that load the list and manual catalogues come
 * out empty, while getFieldCatalog does not depend on it. The three catalogue getters replace the
 * caller's catalogue and share typeText for the name of a field's kind.
 */
#include "db/DBAdapter.h"

namespace {

// How a catalogue names a field's kind. A list-valued column inside a list is no list of its own
// there, so list columns present that kind as "extern".
QString typeText(FieldKind kind, bool listColumn)
{
    switch (kind) {
    case FieldKind::Internal:
        return QStringLiteral("intern");
    case FieldKind::Date:
        return QStringLiteral("DATE");
    case FieldKind::NestedMiniDB:
        return QStringLiteral("MMINIDB");
    case FieldKind::YesNo:
        return QStringLiteral("BOOL");
    case FieldKind::MiniDB:
        return listColumn ? QStringLiteral("extern") : QStringLiteral("MINIDB");
    default:
        return QStringLiteral("extern");
    }
}

} // namespace

void DBAdapter::loadCatalogDefinitions()
{
    for (MiniDBField &field : miniDBFieldDefinitions()) {
        const QString key = field.key;
        // The key is copied out beforehand because the whole field, its key included, is moved
        // into the map here. Of two definitions with the same table, list field and key, the later
        // one replaces the earlier.
        m_miniDBFields[getTableKey(field.table)][field.listField].insert_or_assign(key, std::move(field));
    }
    for (ManualField &field : manualFieldDefinitions()) {
        const QString key = field.key;
        m_manualFields[field.group].insert_or_assign(key, std::move(field));
    }
}

const MiniDBFieldMap &DBAdapter::getMiniDBFields(DBTable table, const QString &listField) const
{
    // One lasting empty map stands in for an unknown table or list field, so the returned
    // reference never points to a temporary.
    static const MiniDBFieldMap none;
    const auto tableLists = m_miniDBFields.find(getTableKey(table));
    if (tableLists == m_miniDBFields.end())
        return none;
    const auto columns = tableLists->second.find(listField);
    return columns == tableLists->second.end() ? none : columns->second;
}

void DBAdapter::getFieldCatalog(DBTable table, FieldCatalog &catalog) const
{
    catalog.clear();
    for (const auto &[key, field] : getTableFields(table)) {
        catalog[key] = {{QStringLiteral("IDENTIFIER"), key},
                        {QStringLiteral("NAME"), field.caption},
                        {QStringLiteral("DESCRIPTION"), field.description},
                        {QStringLiteral("TYPE"), typeText(field.kind, false)}};
    }
}

void DBAdapter::getManualFieldCatalog(FieldCatalog &catalog, const QString &group) const
{
    catalog.clear();
    const auto fields = m_manualFields.find(group);
    if (fields == m_manualFields.end())
        return;
    for (const auto &[key, field] : fields->second) {
        catalog[key] = {{QStringLiteral("IDENTIFIER"), key},
                        {QStringLiteral("NAME"), field.caption},
                        {QStringLiteral("TYPE"), typeText(field.kind, false)}};
    }
}

void DBAdapter::getMiniDBFieldCatalog(DBTable table, const QString &listField, FieldCatalog &catalog) const
{
    catalog.clear();
    for (const auto &[key, field] : getMiniDBFields(table, listField)) {
        // IDENTIFIER repeats the same list field in each entry; what tells the entries apart is
        // MDBIDENTIFIER, which is also the catalogue's key.
        catalog[key] = {{QStringLiteral("IDENTIFIER"), field.listField},
                        {QStringLiteral("MDBIDENTIFIER"), key},
                        {QStringLiteral("MDBNAME"), field.caption},
                        {QStringLiteral("MDBDESCRIPTION"), field.description},
                        {QStringLiteral("MDBTYPE"), typeText(field.type, true)}};
    }
}
