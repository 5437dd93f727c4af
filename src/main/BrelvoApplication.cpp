#include "main/BrelvoApplication.h"

#include "app/FileError.h"
#include "db/DBAdapterError.h"
#include "db/KxSqlError.h"
#include "db/KxSqlNoAnswer.h"
#include "db/KxSqlRefusal.h"
#include "db/Minidb.h"
#include "db/SqlTrace.h"
#include "dialogs/Kxdialogclass.h"
#include "main/OutageAtCommandEdge.h"
#include "main/ProgramWidgets.h"
#include "main/RefusalAtCommandEdge.h"
#include "masterdata/DocumentTemplates.h"
#include "masterdata/OwnerList.h"
#include "owners/DateTextError.h"
#include "platform/CommandEdge.h"

#include <new>
#include <stdexcept>

namespace {

const QString ErrorComment = QStringLiteral("Fehler");
const QString UnexpectedError = QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.");
const QString OutOfMemory = QStringLiteral("Nicht genügend Arbeitsspeicher.");

// The program's own exceptions carry a message for the user (the strict readings of a request throw
// std::invalid_argument with one); others, from libraries, carry a technical English one, which the
// user is not shown.
bool carriesUserMessage(const std::exception &exception)
{
    return dynamic_cast<const std::invalid_argument *>(&exception) || dynamic_cast<const KxSqlError *>(&exception) ||
           dynamic_cast<const DBAdapterError *>(&exception) || dynamic_cast<const MiniDbFileError *>(&exception) ||
           dynamic_cast<const FileError *>(&exception) || dynamic_cast<const ConversionError *>(&exception) ||
           dynamic_cast<const IntegerConversionError *>(&exception) || dynamic_cast<const DateTextError *>(&exception);
}

QString messageOf(const std::exception &exception)
{
    if (carriesUserMessage(exception))
        return QString::fromUtf8(exception.what());
    return dynamic_cast<const std::bad_alloc *>(&exception) ? OutOfMemory : UnexpectedError;
}

// A failure that unwound through Qt's code: the trace keeps where it surfaced.
void traceCrossing(const std::exception *failure)
{
    const QString what = failure ? QString::fromUtf8(failure->what()) : QStringLiteral("(keine std::exception)");
    SqlTrace::recordInAll(QStringLiteral("error"), QStringLiteral("Fehler am Ende der Ereignisbehandlung: ") + what);
}

} // namespace

BrelvoApplication::BrelvoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setUpProgramWidgets(*this);
    installProgramFailureTeller();
    CommandEdge::setCrossingWitness(traceCrossing);
}

bool BrelvoApplication::notify(QObject *receiver, QEvent *event)
{
    return CommandEdge::deliverAtLastResort([&] { return QApplication::notify(receiver, event); });
}

void installProgramFailureTeller()
{
    CommandEdge::setTeller([](const std::exception *failure) {
        if (failure) {
            ApplicationEvents1Exception(*failure);
            return;
        }
        // Nothing to tell but that something failed.
        SqlTrace::flushAll();
        SimpleDiag(ErrorComment, UnexpectedError);
    });
}

bool deliverShowingExceptions(const std::function<bool()> &delivery)
{
    installProgramFailureTeller();
    return CommandEdge::deliver(delivery);
}

void ApplicationEvents1Exception(const std::exception &exception)
{
    if (const auto *refusal = dynamic_cast<const KxSqlRefusal *>(&exception)) {
        tellRefusalAtCommandEdge(*refusal);
        return;
    }
    if (const auto *outage = dynamic_cast<const KxSqlNoAnswer *>(&exception)) {
        // A refusal ends as every refusal does, whatever carried it to the edge.
        if (outage->kind() == SqlFailureKind::Refused)
            tellRefusalAtCommandEdge(KxSqlRefusal(*outage, QStringLiteral("KXSQL")));
        else
            tellOutageAtCommandEdge(*outage);
        return;
    }
    // The statements that led to it are in the trace before the user reads the message.
    SqlTrace::flushAll();
    SimpleDiag(ErrorComment, messageOf(exception));
}
