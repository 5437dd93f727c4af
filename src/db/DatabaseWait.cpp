/*
 * Holds the state behind waits on the database: one notice and one count of own works for the
 * whole process, and a count of short waits for each thread. Guard objects raise and lower the
 * counts, which busyText and limit read to choose the wording and the length of a wait.
 */
#include "db/DatabaseWait.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace {

DatabaseWait::Notice &installedNotice()
{
    static DatabaseWait::Notice notice;
    return notice;
}

// Counts instead of flags, so that with nested guards the state ends only when the last one goes.
thread_local int shortWaits = 0;
std::atomic<int> ownWorks = 0;

bool inWindowThread()
{
    // Without an application object no thread passes as the window's, and tell stays silent.
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

namespace DatabaseWait {

QString busyText()
{
    if (ownWorkBeside())
        return QStringLiteral("Der Brelvo legt gerade die Suchindizes der Datenbank an.\n"
                              "Bitte warten Sie, bis er damit fertig ist …");
    return QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben.\n"
                          "Bitte warten Sie, bis er damit fertig ist …");
}

OwnWorkBeside::OwnWorkBeside()
{
    ++ownWorks;
}

OwnWorkBeside::~OwnWorkBeside()
{
    --ownWorks;
}

bool ownWorkBeside()
{
    return ownWorks > 0;
}

QString reconnectText()
{
    return QStringLiteral("Die Verbindung zur Datenbank wird wiederhergestellt.\n"
                          "Bitte warten Sie …");
}

void setNotice(Notice notice)
{
    installedNotice() = std::move(notice);
}

void tell(const QString &awaited)
{
    if (installedNotice() && inWindowThread())
        installedNotice()(awaited);
}

std::chrono::milliseconds limit(std::chrono::milliseconds whole)
{
    // Can only shorten: 5000 ms becomes 100, while 50 ms stays 50.
    return shortWaits > 0 ? std::min(whole, ShortLimit) : whole;
}

ShortWait::ShortWait()
{
    ++shortWaits;
}

ShortWait::~ShortWait()
{
    --shortWaits;
}

} // namespace DatabaseWait
