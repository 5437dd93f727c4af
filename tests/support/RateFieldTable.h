#pragma once

#include "support/TypedNumberPlaces.h"

#include <QLatin1String>
#include <vector>

// The one table of the fields that take a rate: each window and field, the texts a person types
// there, and what comes of each. Every rate is a percentage from 0 to 100 with at most two
// decimals; where the rate becomes a booking's VAT rate, which the database keeps whole, it is a
// whole percentage. Anything else is refused under the field's caption, naming the rule.

enum class RateRule { TwoDecimals, Whole };

struct RateField {
    const char *window;
    const char *field; // the edit's object name, or the grid's
    const char *caption;
    RateRule rule;
};

inline constexpr RateField RateFields[] = {
    {"Leistung bearbeiten", "MWST", "Mwst.", RateRule::TwoDecimals},
    {"Neue Leistung", "Tax", "Mwst", RateRule::TwoDecimals},
    {"Rechnungen", "EDT", "Mwst %", RateRule::Whole},
    {"Rechnungen", "globalFirstPayment", "Anzahlung", RateRule::TwoDecimals}, // as a share
    {"Mehrwertsteuer ändern", "MWST", "Neuer Mehrwertsteuersatz", RateRule::Whole},
    {"Buchung bearbeiten", "BROKERAGE", "Provision", RateRule::TwoDecimals},
    {"Vermietobjekt", "EFRO_BROKERAGE", "Provision", RateRule::TwoDecimals},
    {"Kurtaxenmodul", "TaxPersons", "erm. %", RateRule::TwoDecimals}, // the reduction column
};

struct RateText {
    const char *typed;
    const char *twoDecimals; // stored as; nothing when refused
    const char *whole;
};

inline constexpr RateText RateTexts[] = {
    {"-5", nullptr, nullptr},
    {"\u22125", nullptr, nullptr}, // typographic minus
    {"100,01", nullptr, nullptr},
    {"1.000", nullptr, nullptr}, // 1000 %
    {"12,345", nullptr, nullptr},
    {"3000000000", nullptr, nullptr},
    {"19", "19", "19"},
    {"7,5", "7,5", nullptr},
    {"100", "100", "100"},
    {"12,25", "12,25", nullptr},
};

// The rows of the table for the window's field: one place per text.
inline std::vector<TypedNumberPlace> rateFieldPlaces(const char *window, const char *field)
{
    std::vector<TypedNumberPlace> places;
    for (const RateField &rate : RateFields) {
        if (QLatin1String(rate.window) != QLatin1String(window) || QLatin1String(rate.field) != QLatin1String(field))
            continue;
        for (const RateText &text : RateTexts) {
            const char *stored = rate.rule == RateRule::Whole ? text.whole : text.twoDecimals;
            places.push_back({window, field, text.typed, stored, stored ? nullptr : rate.caption,
                              stored ? nullptr : "ist kein gültiger Prozentwert: erlaubt sind "});
        }
    }
    EXPECT_FALSE(places.empty()) << window << " / " << field;
    return places;
}
