/*
 * Turns a column's QVariant into text or numbers. The numeric reads settle null first, then parse
 * texts and bytes through asString(), and leave the remaining types to QVariant's own conversion.
 */
#include "db/KxField.h"

#include <QByteArray>

namespace {

bool isText(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

} // namespace

QString KxField::textOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

int KxField::asInteger() const
{
    return static_cast<int>(asLargeInt());
}

qint64 KxField::asLargeInt() const
{
    if (m_value.isNull())
        return 0;
    if (isText(m_value))
        return asString().trimmed().toLongLong();
    // The cast cuts a fraction toward zero, 2.7 to 2 and -2.7 to -2, where QVariant's toLongLong()
    // would round it.
    if (m_value.typeId() == QMetaType::Double || m_value.typeId() == QMetaType::Float)
        return static_cast<qint64>(m_value.toDouble());
    return m_value.toLongLong();
}

double KxField::asFloat() const
{
    if (m_value.isNull())
        return 0.0;
    if (isText(m_value))
        return asString().trimmed().toDouble();
    return m_value.toDouble();
}
