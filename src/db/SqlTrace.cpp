#include "db/SqlTrace.h"

#include "platform/AppPaths.h"
#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>
#include <mutex>
#include <set>

namespace {

// A statement of several MB (a long list of ids) is written at once rather than kept.
constexpr qsizetype MaxWaitingBytes = 1 << 20;

// The traces of the program, for the writing before an exception is reported.
struct Traces {
    std::mutex lock;
    std::set<SqlTrace *> all;
};

Traces &traces()
{
    static Traces instance;
    return instance;
}

} // namespace

SqlTrace::SqlTrace(qint64 sizeLimit) : m_sizeLimit(sizeLimit)
{
    const std::lock_guard guard(traces().lock);
    traces().all.insert(this);
}

SqlTrace::~SqlTrace()
{
    {
        const std::lock_guard guard(traces().lock);
        traces().all.erase(this);
    }
    flush();
}

void SqlTrace::setFileName(const QString &fileName)
{
    flush();
    m_fileName = fileName;
    m_file.close();
}

QString SqlTrace::localPath() const
{
    static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z]:[\\/])"));
    QString path = m_fileName;
    if (path.contains(drive))
        return AppPaths::inProgramFolder(path.mid(3));
    path.replace(u'\\', u'/');
    return QDir::isAbsolutePath(path) ? path : AppPaths::inProgramFolder(path);
}

void SqlTrace::setActive(bool active)
{
    if (!active) {
        flush();
        m_file.close();
        m_waiting = QByteArray(); // a trace switched off holds no memory
    }
    m_active = active;
}

void SqlTrace::record(const QString &category, const QString &text)
{
    if (!m_active)
        return;
    if (m_waiting.isEmpty())
        m_file.setPath(localPath()); // the program folder may have changed since the last entry
    const qsizetype entryStart = m_waiting.size();
    m_entries.append(m_waiting, Clock::instance().civilSeconds(), category, text);
    const qint64 sizeBefore = m_file.size() + entryStart;
    if (sizeBefore > 0 && sizeBefore + (m_waiting.size() - entryStart) > m_sizeLimit)
        startNewFileBefore(entryStart);
    if (m_waiting.size() >= MaxWaitingBytes)
        flush();
    else
        writeSoon();
}

void SqlTrace::startNewFileBefore(qsizetype entryStart)
{
    if (entryStart > 0) {
        m_file.append(QByteArrayView(m_waiting).first(entryStart));
        m_waiting.remove(0, entryStart);
    }
    m_file.moveAside();
}

void SqlTrace::flush()
{
    if (m_waiting.isEmpty())
        return;
    m_file.append(m_waiting);
    m_waiting.truncate(0); // keeps its memory for the next entries
    if (m_writeTimer)
        m_writeTimer->stop();
}

void SqlTrace::flushAll()
{
    const std::lock_guard guard(traces().lock);
    for (SqlTrace *trace : traces().all)
        trace->flush();
}

void SqlTrace::recordInAll(const QString &category, const QString &text)
{
    const std::lock_guard guard(traces().lock);
    for (SqlTrace *trace : traces().all) {
        trace->record(category, text);
        trace->flush();
    }
}

void SqlTrace::writeSoon()
{
    // A thread without an event loop writes at the other moments only.
    if (!QAbstractEventDispatcher::instance())
        return;
    if (!m_writeTimer) {
        m_writeTimer = std::make_unique<QTimer>();
        m_writeTimer->setSingleShot(true);
        m_writeTimer->setInterval(WriteDelayMilliseconds);
        QObject::connect(m_writeTimer.get(), &QTimer::timeout, [this] { flush(); });
    }
    if (!m_writeTimer->isActive())
        m_writeTimer->start();
}
