/*
 * Writes and reads the trailer that closes a DTAUS file with the record count and the check sums.
 * Fill pads the numbers, record() puts them into columns and Write sends them; Read takes them
 * from the end of the device and works out the currency from the columns that are filled.
 */
#include "owners/DTASatzE.h"

#include <QIODevice>

TDTASatzE::TDTASatzE(const TSatzEData &data) : TDTASatz(WriteMode)
{
    Fill(data);
}

TDTASatzE::TDTASatzE(QIODevice &device) : TDTASatz(ReadMode)
{
    Read(device);
}

void TDTASatzE::Clear()
{
    m_count.clear();
    m_amountSum.clear();
    m_accountSum.clear();
    m_bankCodeSum.clear();
    m_euro = false;
}

void TDTASatzE::Fill(const TSatzEData &data)
{
    Clear();
    m_count = zeroFilled(QString::number(data.count), 7);
    m_amountSum = zeroFilled(data.amountSum, 13);
    m_accountSum = zeroFilled(data.accountSum, 17);
    m_bankCodeSum = zeroFilled(data.bankCodeSum, 17);
    m_euro = data.euro;
}

QString TDTASatzE::record() const
{
    // The 13 zeros at columns 18 to 30 are where Read looks for a DM sum, and the amount stands at
    // 65 to 77, so a record written here reads back as Euro.
    return QStringLiteral("0128E") + QString(5, u' ') + m_count + QString(13, u'0') + m_accountSum + m_bankCodeSum +
           m_amountSum + QString(51, u' ');
}

int TDTASatzE::Write(QIODevice &device)
{
    if (!IsValid())
        return InvalidRecord;
    if (mode() == ReadMode)
        return ReadModeRecord;
    const QByteArray bytes = record().toLatin1();
    if (bytes.size() != Size)
        return InvalidRecord;
    return writeBytes(device, bytes);
}

int TDTASatzE::Read(QIODevice &device)
{
    if (mode() == WriteMode)
        return WriteModeRecord;
    Clear();
    const QByteArray bytes = readBytes(device, device.size() - Size, Size);
    if (bytes.isEmpty()) {
        setInvalid();
        return ShortRead;
    }
    const QString text = QString::fromLatin1(bytes);
    m_count = field(text, 11, 17);
    m_accountSum = field(text, 31, 47);
    m_bankCodeSum = field(text, 48, 64);
    const QString amountDM = field(text, 18, 30);
    m_euro = StripZeros(amountDM).isEmpty();
    m_amountSum = m_euro ? field(text, 65, 77) : amountDM;
    return Done;
}
