#pragma once

#include <QString>

// Orders texts by their stored bytes (UTF-8, compared as unsigned), a text that is the beginning
// of another first: the order in which the program lists names everywhere.
struct ByteOrderLess {
    bool operator()(const QString &left, const QString &right) const { return left.toUtf8() < right.toUtf8(); }
};
