#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class DBAdapter;
class KxSQL;

// Which guests the radio buttons of the page "Gäste" ask for, numbered as the settings store them.
enum class GuestSearchType {
    None = 0,
    All = 1,
    State = 2,
    Until = 3,
    Longer = 4,
    FromTill = 5,
    WithoutBookings = 6,
    CreatedBetween = 7,
    ChangedBetween = 8,
};

// The criteria of a guest search as the frame's controls give them. Times are civil seconds.
struct GuestSearchCriteria {
    bool blocked = false;    // also guests blocked for serial letters
    bool passengers = false; // also fellow travellers, and the fellow travellers of the listed guests
    bool zipCode = false;
    QString zipFrom;
    QString zipTo;
    QString country;
    bool customerId = false;
    QString customerFrom;
    QString customerTo;
    GuestSearchType type = GuestSearchType::All;
    QString state;
    int months = 12; // of Until and Longer
    int64_t now = 0;
    int64_t from = 0; // of FromTill, CreatedBetween and ChangedBetween
    int64_t to = 0;
};

// The day and month of a birthday or of a window's end.
struct MonthDay {
    int month = 0;
    int day = 0;
};

// The days between two dates, the year left aside; both ends count. A window whose start lies
// after its end runs over New Year.
struct BirthdayWindow {
    MonthDay from;
    MonthDay to;

    bool contains(MonthDay birthday) const;
};
// Day and month of a stored birthday ("24.12.1970", day first); none when they cannot be read.
std::optional<MonthDay> birthdayOf(const QString &text);

// One row of the result list.
struct FoundGuest {
    QString name;
    QString firstName;
    QString zipCode;
    QString city;
    QString id;
    QString mark; // the birthday in the birthday search, else "M" or "G", "*" with fellow travellers
    bool ticked = true;

    bool operator==(const FoundGuest &) const = default;
};

// The statement of a guest search: the join of the bookings where the criterion needs them, the
// condition, and the messages of the ranges that were left out for an empty end.
struct GuestStatement {
    QString join;
    QString condition;
    QStringList messages;

    // The where text of the search: join, condition, grouping and order.
    QString whereText(const DBAdapter &dictionary) const;
};

// Typed texts reach the statement as the connection's quoted literals, numbers as integers.
GuestStatement guestStatement(const GuestSearchCriteria &criteria, const KxSQL &sql, const DBAdapter &dictionary);

// The guest search on the main connection (its current result is replaced).
class GuestSearch {
public:
    struct Hooks {
        // A range with an empty end, shown before the search goes on without it.
        std::function<void(const QString &message)> message;
        // After each row found, with the count so far.
        std::function<void(const FoundGuest &guest, int count)> found;
    };

    GuestSearch(KxSQL &sql, const DBAdapter &dictionary);

    // With a birthday window only the guests whose birthday lies in it are listed, fellow
    // travellers unticked.
    QList<FoundGuest> run(const GuestSearchCriteria &criteria, const std::optional<BirthdayWindow> &window,
                          const Hooks &hooks);

private:
    std::optional<FoundGuest> fellowTraveller(int id, const std::optional<BirthdayWindow> &window);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};
