#include "documents/OfficeWatch.h"

#include "documents/OfficeDesktop.h"
#include "documents/OfficeProcess.h"
#include "documents/UnoRuntime.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace {

// Often enough that the office is gone the moment the user looks, rarely enough to cost nothing.
constexpr unsigned long PollMs = 500;

QString &chosenProgram()
{
    static QString program;
    return program;
}

} // namespace

void OfficeWatch::start(const QString &connection)
{
    QProcess process;
    process.setProgram(program());
    process.setArguments({connection});
    // Nothing of the watch ties up the output the program's caller reads.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

void OfficeWatch::run(const QString &connection)
{
    const std::shared_ptr<UnoRuntime> runtime = UnoRuntime::shared(UnoRuntime::installationProgramFolder());
    if (!runtime)
        return;
    const QString pipeName = connection.section(QStringLiteral("name="), 1);
    // An office on a busy machine may not answer at the first call: it is asked again for as
    // long as it runs.
    while (OfficeProcess::listensAt(pipeName)) {
        try {
            const auto desktop = officeDesktop(runtime->state(), connection);
            // An office whose end was refused (a dialog still open) is asked again.
            while (hasDocuments(desktop) || !desktop->terminate())
                QThread::msleep(PollMs);
            return;
        } catch (const css::uno::Exception &) {
            // The office ended with the user's last document, or did not answer this time.
        }
        QThread::msleep(PollMs);
    }
}

QString OfficeWatch::program()
{
    if (!chosenProgram().isEmpty())
        return chosenProgram();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/brelvo-officewatch");
}

void OfficeWatch::setProgram(const QString &program)
{
    chosenProgram() = program;
}
