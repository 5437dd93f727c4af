// A full-year payment list with all eleven columns on a generated agency (SQLite or the server
// BRELVO_BENCH_ENGINE chooses; 500 rental objects, about 100,000 and about 1,000,000 bookings in
// booking-date order and in object order with invoices, with
// the indexes the program gives every SQLite database, every booking proper paid once
// directly, every invoiced one also once on its invoice, every tenth twice; the payments' indexes
// weighed by the start while the table held the first few hundred payments only, as an agency's
// were in its first weeks, and never since): the list (its three
// statements, the payment merge, the rows with their sums, the sort by booking number) against
// the same three SELECTs through plain QSqlQuery reading every column as text; and the list at 1M
// against at 100k in turns in one run, in each order.
#include "ReportAgency.h"
#include "app/CompanyRecords.h"
#include "db/ServerAnswerLimit.h"
#include "platform/CivilTime.h"
#include "reports/PaymentListBuilder.h"
#include "reports/PaymentListRows.h"
#include "reports/ResultSorting.h"
#include "reports/SearchCriteria.h"

#include <utility>

namespace {

const char *const PlainName = "PlainPaymentListSelects";
const char *const ListName = "PaymentList";

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        generate();
        // The payments' indexes are made on a million payments, beyond a single answer's limit on a
        // busy server.
        const ServerAnswerLimit::LongWork preparing;
        const DBAdapter &dictionary = DBAdapter::getInstance();
        m_sql->Execute(dictionary.getCreateTableScript(DBTables::PA, m_sql->dialect()).trimmed());
        SearchIndexes::createMissing(*m_sql, dictionary);
        payBookingsProperOnce();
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
    QString m_selection;
    QStringList m_statements;
    QList<int> m_columns;
};

AgencyVariants<Agency> theAgencies;

void paymentList(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    int rows = 0;
    measurePaired(state, {PlainName, [&agency] { agency.plain(); }}, {ListName, [&] { rows = agency.list(); }});
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char **argv)
{
    return runListBenchmark(argc, argv, theAgencies, ListName, PlainName, paymentList,
                            {BookingOrder::BookingDate, BookingOrder::Object});
}
