#pragma once

#include "owners/DTASatz.h"

// The values of one transfer as the project gives them, each already cut to its width. The Euro
// amount is in whole cents.
struct TSatzCData {
    QString recipientName;
    QString recipientAccount;
    QString recipientBankCode;
    QString amountDM;
    QString amountEuro;
    QString purpose;
    QString senderName;
    QString senderAccount;
    QString senderBankCode;
};

// A C record (one credit transfer, text key 51): 187 characters, or 216 with a second purpose
// line, always written as 256 bytes.
class TDTASatzC : public TDTASatz {
public:
    static constexpr int Size = 256;

    // Write mode; number is the 1-based position of the transfer.
    TDTASatzC(int number, const TSatzCData &data);
    // Read mode: the number-th C record of the file.
    TDTASatzC(int number, QIODevice &device, const QString &filePath);

    void Clear() override;
    int Read(QIODevice &device, const QString &filePath);
    int Write(QIODevice &device, const QString &filePath);

    int number() const { return m_number; }
    const QString &recipientBankCode() const { return m_recipientBankCode; }
    const QString &recipientAccount() const { return m_recipientAccount; }
    const QString &recipientName() const { return m_recipientName; }
    const QString &senderBankCode() const { return m_senderBankCode; }
    const QString &senderAccount() const { return m_senderAccount; }
    const QString &senderName() const { return m_senderName; }
    const QString &amountDM() const { return m_amountDM; }
    const QString &amountEuro() const { return m_amountEuro; }
    const QString &textKey() const { return m_textKey; }
    const QString &purposeLine1() const { return m_purposeLine1; }
    const QString &purposeLine2() const { return m_purposeLine2; }

private:
    void Fill(const TSatzCData &data);
    QString record() const;
    void takeFields(const QString &text);

    int m_number;
    int m_recordLength = 0;
    QString m_recipientBankCode;
    QString m_recipientAccount;
    QString m_recipientName;
    QString m_senderBankCode;
    QString m_senderAccount;
    QString m_senderName;
    QString m_amountDM;
    QString m_amountEuro;
    QString m_textKey;
    QString m_purposeLine1;
    QString m_purposeLine2;
};
