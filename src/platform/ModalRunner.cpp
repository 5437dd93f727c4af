/*
 * Sends modal dialogs through one replaceable runner and lets a program-wide end request close
 * them. The flag is tested before a dialog runs and stored before open runs are cancelled, so a
 * dialog opened while the others unwind is refused at once.
 */
#include "platform/ModalRunner.h"

#include <QDialog>
#include <atomic>

namespace {
std::atomic<ModalRunner *> installedRunner{nullptr};
std::atomic<bool> endWasRequested{false};
} // namespace

ModalRunner &ModalRunner::instance()
{
    static StandardModalRunner standard;
    ModalRunner *runner = installedRunner.load();
    return runner ? *runner : standard;
}

void ModalRunner::setInstance(ModalRunner *runner)
{
    installedRunner.store(runner);
}

int ModalRunner::exec(QDialog &dialog)
{
    if (endRequested())
        return CancelResult;
    return instance().run(dialog);
}

void ModalRunner::setEndRequested(bool requested)
{
    endWasRequested.store(requested);
    if (requested)
        instance().cancelOpenRuns();
}

bool ModalRunner::endRequested()
{
    return endWasRequested.load();
}

int StandardModalRunner::run(QDialog &dialog)
{
    m_openRuns.append(&dialog);
    const int result = dialog.exec();
    // Entries whose dialog was destroyed in the meantime read as null and go too.
    m_openRuns.removeIf([&dialog](const QPointer<QDialog> &open) { return !open || open == &dialog; });
    return result;
}

void StandardModalRunner::cancelOpenRuns()
{
    // Innermost first, so every nested event loop unwinds in its own order.
    const QList<QPointer<QDialog>> openRuns = m_openRuns;
    // Walks a copy, because run() changes m_openRuns as dialogs open and return.
    for (auto it = openRuns.rbegin(); it != openRuns.rend(); ++it) {
        if (*it)
            (*it)->done(CancelResult);
    }
}

int ScriptedModalRunner::run(QDialog &dialog)
{
    m_dialogsRun.append(dialog.objectName());
    if (m_steps.isEmpty())
        return CancelResult;
    // Taken off the list before it is called, so a dialog opened inside the step gets the
    // following one.
    const Step step = m_steps.takeFirst();
    return step(dialog);
}
