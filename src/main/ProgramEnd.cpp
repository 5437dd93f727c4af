#include "main/ProgramEnd.h"

#include "platform/ModalRunner.h"

#include <QCoreApplication>

void requestProgramEnd()
{
    ModalRunner::setEndRequested(true);
    QCoreApplication::exit(0);
}
