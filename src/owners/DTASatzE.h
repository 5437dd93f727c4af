#pragma once

#include "owners/DTASatz.h"

// The values of the trailer: the number of C records and the check sums over them.
struct TSatzEData {
    int count = 0;
    QString amountSum;
    QString accountSum;
    QString bankCodeSum;
    bool euro = false;
};

// The E record (trailer, 128 bytes): digits and blanks only, so it is written and read as plain
// ASCII whatever the character set of the file.
class TDTASatzE : public TDTASatz {
public:
    static constexpr int Size = 128;

    // Write mode.
    explicit TDTASatzE(const TSatzEData &data);
    // Read mode: the last 128 bytes of the file.
    explicit TDTASatzE(QIODevice &device);

    void Clear() override;
    int Read(QIODevice &device);
    int Write(QIODevice &device);

    const QString &count() const { return m_count; }
    const QString &amountSum() const { return m_amountSum; }
    const QString &accountSum() const { return m_accountSum; }
    const QString &bankCodeSum() const { return m_bankCodeSum; }
    bool isEuro() const { return m_euro; }

private:
    void Fill(const TSatzEData &data);
    QString record() const;

    QString m_count;
    QString m_amountSum;
    QString m_accountSum;
    QString m_bankCodeSum;
    bool m_euro = false;
};
