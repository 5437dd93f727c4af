// A full-year payment list with all eleven columns on a generated SQLite agency (500 rental
// objects, about 100,000 bookings over five years with invoices, every booking proper paid once
// directly, every invoiced one also once on its invoice, every tenth twice): the list (its three
// statements, the payment merge, the rows with their sums, the sort by booking number) against
// the same three SELECTs through plain QSqlQuery reading every column as text.
#include "BenchRatio.h"
#include "PlainRows.h"
#include "app/CompanyRecords.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "reports/PaymentListBuilder.h"
#include "reports/PaymentListRows.h"
#include "reports/ResultSorting.h"
#include "reports/SearchCriteria.h"
#include "support/AgencyGenerator.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

const char *const PlainName = "PlainPaymentListSelects";
const char *const ListName = "PaymentList";

class Agency {
public:
    Agency() : m_database(TestDatabase::SQLite), m_connection(m_database), m_sql(m_connection.connect())
    {
        AgencyShape shape;
        shape.objects = 500;
        shape.years = 5;
        shape.firstDay = QDate(2021, 1, 1);
        shape.maxNights = 14;
        shape.occupancy = 0.9;
        shape.listColumns = true;
        generateAgency(*m_sql, shape);
        const DBAdapter &dictionary = DBAdapter::getInstance();
        m_sql->Execute(dictionary.getCreateTableScript(DBTables::PA, m_sql->dialect()).trimmed());
        m_plain = m_database.open(QStringLiteral("plain"));
        addPayments();

        CompanyRecords companies;
        companies.add({});
        const PaymentListChoice choice{0, QString::number(civilSecondsOf(QDate(2023, 1, 1))),
                                       QString::number(civilSecondsOf(QDate(2023, 12, 31))),
                                       companyCondition(QStringLiteral("a.company_id"), QString(), companies, *m_sql)};
        m_selection = PaymentListStatements::selection(dictionary, choice);
        for (const SelectParts &parts : {PaymentListStatements::bookings(dictionary, m_selection, QString()),
                                         PaymentListStatements::linkedPayments(dictionary, m_selection, QString()),
                                         PaymentListStatements::invoicePayments(dictionary, m_selection, QString())})
            m_statements << QStringLiteral("SELECT ") + parts.fields + QStringLiteral(" FROM ") + parts.table + u' ' +
                                parts.condition;
        for (int column = 0; column < 11; ++column)
            m_columns << column;
    }
    ~Agency() { m_plain.close(); }

    void plain()
    {
        for (const QString &statement : m_statements) {
            QSqlQuery query(m_plain);
            query.setForwardOnly(true);
            query.exec(statement);
            benchmark::DoNotOptimize(rowTexts(query));
        }
    }

    int list()
    {
        const PaymentList payments =
            PaymentListBuilder(*m_sql, DBAdapter::getInstance()).collect(m_selection, QString(), {});
        ResultTable table = PaymentListRows::build(payments, m_columns);
        ResultSorting::sortRows(table, {ResultSorting::keyColumn(table, QStringLiteral("Buchungsnummer")), 0, true});
        return static_cast<int>(table.rows.size());
    }

private:
    void addPayments()
    {
        QSqlQuery bookings(m_plain);
        bookings.exec(QStringLiteral("SELECT assignment_id, invoice_id FROM a WHERE type_val = '1'"));
        m_plain.transaction();
        QSqlQuery insert(m_plain);
        insert.prepare(QStringLiteral("INSERT INTO pa (payment_id, assignment_id, invoice_id, payment_date, amount, "
                                      "methodofpayment, voucher_id) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        int id = 0;
        int payments = 0;
        int paid = 0;
        const auto add = [&](int booking, int invoice, const char *amount) {
            insert.addBindValue(++id);
            insert.addBindValue(booking);
            insert.addBindValue(invoice);
            insert.addBindValue(static_cast<qint64>(civilSecondsOf(QDate(2022, 12, 1)) + id * 60));
            insert.addBindValue(QString::fromLatin1(amount));
            insert.addBindValue(QStringLiteral("Überweisung"));
            insert.addBindValue(QStringLiteral("B-%1").arg(id));
            insert.exec();
            ++payments;
        };
        while (bookings.next()) {
            const int booking = bookings.value(0).toInt();
            const int invoice = bookings.value(1).toInt();
            ++paid;
            add(booking, 0, "300,00");
            if (booking % 10 == 0)
                add(booking, 0, "100,00");
            if (invoice != 0)
                add(0, invoice, "834,50");
        }
        m_plain.commit();
        std::cout << "bookings proper: " << paid << ", payments: " << payments << "\n";
    }

    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    QSqlDatabase m_plain;
    QString m_selection;
    QStringList m_statements;
    QList<int> m_columns;
};

std::unique_ptr<Agency> theAgency;

void paymentList(benchmark::State &state)
{
    int rows = 0;
    measurePaired(state, {PlainName, [] { theAgency->plain(); }}, {ListName, [&] { rows = theAgency->list(); }});
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(paymentList)->Name(ListName)->Unit(benchmark::kMillisecond)->MinTime(4.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    theAgency = std::make_unique<Agency>();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(PlainName, ListName, 2.0);
    benchmark::Shutdown();
    theAgency.reset();
    return 0;
}
