#include "documents/RecordVariables.h"

#include "app/AppGlobals.h"
#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "documents/VarManager.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

namespace {

const QString Bool = QStringLiteral("BOOL");
const QString Date = QStringLiteral("DATE");
const QString List = QStringLiteral("MINIDB");

QString yesNo(const QString &value)
{
    return value == QLatin1String("1") ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

QString typeOf(const FieldCatalog &catalog, const QString &key, const QString &typeField)
{
    const auto entry = catalog.find(key);
    if (entry == catalog.end())
        return {};
    const auto type = entry->second.find(typeField);
    return type == entry->second.end() ? QString() : type->second;
}

// The season fields of a tourist-tax record and of its person lines, in stored order.
const QStringList SeasonSuffixes{"ID", "FROM", "TO", "DAYS", "SEASON_PRICE"};
const QStringList PersonSuffixes{
    "PERSON", "COUNT", "PRICE", "PERSON_PRICE", "PERSON_PRICE_FULL", "PERSON_PRICE_DIFF", "PERSON_PRICE_DISCOUNT"};

} // namespace

QString civilDateText(const QString &seconds)
{
    bool ok = false;
    const qint64 value = seconds.trimmed().toLongLong(&ok);
    return ok ? shortDateText(civilDate(value)) : QString();
}

RecordVariables::RecordVariables(KxSQL &sql, VarManager &vars, TAppGlobals &globals)
    : m_sql(sql), m_vars(vars), m_globals(globals), m_dictionary(DBAdapter::getInstance())
{
}

void RecordVariables::add(DBTable table, DBTable nameTable, const QString &group, const QString &prefix)
{
    if (m_sql.getRecordCount() <= 0)
        return;
    m_group = group;
    FieldCatalog catalog;
    m_dictionary.getFieldCatalog(table, catalog);
    const QString stem = m_dictionary.getTableKey(nameTable) + u'.' + prefix;
    KxDataSet &rows = m_sql.getDataSet();
    const QStringList columns = rows.fieldNames();
    for (rows.first(); !rows.eof(); rows.next()) {
        m_collected.clear();
        for (int i = 0; i < columns.size(); ++i) {
            const QString key = m_dictionary.getFieldKey(table, columns.at(i));
            const QString value = rows.field(i).asString();
            const QString type = typeOf(catalog, key, QStringLiteral("TYPE"));
            if (type == List) {
                if (!value.isEmpty())
                    splitList(table, key, stem + key, value);
            } else {
                addColumn(stem + key, type, value);
            }
        }
        addComputed();
    }
}

void RecordVariables::addColumn(const QString &name, const QString &type, const QString &value)
{
    if (type == Bool) {
        addValue(name, yesNo(value));
        collect(name, value);
        return;
    }
    addValue(name, type == Date && !value.isEmpty() ? civilDateText(value) : value);
    if (!value.isEmpty())
        collect(name, value);
}

void RecordVariables::splitList(DBTable table, const QString &key, const QString &name, const QString &value)
{
    FieldCatalog subFields;
    m_dictionary.getMiniDBFieldCatalog(table, key, subFields);
    TMiniDB list;
    list.WriteRawText(value);
    const QStringList fields = list.GetFieldNamesText();
    const bool tourTax = table == DBTables::AS && key == QLatin1String("CURE_CHARGE");
    for (qsizetype r = 0; r < list.GetRecordCount(); ++r) {
        const QStringList record = list.GetRecordText(r);
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const QString &field = fields.at(f);
            QString text = record.value(f);
            const QString type = typeOf(subFields, field, QStringLiteral("MDBTYPE"));
            if (type == Bool)
                text = yesNo(text);
            else if (type == Date && !text.isEmpty())
                text = civilDateText(text);
            if (field == QLatin1String("PERCENT"))
                text = NumberFormat::wholeNumber(SafeStrToFloat(text, 0));
            addValue(name + u'.' + field, text);
            collect(name + u'.' + field, text);
        }
        if (tourTax)
            addSeasonVariables(name, record);
        collectNested(table, key, record);
    }
}

void RecordVariables::addSeasonVariables(const QString &name, const QStringList &season)
{
    const QString nested = season.value(4);
    if (nested.isEmpty())
        return;
    TMiniDB persons;
    persons.WriteRawData(QByteArray::fromBase64(nested.toLatin1()));
    const QString stem = name + QStringLiteral(".SEASON_DATA.");
    const qsizetype personFields = persons.GetFieldCount() > 4 ? PersonSuffixes.size() : 4;
    const QStringList seasonValues{season.value(0), civilDateText(season.value(1)), civilDateText(season.value(2)),
                                   season.value(3), season.value(5)};
    for (qsizetype p = 0; p < persons.GetRecordCount(); ++p) {
        const QStringList person = persons.GetRecordText(p);
        for (qsizetype i = 0; i < SeasonSuffixes.size(); ++i)
            addValue(stem + SeasonSuffixes.at(i), seasonValues.at(i));
        for (qsizetype i = 0; i < personFields; ++i)
            addValue(stem + PersonSuffixes.at(i), person.value(i));
    }
}

void RecordVariables::collectNested(DBTable table, const QString &key, const QStringList &record)
{
    if (table == DBTables::RO && key == QLatin1String("ENVIRONMENT")) {
        if (record.value(2) == QLatin1String("1")) {
            collect(QStringLiteral("RO.CALC.ACTIVE_ENVIRONMENT.NAME"), record.value(0));
            collect(QStringLiteral("RO.CALC.ACTIVE_ENVIRONMENT.DESCRIPTION"), record.value(1));
        }
        return;
    }
    if (table != DBTables::AS || key != QLatin1String("PERSONS") || record.value(1) == QLatin1String("0"))
        return;
    const QString mainGuestType = m_globals.getDefaultTravelerType();
    collect(QStringLiteral("AS.CALC.ACTIVE_PERSONS.NAME"), record.value(0));
    collect(QStringLiteral("AS.CALC.ACTIVE_PERSONS.VALUE"), record.value(1));
    collect(QStringLiteral("AS.CALC.ACTIVE_PERSONS_PASSENGERS.NAME"), record.value(0));
    // The main guest travels with none of the fellow travellers' counts.
    const bool mainGuests = !mainGuestType.isEmpty() && mainGuestType == record.value(0);
    collect(QStringLiteral("AS.CALC.ACTIVE_PERSONS_PASSENGERS.VALUE"),
            mainGuests ? QString::number(SafeStrToInt(record.value(1), 0) - 1) : record.value(1));
}

void RecordVariables::addValue(const QString &name, const QString &value)
{
    m_vars.addValue(m_group, name, value);
}

QString RecordVariables::first(const QString &name) const
{
    const auto found = m_collected.find(name);
    return found == m_collected.end() ? QString() : found->second.value(0);
}
