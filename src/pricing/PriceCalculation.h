#pragma once

#include "pricing/PriceFields.h"
#include "pricing/PriceRules.h"

#include <QString>
#include <vector>

// One row of the season query: the season's bounds and the price-class detail row (its ID and
// its columns under their keys of table pcd).
struct SeasonRow {
    QString start;
    QString end;
    QString detailId;
    FieldMap details;
};

// Gross amount with its net and VAT parts.
struct SplitAmount {
    double gross = 0;
    double net = 0;
    double vat = 0;
};

// The part of the stay that falls to one season row.
struct SeasonPortion {
    double id = 0;
    double start = 0; // Unix seconds, clipped to the stay
    double end = 0;
    double days = 0;
    SplitAmount dayPrice;  // per day
    SplitAmount addCharge; // for all days of the portion
    SplitAmount discount;
    SplitAmount seasonPrice;
};

// The price of one stay from plain texts: the booking's fields, its price-class row, the person
// types and the season rows of the stay. It works on no database and shows nothing; the results
// go into the fields as the fourteen result keys (PriceKeys::resultKeys()).
class PriceCalculation {
public:
    PriceCalculation(FieldMap &fields, const FieldMap &priceClass, const QString &travelerGroup);

    // Prices the stay from start to end (Unix seconds as text) over the rows in their order.
    // Without a row nothing is written and the result is false.
    bool calcPrices(const QString &start, const QString &end, const std::vector<SeasonRow> &rows);

    const std::vector<SeasonPortion> &portions() const { return m_portions; }

private:
    SeasonPortion portionOf(const SeasonRow &row, double bookingStart, double bookingEnd) const;
    void priceByDay(SeasonPortion &portion, const FieldMap &details);
    SplitAmount split(double gross);
    QString seasonList() const;
    void writeResults(const QString &seasonList);

    FieldMap &m_fields;
    const FieldMap &m_priceClass;
    PriceRules m_rules;
    std::vector<SeasonPortion> m_portions;
    SplitAmount m_addCharge;
    SplitAmount m_discount;
    SplitAmount m_priceClassValue;
    SplitAmount m_rent;
};
