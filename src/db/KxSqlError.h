#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// What kept a statement from running, as far as the program acts on it.
enum class SqlFailureKind {
    // The engine refused the statement itself.
    Refused,
    // Another connection held the file with its write longer than the session waits.
    Busy,
    // The server connection is gone; the next statement connects anew.
    ConnectionLost,
    // Another connection's concurrent change ended the transaction (a deadlock the engine broke):
    // nothing of it stands, and the work may be tried again.
    Conflict,
    // The server takes no further connection: every one it allows (max_connections) is taken.
    ServerFull,
    // The statement is larger than the server takes (max_allowed_packet); the server has closed
    // the connection, and the next statement connects anew.
    TooLarge,
    // The database's user lacks the right to the statement.
    NoRights,
    // A text holds characters its column's character set does not know: the server would have
    // stored it with them replaced. Nothing of the write stands.
    TextNotHeld,
};

// A failure inside the SQL component: the driver's message, or one of the component's own.
// KxSQL catches it and hands it to its error event together with the operation's tag.
class KxSqlError : public std::exception {
public:
    explicit KxSqlError(QString message, SqlFailureKind kind = SqlFailureKind::Refused)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_kind(kind)
    {
    }

    const QString &message() const { return m_message; }
    SqlFailureKind kind() const { return m_kind; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    SqlFailureKind m_kind;
};
