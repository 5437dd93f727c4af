#include "net/SessionIdentity.h"

#include "app/MD5Checksum.h"
#include "app/SystemValues.h"

#include <QRandomGenerator>

namespace {

// Drawn from the system-seeded generator: two processes of one user on one computer that start
// in the same second must not share an id.
int drawIdNumber()
{
    return QRandomGenerator::global()->bounded(10000000, 99999999);
}

} // namespace

SessionIdentity SessionIdentity::ofThisProcess(int64_t utcSeconds)
{
    return {makeCoordinationId(utcSeconds), GetLocalComputerName() + u'/' + GetLocalUserName()};
}

QString makeCoordinationId(int64_t utcSeconds)
{
    return CMD5Checksum::MD5OfString(QString::number(drawIdNumber()) + QString::number(utcSeconds) +
                                     GetLocalComputerName() + GetLocalUserName());
}
