#include "documents/UnoOfficeSession.h"

#include "documents/OfficeDesktop.h"
#include "documents/OfficeWatch.h"
#include "documents/UnoRuntime.h"
#include "platform/AppPaths.h"

namespace {

constexpr int EndWaitMs = 20'000;

} // namespace

std::shared_ptr<OfficeSession> UnoOfficeSession::shared()
{
    static std::weak_ptr<OfficeSession> living;
    if (auto session = living.lock())
        return session;
    const QString programFolder = UnoRuntime::installationProgramFolder();
    std::shared_ptr<UnoRuntime> runtime = UnoRuntime::shared(programFolder);
    if (!runtime)
        return nullptr;
    OfficeProcess process(programFolder + QStringLiteral("/soffice"),
                          AppPaths::tmpFolder() + QStringLiteral("/OfficeProfile"), !OfficeProcess::displayAvailable());
    if (!process.start())
        return nullptr;
    auto session = std::make_shared<UnoOfficeSession>(std::move(runtime), std::move(process));
    living = session;
    return session;
}

UnoOfficeSession::UnoOfficeSession(std::shared_ptr<UnoRuntime> runtime, OfficeProcess process)
    : m_runtime(std::move(runtime)), m_process(std::move(process))
{
}

UnoOfficeSession::~UnoOfficeSession()
{
    if (!terminateOffice())
        OfficeWatch::start(connection());
    else if (!m_process.waitForEnd(EndWaitMs))
        m_process.kill();
}

DispatchObject UnoOfficeSession::serviceManager()
{
    return m_runtime->serviceManager();
}

QString UnoOfficeSession::connection() const
{
    return QStringLiteral("pipe,name=") + m_process.pipeName();
}

bool UnoOfficeSession::terminateOffice()
{
    try {
        const auto desktop = officeDesktop(m_runtime->state(), connection());
        if (!m_process.headless() && hasDocuments(desktop))
            return false;
        desktop->terminate();
    } catch (const css::uno::Exception &) {
        // An office that no longer answers is ended by its id.
    }
    return true;
}
