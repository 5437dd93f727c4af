#include "billing/InvoiceSettings.h"

#include "app/GlTable.h"
#include "db/KxSqlTransaction.h"
#include "platform/StrToInt.h"

#include <optional>

namespace {

const QString GlobalTax = QStringLiteral("GLOBALTAX");
const QString FirstPaymentType = QStringLiteral("GLOBALFIRSTPAYMENTTYPE");
const QString FirstPaymentVal = QStringLiteral("GLOBALFIRSTPAYMENTVAL");
const QString FirstPaymentUntil = QStringLiteral("GLOBALFIRSTPAYMENTUNTIL");
const QString FirstPaymentTill = QStringLiteral("GLOBALFIRSTPAYMENTTILL");
const QString FirstPaymentOption = QStringLiteral("GLOBALFIRSTPAYMENTOPTION");

int storedNumber(KxSQL &sql, const QString &key)
{
    return SafeStrToInt(GlTable::read(sql, key).value_or(QString()), 0);
}

} // namespace

namespace InvoiceSettings {

InvoiceSettingsValues load(KxSQL &sql)
{
    InvoiceSettingsValues values;
    values.globalTax = GlTable::read(sql, GlobalTax).value_or(QString());
    FirstPaymentDefaults &firstPayment = values.firstPayment;
    firstPayment.type = storedNumber(sql, FirstPaymentType);
    firstPayment.value = GlTable::read(sql, FirstPaymentVal).value_or(QString());
    firstPayment.until = storedNumber(sql, FirstPaymentUntil);
    firstPayment.till = storedNumber(sql, FirstPaymentTill);
    firstPayment.option = storedNumber(sql, FirstPaymentOption);
    return values;
}

bool store(KxSQL &sql, const InvoiceSettingsValues &values)
{
    const FirstPaymentDefaults &firstPayment = values.firstPayment;
    const QString type = firstPayment.type == 0 ? QStringLiteral("0")
                         : firstPayment.type == 1 ? QStringLiteral("1")
                                                  : QStringLiteral("2");
    KxSqlTransaction transaction(sql, TransactionMode::Write);
    if (!transaction.isActive())
        return false;
    GlTable::write(sql, GlobalTax, values.globalTax);
    GlTable::write(sql, FirstPaymentType, type);
    GlTable::write(sql, FirstPaymentVal, firstPayment.value);
    GlTable::write(sql, FirstPaymentTill, QString::number(firstPayment.till));
    GlTable::write(sql, FirstPaymentUntil, QString::number(firstPayment.until));
    GlTable::write(sql, FirstPaymentOption, QString::number(firstPayment.option));
    return transaction.commit();
}

} // namespace InvoiceSettings
