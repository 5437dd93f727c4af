// Loading: the booking row into the value map, its list columns into the maps, and the snapshots
// of its rental object, guest and owner rebuilt from the current master records.

#include "booking/BookingCalc.h"

#include "app/AppGlobals.h"
#include "booking/BookingColumns.h"
#include "booking/ServiceRowKey.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "pricing/PriceFields.h"

namespace {

// A season table of seven columns or fewer is an older form that holds no usable rows.
constexpr qsizetype MinSeasonFields = 8;
// Service tables of 12 fields or more carry the per-day flag.
constexpr qsizetype MinServiceFieldsWithFlag = 12;

// A record read by position; a value the record lacks reads as the empty text.
class Record {
public:
    explicit Record(QStringList values) : m_values(std::move(values)) {}
    qsizetype size() const { return m_values.size(); }
    QString at(qsizetype position) const { return m_values.value(position); }

private:
    QStringList m_values;
};

// The records of a list text, by position.
QList<Record> recordsOf(TMiniDB &table, const QString &text)
{
    table.ClearDB();
    table.WriteRawText(text);
    QList<Record> records;
    for (qsizetype index = 0; index < table.GetRecordCount(); ++index)
        records.append(Record(table.GetRecordText(index)));
    return records;
}

// A service name holding one of these control characters marks a record that is not loaded.
bool isHiddenService(const QString &name)
{
    for (const char16_t mark : {u'\x01', u'\x08', u'\x06', u'\x04'}) {
        if (name.contains(QChar(mark)))
            return true;
    }
    return false;
}

// The twin lists a guest list's per-day flags reach: its family's two owner lists.
QStringList ownerListsOf(const QString &guestList)
{
    return {QStringLiteral("OW_") + guestList, QStringLiteral("OW_") + guestList + QStringLiteral("_ADD")};
}

} // namespace

BookingLoad BookingCalc::load()
{
    m_maps.values.clear();
    m_maps.seasonRows.clear();
    m_stored.clear();
    if (!m_sql)
        return BookingLoad::Loaded;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                          QStringLiteral("= ") + m_sql->quotedValue(m_bookingId);
    if (!m_sql->Select(dictionary.getTableName(DBTables::AS), QStringLiteral("*"), where))
        return BookingLoad::Refused;
    if (!m_sql->isDataAvailable())
        return BookingLoad::Deleted;
    KxDataSet &row = m_sql->getDataSet();
    row.first();
    for (int column = 0; column < row.fieldCount(); ++column)
        value(dictionary.getFieldKey(DBTables::AS, row.fieldNames().at(column))) = row.field(column).asString();

    // As read, before the snapshots are rebuilt: a guest's new address is nobody's change.
    for (const QStringList *keys :
         {&BookingColumns::guestSide(), &BookingColumns::ownerSide(), &BookingColumns::sideMarkers()}) {
        for (const QString &key : *keys)
            m_stored[key] = value(key);
    }

    TMiniDB table;
    unpackSeasonRows(table);
    unpackPersons(table);
    unpackChargeList(table, QStringLiteral("EXTRA_CHARGES"));
    unpackChargeList(table, QStringLiteral("OWNER_EXPENSES"));
    unpackChargeList(table, QStringLiteral("OW_EXTRA_CHARGES"));
    unpackChargeList(table, QStringLiteral("OW_EXTRA_CHARGES_ADD"));
    unpackChargeList(table, QStringLiteral("EXTRA_DISCOUNTS"));
    unpackChargeList(table, QStringLiteral("OW_EXTRA_DISCOUNTS"));
    unpackChargeList(table, QStringLiteral("OW_EXTRA_DISCOUNTS_ADD"));
    unpackServices(table);
    unpackTotals(table, QStringLiteral("SERVICES_TOTAL"), m_maps.serviceTotals);
    unpackTotals(table, QStringLiteral("GROSS_TOTAL"), m_maps.grossTotals);
    unpackCureCharge(table);
    rebuildSnapshots();
    return BookingLoad::Loaded;
}

void BookingCalc::unpackSeasonRows(TMiniDB &table)
{
    const QString text = value(QStringLiteral("PRICECLASS_SAISONS"));
    if (text.isEmpty())
        return;
    const QList<Record> records = recordsOf(table, text);
    if (table.GetFieldCount() < MinSeasonFields)
        return;
    for (qsizetype index = 0; index < records.size(); ++index) {
        TextMap &row = m_maps.seasonRows[QString::number(index)];
        const QStringList &columns = PriceKeys::seasonListFields();
        for (qsizetype position = 0; position < columns.size(); ++position)
            row[columns[position]] = records[index].at(position);
    }
}

void BookingCalc::unpackPersons(TMiniDB &table)
{
    const QString text = value(QStringLiteral("PERSONS"));
    if (text.isEmpty())
        return;
    for (const Record &record : recordsOf(table, text))
        m_maps.lists[QStringLiteral("PERSONS")][record.at(0)] = record.at(1);
}

// One of the seven charge, discount and expense lists. A record's single amount is its SVALUE
// where it has one, else its VALUE, which is also the first stay amount; the per-day flag of a
// guest row stands under its name in the owner lists of its family too.
void BookingCalc::unpackChargeList(TMiniDB &table, const QString &listKey)
{
    const QString text = value(listKey);
    if (text.isEmpty())
        return;
    const bool isGuestList = listKey.startsWith(u"EXTRA_");
    const bool isUntaxedOwnerList = listKey.endsWith(u"_ADD");
    const bool isExpenses = listKey == u"OWNER_EXPENSES";
    for (const Record &record : recordsOf(table, text)) {
        const QString name = record.at(0);
        TextMap &list = m_maps.lists[listKey];
        list[name] = record.at(1);
        if (isExpenses) {
            if (record.size() >= 4) {
                list[name + QStringLiteral("_NET")] = record.at(2);
                list[name + QStringLiteral("_VAT")] = record.at(3);
            }
            continue;
        }
        m_maps.lists[QStringLiteral("SA_") + listKey][name] = record.at(1);
        if (isGuestList && record.size() > 4) {
            const QString flagKey = name + QStringLiteral("_MUL");
            list[flagKey] = record.at(4);
            for (const QString &ownerList : ownerListsOf(listKey))
                m_maps.lists[ownerList][flagKey] = record.at(4);
        }
        if (isUntaxedOwnerList && record.size() > 3)
            m_maps.lists[listKey][name] = record.at(3);
        else if (!isUntaxedOwnerList && record.size() > 5)
            m_maps.lists[listKey][name] = record.at(5);
    }
}

void BookingCalc::unpackServices(TMiniDB &table)
{
    const QString text = value(QStringLiteral("SERVICES"));
    if (text.isEmpty())
        return;
    const QList<Record> records = recordsOf(table, text);
    const bool hasFlag = table.GetFieldCount() >= MinServiceFieldsWithFlag;
    for (const Record &record : records) {
        const QString name = record.at(1);
        if (isHiddenService(name))
            continue;
        TextMap &row = m_maps.serviceRows[serviceRowKey(name, record.at(3), record.at(5))];
        row[QStringLiteral("COUNT")] = record.at(0);
        row[QStringLiteral("NAME")] = name;
        row[QStringLiteral("DATE")] = record.at(2);
        row[QStringLiteral("CHUNKS")] = record.at(3);
        row[QStringLiteral("MWST")] = record.at(4);
        row[QStringLiteral("SINGLE_PRICE")] = record.at(5);
        const QString net = calcNetAmount(record.at(5), record.at(4));
        row[QStringLiteral("SINGLE_PRICE_NET")] = net;
        row[QStringLiteral("SINGLE_PRICE_VAT")] = calcVatAmount(record.at(5), net);
        row[QStringLiteral("MULTIPLICATION")] = hasFlag ? record.at(11) : QStringLiteral("0");
    }
}

void BookingCalc::unpackTotals(TMiniDB &table, const QString &listKey, RowMap &rows)
{
    const QString text = value(listKey);
    if (text.isEmpty())
        return;
    for (const Record &record : recordsOf(table, text)) {
        TextMap &row = rows[record.at(0)];
        row[QStringLiteral("PERCENT")] = record.at(0);
        row[QStringLiteral("VAL")] = record.at(1);
        row[QStringLiteral("NET")] = record.at(2);
        row[QStringLiteral("VAT")] = record.at(3);
    }
}

void BookingCalc::unpackCureCharge(TMiniDB &table)
{
    const QString text = value(QStringLiteral("CURE_CHARGE"));
    if (text.isEmpty())
        return;
    const QList<Record> records = recordsOf(table, text);
    for (qsizetype index = 0; index < records.size(); ++index) {
        TextMap &row = m_maps.cureChargeRows[QString::number(index)];
        qsizetype position = 0;
        for (const char16_t *column : {u"ID", u"FROM", u"TO", u"DAYS", u"SEASON_DATA", u"SEASON_PRICE"})
            row[QString::fromUtf16(column)] = records[index].at(position++);
    }
}

void BookingCalc::rebuildSnapshots()
{
    struct Snapshot {
        const char16_t *idKey;
        const char16_t *snapshotKey;
        QString (TAppGlobals::*build)(int);
    };
    for (const Snapshot &snapshot : {Snapshot{u"RENTOBJECT", u"RENTOBJECT_DATA", &TAppGlobals::getRentObjectData},
                                     Snapshot{u"CUSTOMER", u"GUEST_DATA", &TAppGlobals::getCustomerData},
                                     Snapshot{u"OWNER", u"OWNER_DATA", &TAppGlobals::getOwnerData}}) {
        bool isNumber = false;
        const int id = value(QString::fromUtf16(snapshot.idKey)).toInt(&isNumber);
        if (!isNumber)
            continue;
        // A record that is gone leaves the stored copy: it is the booking's only record of it.
        const QString current = (m_globals->*snapshot.build)(id);
        if (!current.isEmpty())
            value(QString::fromUtf16(snapshot.snapshotKey)) = current;
    }
}
