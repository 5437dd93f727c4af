/*
 * Gives the day and month key filters a field's text and the next key, and checks the effect they
 * answer. The text is what stands in the field before the key is entered. The filters only return
 * a KeyEffect and leave it to the caller to carry it out, so no widget is needed here.
 */
#include "booking/TaxDateKeyFilter.h"

#include <gtest/gtest.h>

namespace {

using TaxDateKeyFilter::Backspace;
using TaxDateKeyFilter::KeyEffect;

struct KeyCase {
    QString field;
    QChar key;
    KeyEffect effect;
};

TEST(TaxDateKeyFilter, DayField)
{
    // No day begins with 4 to 9, so these get a zero in front. After 3 only 0 and 1 pass, and 00
    // is refused. A second digit that fits moves on to the next field, and "03" is treated like
    // "3".
    const QList<KeyCase> cases = {
        {"12", Backspace, KeyEffect::Pass},
        {"", Backspace, KeyEffect::Swallow},
        {"", u'0', KeyEffect::Pass},
        {"", u'3', KeyEffect::Pass},
        {"", u'4', KeyEffect::PadZeroThenPass},
        {"", u'9', KeyEffect::PadZeroThenPass},
        {"", u'a', KeyEffect::Swallow},
        {"3", u'0', KeyEffect::PassThenNextField},
        {"3", u'1', KeyEffect::PassThenNextField},
        {"03", u'1', KeyEffect::PassThenNextField},
        {"3", u'2', KeyEffect::Swallow},
        {"3", u'x', KeyEffect::Swallow},
        {"0", u'1', KeyEffect::PassThenNextField},
        {"0", u'9', KeyEffect::PassThenNextField},
        {"0", u'0', KeyEffect::Swallow},
        {"1", u'0', KeyEffect::PassThenNextField},
        {"2", u'9', KeyEffect::PassThenNextField},
        {"2", u'.', KeyEffect::Swallow},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(TaxDateKeyFilter::dayKey(c.field, c.key), c.effect)
            << c.field.toStdString() << " + " << QString(c.key).toStdString();
}

TEST(TaxDateKeyFilter, MonthField)
{
    // No month begins with 2 to 9, so these get a zero in front, while 13 and 00 are refused. A
    // complete month stays in its field. Backspace leads from the empty month back to the day.
    const QList<KeyCase> cases = {
        {"", Backspace, KeyEffect::PreviousField},
        {"1", Backspace, KeyEffect::Pass},
        {"", u'0', KeyEffect::Pass},
        {"", u'1', KeyEffect::Pass},
        {"", u'2', KeyEffect::PadZeroThenPass},
        {"", u'9', KeyEffect::PadZeroThenPass},
        {"", u'-', KeyEffect::Swallow},
        {"1", u'0', KeyEffect::Pass},
        {"1", u'2', KeyEffect::Pass},
        {"01", u'2', KeyEffect::Pass},
        {"1", u'3', KeyEffect::Swallow},
        {"0", u'1', KeyEffect::Pass},
        {"0", u'9', KeyEffect::Pass},
        {"0", u'0', KeyEffect::Swallow},
        {"0", u'a', KeyEffect::Swallow},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(TaxDateKeyFilter::monthKey(c.field, c.key), c.effect)
            << c.field.toStdString() << " + " << QString(c.key).toStdString();
}

} // namespace
