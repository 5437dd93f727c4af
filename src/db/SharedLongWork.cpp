#include "db/SharedLongWork.h"

#include "db/KxSqlError.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <mutex>

namespace {

SharedLongWork::Mark installedMark;
SharedLongWork::Probe installedProbe;
std::atomic<int> running = 0;
// The window's thread alone: whether the mark stands.
bool marked = false;
// The probe's own statements never ask again.
thread_local bool probing = false;
std::mutex marksQueryMutex;
QString installedMarksQuery;

// The coordination runs in the window's thread.
bool inWindowThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// In the window's thread: the mark follows the long work running.
void follow() noexcept
{
    const bool wanted = running > 0;
    if (!installedMark || wanted == marked)
        return;
    try {
        installedMark(wanted);
        marked = wanted;
    } catch (const KxSqlError &) {
        // The mark is the others' courtesy: an outage of the coordination leaves them their wait.
    }
}

// Long work of another thread is marked once the window's thread gets to it.
void followFromAnyThread()
{
    if (inWindowThread())
        follow();
    else if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [] { follow(); }, Qt::QueuedConnection);
}

} // namespace

namespace SharedLongWork {

void install(Mark mark, Probe probe)
{
    installedMark = std::move(mark);
    installedProbe = std::move(probe);
    marked = false;
}

Running::Running()
{
    ++running;
    followFromAnyThread();
}

Running::~Running()
{
    --running;
    followFromAnyThread();
}

bool anotherWorkstations()
{
    if (!installedProbe || probing || !inWindowThread())
        return false;
    probing = true;
    bool marked = false;
    try {
        marked = installedProbe();
    } catch (const KxSqlError &) {
        // Unread, the wait is taken for a row's.
    }
    probing = false;
    return marked;
}

void setMarksQuery(QString query)
{
    const std::lock_guard lock(marksQueryMutex);
    installedMarksQuery = std::move(query);
}

QString marksQuery()
{
    const std::lock_guard lock(marksQueryMutex);
    return installedMarksQuery;
}

QString text()
{
    return QStringLiteral("Ein anderer Arbeitsplatz passt gerade die Datenbank an die neue Version an.\n"
                          "Bitte warten Sie, bis er damit fertig ist …");
}

} // namespace SharedLongWork
