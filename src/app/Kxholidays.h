#pragma once

#include <QString>
#include <array>

// Seventeen German holidays and notable days of one calendar year by their day of the year
// (1 = 1 January): the fixed days, those that depend on Easter and the Christmas days.
class KXHolidays {
public:
    static constexpr int SlotCount = 17;

    // Fills the slots for the year; call again whenever the year changes.
    void calcHolidays(int year);

    // Good Friday's day of the year by Gauss's rule for the Gregorian calendar; also fills its slot.
    int calcGoodFriday(int year);

    // The name of the first slot holding that day of the year; "" when none does.
    QString getHolidayName(int day) const;

private:
    // No day of the year is 0, so no name is found before the first calcHolidays.
    std::array<int, SlotCount> m_slots{};
};
