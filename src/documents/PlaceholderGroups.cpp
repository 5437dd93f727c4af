#include "documents/PlaceholderGroups.h"

#include "db/DBAdapter.h"

namespace {

constexpr qsizetype ShownLength = 10;

struct ManualStep {
    const char *group;
    const char *prefix;
};

// The manual fields' groups, in the order the bar lists them after the table groups.
const ManualStep ManualSteps[] = {
    {"Allgemein", "DEFAULT"},
    {"Belegung", "AS"},
    {"Vermietobjekt", "RO"},
    {"Gast", "CU"},
    {"Rechnung", "AI"},
    {"Suche Allgemein", "SEARCH"},
    {"Suche->freigeg. Reservierungen", "SRES"},
    {"Suche->Freie Objekte", "SFOBJ"},
    {"Suche->An-/Abreise", "SJD"},
    {"Suche->Buchungsliste", "SBOOK"},
    {"Suche->Rechnungsliste", "SINV"},
    {"Suche->Zahlungsliste", "SPAY"},
    {"Suche->Freie Zeiträume", "SFREE"},
    {"Suche->Personen pro Tag", "SPPD"},
    {"Suche->Beherbergungsstatistik", "SLODG"},
    {"Suche->Gastaufenthalte", "SCU"},
    {"Suche->Leistungsliste", "SSV"},
    {"Suche->Appauslastung", "SROEF"},
    {"Suche->ungedruckte Rechnungen", "SOI"},
};

const QString ListColumn = QStringLiteral("MINIDB");

} // namespace

void PlaceholderGroups::buildFieldGroups()
{
    m_groups.clear();
    m_placeholders.clear();
    addTableGroup(QStringLiteral("Gast"), DBTables::CU);
    addTableGroup(QStringLiteral("Vermietobjekt"), DBTables::RO);
    addTableGroup(QStringLiteral("Eigentümer"), DBTables::OW);
    addTableGroup(QStringLiteral("Belegung"), DBTables::AS);
    // The booking's fellow travellers are named after the guest columns under the booking's key.
    addTableFields(QStringLiteral("Belegung"), DBTables::CU, DBTables::AS, QStringLiteral("Mitreisende."),
                   QStringLiteral("PASSENGERS."));
    addTableGroup(QStringLiteral("Zahlungen"), DBTables::PA);
    addTableGroup(QStringLiteral("Rechnung"), DBTables::AI);
    addTableGroup(QStringLiteral("Eigentümerrechnung"), DBTables::OI);
    for (const ManualStep &step : ManualSteps)
        addManualGroup(QString::fromUtf8(step.group), QString::fromLatin1(step.prefix));
}

void PlaceholderGroups::addTableGroup(const QString &group, DBTable table)
{
    addTableFields(group, table, table, QString(), QString());
}

void PlaceholderGroups::addTableFields(const QString &group, DBTable fieldTable, DBTable keyTable,
                                       const QString &displayPrefix, const QString &namePrefix)
{
    addGroup(group);
    Names &names = m_placeholders[group];
    const QString key = m_dictionary.getTableKey(keyTable) + u'.' + namePrefix;
    FieldCatalog columns;
    m_dictionary.getFieldCatalog(fieldTable, columns);
    for (auto &[identifier, column] : columns) {
        const QString display = displayPrefix + column[QStringLiteral("NAME")];
        if (column[QStringLiteral("TYPE")] != ListColumn) {
            names[display] = key + identifier;
            continue;
        }
        // A list column is offered only through its sub-fields.
        FieldCatalog subFields;
        m_dictionary.getMiniDBFieldCatalog(fieldTable, identifier, subFields);
        for (auto &[subKey, subField] : subFields)
            names[display + u'.' + subField[QStringLiteral("MDBNAME")]] =
                key + identifier + u'.' + subField[QStringLiteral("MDBIDENTIFIER")];
    }
}

void PlaceholderGroups::addManualGroup(const QString &group, const QString &prefix)
{
    addGroup(group);
    Names &names = m_placeholders[group];
    FieldCatalog fields;
    m_dictionary.getManualFieldCatalog(fields, prefix);
    for (auto &[identifier, field] : fields)
        names[field[QStringLiteral("NAME")]] = prefix + u'.' + identifier;
}

void PlaceholderGroups::addGroup(const QString &group)
{
    if (!m_groups.contains(group))
        m_groups << group;
}

QStringList PlaceholderGroups::displayNames(const QString &group) const
{
    QStringList shown;
    const auto found = m_placeholders.find(group);
    if (found != m_placeholders.end()) {
        for (const auto &[display, variable] : found->second)
            shown << display;
    }
    return shown;
}

QString PlaceholderGroups::variableName(const QString &group, const QString &displayName) const
{
    const auto found = m_placeholders.find(group);
    if (found == m_placeholders.end())
        return {};
    const auto name = found->second.find(displayName);
    return name == found->second.end() ? QString() : name->second;
}

QString PlaceholderGroups::content(const QString &variableName)
{
    if (variableName.size() <= ShownLength)
        return variableName;
    return QStringLiteral("...") + variableName.right(ShownLength);
}
