/*
 * Keeps name and value pairs in a list whose order survives replacement. Lines and merges go
 * through set, which trims both parts and finds an existing name through indexOf; fromMap appends
 * directly instead.
 */
#include "db/ConnectionParameters.h"

ConnectionParameters ConnectionParameters::fromLines(const QStringList &lines)
{
    ConnectionParameters parameters;
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // The first equals sign splits the line, so "a=b=c" gives the value "b=c"; a line without
        // one, or starting with it, is dropped.
        if (equals > 0)
            parameters.set(line.left(equals), line.mid(equals + 1));
    }
    return parameters;
}

ConnectionParameters ConnectionParameters::fromMap(const QMap<QString, QString> &map)
{
    // Kept as given: the Zeos back end takes a password with its blanks, and set() trims for
    // the dbExpress parameter list.
    ConnectionParameters parameters;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parameters.m_entries.append({it.key(), it.value()});
    return parameters;
}

void ConnectionParameters::set(const QString &name, const QString &value)
{
    const QString trimmedName = name.trimmed();
    const qsizetype index = indexOf(trimmedName);
    // Only the value changes: the entry keeps its place and the spelling of the name that came
    // first.
    if (index >= 0)
        m_entries[index].second = value.trimmed();
    else
        m_entries.append({trimmedName, value.trimmed()});
}

void ConnectionParameters::merge(const ConnectionParameters &other)
{
    // Values that fromMap kept untrimmed lose their outer blanks here, as set trims them.
    for (const auto &[name, value] : other.m_entries)
        set(name, value);
}

QString ConnectionParameters::value(const QString &name) const
{
    const qsizetype index = indexOf(name);
    return index >= 0 ? m_entries[index].second : QString();
}

QStringList ConnectionParameters::lines() const
{
    QStringList lines;
    for (const auto &[name, value] : m_entries)
        lines << name + u'=' + value;
    return lines;
}

qsizetype ConnectionParameters::indexOf(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
