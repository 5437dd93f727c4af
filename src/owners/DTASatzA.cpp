/*
 * Builds, writes and parses the 128-byte header of a DTAUS file. Fill pads the values to their
 * column widths, record() joins them with fixed filler and Write sends the encoded result; Read
 * cuts the same columns out of a file. The mode is fixed on construction, and Write and Read each
 * refuse the other's. The constructors drop Read's code and Fill has none, so a bad date or a
 * failed read shows only in the validity.
 */
#include "owners/DTASatzA.h"

#include "owners/DTAChecks.h"

#include <QIODevice>

TDTASatzA::TDTASatzA(const TSatzADataStr &data) : TDTASatz(WriteMode)
{
    Fill(data);
}

TDTASatzA::TDTASatzA(QIODevice &device, const QString &filePath) : TDTASatz(ReadMode)
{
    Read(device, filePath);
}

void TDTASatzA::Clear()
{
    m_marker.clear();
    m_bankCode.clear();
    m_name.clear();
    m_date.clear();
    m_account.clear();
    m_currency.clear();
}

void TDTASatzA::Fill(const TSatzADataStr &data)
{
    Clear();
    m_marker = rightAligned(data.marker, 2);
    m_bankCode = zeroFilled(data.bankCode, 8);
    m_name = leftAligned(data.name, 27);
    if (const auto date = DTAChecks::recordDate(data.date))
        m_date = *date;
    else
        setInvalid();
    m_account = zeroFilled(data.account, 10);
    m_currency = rightAligned(data.currency, 1);
}

QString TDTASatzA::record() const
{
    // The widths 5+2+8+8+27+6+4+10+57+1 add up to 128, which puts the account at column 61, where
    // Read looks for it.
    return QStringLiteral("0128A") + m_marker + m_bankCode + QStringLiteral("00000000") + m_name + m_date +
           QString(4, u' ') + m_account + QString(57, u' ') + m_currency;
}

int TDTASatzA::Write(QIODevice &device, const QString &filePath)
{
    if (!IsValid())
        return InvalidRecord;
    if (mode() == ReadMode)
        return ReadModeRecord;
    if (SetCharSet(filePath) == NoCharSet)
        return NoFileCharSet;
    const QByteArray bytes = Encode(record());
    // A character that does not encode to one byte would shift the columns after it.
    if (bytes.size() != Size)
        return InvalidRecord;
    return writeBytes(device, bytes);
}

int TDTASatzA::Read(QIODevice &device, const QString &filePath)
{
    if (mode() == WriteMode)
        return WriteModeRecord;
    Clear();
    const QByteArray bytes = readBytes(device, 0, Size);
    if (bytes.isEmpty()) {
        setInvalid();
        return ShortRead;
    }
    if (!bytes.startsWith("0128A")) {
        setInvalid();
        return NoARecord;
    }
    if (SetCharSet(filePath) == NoCharSet) {
        setInvalid();
        return NoFileCharSet;
    }
    const QString text = Decode(bytes);
    m_marker = field(text, 6, 7);
    m_bankCode = field(text, 8, 15);
    m_name = field(text, 24, 50);
    m_date = field(text, 51, 56);
    m_account = field(text, 61, 70);
    m_currency = field(text, 128, 128);
    return Done;
}
