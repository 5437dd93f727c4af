#pragma once

#include "app/CompanyRecords.h"
#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/Clock.h"
#include "support/MainConnectionTest.h"
#include "support/MiniTables.h"
#include "support/TestCompanies.h"

#include <QMap>
#include <memory>
#include <utility>

// Hands out numbers counter by counter, from 1 or from where a test set it; a counter marked as
// failing gives -1. Every draw is recorded.
class ScriptedCounters : public IdSource {
public:
    int getNextId(const QString &name) override
    {
        drawn << name;
        if (failing.contains(name))
            return -1;
        return next[name]++ + 1;
    }

    QMap<QString, int> next; // the last value handed out
    QStringList failing;
    QStringList drawn;
};

// The breakdown of the worked example: 19 % on 100,00 and 7 % on 50,00.
inline QString workedBreakdown()
{
    return miniTable({"PERCENT", "VAL", "NET", "VAT"},
                     {{"19", "100,00", "84,03", "15,97"}, {"7", "50,00", "46,73", "3,27"}});
}

// A fresh database of one engine with the tables of bookings, invoices, payments and document
// templates, and the program's main connection on it (escaping on, as the main window has it).
class BillingDatabaseTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::PA, DBTables::RO, DBTables::DC})
            createTable(table);
    }

    // A booking of the company with a tourist tax and a breakdown; invoice and markers as given.
    void insertBooking(int id, const QString &invoiceId, const QString &companyId = QString(),
                       const QString &user = QString(), const QString &cureCharge = QStringLiteral("12,50"),
                       const QString &grossTotal = workedBreakdown())
    {
        insertRow(DBTables::AS, {{"N:ID", QString::number(id)},
                                 {"N:INVOICE_ID", invoiceId},
                                 {"COMPANY_ID", companyId},
                                 {"USER", user},
                                 {"GUEST_DATA", QStringLiteral("Gast %1").arg(id)},
                                 {"OWNER_DATA", QStringLiteral("Eigentümer %1").arg(id)},
                                 {"CURE_CHARGE_VAL", cureCharge},
                                 {"GROSS_TOTAL", grossTotal}});
    }

    void insertPayment(int id, const QString &amount, int bookingId, int invoiceId, int oldBookingId)
    {
        insertRow(DBTables::PA, {{"N:ID", QString::number(id)},
                                 {"AMOUNT", amount},
                                 {"N:ASSIGNMENT_ID", QString::number(bookingId)},
                                 {"N:INVOICE_ID", QString::number(invoiceId)},
                                 {"N:OLD_ASSIGNMENT_ID", QString::number(oldBookingId)}});
    }
};
