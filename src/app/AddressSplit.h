#pragma once

#include <QString>

// Splits of the phone numbers and street addresses that the online booking service sends.

struct PhoneNumberParts {
    QString prefix;
    QString number;
};

// The dialling prefix ends at the first "/", " " or "-" from the third character on ("+49 " stays
// together); the separators of the rest become blanks. Without such a separator the whole text is
// the number: "0511/123456" gives 0511 and 123456, "123456" gives "" and 123456.
PhoneNumberParts SplitPhoneNumber(const QString &text);

struct StreetParts {
    QString street;
    QString houseNumber;
};

// The house number starts at the first digit: "Hauptstraße 12 a" gives Hauptstraße and "12 a".
// Without a digit the whole text, untrimmed, is the street.
StreetParts SplitStreetNumber(const QString &text);
