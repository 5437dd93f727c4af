#pragma once

#include "db/KxSqlError.h"

// A statement the database did not answer: kept out by another workstation's write held past the
// busy wait, cut off by a dropped connection, or ended with its transaction by another
// workstation's change. KxSQL throws it to its caller instead of leaving
// an empty result or calling its error event, so that no command goes on with a part of its data;
// the application's handler shows the text for the user.
class KxSqlNoAnswer : public KxSqlError {
public:
    explicit KxSqlNoAnswer(const KxSqlError &cause);

    // Begins the line under the user's text that quotes the database's own message.
    static inline const QString DetailStart = QStringLiteral("Meldung der Datenbank: ");

    // The user's text: a German sentence for the kind of failure ending with what to do, and the
    // database's own message as a detail line under it.
    const QString &userText() const { return m_userText; }
    const char *what() const noexcept override { return m_userUtf8.constData(); }

private:
    QString m_userText;
    QByteArray m_userUtf8;
};
