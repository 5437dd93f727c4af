#pragma once

#include "documents/UnoRuntime.h"
#include "platform/Dispatch.h"

#include <com/sun/star/script/XInvocation2.hpp>
#include <com/sun/star/uno/Any.hxx>

#include <QStringList>
#include <memory>

// An office object (an interface or a structure) called by member name through the Invocation
// service. Arguments and results cross as QVariants: texts, integers, booleans, arrays and
// object handles. The service manager of the runtime also answers "Bridge_GetStruct", which
// makes a structure by its type name. Failures come back as automation status codes; the
// office's exception message is the exception description.
class UnoDispatch : public Dispatch {
public:
    // A handle for the value, or null for a value that holds no object.
    static DispatchObject wrap(const std::shared_ptr<UnoRuntime> &runtime, const css::uno::Any &value,
                               bool makesStructs = false);

    UnoDispatch(std::shared_ptr<UnoRuntime> runtime, css::uno::Any value,
                css::uno::Reference<css::script::XInvocation2> invocation, bool makesStructs);

    HResult resolveName(const QString &name, MemberId &id) override;
    Outcome invoke(MemberId id, Call call, const QVariantList &arguments) override;

    // The object itself; a structure with the values set through the handle so far.
    css::uno::Any value() const;

private:
    Outcome call(const QString &name, Call call, const css::uno::Sequence<css::uno::Any> &arguments);
    css::uno::Any makeStruct(const css::uno::Sequence<css::uno::Any> &arguments) const;

    std::shared_ptr<UnoRuntime> m_runtime;
    css::uno::Any m_value;
    css::uno::Reference<css::script::XInvocation2> m_invocation;
    bool m_makesStructs;
    QStringList m_members;
};

// Conversions between the two worlds, over the runtime's type converter. A handle of the
// program's own object becomes an object the office can call back.
css::uno::Any toUno(const std::shared_ptr<UnoRuntime> &runtime, const QVariant &value);
QVariant fromUno(const std::shared_ptr<UnoRuntime> &runtime, const css::uno::Any &value);
