#include "main/ProgramEnd.h"

#include "platform/ModalRunner.h"

#include <QCoreApplication>
#include <QList>
#include <utility>

namespace {

QList<std::function<void()>> &finalSteps()
{
    static QList<std::function<void()>> steps;
    return steps;
}

} // namespace

void requestProgramEnd()
{
    ModalRunner::setEndRequested(true);
    // Only a flag for the loops: each returns once the code it called has returned to it.
    QCoreApplication::exit(0);
}

void requestProgramEnd(std::function<void()> finalStep)
{
    if (finalStep)
        finalSteps().append(std::move(finalStep));
    requestProgramEnd();
}

void runProgramEnd()
{
    // A step may request the end again; what it adds runs too.
    while (!finalSteps().isEmpty())
        finalSteps().takeFirst()();
}
