#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// A date format made of "dd", "MM" and "yyyy" once each and characters that are not letters
// ("dd.MM.yyyy", "yyyy-MM-dd"). Its dates are read and written digit by digit, which long lists
// do for every row; QDate's general parser and the locale's writer cost many times more.
// A text or date outside the fixed form (a year past 9999, say) is left to QDate.
class FixedDateFormat {
public:
    // None for a format with any other part.
    static std::optional<FixedDateFormat> of(QStringView format);

    // The date of a text in exactly the format's form, if it is a valid date; none otherwise.
    std::optional<QDate> read(QStringView text) const;
    // The text of a date of the years 1 to 9999; none for any other date.
    std::optional<QString> write(QDate date) const;

private:
    explicit FixedDateFormat(QStringView format) : m_format(format.toString()) {}

    QString m_format;
    qsizetype m_day = -1;
    qsizetype m_month = -1;
    qsizetype m_year = -1;
};
