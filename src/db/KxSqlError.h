#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A failure inside the SQL component: the driver's message, or one of the component's own.
// KxSQL catches it and hands it to its error event together with the operation's tag.
class KxSqlError : public std::exception {
public:
    explicit KxSqlError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
