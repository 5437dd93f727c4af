#pragma once

#include "app/AppGlobals.h"
#include "app/CompanyRecords.h"
#include "billing/Invoice.h"
#include "db/IdSource.h"
#include "db/Minidb.h"
#include "documents/DocManager.h"
#include "documents/KXOpenOffice.h"
#include "documents/VarManager.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "support/MainConnectionTest.h"
#include "support/MiniTables.h"

#include <memory>

// A fresh database of one engine with the tables documents are made from, the shared settings on
// it, a fake clock, a store of its own and a document manager on the main connection. The office
// link comes from makeOffice, which the office tests set; without it no office is reached.
class DocumentDatabaseTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::CU, DBTables::OW, DBTables::OI, DBTables::RO,
                              DBTables::PA, DBTables::SV, DBTables::GL, DBTables::DC})
            createTable(table);
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        setToday(QDate(2006, 12, 23));
        globals.initSQL(*mainSql);
        manager = std::make_unique<DocManager>(*mainSql, globals, vars, [this] { return makeOffice(); });
    }

    void TearDown() override
    {
        manager.reset();
        Clock::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    void setToday(const QDate &date) { clock.setCivilSeconds(civilSecondsOf(date, QTime(10, 30))); }

    // The variable's values in the group.
    QStringList values(const QString &group, const QString &name) const
    {
        QStringList found;
        vars.forEachVariable(group, [&](const QString &variable, const QStringList &list) {
            if (variable == name)
                found = list;
        });
        return found;
    }
    QStringList names(const QString &group) const
    {
        QStringList found;
        vars.forEachVariable(group, [&](const QString &variable, const QStringList &) { found << variable; });
        return found;
    }

    // Selects the table's rows in id order and adds their variables to the group "T".
    void addRows(DBTable table, DBTable nameTable = -1, const QString &prefix = QString())
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ASSERT_TRUE(
            mainSql->Select(dictionary.getTableName(table), "*", "ORDER BY " + dictionary.getFieldName(table, "ID")));
        manager->addTableVariables(table, nameTable < 0 ? table : nameTable, "T", prefix);
    }

    // Adds the variables of the table's row with that id to the group "T".
    void addRow(DBTable table, int id)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ASSERT_TRUE(mainSql->Select(dictionary.getTableName(table), "*",
                                    "WHERE " + dictionary.getFieldName(table, "ID") + " = " + QString::number(id)));
        manager->addTableVariables(table, "T");
    }

    void setSetting(const QString &key, const QString &value) { globals.setGlobalValue(key, value); }

    // A booking of guest 7 with invoice 9, the invoice's guest and the agency.
    void insertInvoicedBooking()
    {
        globals.addCompany({{"COMPANY", "Agentur Seeblick GmbH"}});
        insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größer"}});
        insertRow(DBTables::AI, {{"N:ID", "9"}});
        insertRow(DBTables::AS, {{"N:ID", "5"},
                                 {"N:CUSTOMER", "7"},
                                 {"N:INVOICE_ID", "9"},
                                 {"N:START_DATE", "1170288000"},
                                 {"N:END_DATE", "1170892800"}});
    }

    void insertPayment(int id, const char *amount, int bookingId, int invoiceId, const QDate &date)
    {
        insertRow(DBTables::PA, {{"N:ID", QString::number(id)},
                                 {"AMOUNT", amount},
                                 {"N:DATE", QString::number(civilSecondsOf(date, {}))},
                                 {"N:ASSIGNMENT_ID", QString::number(bookingId)},
                                 {"N:INVOICE_ID", QString::number(invoiceId)}});
    }

    // Booking 5 of guest 7, paid 100,00 on 10.01.2007 and then invoiced (the invoice took the
    // payment over), then paid 50,00 on 20.01.2007 onto its invoice; booking 6 paid 70,00. Gives
    // the invoice's id, its sums as the program keeps them.
    QString invoicePaidBeforeAndAfter()
    {
        insertRow(DBTables::AS,
                  {{"N:ID", "5"},
                   {"N:CUSTOMER", "7"},
                   {"N:INVOICE_ID", "0"},
                   {"N:START_DATE", "1170288000"},
                   {"N:END_DATE", "1170892800"},
                   {"GUEST_DATA", "Gast"},
                   {"OWNER_DATA", "Eigner"},
                   {"RENTOBJECT_DATA", "Haus"},
                   {"GROSS_TOTAL", miniTable({"PERCENT", "VAL", "NET", "VAT"}, {{"19", "300,00", "252,10", "47,90"}})}});
        insertRow(DBTables::AS, {{"N:ID", "6"}, {"N:INVOICE_ID", "0"}});
        insertPayment(1, "100,00", 5, 0, QDate(2007, 1, 10));
        insertPayment(2, "70,00", 6, 0, QDate(2007, 1, 11));
        Invoice billing(*mainSql, invoiceNumbers, invoiceCompanies, clock);
        const QString invoiceId = billing.createInvoice(QStringLiteral("5"));
        insertPayment(3, "50,00", 0, invoiceId.toInt(), QDate(2007, 1, 20));
        sumInvoicePayments(invoiceId);
        return invoiceId;
    }

    // "Bereits gezahlt" as the program keeps it after a payment moved.
    void sumInvoicePayments(const QString &invoiceId)
    {
        Invoice(*mainSql, invoiceNumbers, invoiceCompanies, clock).updateInvoicePayments(invoiceId);
    }

    std::function<std::unique_ptr<KXOpenOffice>()> makeOffice = [] { return std::unique_ptr<KXOpenOffice>(); };
    ManualClock clock;
    RecordingDialogService dialogs;
    TAppGlobals globals;
    VarManager vars;
    std::unique_ptr<DocManager> manager;

private:
    // Hands out 1, 2, 3 ... whatever the counter.
    class CountingIds : public IdSource {
    public:
        int getNextId(const QString &) override { return ++m_last; }

    private:
        int m_last = 0;
    };

    CountingIds invoiceNumbers;
    CompanyRecords invoiceCompanies = CompanyRecords::fromStoredText(miniTable({"ID", "COMPANY"}, {{"1", "Agentur"}}));
};
