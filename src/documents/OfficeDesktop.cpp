/*
 * Reaches a running office over UNO and checks whether it has documents open. The desktop obtained
 * by the first function is what the second one examines.
 */
#include "documents/OfficeDesktop.h"

#include "documents/UnoRuntimeState.h"
#include "documents/UnoText.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>

css::uno::Reference<css::frame::XDesktop2> officeDesktop(UnoRuntimeState &runtime, const QString &connection)
{
    const auto resolver = css::bridge::UnoUrlResolver::create(runtime.context);
    // UNO_QUERY_THROW turns an empty answer into an exception, so the desktop is not created from
    // a null context.
    const css::uno::Reference<css::uno::XComponentContext> office(
        resolver->resolve(
            toOUString(QStringLiteral("uno:") + connection + QStringLiteral(";urp;StarOffice.ComponentContext"))),
        css::uno::UNO_QUERY_THROW);
    return css::frame::Desktop::create(office);
}

bool hasDocuments(const css::uno::Reference<css::frame::XDesktop2> &desktop)
{
    const auto components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        // The query yields an empty reference for a component without XModel, which is skipped;
        // the first model found ends the search.
        if (css::uno::Reference<css::frame::XModel>(components->nextElement(), css::uno::UNO_QUERY).is())
            return true;
    }
    return false;
}
