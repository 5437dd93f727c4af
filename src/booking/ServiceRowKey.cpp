/*
 * Joins the three parts after passing the price through a float; an unreadable price gives 0.00.
 */
#include "booking/ServiceRowKey.h"

#include "app/Conversions.h"
#include "booking/AmountText.h"

QString serviceRowKey(const QString &name, const QString &chunks, const QString &singlePrice)
{
    const float price = SafeStrToFloatInt(singlePrice, 0);
    return name + u'.' + chunks + u'.' + AmountText::write(static_cast<double>(price));
}
