/*
 * Reads and writes the six invoice settings as key and value rows of one table. Loading fetches
 * them in a single query into a map and converts the texts to fields; storing turns the fields
 * back into texts and writes them within one transaction. Both directions use the same key names,
 * so a key changed here is changed for both. A failed read is kept apart from missing keys,
 * because the caller must not save defaults over settings it never saw.
 */
#include "billing/InvoiceSettings.h"

#include "app/GlTable.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "platform/StrToInt.h"

#include <map>

namespace {

const QString GlobalTax = QStringLiteral("GLOBALTAX");
const QString FirstPaymentType = QStringLiteral("GLOBALFIRSTPAYMENTTYPE");
const QString FirstPaymentVal = QStringLiteral("GLOBALFIRSTPAYMENTVAL");
const QString FirstPaymentUntil = QStringLiteral("GLOBALFIRSTPAYMENTUNTIL");
const QString FirstPaymentTill = QStringLiteral("GLOBALFIRSTPAYMENTTILL");
const QString FirstPaymentOption = QStringLiteral("GLOBALFIRSTPAYMENTOPTION");

// The stored value of each of the keys, the first row of a key counting; nothing when the read
// failed, so that a failure is never taken for keys not stored yet.
std::optional<std::map<QString, QString>> readKeys(KxSQL &sql, const QStringList &keys)
{
    // Table and column names come from the dictionary, and the same column names serve for the
    // query and for reading its rows.
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString keyColumn = dictionary.getFieldName(DBTables::GL, QStringLiteral("KEY"));
    const QString valueColumn = dictionary.getFieldName(DBTables::GL, QStringLiteral("VALUE"));
    QStringList quoted;
    for (const QString &key : keys)
        quoted << sql.quotedValue(key);
    // One query for all keys, so the values come from a single read rather than six.
    if (!sql.Select(dictionary.getTableName(DBTables::GL), keyColumn + u',' + valueColumn,
                    QStringLiteral("WHERE ") + keyColumn + QStringLiteral(" IN (") + quoted.join(u',') + u')'))
        return std::nullopt;
    std::map<QString, QString> stored;
    // No rows is a valid outcome and gives an empty map, unlike the failed Select above.
    if (sql.isDataAvailable()) {
        KxDataSet &rows = sql.getDataSet();
        // emplace leaves an existing entry alone, which is what makes the first row of a repeated
        // key count.
        for (rows.first(); !rows.eof(); rows.next())
            stored.emplace(rows.fieldByName(keyColumn).asString(), rows.fieldByName(valueColumn).asString());
    }
    return stored;
}

} // namespace

namespace InvoiceSettings {

std::optional<InvoiceSettingsValues> load(KxSQL &sql)
{
    const std::optional<std::map<QString, QString>> stored = readKeys(
        sql, {GlobalTax, FirstPaymentType, FirstPaymentVal, FirstPaymentUntil, FirstPaymentTill, FirstPaymentOption});
    if (!stored)
        return std::nullopt;
    // A key without a row gives an empty text, which the number conversion below receives like any
    // other stored text.
    const auto text = [&stored](const QString &key) {
        const auto found = stored->find(key);
        return found == stored->end() ? QString() : found->second;
    };
    // Falls back to 0 for text that is no number, so a type that cannot be read becomes a fixed
    // amount and an option the term in days.
    const auto number = [&text](const QString &key) { return SafeStrToInt(text(key), 0); };
    InvoiceSettingsValues values;
    values.globalTax = text(GlobalTax);
    FirstPaymentDefaults &firstPayment = values.firstPayment;
    firstPayment.type = number(FirstPaymentType);
    firstPayment.value = text(FirstPaymentVal);
    firstPayment.until = number(FirstPaymentUntil);
    firstPayment.till = number(FirstPaymentTill);
    firstPayment.option = number(FirstPaymentOption);
    return values;
}

bool store(KxSQL &sql, const InvoiceSettingsValues &values)
{
    const FirstPaymentDefaults &firstPayment = values.firstPayment;
    // Only 0, 1 and 2 are ever written: a type of 7 is stored as 2, the meaning every other value
    // has.
    const QString type = firstPayment.type == 0 ? QStringLiteral("0")
                         : firstPayment.type == 1 ? QStringLiteral("1")
                                                  : QStringLiteral("2");
    // Opened before the first write so that the six keys form one unit. If it cannot be started,
    // nothing is written.
    KxSqlTransaction transaction(sql, TransactionMode::Write);
    if (!transaction.isActive())
        return false;
    GlTable::write(sql, GlobalTax, values.globalTax);
    GlTable::write(sql, FirstPaymentType, type);
    GlTable::write(sql, FirstPaymentVal, firstPayment.value);
    GlTable::write(sql, FirstPaymentTill, QString::number(firstPayment.till));
    GlTable::write(sql, FirstPaymentUntil, QString::number(firstPayment.until));
    GlTable::write(sql, FirstPaymentOption, QString::number(firstPayment.option));
    // Success is known only from the commit, so the caller refreshes its copies after this returns
    // true.
    return transaction.commit();
}

} // namespace InvoiceSettings
