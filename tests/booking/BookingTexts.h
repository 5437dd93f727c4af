#pragma once

#include "booking/BookingMaps.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

// Sets the workstation's decimal separator for one test and restores it afterwards.
class WorkstationSeparator {
public:
    explicit WorkstationSeparator(QChar separator) : m_saved(FormatSettings::current())
    {
        FormatSettings settings = m_saved;
        settings.decimalSeparator = separator;
        FormatSettings::setCurrent(settings);
    }
    ~WorkstationSeparator() { FormatSettings::setCurrent(m_saved); }
    WorkstationSeparator(const WorkstationSeparator &) = delete;
    WorkstationSeparator &operator=(const WorkstationSeparator &) = delete;

private:
    FormatSettings m_saved;
};

// A text written with "," as it reads on the workstation: the comma becomes its separator.
inline QString local(const char *text)
{
    return QString::fromUtf8(text).replace(u',', FormatSettings::current().decimalSeparator);
}

using KeyTexts = std::initializer_list<std::pair<const char *, const char *>>;

// Every key holds its text exactly (expected texts written with ",").
inline void expectTexts(const TextMap &map, KeyTexts expected)
{
    for (const auto &[key, text] : expected) {
        const auto found = map.find(QString::fromUtf8(key));
        ASSERT_NE(found, map.end()) << key;
        EXPECT_EQ(found->second, local(text)) << key;
    }
}

// A map of the given keys and texts (texts written with ",").
inline TextMap textMap(KeyTexts entries)
{
    TextMap map;
    for (const auto &[key, text] : entries)
        map[QString::fromUtf8(key)] = local(text);
    return map;
}

// A booking of values only.
inline BookingMaps withValues(TextMap values)
{
    BookingMaps booking;
    booking.values = std::move(values);
    return booking;
}

inline QStringList keysOf(const RowMap &rows)
{
    QStringList keys;
    for (const auto &[key, row] : rows)
        keys.append(key);
    return keys;
}
