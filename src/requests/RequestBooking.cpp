/*
 * Turns a request's texts and counts into booking values and asks the database about the rental
 * object. Table and column names come from the dictionary, so the SQL holds only dictionary names
 * and numbers. Both queries run on the caller's component and read their result back from it, so
 * they replace whatever result it held before.
 */
#include "requests/RequestBooking.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "requests/StandardPriceClass.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

[[noreturn]] void unreadable(const QString &text)
{
    throw std::invalid_argument(QStringLiteral("'%1' ist kein gültiges Datum und Uhrzeit").arg(text).toStdString());
}

// Returns an invalid time for anything but two or three parts of one or two digits. "8:5" becomes
// 08:05:00 where the separator is a colon; "24:00" passes the digit test but QTime itself rejects
// it.
QTime timeOf(const QString &text)
{
    const QChar separator = FormatSettings::current().timeSeparator;
    const QStringList parts = text.split(separator);
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    // Needed because toInt() alone would also accept a sign, as in "+8".
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    for (const QString &part : parts) {
        if (!digits.match(part).hasMatch())
            return {};
    }
    return QTime(parts[0].toInt(), parts[1].toInt(), parts.size() == 3 ? parts[2].toInt() : 0);
}

} // namespace

namespace RequestBooking {

// The first blank divides date from time, and further blanks between them are trimmed away. The
// error quotes the text as it was passed in, untrimmed.
int64_t requestSeconds(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QDate date = parseShortDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date.isValid())
        unreadable(text);
    if (blank < 0)
        return civilSecondsOf(date);
    const QTime time = timeOf(trimmed.mid(blank + 1).trimmed());
    if (!time.isValid())
        unreadable(text);
    return civilSecondsOf(date, time);
}

bool periodTaken(KxSQL &sql, const DBAdapter &dictionary, int rentObject, int64_t start, int64_t end)
{
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString objects = dictionary.getTableName(DBTables::RO);
    // Columns are qualified with their table because both joined tables have an ID.
    const auto a = [&](const char *key) {
        return bookings + u'.' + dictionary.getFieldName(DBTables::AS, QLatin1String(key));
    };
    const auto r = [&](const char *key) {
        return objects + u'.' + dictionary.getFieldName(DBTables::RO, QLatin1String(key));
    };
    const QString s = QString::number(start);
    const QString e = QString::number(end);
    const QString fields = QStringList{a("ID"), a("START_DATE"), a("END_DATE"), r("NAME"), r("ID")}.join(u',');
    // AND binds tighter than OR, so this is three tests in one bracket, and the object's id
    // applies to all of them. Each pair of >= and <= on one value means equality. For a period of
    // 100 to 200, a booking from 50 to 100 or from 200 to 300 leaves it free, while 150 to 160
    // takes it. A booking from 100 to 100 is caught only by the equal start, as its end is not
    // after 100.
    const QString where =
        QStringLiteral(" LEFT JOIN ") + objects + QStringLiteral(" ON ") + a("RENTOBJECT") + QStringLiteral(" = ") +
        r("ID") + QStringLiteral(" WHERE (") + a("START_DATE") + QStringLiteral(" >= ") + s + QStringLiteral(" AND ") +
        a("START_DATE") + QStringLiteral(" <= ") + s + QStringLiteral(" OR ") + a("END_DATE") + QStringLiteral(" >= ") +
        e + QStringLiteral(" AND ") + a("END_DATE") + QStringLiteral(" <= ") + e + QStringLiteral(" OR ") +
        a("START_DATE") + QStringLiteral(" < ") + e + QStringLiteral(" AND ") + a("END_DATE") + QStringLiteral(" > ") +
        s + QStringLiteral(") AND ") + r("ID") + QStringLiteral(" = ") + QString::number(rentObject);
    return sql.Select(bookings, fields, where) && sql.getRecordCount() > 0;
}

int priceClassOf(KxSQL &sql, const DBAdapter &dictionary, int rentObject)
{
    const QString priceClasses = dictionary.getFieldName(DBTables::RO, QStringLiteral("PRICECLASSES"));
    const QString id = dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"));
    if (!sql.Select(dictionary.getTableName(DBTables::RO), priceClasses + u',' + id,
                    QStringLiteral("WHERE ") + id + QStringLiteral(" = ") + QString::number(rentObject)) ||
        !sql.isDataAvailable())
        return 0;
    KxDataSet &rows = sql.getDataSet();
    rows.first();
    // Copied out of the row first, because standardPriceClass() is given the same component to
    // work with.
    const QString list = rows.fieldByName(priceClasses).asString();
    return standardPriceClass(sql, dictionary, list);
}

QString personsText(const PassengerCounts &counts)
{
    TMiniDB persons;
    persons.CreateDBText({QStringLiteral("NAME"), QStringLiteral("VALUE")});
    // Each count becomes a record of its own, with the number written as decimal text.
    for (const auto &[description, count] : counts)
        persons.NewRecordText({description, QString::number(count)});
    return persons.RawText();
}

} // namespace RequestBooking
