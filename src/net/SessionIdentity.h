#pragma once

#include <QString>
#include <cstdint>

// Who this instance is among the sessions that share the database.
struct SessionIdentity {
    // 32 upper-case hexadecimal digits, made once per process.
    QString id;
    // The computer name, "/" and the user name.
    QString name;

    static SessionIdentity ofThisProcess(int64_t utcSeconds);
};

// A new id made the way the session id is: the MD5 digest of a random number, the Unix time,
// the computer name and the user name, written one after the other.
QString makeCoordinationId(int64_t utcSeconds);
