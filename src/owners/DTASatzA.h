#pragma once

#include "owners/DTASatz.h"

// The values of the header record as the project gives them.
struct TSatzADataStr {
    QString marker;
    QString bankCode;
    QString name;
    QString date;
    QString account;
    QString currency;
};

// The A record (header, 128 bytes): marker, the ordering party's bank code, name and account, and
// the date of the order.
class TDTASatzA : public TDTASatz {
public:
    static constexpr int Size = 128;

    // Write mode.
    explicit TDTASatzA(const TSatzADataStr &data);
    // Read mode: the first record of the file.
    TDTASatzA(QIODevice &device, const QString &filePath);

    void Clear() override;
    int Read(QIODevice &device, const QString &filePath);
    int Write(QIODevice &device, const QString &filePath);

    const QString &marker() const { return m_marker; }
    const QString &bankCode() const { return m_bankCode; }
    const QString &name() const { return m_name; }
    const QString &date() const { return m_date; }
    const QString &account() const { return m_account; }

private:
    void Fill(const TSatzADataStr &data);
    QString record() const;

    QString m_marker;
    QString m_bankCode;
    QString m_name;
    QString m_date;
    QString m_account;
    QString m_currency;
};
