/*
 * Sets up a master data test whose clock stands still, with helpers that insert guests and stays.
 * Searches in derived tests measure months back from now(), and at() builds dates in the same
 * civil seconds, so stored dates and the clock can be compared directly.
 */
#pragma once

#include "MasterDataFixture.h"

#include "platform/CivilTime.h"
#include "platform/Clock.h"

// Guests with stays, birthdays, ranges and fellow travellers, searched at a fixed "now":
// 12.12.2026 12:00. Twelve months of 30 days reach back to 17.12.2025 12:00.
class GuestSearchTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        clock.setCivilSeconds(now());
        Clock::setInstance(&clock);
    }

    void TearDown() override
    {
        // The clock is a member of the fixture and dies with it, so the global pointer has to be
        // cleared first.
        Clock::setInstance(nullptr);
        MasterDataTest::TearDown();
    }

    static int64_t now() { return civilSecondsOf(QDate(2026, 12, 12), QTime(12, 0)); }
    static int64_t at(int year, int month, int day, int hour = 0)
    {
        return civilSecondsOf(QDate(year, month, day), QTime(hour, 0));
    }

    // A guest of Deutschland, created and changed on 1.1.2020 at noon.
    void add(int id, const QString &name, const QString &zip = QStringLiteral("50000"),
             const QString &birthday = QString(), const QString &mailMerge = QStringLiteral("0"),
             const QString &type = QStringLiteral("0"), const QString &passengers = QString(),
             const QDate &created = QDate(2020, 1, 1), const QDate &changed = QDate(2020, 1, 1))
    {
        // First name and city are derived from the id, so guest 7 is "Vorname 7" from "Ort 7". The
        // birthday is stored as the text given, while the two dates become seconds at noon.
        insertRow(DBTables::CU, {{"N:ID", QString::number(id)},
                                 {"NAME", name},
                                 {"FIRSTNAME", QStringLiteral("Vorname %1").arg(id)},
                                 {"ZIP_CODE", zip},
                                 {"CITY", QStringLiteral("Ort %1").arg(id)},
                                 {"BIRTHDAY", birthday},
                                 {"MAIL_MERGE", mailMerge},
                                 {"TYPE", type},
                                 {"PASSENGERS", passengers},
                                 {"COUNTRY", QStringLiteral("Deutschland")},
                                 {"STATUS", QStringLiteral("Stammgast")},
                                 {"N:ASSIGNMENT_DATE", QString::number(civilSecondsOf(created, QTime(12, 0)))},
                                 {"N:LAST_CHANGED", QString::number(civilSecondsOf(changed, QTime(12, 0)))}});
    }

    // The guest is an id given to add() before; start and end are civil seconds as at() returns
    // them.
    void stay(int id, int guest, int64_t start, int64_t end)
    {
        insertRow(DBTables::AS, {{"N:ID", QString::number(id)},
                                 {"N:CUSTOMER", QString::number(guest)},
                                 {"N:START_DATE", QString::number(start)},
                                 {"N:END_DATE", QString::number(end)}});
    }

    ManualClock clock;
};
