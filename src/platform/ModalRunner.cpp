#include "platform/ModalRunner.h"

#include <QDialog>
#include <atomic>

namespace {
std::atomic<ModalRunner *> installedRunner{nullptr};
constexpr int CloseBoxResult = 2;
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

int StandardModalRunner::run(QDialog &dialog)
{
    return dialog.exec();
}

int ScriptedModalRunner::run(QDialog &dialog)
{
    m_dialogsRun.append(dialog.objectName());
    if (m_steps.isEmpty())
        return CloseBoxResult;
    const Step step = m_steps.takeFirst();
    return step(dialog);
}
