#include "db/SqlQuoting.h"

SqlQuoting::SqlQuoting(QString tableSign, QString valueSign, EscapeRule rule, bool useAddSlashes)
    : m_tableSign(std::move(tableSign)), m_valueSign(std::move(valueSign)), m_rule(rule), m_useAddSlashes(useAddSlashes)
{
}

QString SqlQuoting::table(const QString &name) const
{
    QString text;
    appendTable(text, name);
    return text;
}

QString SqlQuoting::value(const QString &value) const
{
    QString text;
    appendValue(text, value);
    return text;
}

void SqlQuoting::appendTable(QString &text, const QString &name) const
{
    text += m_tableSign;
    text += name;
    text += m_tableSign;
}

void SqlQuoting::appendValue(QString &text, const QString &value) const
{
    text += m_valueSign;
    if (m_useAddSlashes || !SqlEscaping::isEscaped(value, m_rule))
        SqlEscaping::appendEscaped(text, value, m_rule);
    else
        text += value;
    text += m_valueSign;
}

namespace {

// The end of the run of ASCII digits that starts at position.
qsizetype digitsEnd(const QString &value, qsizetype position)
{
    while (position < value.size() && value[position] >= u'0' && value[position] <= u'9')
        ++position;
    return position;
}

} // namespace

bool SqlQuoting::isNumber(const QString &value)
{
    if (value == u"NULL")
        return true;
    const qsizetype integerStart = value.startsWith(u'-') ? 1 : 0;
    const qsizetype integerEnd = digitsEnd(value, integerStart);
    if (integerEnd == integerStart)
        return false;
    if (integerEnd == value.size())
        return true;
    if (value[integerEnd] != u'.')
        return false;
    const qsizetype fractionEnd = digitsEnd(value, integerEnd + 1);
    return fractionEnd > integerEnd + 1 && fractionEnd == value.size();
}
