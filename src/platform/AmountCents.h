#pragma once

#include <QtGlobal>
#include <cmath>

// An amount as a whole number of hundredths, rounded to the nearest with an exact half going to
// the even one (as NumberFormat::roundHundredthsHalfEven). Amounts compared or added this way are
// exact, whatever binary fraction they were read as: 2.3 in single precision is 230 cents.
inline qint64 centsHalfEven(double value)
{
    return static_cast<qint64>(std::nearbyint(value / 0.01));
}
