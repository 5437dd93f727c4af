/*
 * Sets up the UNO context inside the program and takes it down again. The bootstrap variables are
 * set first, then the context is made, and from it come the services the object handles work with.
 * One runtime at a time is shared, and the handles made through it keep it alive.
 */
#include "documents/UnoRuntime.h"

#include "documents/UnoDispatch.h"
#include "documents/UnoRuntimeState.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/reflection/theCoreReflection.hpp>
#include <com/sun/star/script/Converter.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <QUrl>
#include <csignal>

using rtl::OUString;

namespace {

// Percent-encoding turns a space in the path into %20. That matters for UNO_TYPES, where a bare
// space separates two URLs.
OUString fileUrl(const QString &path)
{
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    return OUString(reinterpret_cast<const sal_Unicode *>(url.utf16()), static_cast<sal_Int32>(url.size()));
}

std::unique_ptr<UnoRuntimeState> bootstrap(const QString &programFolder)
{
    // An office that ends (or is ended) while the bridge still writes closes the pipe under it:
    // that write has to fail as a lost connection, not end the program by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    rtl::Bootstrap::set(OUString("URE_INTERNAL_LIB_DIR"), fileUrl(programFolder));
    // Without the office's own types the bridge drops at the first office object.
    rtl::Bootstrap::set(OUString("UNO_TYPES"),
                        fileUrl(programFolder + "/types.rdb") + " " + fileUrl(programFolder + "/types/offapi.rdb"));
    rtl::Bootstrap::set(OUString("UNO_SERVICES"), fileUrl(programFolder + "/services.rdb"));

    auto state = std::make_unique<UnoRuntimeState>();
    state->context = cppu::defaultBootstrap_InitialComponentContext();
    state->serviceManager = state->context->getServiceManager();
    // A missing Invocation service raises an exception here, which shared() turns into null.
    state->invocation.set(
        state->serviceManager->createInstanceWithContext(OUString("com.sun.star.script.Invocation"), state->context),
        css::uno::UNO_QUERY_THROW);
    state->converter = css::script::Converter::create(state->context);
    state->reflection = css::reflection::theCoreReflection::get(state->context);
    return state;
}

} // namespace

QString UnoRuntime::installationProgramFolder()
{
    return QStringLiteral(BRELVO_OFFICE_PROGRAM_DIR);
}

std::shared_ptr<UnoRuntime> UnoRuntime::shared(const QString &programFolder)
{
    // Held weakly, so that this variable does not keep the runtime alive. While one lives it is
    // returned whatever folder is asked for; the folder counts only when a new one is made.
    static std::weak_ptr<UnoRuntime> living;
    if (auto runtime = living.lock())
        return runtime;
    try {
        auto runtime = std::make_shared<UnoRuntime>(bootstrap(programFolder));
        living = runtime;
        return runtime;
    } catch (const css::uno::Exception &) {
        return nullptr;
    }
}

UnoRuntime::UnoRuntime(std::unique_ptr<UnoRuntimeState> state) : m_state(std::move(state)) {}

UnoRuntime::~UnoRuntime()
{
    // This local reference keeps the context alive while the members are cleared, so that it can
    // be disposed last.
    const css::uno::Reference<css::lang::XComponent> context(m_state->context, css::uno::UNO_QUERY);
    m_state->invocation.clear();
    m_state->converter.clear();
    m_state->reflection.clear();
    m_state->serviceManager.clear();
    m_state->context.clear();
    if (context.is())
        context->dispose();
}

DispatchObject UnoRuntime::serviceManager()
{
    // The handle shares ownership of the runtime, which must therefore already be held by a shared
    // pointer. The last argument switches on "Bridge_GetStruct".
    return UnoDispatch::wrap(shared_from_this(), css::uno::Any(m_state->serviceManager), true);
}
