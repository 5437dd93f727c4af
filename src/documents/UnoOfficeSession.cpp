/*
 * Keeps one office process for the whole program behind a shared pointer. A request reuses the
 * session while its process runs and the profile base is unchanged; otherwise the program drops
 * its share and starts another. The office is ended in the destructor, and so only when the last
 * holder has let go.
 */
#include "documents/UnoOfficeSession.h"

#include "documents/OfficeDesktop.h"
#include "documents/OfficeWatch.h"
#include "documents/UnoRuntime.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>

namespace {

constexpr int EndWaitMs = 20'000;

QString profileBase()
{
    return AppPaths::tmpFolder() + QStringLiteral("/OfficeProfile");
}

// Held for the program, not by any link: releasing a document manager leaves the office running.
std::shared_ptr<UnoOfficeSession> &programSession()
{
    static std::shared_ptr<UnoOfficeSession> session;
    return session;
}

// Each step needs the one before it, and a failure at any of them gives null. The profile claim
// moves into the session together with the process that uses its folder.
std::shared_ptr<UnoOfficeSession> startSession()
{
    const QString programFolder = UnoRuntime::installationProgramFolder();
    std::shared_ptr<UnoRuntime> runtime = UnoRuntime::shared(programFolder);
    if (!runtime)
        return nullptr;
    OfficeProfileClaim profile(profileBase());
    if (profile.folder().isEmpty())
        return nullptr;
    OfficeProcess process(programFolder + QStringLiteral("/soffice"), profile.folder(),
                          !OfficeProcess::displayAvailable());
    if (!process.start())
        return nullptr;
    return std::make_shared<UnoOfficeSession>(std::move(runtime), std::move(profile), std::move(process));
}

} // namespace

std::shared_ptr<OfficeSession> UnoOfficeSession::shared()
{
    std::shared_ptr<UnoOfficeSession> &session = programSession();
    // An office of another program folder belongs to another program.
    if (session && (!session->isRunning() || session->m_profileBase != profileBase()))
        endProgramOffice();
    // Also empty after a failed start, so the next request tries again.
    if (!session) {
        session = startSession();
        // A static initializer runs once, so the routine is registered a single time however many
        // sessions follow.
        static const bool endsWithTheProgram = [] {
            qAddPostRoutine(&UnoOfficeSession::endProgramOffice);
            return true;
        }();
        Q_UNUSED(endsWithTheProgram);
    }
    return session;
}

void UnoOfficeSession::endProgramOffice()
{
    programSession().reset();
}

UnoOfficeSession::UnoOfficeSession(std::shared_ptr<UnoRuntime> runtime, OfficeProfileClaim profile,
                                   OfficeProcess process)
    : m_runtime(std::move(runtime)), m_profileBase(profileBase()), m_profile(std::move(profile)),
      m_process(std::move(process))
{
}

UnoOfficeSession::~UnoOfficeSession()
{
    if (!isRunning())
        return;
    // With documents still shown, the watch gets the connection text, as this object is about to
    // go. Otherwise the office has 20 seconds to end before it is killed.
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

bool UnoOfficeSession::isRunning() const
{
    return m_process.isRunning();
}

void UnoOfficeSession::retire()
{
    // A session already replaced must not end its successor. The reset may destroy this object, so
    // nothing may follow it here.
    if (programSession().get() == this)
        endProgramOffice();
}

bool UnoOfficeSession::terminateOffice()
{
    try {
        const auto desktop = officeDesktop(m_runtime->state(), connection());
        // A headless office shows nothing to the user, so its documents do not hold it back.
        if (!m_process.headless() && hasDocuments(desktop))
            return false;
        desktop->terminate();
    } catch (const css::uno::Exception &) {
        // An office that no longer answers is ended by its id.
    }
    // Also reached after an exception, so that the destructor goes on to wait and, if need be,
    // kill.
    return true;
}
