/*
 * Turns one credit transfer into a 256-byte block of a DTAUS file, or reads one back by its
 * number. For writing, Fill pads the values and splits the purpose, record() lays out the columns
 * and Write encodes and sends them. For reading, Read finds the block and checks its length and
 * letter before takeFields cuts it up by the same columns. The constructors return no code, so a
 * missing amount or a failed read shows in the validity.
 */
#include "owners/DTASatzC.h"

#include "owners/DTASatzA.h"

#include <QIODevice>

namespace {

constexpr int PurposeWidth = 27;
const QString CreditTransferKey = QStringLiteral("51000");

bool isAllZeros(const QString &text)
{
    // "00000000000" counts as all zeros, an empty text does not.
    return !text.isEmpty() && TDTASatz::StripZeros(text).isEmpty();
}

} // namespace

TDTASatzC::TDTASatzC(int number, const TSatzCData &data) : TDTASatz(WriteMode), m_number(number)
{
    Fill(data);
}

TDTASatzC::TDTASatzC(int number, QIODevice &device, const QString &filePath) : TDTASatz(ReadMode), m_number(number)
{
    Read(device, filePath);
}

void TDTASatzC::Clear()
{
    m_recordLength = 0;
    m_recipientBankCode.clear();
    m_recipientAccount.clear();
    m_recipientName.clear();
    m_senderBankCode.clear();
    m_senderAccount.clear();
    m_senderName.clear();
    m_amountDM.clear();
    m_amountEuro.clear();
    m_textKey.clear();
    m_purposeLine1.clear();
    m_purposeLine2.clear();
}

void TDTASatzC::Fill(const TSatzCData &data)
{
    Clear();
    m_recipientBankCode = zeroFilled(data.recipientBankCode, 8);
    m_recipientAccount = zeroFilled(data.recipientAccount, 10);
    m_recipientName = leftAligned(data.recipientName, 27);
    m_senderBankCode = zeroFilled(data.senderBankCode, 8);
    m_senderAccount = zeroFilled(data.senderAccount, 10);
    m_senderName = leftAligned(data.senderName, 27);
    m_textKey = CreditTransferKey;
    // A purpose of 40 characters gives 27 on the first line and 13, padded to 27, on the second.
    // At exactly 27 the second line stays empty, by which record() chooses the short form.
    if (data.purpose.size() > PurposeWidth)
        m_purposeLine2 = leftAligned(data.purpose.mid(PurposeWidth), 27);
    m_purposeLine1 = leftAligned(data.purpose.left(PurposeWidth), 27);
    // Without an amount in cents there is nothing to transfer.
    if (data.amountEuro.isEmpty())
        setInvalid();
    else
        m_amountEuro = zeroFilled(data.amountEuro, 11);
}

QString TDTASatzC::record() const
{
    // Both forms lay out 216 characters; only the length text, columns 186 to 189 and the last 27
    // columns differ. The 11 zeros at columns 51 to 61 stand in the DM amount's place, so
    // takeFields looks for the Euro amount instead.
    const bool extended = !m_purposeLine2.isEmpty();
    const QString text = (extended ? QStringLiteral("0216") : QStringLiteral("0187")) + u'C' + m_senderBankCode +
                         m_recipientBankCode + m_recipientAccount + QString(13, u'0') + m_textKey + u' ' +
                         QString(11, u'0') + m_senderBankCode + m_senderAccount + m_amountEuro + QString(3, u' ') +
                         m_recipientName + QString(8, u' ') + m_senderName + m_purposeLine1 + u'1' + QString(2, u' ') +
                         (extended ? QStringLiteral("0102") : QStringLiteral("00  ")) +
                         (extended ? m_purposeLine2 : QString(27, u' '));
    return text.leftJustified(Size, u' ');
}

int TDTASatzC::Write(QIODevice &device, const QString &filePath)
{
    if (!IsValid())
        return InvalidRecord;
    if (mode() == ReadMode)
        return ReadModeRecord;
    if (SetCharSet(filePath) == NoCharSet)
        return NoFileCharSet;
    const QByteArray bytes = Encode(record());
    if (bytes.size() != Size)
        return InvalidRecord;
    return writeBytes(device, bytes);
}

int TDTASatzC::Read(QIODevice &device, const QString &filePath)
{
    if (mode() == WriteMode)
        return WriteModeRecord;
    Clear();
    // Blocks lie 256 bytes apart whatever length they state: record 1 starts at byte 128, record 2
    // at 384. The widening comes before the product, so that is not computed in int.
    const qint64 position = TDTASatzA::Size + qint64(m_number - 1) * Size;
    const QByteArray lengthText = readBytes(device, position, 4);
    if (lengthText.isEmpty()) {
        setInvalid();
        return ShortRead;
    }
    bool isNumber = false;
    m_recordLength = lengthText.toInt(&isNumber);
    // Byte 4 is looked at below, so 5 is the least usable length; more than 256 would reach into
    // the next block.
    if (!isNumber || m_recordLength < 5 || m_recordLength > Size) {
        setInvalid();
        return NoCRecord;
    }
    const QByteArray bytes = readBytes(device, position, m_recordLength);
    if (bytes.isEmpty()) {
        setInvalid();
        return ShortRead;
    }
    if (bytes.at(4) != 'C') {
        setInvalid();
        return NoCRecord;
    }
    if (SetCharSet(filePath) == NoCharSet) {
        setInvalid();
        return NoFileCharSet;
    }
    takeFields(Decode(bytes));
    return Done;
}

void TDTASatzC::takeFields(const QString &text)
{
    m_recipientBankCode = field(text, 14, 21);
    m_recipientAccount = field(text, 22, 31);
    m_textKey = field(text, 45, 49);
    const QString amountDM = field(text, 51, 61);
    // Only one of the two amounts is taken; the other stays empty from Clear.
    if (isAllZeros(amountDM))
        m_amountEuro = field(text, 80, 90);
    else
        m_amountDM = amountDM;
    m_senderBankCode = field(text, 62, 69);
    m_senderAccount = field(text, 70, 79);
    m_recipientName = field(text, 94, 120);
    m_senderName = field(text, 129, 155);
    m_purposeLine1 = field(text, 156, 182);
    // A record of 187 characters ends with this mark, so the second line's columns are read only
    // when it is not "00".
    if (field(text, 186, 187) != QStringLiteral("00"))
        m_purposeLine2 = field(text, 190, 216);
}
