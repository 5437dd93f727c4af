#pragma once

// The agency's price list as step 1 enters it through the editors; the later steps work out by
// hand from it what the program must show.
#include <QDate>
#include <QString>

namespace road::prices {

// The rental object's standard price class, priced by the day.
inline const QString PriceClassName = QStringLiteral("Ferienwohnung");

// Two seasons split the booked week: its first nights fall into the low season, the rest into
// the main season, which begins that many days after the arrival.
inline constexpr int LowSeasonNights = 3;
inline const QString LowSeason = QStringLiteral("Nebensaison");
inline const QString MainSeason = QStringLiteral("Hauptsaison");
inline constexpr double LowSeasonDayPrice = 60.0;
inline constexpr double MainSeasonDayPrice = 90.0;

// The tourist tax per person and night, one tax season over the whole year.
inline constexpr double TouristTaxAdult = 2.5;
inline constexpr double TouristTaxChild = 1.0;

// The VAT rate the invoice options give for the stay: Germany's 19 per cent since 2007, as the
// options offer it on a fresh database.
inline constexpr int VatRate = 19;

// The rental object's final cleaning, not part of the rent.
inline constexpr double Cleaning = 45.0;

// An amount as the program writes it: two decimals after a comma.
inline QString amount(double value)
{
    return QString::number(value, 'f', 2).replace(u'.', u',');
}

// The first night of the main season for a stay arriving on that day.
inline QDate mainSeasonStart(const QDate &arrival)
{
    return arrival.addDays(LowSeasonNights);
}

} // namespace road::prices
