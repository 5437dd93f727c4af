/*
 * Turns the fields of the records a TDTADisc holds into texts for display. Customer data comes
 * from the A record, transfer data from the C record that satzC finds for the index, and the count
 * and check sums from the E record. Names lose their surrounding blanks, and account numbers and
 * bank codes their leading zeros. A missing record gives the empty text, so the getters may be
 * called before anything has been read.
 */
#include "owners/DTADisc.h"

#include "owners/DTASatzA.h"
#include "owners/DTASatzC.h"
#include "owners/DTASatzE.h"

namespace {

// The amount of a C record: the DM amount of an old file, else the Euro amount.
QString amountOf(const TDTASatzC &satzC)
{
    // A filled DM field wins even when the Euro field is filled too. "00000123456" becomes
    // "123456"; an amount of nothing but zeros becomes empty.
    return TDTASatz::StripZeros(satzC.amountDM().isEmpty() ? satzC.amountEuro() : satzC.amountDM());
}

} // namespace

QString TDTADisc::GetKundenName() const
{
    return m_satzA ? m_satzA->name().trimmed() : QString();
}

QString TDTADisc::GetKundenKto() const
{
    // An account of only zeros comes out empty, just as if there were no A record.
    return m_satzA ? TDTASatz::StripZeros(m_satzA->account()) : QString();
}

QString TDTADisc::GetKundenBlz() const
{
    return m_satzA ? TDTASatz::StripZeros(m_satzA->bankCode()) : QString();
}

QString TDTADisc::GetKennzeichen() const
{
    // Trimmed here because GetKennzeichenExt compares the whole text with two-letter codes.
    return m_satzA ? m_satzA->marker().trimmed() : QString();
}

QString TDTADisc::GetKennzeichenExt() const
{
    const QString marker = GetKennzeichen();
    if (marker == QStringLiteral("GK"))
        return QStringLiteral("Kundendiskette/Gutschriften");
    if (marker == QStringLiteral("GB"))
        return QStringLiteral("Bankdiskette/Gutschriften");
    if (marker == QStringLiteral("LK"))
        return QStringLiteral("Kundendiskette/Lastschriften");
    if (marker == QStringLiteral("LB"))
        return QStringLiteral("Bankdiskette/Lastschriften");
    // An unknown marker is shown as it stands, and an empty one stays empty.
    return marker;
}

QString TDTADisc::GetDatum() const
{
    return m_satzA ? m_satzA->date() : QString();
}

QString TDTADisc::GetEmpfName(int index) const
{
    const TDTASatzC *satz = satzC(index);
    return satz ? satz->recipientName().trimmed() : QString();
}

QString TDTADisc::GetEmpfKto(int index) const
{
    const TDTASatzC *satz = satzC(index);
    return satz ? TDTASatz::StripZeros(satz->recipientAccount()) : QString();
}

QString TDTADisc::GetEmpfBlz(int index) const
{
    const TDTASatzC *satz = satzC(index);
    return satz ? TDTASatz::StripZeros(satz->recipientBankCode()) : QString();
}

QString TDTADisc::GetAbsName(int index) const
{
    const TDTASatzC *satz = satzC(index);
    return satz ? satz->senderName().trimmed() : QString();
}

QString TDTADisc::GetAbsKto(int index) const
{
    const TDTASatzC *satz = satzC(index);
    return satz ? TDTASatz::StripZeros(satz->senderAccount()) : QString();
}

QString TDTADisc::GetAbsBlz(int index) const
{
    const TDTASatzC *satz = satzC(index);
    return satz ? TDTASatz::StripZeros(satz->senderBankCode()) : QString();
}

QString TDTADisc::GetBetrag(int index) const
{
    const TDTASatzC *satz = satzC(index);
    if (!satz)
        return {};
    const QString cents = amountOf(*satz);
    // A zero amount has lost all its digits in amountOf, so it is shown as empty and not as
    // "0,00".
    if (cents.isEmpty())
        return {};
    // At least one digit before the comma: 50 cents are "0,50".
    const QString padded = cents.rightJustified(3, u'0');
    // "123456" splits into "1234" and "56"; a single digit "5" was padded to "005" and gives
    // "0,05".
    return padded.left(padded.size() - 2) + u',' + padded.right(2);
}

QString TDTADisc::GetBetragO(int index) const
{
    const TDTASatzC *satz = satzC(index);
    return satz ? amountOf(*satz) : QString();
}

QString TDTADisc::GetVerwendung(int index) const
{
    const TDTASatzC *satz = satzC(index);
    // The two lines are joined before trimming, so blanks that fill up the end of the first line
    // stay between them.
    return satz ? (satz->purposeLine1() + satz->purposeLine2()).trimmed() : QString();
}

QString TDTADisc::GetTextschluessel(int index) const
{
    const TDTASatzC *satz = satzC(index);
    // Not stripped: a leading zero belongs to the key.
    return satz ? satz->textKey() : QString();
}

QString TDTADisc::GetDatenSaetze() const
{
    return m_satzE ? TDTASatz::StripZeros(m_satzE->count()) : QString();
}

QString TDTADisc::GetCheckSBetraege() const
{
    // The check sums keep their leading zeros, unlike the record count above.
    return m_satzE ? m_satzE->amountSum() : QString();
}

QString TDTADisc::GetCheckSKtos() const
{
    return m_satzE ? m_satzE->accountSum() : QString();
}

QString TDTADisc::GetCheckSBlzs() const
{
    return m_satzE ? m_satzE->bankCodeSum() : QString();
}
