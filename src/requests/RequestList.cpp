/*
 * Loads the booking requests in two passes. The first collects the passenger descriptions, the
 * second copies each row into a record and fills in its counts. Two passes are needed because a
 * record also gets entries for descriptions that only other requests name, and these are known
 * only once the rows have been read. Both passes use the same condition and the data set of the
 * same KxSQL object, so the first must be done with its rows before the second selects.
 */
#include "requests/RequestList.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/StrToInt.h"

#include <set>

namespace {

constexpr int UnreadableCount = -1;

QString column(const DBAdapter &dictionary, const char *key)
{
    return dictionary.getFieldName(DBTables::RE, QLatin1String(key));
}

QString condition(const DBAdapter &dictionary, bool allRequests)
{
    if (allRequests)
        return {};
    const QString processed = column(dictionary, "PROCESSED");
    // In SQL a comparison with NULL is not true, so rows without a PROCESSED value need the second
    // test to be listed.
    return QStringLiteral("WHERE ") + processed + QStringLiteral(" != '1' OR ") + processed +
           QStringLiteral(" IS NULL");
}

std::set<QString, ByteWiseLess> descriptionsOf(KxSQL &sql, const DBAdapter &dictionary, const QString &where)
{
    std::set<QString, ByteWiseLess> descriptions;
    const QString passengers = column(dictionary, "PASSENGERS");
    if (!sql.Select(dictionary.getTableName(DBTables::RE), passengers, where))
        return descriptions;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        TMiniDB list;
        list.WriteRawText(rows.fieldByName(passengers).asString());
        for (qsizetype index = 0; index < list.GetRecordCount(); ++index)
            descriptions.insert(list.GetRecordText(index).value(0));
    }
    return descriptions;
}

// Leaves the passenger counts empty; loadRequestList fills them.
RequestRecord recordOf(KxDataSet &row, const DBAdapter &dictionary)
{
    const auto text = [&](const char *key) { return row.fieldByName(column(dictionary, key)).asString(); };
    RequestRecord record;
    record.ID = text("ID");
    record.TYPE = text("TYPE");
    record.PROCESSED = text("PROCESSED");
    record.REQ_DATE = text("REQ_DATE");
    record.REQ_TIME = text("REQ_TIME");
    record.NAME = text("NAME");
    record.SURNAME = text("SURNAME");
    record.TITLE = text("TITLE");
    record.STREET = text("STREET");
    record.ZIP_CODE = text("ZIP_CODE");
    record.CITY = text("CITY");
    record.COUNTRY = text("COUNTRY");
    record.PHONE_BUSINESS = text("PHONE_BUSINESS");
    record.PHONE_PRIVATE = text("PHONE_PRIVATE");
    record.FAX = text("FAX");
    record.EMAIL = text("EMAIL");
    record.OBJECT_ID = text("OBJECT_ID");
    record.OBJECT_NAME = text("OBJECT_NAME");
    record.START = text("START");
    record.END = text("END");
    record.MESSAGE = text("MESSAGE");
    return record;
}

} // namespace

RequestList loadRequestList(KxSQL &sql, const DBAdapter &dictionary, bool allRequests)
{
    RequestList list;
    const QString where = condition(dictionary, allRequests);
    const std::set<QString, ByteWiseLess> descriptions = descriptionsOf(sql, dictionary, where);
    // The starting counts of each record: with "Erwachsene" and "Kinder" known, a request naming
    // only 2 "Erwachsene" ends with 2 and 0.
    PassengerCounts zero;
    for (const QString &description : descriptions) {
        list.descriptions << description;
        zero[description] = 0;
    }
    const QString order = QStringLiteral(" ORDER BY ") + column(dictionary, "START") + QStringLiteral(" ASC");
    // On failure here the list keeps its descriptions but has no records.
    if (!sql.Select(dictionary.getTableName(DBTables::RE), QStringLiteral("*"), where + order))
        return list;
    const QString passengers = column(dictionary, "PASSENGERS");
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        RequestRecord record = recordOf(rows, dictionary);
        record.passengers = zero;
        TMiniDB counts;
        counts.WriteRawText(rows.fieldByName(passengers).asString());
        for (qsizetype index = 0; index < counts.GetRecordCount(); ++index) {
            const QStringList entry = counts.GetRecordText(index);
            const int count = SafeStrToInt(entry.value(1), UnreadableCount);
            // A repeated description adds up: "Kinder" with 2 and again with 1 gives 3. An
            // unreadable count adds nothing, and its request still stays in the list.
            if (count == UnreadableCount)
                list.badCounts << record.ID;
            else
                record.passengers[entry.value(0)] += count;
        }
        list.records.push_back(std::move(record));
    }
    return list;
}
