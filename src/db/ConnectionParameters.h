#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Connection parameters by name, in the order first set; names match regardless of case, as
// the keys of the connection files do.
class ConnectionParameters {
public:
    ConnectionParameters() = default;
    // From "name=value" lines.
    static ConnectionParameters fromLines(const QStringList &lines);
    // Names and values as the map holds them, untrimmed.
    static ConnectionParameters fromMap(const QMap<QString, QString> &map);

    // Replaces the value of a parameter of that name, or appends one.
    void set(const QString &name, const QString &value);
    // Sets every parameter of the other list.
    void merge(const ConnectionParameters &other);
    // Empty when missing.
    QString value(const QString &name) const;
    // "name=value" lines in order.
    QStringList lines() const;

private:
    qsizetype indexOf(const QString &name) const;

    QList<std::pair<QString, QString>> m_entries;
};
