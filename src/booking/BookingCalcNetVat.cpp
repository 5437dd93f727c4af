// The four net and VAT operations from which every net and VAT part of a booking comes.

#include "booking/BookingCalc.h"

#include "booking/AmountText.h"

namespace {

// A rate of 0 splits nothing; nor does −100, where the division would give no number.
bool splits(double rate)
{
    return rate != 0 && rate + 100 != 0;
}

QString netAmountAt(const QString &gross, double rate)
{
    if (!splits(rate))
        return QStringLiteral("0");
    return AmountText::write(AmountText::read(gross) * 100 / (rate + 100));
}

} // namespace

double BookingCalc::getNetValue(double gross)
{
    const double rate = number(QStringLiteral("NET"));
    if (!splits(rate))
        return 0;
    return gross * 100 / (rate + 100);
}

QString BookingCalc::getNetAmount(const QString &gross)
{
    return netAmountAt(gross, number(QStringLiteral("NET")));
}

QString BookingCalc::calcNetAmount(const QString &gross, const QString &rate)
{
    return netAmountAt(gross, AmountText::read(rate));
}

QString BookingCalc::calcVatAmount(const QString &gross, const QString &net)
{
    const double netValue = AmountText::read(net);
    if (netValue == 0)
        return QStringLiteral("0");
    // The VAT is taken from the two-decimal net, so net and VAT add up to the gross.
    return AmountText::write(AmountText::read(gross) - netValue);
}

void BookingCalc::writeNetAndVat(TextMap &map, const QString &key)
{
    const QString gross = map[key];
    const QString net = getNetAmount(gross);
    map[key + QStringLiteral("_NET")] = net;
    map[key + QStringLiteral("_VAT")] = calcVatAmount(gross, net);
}
