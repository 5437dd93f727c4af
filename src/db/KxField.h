#pragma once

#include <QString>
#include <QVariant>

// One column value of the current row of a KxDataSet, read the ways the program reads it.
class KxField {
public:
    KxField(QString fieldName, QVariant value) : m_fieldName(std::move(fieldName)), m_value(std::move(value)) {}

    const QString &fieldName() const { return m_fieldName; }
    const QVariant &value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }

    // NULL reads as an empty text; bytes are taken as UTF-8.
    QString asString() const { return textOf(m_value); }
    // A value read as asString() reads it.
    static QString textOf(const QVariant &value);
    // NULL and unreadable texts read as 0.
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;

private:
    QString m_fieldName;
    QVariant m_value;
};
