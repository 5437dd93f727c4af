/*
 * Pins down how dates are read from and written to text. Short dates follow the format held in
 * FormatSettings, with day, month and year as a second way to read them, while FixedDateFormat
 * covers formats whose fields have a fixed width. It is compared with QDate over many texts and
 * must agree wherever it gives an answer. The settings are shared by the process, so the test that
 * changes them puts the saved ones back.
 */
#include "platform/FormatSettings.h"
#include "platform/FixedDateFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortDates, AreReadInTheShortFormatOrAsDayMonthYear)
{
    EXPECT_EQ(parseShortDate(" 05.03.2025 "), QDate(2025, 3, 5));
    EXPECT_EQ(parseShortDate("1.1.1993"), QDate(1993, 1, 1));
    EXPECT_FALSE(parseShortDate("2025-03-05").isValid());
}

TEST(ShortDates, OfADateTimeTheDateIsReadWithOrWithoutTheTime)
{
    EXPECT_EQ(parseShortDateOfDateTime("05.03.2025"), QDate(2025, 3, 5));
    EXPECT_EQ(parseShortDateOfDateTime("05.03.2025 14:30"), QDate(2025, 3, 5));
    EXPECT_EQ(parseShortDateOfDateTime(" 05.03.2025 14:30:59 "), QDate(2025, 3, 5));
    // This reader is stricter than parseShortDate, which accepts "1.1.1993": day and month need
    // two digits, and only a time may follow the date. It reports failure as nullopt, not as an
    // invalid QDate.
    EXPECT_EQ(parseShortDateOfDateTime("5.3.2025"), std::nullopt);
    EXPECT_EQ(parseShortDateOfDateTime("05.03.2025 abends"), std::nullopt);
    EXPECT_EQ(parseShortDateOfDateTime(""), std::nullopt);
}

} // namespace

namespace {

TEST(FixedDateFormats, AreThoseOfTwoDigitDayAndMonthAndFourDigitYear)
{
    for (const char *format : {"dd.MM.yyyy", "yyyy-MM-dd", "MM/dd/yyyy", "dd.MM.yyyy."})
        EXPECT_TRUE(FixedDateFormat::of(QString::fromLatin1(format))) << format;
    // The entries fail for different reasons: one-digit fields, a short or overlong year, a
    // weekday or month name, quoted text, a time, a lacking year, and no format at all.
    for (const char *format : {"d.M.yyyy", "dd.MM.yy", "ddd dd.MM.yyyy", "dd.MMM.yyyy", "dd.MM.yyyyy", "'am' dd.MM.yyyy",
                               "dd.MM.yyyy hh:mm", "dd.MM", ""})
        EXPECT_FALSE(FixedDateFormat::of(QString::fromLatin1(format))) << format;
}

// Whatever the fixed form reads or writes, QDate reads or writes the same; it declines only
// what it leaves to QDate.
TEST(FixedDateFormats, ReadAndWriteAsQDateDoes)
{
    // The texts include a real and an impossible leap day, a day, month and year of zero, foreign
    // separators, a letter among the digits, and lengths other than the formats' ten characters.
    const QStringList texts{"05.03.2025", "31.12.9999", "01.01.0001", "29.02.2024", "29.02.2023", "31.04.2025",
                            "00.01.2025", "01.13.2025", "01.01.0000", "5.3.2025",   "05-03-2025", "05.03.20x5",
                            "05.03.2025 ", "2025-03-05", "1999-12-31", "12/31/1999", ""};
    for (const QString format : {"dd.MM.yyyy", "yyyy-MM-dd", "MM/dd/yyyy"}) {
        const FixedDateFormat fixed = *FixedDateFormat::of(format);
        for (const QString &text : texts) {
            const QDate byQt = QDate::fromString(text, format);
            const std::optional<QDate> read = fixed.read(text);
            // An answer must equal QDate's, even where that is an invalid date. Declining is
            // allowed only if QDate finds no valid date either, or if the text's length differs
            // from the format's.
            if (read)
                EXPECT_EQ(*read, byQt) << format.toStdString() << " " << text.toStdString();
            else
                EXPECT_FALSE(byQt.isValid() && text.size() == format.size())
                    << format.toStdString() << " " << text.toStdString();
        }
        for (const QDate date : {QDate(2025, 3, 5), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(2024, 2, 29)})
            EXPECT_EQ(fixed.write(date), date.toString(format)) << format.toStdString();
        // An invalid date, a five-digit year and a negative year have no four-digit form, so
        // nothing is written.
        for (const QDate date : {QDate(), QDate(10000, 1, 1), QDate(-5, 1, 1)})
            EXPECT_EQ(fixed.write(date), std::nullopt) << format.toStdString();
    }
}

// A format of the settings that has no fixed form is read and written by QDate.
TEST(ShortDates, FollowTheCurrentFormatWhetherFixedOrNot)
{
    const FormatSettings saved = FormatSettings::current();
    FormatSettings settings = saved;
    for (const QString format : {"yyyy-MM-dd", "d.M.yy"}) {
        settings.shortDateFormat = format;
        FormatSettings::setCurrent(settings);
        const QDate date(2025, 3, 5);
        EXPECT_EQ(shortDateText(date), date.toString(format)) << format.toStdString();
        // Compared with QDate's own reading and not with the date, because "5.3.25" has lost its
        // century and QDate places such years in the 1900s by default.
        EXPECT_EQ(parseShortDate(date.toString(format)), QDate::fromString(date.toString(format), format))
            << format.toStdString();
    }
    FormatSettings::setCurrent(saved);
    EXPECT_EQ(shortDateText(QDate(2025, 3, 5)), "05.03.2025");
    EXPECT_EQ(shortDateText(QDate()), "");
}

} // namespace
