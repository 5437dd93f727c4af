#pragma once

#include <QString>
#include <cstdint>
#include <map>

// The VAT rates by the day from which they apply (civil seconds), as gl key GLOBALTAX stores
// them: a mini table with the fields DATE and VALUE, rows in any order.
class VatHistory {
public:
    // Replaces the history by a stored text. An empty text leaves no rates; a header without
    // rows gives the built-in German rates of 1993, 1998 and 2007. A row that lacks a named
    // column empties the history read so far.
    void load(const QString &storedText);

    // The rate of the latest start not after the time; empty when none. Negative starts never apply.
    QString rateAt(int64_t time) const;

    const std::map<int64_t, QString> &rates() const { return m_rates; }

private:
    void loadBuiltInRates();

    std::map<int64_t, QString> m_rates;
};
