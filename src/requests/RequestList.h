#pragma once

#include "requests/RequestRecord.h"

#include <QStringList>
#include <vector>

class DBAdapter;
class KxSQL;

// The booking requests as the requests frame lists them: the unprocessed ones (all with
// allRequests) in the order of their START texts, every record counting every description that
// a listed request names.
struct RequestList {
    std::vector<RequestRecord> records;
    // The descriptions, byte-wise ascending.
    QStringList descriptions;
    // The ID of the request of every count that is no whole number, once per such count.
    QStringList badCounts;
};

RequestList loadRequestList(KxSQL &sql, const DBAdapter &dictionary, bool allRequests);
