/*
 * Runs one pass from two triggers, the dispatcher about to block and a 0 ms single-shot timer, so
 * a pass that is not done keeps the loop turning without input.
 */
#include "main/IdlePump.h"
#include "platform/CommandConnect.h"

#include <QAbstractEventDispatcher>
#include <QThread>

IdlePump::IdlePump(Pass pass, QObject *parent) : QObject(parent), m_pass(std::move(pass))
{
    m_again.setSingleShot(true);
    m_again.setInterval(0);
    connectCommand(&m_again, &QTimer::timeout, this, &IdlePump::runPass);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connectCommand(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdlePump::runPass);
}

void IdlePump::runPass()
{
    // A pass that opens a nested event loop must not start another inside it.
    if (m_running)
        return;
    m_running = true;
    // Starts as true, so a pass that leaves its argument alone lets the loop wait.
    bool done = true;
    m_pass(done);
    m_running = false;
    if (!done && !m_again.isActive())
        m_again.start();
}
