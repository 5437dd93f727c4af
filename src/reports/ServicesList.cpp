/*
 * Totals the service lines stored as text inside the bookings of a period. The condition joins the
 * invoices and sets the date range, and collect() runs it, unpacks each booking's text into lines
 * and adds each line to a matching service or starts a new one. table() then turns the services
 * into cells for the checked columns. collect() reads its rows from the data set of the shared
 * KxSQL object, and both references taken by the constructor must outlive the object.
 */
#include "reports/ServicesList.h"

#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/InlineTexts.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/NumberFormat.h"
#include "platform/StrToInt.h"
#include "reports/ResultColumns.h"
#include "reports/SearchColumns.h"

namespace {

constexpr qint8 ServicesListType = 8;
constexpr qint64 LastSecondOfDay = 86399;

// The values are those of ServicesListRequest::dateBasis, which is a plain int, so renumbering
// here changes what callers ask for.
enum DateBasis { Arrival = 0, Departure = 1, BookingDate = 2, InvoiceDate = 3 };

// The fields of a service line, by position.
enum ServiceField { Count = 0, Description = 1, Chunks = 3, SinglePrice = 5, FullPrice = 6 };

QString fieldText(const QByteArrayList &record, ServiceField field)
{
    // value() gives an empty array for a line with too few fields, so a short line yields empty
    // text instead of an access past its end.
    return QString::fromUtf8(record.value(field));
}

// The first service that takes the line: same name and unit, and the same single price unless
// different prices merge.
sServicesList_t *takerOf(QList<sServicesList_t> &services, const QString &name, const QString &unit, double price,
                         bool merge)
{
    // The exact comparison of prices holds because equal price texts convert to equal doubles.
    // With merge, a line at 2.50 joins a service first met at 2.00, which goes on showing 2.00.
    // The pointer returned is valid only until the list grows.
    for (sServicesList_t &service : services) {
        if (service.name == name && service.unit == unit && (merge || service.singlePrice == price))
            return &service;
    }
    return nullptr;
}

QString cellOf(const sServicesList_t &service, int row)
{
    // The row numbers are positions in the column table of ServicesListType, which supplies the
    // headings; reordering one side alone would put values under the wrong heading.
    switch (row) {
    case 0:
        return service.name;
    case 1:
        return service.unit;
    case 2:
        return NumberFormat::twoDecimals(service.singlePrice);
    case 3:
        return QString::number(service.count);
    default:
        return NumberFormat::twoDecimals(service.amount);
    }
}

} // namespace

ServicesList::ServicesList(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

QString ServicesList::dateCondition(const ServicesListRequest &request) const
{
    QString column;
    // The booking and the invoice date carry a time of day: the last day counts to its end.
    QString to = request.to;
    switch (request.dateBasis) {
    case Departure:
        column = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
        break;
    case BookingDate:
        column = QStringLiteral("a.assignment_date");
        // The period's end arrives as the start of its last day: 86400 becomes 172799, the last
        // second of that same day.
        to = QString::number(SafeStrToInt64(request.to, 0) + LastSecondOfDay);
        break;
    case InvoiceDate:
        column = m_dictionary.getFullFieldName(DBTables::AI, QStringLiteral("DATE"));
        to = QString::number(SafeStrToInt64(request.to, 0) + LastSecondOfDay);
        break;
    default:
        column = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
        break;
    }
    return u'(' + column + QStringLiteral(" >= ") + request.from + QStringLiteral(" AND ") + column +
           QStringLiteral(" <= ") + to + u')';
}

QString ServicesList::condition(const ServicesListRequest &request) const
{
    const QString a = m_dictionary.getTableName(DBTables::AS);
    const QString ai = m_dictionary.getTableName(DBTables::AI);
    // The left join keeps bookings without an invoice. Under the invoice date basis they still
    // drop out, since their date is NULL and fails both comparisons.
    const QString join = QStringLiteral("LEFT JOIN ") + ai + QStringLiteral(" ON ") + a + u'.' +
                         m_dictionary.getFieldName(DBTables::AS, QStringLiteral("INVOICE_ID")) + QStringLiteral(" = ") +
                         ai + u'.' + m_dictionary.getFieldName(DBTables::AI, QStringLiteral("ID"));
    const QString type = QStringLiteral(" AND (") + a + u'.' +
                         m_dictionary.getFieldName(DBTables::AS, QStringLiteral("TYPE")) + QStringLiteral("='1')");
    // The services are listed in the order first met: the same on every engine by booking id.
    const QString order =
        QStringLiteral(" ORDER BY ") + a + u'.' + m_dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"));
    // The filter follows the type condition directly, so it must be empty or bring its own leading
    // AND.
    return join + QStringLiteral(" WHERE ") + dateCondition(request) + type + request.bookingFilter + order;
}

QList<sServicesList_t> ServicesList::collect(const ServicesListRequest &request)
{
    QList<sServicesList_t> services;
    const QString table = m_dictionary.getTableName(DBTables::AS);
    const QString column = m_dictionary.getFieldName(DBTables::AS, QStringLiteral("SERVICES"));
    InlineTexts fields(m_sql.dialect());
    fields.addColumn(m_dictionary, DBTables::AS, column);
    // A failed select gives an empty list, which the caller can't tell from a period without
    // services.
    if (!fields.select(m_sql, table, condition(request)))
        return services;
    const QString resultName = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("SERVICES"));
    KxDataSet &rows = m_sql.getDataSet();
    TMiniDB lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        // One TMiniDB serves all rows, so it is emptied before the next booking's text goes in.
        lines.ClearDB();
        lines.WriteRawText(rows.fieldByName(resultName).asString());
        const qsizetype count = lines.GetRecordCount();
        for (qsizetype index = 0; index < count; ++index) {
            const QByteArrayList line = lines.GetRecord(index);
            const QString name = fieldText(line, Description);
            const QString unit = fieldText(line, Chunks);
            // Prices are read in single precision, as they always were, and summed in double.
            const double price = SafeStrToFloatInt(fieldText(line, SinglePrice), 0);
            const double fullPrice = SafeStrToFloatInt(fieldText(line, FullPrice), 0);
            const int units = SafeStrToInt(fieldText(line, Count), 0);
            if (sServicesList_t *service = takerOf(services, name, unit, price, request.merge)) {
                service->count += units;
                // The amount adds up the lines' own full prices and is not worked out from count
                // and single price. Lines of 2 units for 6.00 and 1 unit for 3.00 make 3 units and
                // 9.00.
                service->amount += fullPrice;
            } else {
                // The values follow the field order of sServicesList_t: single price, then amount,
                // then count. Swapping the two prices would still compile.
                services << sServicesList_t{name, unit, price, fullPrice, units};
            }
        }
    }
    return services;
}

ResultTable ServicesList::table(const QList<sServicesList_t> &services, const QList<int> &checkedRows)
{
    ResultTable result;
    result.columns = checkedResultColumns(ServicesListType, checkedRows);
    for (const sServicesList_t &service : services) {
        QStringList cells;
        // Columns and cells both follow checkedRows, so {0, 4} gives each service its name and its
        // amount, in that order.
        for (const int position : checkedRows)
            cells << cellOf(service, position);
        result.rows << cellsRow(cells);
    }
    return result;
}
