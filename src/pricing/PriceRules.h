#pragma once

#include "pricing/PriceFields.h"

#include <QString>
#include <array>
#include <optional>

// The rules that turn a price class's settings and a booking into amounts: day and flat prices,
// add-charges and discounts by length of stay, occupancy, early booking and last minute, and the
// split of a gross amount into net and VAT. They compute with doubles and never round.
//
// The booking's NET and PERSONS are read from its fields with operator[], so a map that lacked
// them holds them (empty) afterwards. Person types come as the TRAVELER_GROUP text.
class PriceRules {
public:
    PriceRules(FieldMap &fields, const FieldMap &priceClass, QString travelerGroup);

    // The stay's length and the days from the booking's entry to the arrival, both unrounded.
    void setStayDays(double daysBooking, double daysTillBooking);

    // Net at the booking's rate; 0 at rate 0, and at −100 where the split has no value.
    double getNetValue(double gross);
    // gross − net, or 0 when the net is 0.
    static double getVatValue(double gross, double net);

    // Day price of a season from its detail row (types 0 and 2), flat price of the stay (types
    // 1 and 3); 0 for other types.
    double getDayPrice(const FieldMap &details);
    double getFlatPrice();

    // The add-charge and discount rules whose calculation kind works on a season's day price
    // (kinds 0 and 1) or on the stay's rent (kinds 2 and 3).
    double getSeasonAddCharge(double price);
    double getSeasonDiscount(double price);
    double getStayAddCharge(double price);
    double getStayDiscount(double price);

    // Comparisons of the key of days with the stay's days.
    enum Comparison { KeyBelow = 0, KeyAtOrBelow = 1, KeyAtOrAbove = 2, KeyAbove = 3 };
    // The value of the nearest qualifying row of a KEY/VALUE list; days kind 0 compares with the
    // stay's length, any other kind with the days before arrival.
    double getThresholdValue(const QString &table, int daysKind, int comparison) const;
    // The sum of value per traveller times count. Each PERSONS row takes the list row of its own
    // person type, so the order of either list does not matter; a type the list lacks is priced
    // at 0, and lists of different lengths give 0.
    double getPersonsValue(const QString &table);
    // Occupancy rule per person type (prefix ADDCHARGE_OCCUP with flag 1, DISCOUNT_OCCUP with
    // flag 0), rows paired by person type as in getPersonsValue.
    double getOccupancyValue(int addCharge, const QString &prefix);
    // Occupancy rule per traveller beyond (or short of) the threshold.
    double getOccupancyFromValue(int addCharge, const QString &prefix);

    static double applySeasonCalc(int kind, double price, double value);
    static double applyStayCalc(int kind, double price, double value);

private:
    struct Rule {
        int kind;
        double value;
    };
    // The rules' values depend on the stay, not on the price: read once per stay.
    const std::array<Rule, 2> &addChargeRules();
    const std::array<Rule, 4> &discountRules();
    double occupancyValue(int addCharge, const QString &prefix);
    bool ignoredInPriceClass(const QString &personType) const;
    QString setting(const QString &key) const;
    int type() const;

    FieldMap &m_fields;
    const FieldMap &m_priceClass;
    QString m_travelerGroup;
    double m_daysBooking = 0;
    double m_daysTillBooking = 0;
    std::optional<std::array<Rule, 2>> m_addChargeRules;
    std::optional<std::array<Rule, 4>> m_discountRules;
};
