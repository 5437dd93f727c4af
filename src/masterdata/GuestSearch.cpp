/*
 * Turns the criteria of a guest search into one SQL statement, runs it and collects the rows as a
 * result list. guestStatement() gathers the conditions and, where bookings matter, a join;
 * whereText() puts them in order with grouping and sorting. run() then tests birthdays in code,
 * not in SQL, and notes the fellow travellers named by the rows. Those not yet listed are looked
 * up one by one afterwards, because each lookup replaces the result on the shared connection.
 * Messages and found rows reach the caller through optional hooks while the search is running.
 */
#include "masterdata/GuestSearch.h"

#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/StrToInt.h"

#include <QSet>
#include <climits>

using namespace DBTables;

namespace {

// Thirty days of 86400 seconds, not a calendar month: 12 months reach back 31104000 seconds, which
// is 360 days.
constexpr int64_t SecondsPerMonth = 2592000;
const QString ZipRangeMessage =
    QStringLiteral("Postleitzahl-Eingrenzung muss einen Anfangs- und Endbereich definieren.");
const QString CustomerRangeMessage =
    QStringLiteral("Kundennummern-Eingrenzung muss einen Anfangs- und Endbereich definieren.");

// "table.column" of a logical key.
QString qualified(const DBAdapter &dictionary, DBTable table, const char *key)
{
    return dictionary.getTableName(table) + u'.' + dictionary.getFieldName(table, QString::fromLatin1(key));
}

QString column(const DBAdapter &dictionary, const char *key)
{
    return dictionary.getFieldName(CU, QString::fromLatin1(key));
}

// The guest columns of the keys joined by ",", with or without the table name.
QString columnList(const DBAdapter &dictionary, std::initializer_list<const char *> keys, bool withTable)
{
    QStringList columns;
    for (const char *key : keys)
        columns << (withTable ? qualified(dictionary, CU, key) : column(dictionary, key));
    return columns.join(u',');
}

// Blanks around the number are allowed; empty text, letters and values beyond 64 bits give no
// number.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Puts the month before the day so that dates compare as plain integers: 24 December is 1224, 5
// January is 105.
int monthDayValue(MonthDay date)
{
    return date.month * 100 + date.day;
}

class ConditionText {
public:
    // The first criterion opens the clause and the later ones are joined by AND, so callers can
    // add or skip criteria in any combination. Without a criterion the text stays empty and no
    // stray WHERE is left. A criterion with an OR inside has to bring its own brackets.
    void add(const QString &criterion)
    {
        m_text += (m_text.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + criterion;
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The condition of the radio button, and whether it needs the bookings joined.
std::pair<QString, bool> typeCondition(const GuestSearchCriteria &criteria, const KxSQL &sql,
                                       const DBAdapter &dictionary)
{
    const QString start = qualified(dictionary, AS, "START_DATE");
    const QString end = qualified(dictionary, AS, "END_DATE");
    const QString booking = qualified(dictionary, AS, "ID");
    // The constant is 64 bits wide, so the product is too. With now at 100000000 and 12 months the
    // limit is 68896000.
    const QString monthsAgo = QString::number(criteria.now - criteria.months * SecondsPerMonth);
    const QString from = QString::number(criteria.from);
    const QString to = QString::number(criteria.to);
    // Both ends count, and the stamps belong to the guest's own row, so these two searches need no
    // bookings.
    const auto between = [&](const char *key) {
        const QString stamp = qualified(dictionary, CU, key);
        return u'(' + stamp + QStringLiteral(">=") + from + QStringLiteral(" AND ") + stamp + QStringLiteral("<=") +
               to + u')';
    };
    // The second value of each pair must be true whenever the text names a column of the bookings,
    // or the statement would refer to a table that was not joined.
    switch (criteria.type) {
    case GuestSearchType::State:
        return {qualified(dictionary, CU, "STATUS") + u'=' + sql.quotedValue(criteria.state), false};
    case GuestSearchType::Until:
        return {QStringLiteral(" ( ") + start + QStringLiteral(" > ") + monthsAgo + QStringLiteral(" AND ") + end +
                    QStringLiteral(" < ") + QString::number(criteria.now) + u')',
                true};
    case GuestSearchType::Longer:
        return {QStringLiteral(" ( ") + start + QStringLiteral(" < ") + monthsAgo + u')', true};
    case GuestSearchType::FromTill:
        return {QStringLiteral(" ( ") + start + QStringLiteral(" >= ") + from + QStringLiteral(" AND ") +
                    dictionary.getFieldName(AS, QStringLiteral("END_DATE")) + QStringLiteral(" <= ") + to + u')',
                true};
    // The left join keeps a guest without bookings as one row whose booking columns are NULL; that
    // row is what the first test finds.
    case GuestSearchType::WithoutBookings:
        return {QStringLiteral(" ( ") + booking + QStringLiteral(" IS NULL OR ") + booking +
                    QStringLiteral(" = 0 OR ") + booking + QStringLiteral(" = '0' ") + u')',
                true};
    case GuestSearchType::CreatedBetween:
        return {between("ASSIGNMENT_DATE"), false};
    case GuestSearchType::ChangedBetween:
        return {between("LAST_CHANGED"), false};
    // Neither adds a condition, so the other criteria alone decide.
    case GuestSearchType::None:
    case GuestSearchType::All:
        break;
    }
    return {QString(), false};
}

void addZipRange(const GuestSearchCriteria &criteria, const KxSQL &sql, const DBAdapter &dictionary,
                 ConditionText &condition, GuestStatement &statement)
{
    // One missing end drops the whole range, and with it the country below. The search still runs,
    // just wider, which is why a message is recorded.
    if (criteria.zipFrom.isEmpty() || criteria.zipTo.isEmpty()) {
        statement.messages << ZipRangeMessage;
        return;
    }
    const QString zip = qualified(dictionary, CU, "ZIP_CODE");
    // Both ends are sent as quoted literals, so they are not turned into numbers and a leading
    // zero as in "01067" is kept.
    condition.add(QStringLiteral(" ( ") + zip + QStringLiteral(" >= ") + sql.quotedValue(criteria.zipFrom) +
                  QStringLiteral(" AND ") + zip + QStringLiteral(" <= ") + sql.quotedValue(criteria.zipTo) + u')');
    if (!criteria.country.isEmpty())
        condition.add(qualified(dictionary, CU, "COUNTRY") + u'=' + sql.quotedValue(criteria.country));
}

// A number that is not a whole number counts as an empty end.
void addCustomerRange(const GuestSearchCriteria &criteria, const DBAdapter &dictionary, ConditionText &condition,
                      GuestStatement &statement)
{
    // The statement gets the parsed numbers printed again, not the typed text: " 12 " is sent as
    // 12, while "12a" leaves the range out.
    const std::optional<qint64> from = wholeNumber(criteria.customerFrom);
    const std::optional<qint64> to = wholeNumber(criteria.customerTo);
    if (!from || !to) {
        statement.messages << CustomerRangeMessage;
        return;
    }
    const QString id = qualified(dictionary, CU, "ID");
    condition.add(QStringLiteral(" ( ") + id + QStringLiteral(" >= ") + QString::number(*from) +
                  QStringLiteral(" AND ") + id + QStringLiteral(" <= ") + QString::number(*to) + u')');
}

// A fellow traveller who has fellow travellers of his own is marked "M*", a guest without any "G".
QString markOf(const QString &type, const QString &passengers)
{
    return (type == QStringLiteral("1") ? QStringLiteral("M") : QStringLiteral("G")) +
           (passengers.isEmpty() ? QString() : QStringLiteral("*"));
}

// Without a window even a guest with no birthday passes; with one, an empty or unreadable birthday
// is left out.
bool passesWindow(const std::optional<BirthdayWindow> &window, const QString &birthday)
{
    if (!window)
        return true;
    const std::optional<MonthDay> date = birthdayOf(birthday);
    return date && window->contains(*date);
}

} // namespace

bool BirthdayWindow::contains(MonthDay birthday) const
{
    const int day = monthDayValue(birthday);
    const int first = monthDayValue(from);
    const int last = monthDayValue(to);
    // Equal ends make a window of a single day.
    if (first <= last)
        return first <= day && day <= last;
    // From 20 December to 10 January is 1220 to 110. 24 December (1224) passes the first test and
    // 5 January (105) the second, while 1 March (301) fails both.
    return day >= first || day <= last;
}

std::optional<MonthDay> birthdayOf(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Two parts are enough, so "24.12" without a year is read like "24.12.1970".
    const QStringList parts = SplitByChar(u'.', text);
    if (parts.size() < 2)
        return std::nullopt;
    // INT_MIN marks a part that is not a number; unlike 0 or -1 it is hardly a value someone would
    // type.
    const int day = SafeStrToInt(parts[0], INT_MIN);
    const int month = SafeStrToInt(parts[1], INT_MIN);
    if (day == INT_MIN || month == INT_MIN)
        return std::nullopt;
    return MonthDay{month, day};
}

QString GuestStatement::whereText(const DBAdapter &dictionary) const
{
    // The join has to stand before the WHERE text. Grouping by the guest's columns folds the rows
    // that the join multiplies: a guest with three matching bookings is listed once. The group
    // holds the same eight columns that run() selects, so a column added there belongs here too.
    return join + condition + QStringLiteral(" GROUP BY ") +
           columnList(dictionary, {"ID", "NAME", "FIRSTNAME", "ZIP_CODE", "CITY", "BIRTHDAY", "PASSENGERS", "TYPE"},
                      true) +
           QStringLiteral(" ORDER BY ") + qualified(dictionary, CU, "NAME");
}

GuestStatement guestStatement(const GuestSearchCriteria &criteria, const KxSQL &sql, const DBAdapter &dictionary)
{
    GuestStatement statement;
    ConditionText condition;
    // The flags widen the search: a condition is added when the flag is off, so default criteria
    // leave out both kinds of guest.
    if (!criteria.blocked)
        condition.add(qualified(dictionary, CU, "MAIL_MERGE") + QStringLiteral(" !='1'"));
    if (!criteria.passengers)
        condition.add(qualified(dictionary, CU, "TYPE") + QStringLiteral(" != '1'"));
    if (criteria.zipCode)
        addZipRange(criteria, sql, dictionary, condition, statement);
    if (criteria.customerId)
        addCustomerRange(criteria, dictionary, condition, statement);
    const auto [typeText, joined] = typeCondition(criteria, sql, dictionary);
    if (!typeText.isEmpty())
        condition.add(typeText);
    // Joined just for the types that test bookings. The condition looks at each joined booking by
    // itself, so one that fits is enough to list the guest.
    if (joined) {
        statement.join = QStringLiteral(" LEFT JOIN ") + dictionary.getTableName(AS) + QStringLiteral(" ON ") +
                         qualified(dictionary, AS, "CUSTOMER") + u'=' + qualified(dictionary, CU, "ID");
    }
    statement.condition = condition.text();
    return statement;
}

GuestSearch::GuestSearch(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

QList<FoundGuest> GuestSearch::run(const GuestSearchCriteria &criteria, const std::optional<BirthdayWindow> &window,
                                   const Hooks &hooks)
{
    const GuestStatement statement = guestStatement(criteria, m_sql, m_dictionary);
    // The messages go out before the statement runs, so the user learns that a range was dropped
    // before the wider result appears.
    for (const QString &message : statement.messages) {
        if (hooks.message)
            hooks.message(message);
    }
    const QString fields = columnList(
        m_dictionary, {"NAME", "FIRSTNAME", "ZIP_CODE", "CITY", "ID", "PASSENGERS", "BIRTHDAY", "TYPE"}, true);
    QList<FoundGuest> found;
    QList<int> candidates;
    QSet<int> listed;
    // The one way into the list for both kinds of row, so the count given to the hook includes the
    // guest just added. An empty hook is skipped, since calling an empty std::function throws.
    const auto add = [&](const FoundGuest &guest) {
        found << guest;
        if (hooks.found)
            hooks.found(guest, static_cast<int>(found.size()));
    };
    if (m_sql.Select(m_dictionary.getTableName(CU), fields, statement.whereText(m_dictionary))) {
        KxDataSet &rows = m_sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            const auto text = [&rows, this](const char *key) {
                return rows.fieldByName(column(m_dictionary, key)).asString();
            };
            const QString passengers = text("PASSENGERS");
            // Collected ahead of the birthday test, so a guest outside the window still
            // contributes his fellow travellers. Parts that are not numbers are skipped and
            // repeats dropped: "12,x,15,12" leaves 12 and 15, in that order.
            if (criteria.passengers && !passengers.isEmpty()) {
                for (const QString &number : SplitByChar(u',', passengers)) {
                    const std::optional<qint64> id = wholeNumber(number);
                    if (id && !candidates.contains(static_cast<int>(*id)))
                        candidates << static_cast<int>(*id);
                }
            }
            const QString birthday = text("BIRTHDAY");
            if (!passesWindow(window, birthday))
                continue;
            const QString id = text("ID");
            // Remembers who is in the list already, because the main statement can itself return
            // fellow travellers when they are asked for.
            listed.insert(SafeStrToInt(id, INT_MIN));
            add({text("NAME"), text("FIRSTNAME"), text("ZIP_CODE"), text("CITY"), id,
                 window ? birthday : markOf(text("TYPE"), passengers), true});
        }
    }
    // With an empty list nobody is looked up, even if numbers were collected from guests outside
    // the window.
    if (!criteria.passengers || found.isEmpty())
        return found;
    // This loop has to wait until the rows above are read to the end: fellowTraveller() runs its
    // own Select on the same connection, which would replace the result under the loop.
    for (int id : std::as_const(candidates)) {
        if (listed.contains(id))
            continue;
        if (const std::optional<FoundGuest> traveller = fellowTraveller(id, window))
            add(*traveller);
    }
    return found;
}

// Looks up one guest by number. Range, state and booking criteria are not applied, so a fellow
// traveller can be listed who would not have matched the search himself; the birthday window still
// counts.
std::optional<FoundGuest> GuestSearch::fellowTraveller(int id, const std::optional<BirthdayWindow> &window)
{
    const DBAdapter &names = m_dictionary;
    const auto name = [&names](const char *key) { return column(names, key); };
    const QString fields = columnList(names, {"NAME", "FIRSTNAME", "ZIP_CODE", "CITY", "BIRTHDAY", "ID"}, false);
    // One table and no join, so the column names can stand without the table name here, unlike in
    // the main statement.
    const QString where = QStringLiteral(" WHERE ") + name("ID") + u'=' + QString::number(id) +
                          QStringLiteral(" GROUP BY ") +
                          columnList(names, {"ID", "NAME", "FIRSTNAME", "ZIP_CODE", "BIRTHDAY", "CITY"}, false) +
                          QStringLiteral(" ORDER BY ") + name("NAME");
    if (!m_sql.Select(names.getTableName(CU), fields, where))
        return std::nullopt;
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    // A number kept in a guest's list may no longer have a row; it is then passed over without a
    // message.
    if (rows.eof())
        return std::nullopt;
    const auto text = [&rows, &name](const char *key) { return rows.fieldByName(name(key)).asString(); };
    const QString birthday = text("BIRTHDAY");
    // Unticked or not, he has to have a readable birthday inside the window to be listed at all.
    if (!passesWindow(window, birthday))
        return std::nullopt;
    // In the birthday search a fellow traveller is listed unticked.
    return FoundGuest{text("NAME"), text("FIRSTNAME"), text("ZIP_CODE"),
                      text("CITY"), text("ID"),        window ? birthday : QStringLiteral("M"),
                      !window};
}
