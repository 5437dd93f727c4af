/*
 * Works out the days of the year on which German holidays fall and finds a holiday's German name
 * from such a day. calcHolidays gets Good Friday from calcGoodFriday, derives the movable days
 * from it by fixed distances and places the others by dayOfYear; getHolidayName then searches the
 * slots. These hold one year at a time, so a lookup answers for the year last calculated. Calling
 * calcGoodFriday alone moves just its own slot and leaves the others as they were.
 */
#include "app/Kxholidays.h"

namespace {

// The order must match the texts in holidayNames, which are picked by slot number.
enum Slot {
    NewYear,
    Epiphany,
    ShroveMonday,
    AshWednesday,
    MaundyThursday,
    GoodFriday,
    EasterMonday,
    MayDay,
    Ascension,
    WhitMonday,
    CorpusChristi,
    GermanUnity,
    AllSaints,
    ChristmasEve,
    ChristmasDay,
    BoxingDay,
    NewYearsEve,
};

const std::array<QString, KXHolidays::SlotCount> &holidayNames()
{
    static const std::array<QString, KXHolidays::SlotCount> names = {
        QStringLiteral("Neujahrstag"),      QStringLiteral("Hl. Drei Könige"),
        QStringLiteral("Rosenmontag"),      QStringLiteral("Aschermittwoch"),
        QStringLiteral("Gründonnerstag"),   QStringLiteral("Karfreitag"),
        QStringLiteral("Ostermontag"),      QStringLiteral("Maifeiertag"),
        QStringLiteral("Himmelfahrt"),      QStringLiteral("Pfingstmontag"),
        QStringLiteral("Fronleichnam"),     QStringLiteral("Tag der Deut. Einheit"),
        QStringLiteral("Allerheiligen"),    QStringLiteral("Heiligabend"),
        QStringLiteral("1. Weihnachtstag"), QStringLiteral("2. Weihnachtstag"),
        QStringLiteral("Silvester"),
    };
    return names;
}

// The remainder in 0 … divisor − 1, also for a negative dividend.
int modulo(int dividend, int divisor)
{
    const int remainder = dividend % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

bool isLeapYear(int year)
{
    return modulo(year, 4) == 0 && (modulo(year, 100) != 0 || modulo(year, 400) == 0);
}

// The month must be 1 to 12, as it indexes the table of a common year; 1 May 2024 gives 120 + 1 +
// 1 = 122.
int dayOfYear(int year, int month, int day)
{
    static constexpr int DaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return DaysBeforeMonth[month - 1] + day + (month > 2 && isLeapYear(year) ? 1 : 0);
}

} // namespace

int KXHolidays::calcGoodFriday(int year)
{
    const int k = year / 100;
    const int p = (13 + 8 * k) / 25;
    const int q = year / 400;
    const int m = modulo(15 + k - p - q, 30);
    const int n = modulo(4 + k - q, 7);
    const int golden = modulo(year, 19);
    // For 2024, m is 24, n is 5 and golden is 10, so d = 214 mod 30 = 4 and e = 33 mod 7 = 5: 20
    // March + 9 is 29 March, day 89.
    int d = modulo(19 * golden + m, 30);
    // Both corrections keep Easter Sunday from falling later than 25 April.
    if (d == 29)
        d = 28;
    else if (d == 28 && golden > 10)
        d = 27;
    const int e = modulo(2 * modulo(year, 4) + 4 * modulo(year, 7) + 6 * d + n, 7);
    // 20 March + d + e
    m_slots[GoodFriday] = dayOfYear(year, 3, 21) - 1 + d + e;
    return m_slots[GoodFriday];
}

void KXHolidays::calcHolidays(int year)
{
    m_slots[NewYear] = 1;
    m_slots[Epiphany] = 6;
    const int goodFriday = calcGoodFriday(year);
    m_slots[ShroveMonday] = goodFriday - 46;
    m_slots[AshWednesday] = goodFriday - 44;
    m_slots[MaundyThursday] = goodFriday - 1;
    m_slots[EasterMonday] = goodFriday + 3;
    m_slots[MayDay] = dayOfYear(year, 5, 1);
    // Easter Monday's slot must be filled before these three; day 92 in 2024 puts Ascension on day
    // 130, 9 May.
    m_slots[Ascension] = m_slots[EasterMonday] + 38;
    m_slots[WhitMonday] = m_slots[EasterMonday] + 49;
    m_slots[CorpusChristi] = m_slots[EasterMonday] + 59;
    m_slots[GermanUnity] = dayOfYear(year, 10, 3);
    m_slots[AllSaints] = dayOfYear(year, 11, 1);
    m_slots[ChristmasEve] = dayOfYear(year, 12, 24);
    m_slots[ChristmasDay] = m_slots[ChristmasEve] + 1;
    m_slots[BoxingDay] = m_slots[ChristmasEve] + 2;
    m_slots[NewYearsEve] = dayOfYear(year, 12, 31);
}

QString KXHolidays::getHolidayName(int day) const
{
    // Slots not yet filled hold 0, so without this check day 0 would match one of them.
    if (day < 1)
        return {};
    // When two holidays share a day the lower slot wins: in 2008 Ascension fell on 1 May, and day
    // 122 gives "Maifeiertag".
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (m_slots[slot] == day)
            return holidayNames()[slot];
    }
    return {};
}
