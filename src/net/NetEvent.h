#pragma once

#include <QString>
#include <cstdint>

// One event row addressed to a session, as fetched.
struct NetEvent {
    QString sender;
    QString receiver;
    QString event;
    // Empty when the event was sent without data.
    QString data;
    // Unix seconds on the sender's clock.
    int64_t time = 0;
    int msgIdx = 0;
    QString eventId;
};
