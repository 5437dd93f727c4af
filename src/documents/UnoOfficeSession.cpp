#include "documents/UnoOfficeSession.h"

#include "documents/UnoRuntime.h"
#include "documents/UnoRuntimeState.h"
#include "documents/UnoText.h"
#include "platform/AppPaths.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>

using rtl::OUString;

namespace {

constexpr int EndWaitMs = 20'000;

// Whether a document is open in the office; a start screen or other window without a document
// does not count.
bool hasDocuments(const css::uno::Reference<css::frame::XDesktop2> &desktop)
{
    const auto components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        if (css::uno::Reference<css::frame::XModel>(components->nextElement(), css::uno::UNO_QUERY).is())
            return true;
    }
    return false;
}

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
    if (terminateOffice() && !m_process.waitForEnd(EndWaitMs))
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
        UnoRuntimeState &state = m_runtime->state();
        const auto resolver = css::bridge::UnoUrlResolver::create(state.context);
        const css::uno::Reference<css::uno::XComponentContext> office(
            resolver->resolve(
                toOUString(QStringLiteral("uno:") + connection() + QStringLiteral(";urp;StarOffice.ComponentContext"))),
            css::uno::UNO_QUERY_THROW);
        const auto desktop = css::frame::Desktop::create(office);
        if (!m_process.headless() && hasDocuments(desktop))
            return false;
        desktop->terminate();
    } catch (const css::uno::Exception &) {
        // An office that no longer answers is ended by its id.
    }
    return true;
}
