#pragma once

#include <QByteArray>
#include <QString>
#include <map>

// Orders passenger descriptions by their bytes, as the requests list shows its count columns.
struct ByteWiseLess {
    bool operator()(const QString &left, const QString &right) const { return left.toUtf8() < right.toUtf8(); }
};

// A count per passenger description.
using PassengerCounts = std::map<QString, int, ByteWiseLess>;

// The requests frame's copy of one row of the booking-requests table: its texts as read, and its
// passenger counts with an entry for every description of the listed requests.
struct RequestRecord {
    QString ID;
    QString TYPE;
    QString PROCESSED;
    QString REQ_DATE;
    QString REQ_TIME;
    QString NAME;
    QString SURNAME;
    QString TITLE;
    QString STREET;
    QString ZIP_CODE;
    QString CITY;
    QString COUNTRY;
    QString PHONE_BUSINESS;
    QString PHONE_PRIVATE;
    QString FAX;
    QString EMAIL;
    QString OBJECT_ID;
    QString OBJECT_NAME;
    QString START;
    QString END;
    QString MESSAGE;
    PassengerCounts passengers;
};
