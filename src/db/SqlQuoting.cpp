/*
 * Writes table names and values between the signs of a connection, and tells whether a text is a
 * plain number. table() and value() each size a StatementWriter, let putTable() or putValue() fill
 * it and take the text out. isNumber() needs no object.
 */
#include "db/SqlQuoting.h"

#include "db/StatementWriter.h"

SqlQuoting::SqlQuoting(QString tableSign, QString valueSign, EscapeRule rule, bool useAddSlashes)
    : m_tableSign(std::move(tableSign)), m_valueSign(std::move(valueSign)), m_rule(rule), m_useAddSlashes(useAddSlashes)
{
}

QString SqlQuoting::table(const QString &name) const
{
    StatementWriter text(name.size() + 2 * m_tableSign.size());
    putTable(text, name);
    return text.take();
}

QString SqlQuoting::value(const QString &value) const
{
    StatementWriter text(value.size() + 2 * m_valueSign.size() + 8);
    putValue(text, value);
    return text.take();
}

void SqlQuoting::putTable(StatementWriter &text, QStringView name) const
{
    text.put(m_tableSign);
    text.put(name);
    text.put(m_tableSign);
}

void SqlQuoting::putValue(StatementWriter &text, const QString &value) const
{
    text.put(m_valueSign);
    // With m_useAddSlashes on, a'' becomes a''''; with it off, it is found escaped and stays a''.
    if (m_useAddSlashes || !SqlEscaping::isEscaped(value, m_rule))
        SqlEscaping::putEscaped(text, value, m_rule);
    else
        text.put(value);
    text.put(m_valueSign);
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
    // Without a digit the end equals the start, which refuses an empty text and a lone "-".
    if (integerEnd == integerStart)
        return false;
    if (integerEnd == value.size())
        return true;
    if (value[integerEnd] != u'.')
        return false;
    const qsizetype fractionEnd = digitsEnd(value, integerEnd + 1);
    // For "5." the fraction ends at 2, where it began, so a bare point is refused; "1.5x" ends at
    // 3 of 4.
    return fractionEnd > integerEnd + 1 && fractionEnd == value.size();
}
