#pragma once

#include <QList>
#include <QString>

class DBAdapter;
class KxSQL;

// One row of the price-class chooser: "Nr.", "Name", "Standard", "Sonder".
struct PriceClassChoiceRow {
    QString id;
    QString name;
    QString standard;
    QString special;
    bool operator==(const PriceClassChoiceRow &) const = default;
};

// The price classes one rental object offers, as its list names them, matched with table pc by
// name, and the assignment of one of them to a booking; without widgets.
class PriceClassChoice {
public:
    PriceClassChoice(KxSQL &sql, const DBAdapter &dictionary);

    // The rows for the rental object; empty when it is not found or lists no class. The raw list
    // text goes to rawList when given.
    QList<PriceClassChoiceRow> loadPriceClasses(int rentObjectId, QString *rawList = nullptr);
    // Writes the row's class into the booking's PRICECLASS, nothing else. False, after the error
    // dialog, when the row has no number or there is no booking.
    bool assign(const PriceClassChoiceRow &row, int bookingId);

private:
    void matchWithPriceClasses(QList<PriceClassChoiceRow> &rows);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};
