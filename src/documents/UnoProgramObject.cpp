/*
 * Makes a program object callable by the office. ProgramInvocation translates the office's calls
 * by name into resolveName and invoke on the object, and the office's adapter factory puts the
 * interfaces the object names in front of it. ProgramObjects remembers the adapter made for each
 * object, so that handing over the same object again gives the same adapter while that one lives.
 */
#include "documents/UnoProgramObject.h"

#include "documents/UnoDispatch.h"
#include "documents/UnoRuntimeState.h"
#include "documents/UnoText.h"

#include <com/sun/star/script/XInvocation.hpp>
#include <com/sun/star/script/XInvocationAdapterFactory2.hpp>
#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/weakref.hxx>

#include <map>
#include <mutex>

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using rtl::OUString;

namespace {

// The program's object as the office's Invocation sees it. The office calls it from its bridge's
// threads; the runtime is held weakly so that a listener the office keeps does not keep the
// runtime.
class ProgramInvocation : public cppu::WeakImplHelper1<css::script::XInvocation> {
public:
    ProgramInvocation(std::weak_ptr<UnoRuntime> runtime, DispatchObject object)
        : m_runtime(std::move(runtime)), m_object(std::move(object))
    {
    }

    Reference<css::beans::XIntrospectionAccess> SAL_CALL getIntrospection() override { return {}; }

    Any SAL_CALL invoke(const OUString &name, const Sequence<Any> &parameters, Sequence<sal_Int16> &outIndices,
                        Sequence<Any> &outValues) override
    {
        outIndices = {};
        outValues = {};
        return call(name, Dispatch::Call::Method, parameters);
    }

    void SAL_CALL setValue(const OUString &name, const Any &value) override
    {
        call(name, Dispatch::Call::PropertyPut, Sequence<Any>(&value, 1));
    }

    Any SAL_CALL getValue(const OUString &name) override { return call(name, Dispatch::Call::PropertyGet, {}); }

    // Resolving a name does not tell a method from a property, so both questions get the same
    // answer.
    sal_Bool SAL_CALL hasMethod(const OUString &name) override { return knows(name); }
    sal_Bool SAL_CALL hasProperty(const OUString &name) override { return knows(name); }

private:
    bool knows(const OUString &name)
    {
        Dispatch::MemberId id = 0;
        return m_object->resolveName(toQString(name), id) == Dispatch::Ok;
    }

    Any call(const OUString &name, Dispatch::Call kind, const Sequence<Any> &parameters)
    {
        // The lock keeps the runtime alive for the length of the call. Once the runtime has gone,
        // a late call from the office gets a void value.
        const std::shared_ptr<UnoRuntime> runtime = m_runtime.lock();
        Dispatch::MemberId id = 0;
        if (!runtime || m_object->resolveName(toQString(name), id) != Dispatch::Ok)
            return {};
        // The program's objects take the last argument first.
        QVariantList arguments;
        // Prepending turns the order round: the office's (a, b) becomes the list b, a.
        for (const Any &parameter : parameters)
            arguments.prepend(fromUno(runtime, parameter));
        // The result is converted back for the office, so an object returned by the program is
        // handed over in its turn.
        return toUno(runtime, m_object->invoke(id, kind, arguments).result);
    }

    std::weak_ptr<UnoRuntime> m_runtime;
    DispatchObject m_object;
};

// Asks the object itself for its interfaces; one that does not know the member gives an empty
// sequence, which the caller takes as nothing to hand over.
Sequence<css::uno::Type> implementedInterfaces(Dispatch &object)
{
    Dispatch::MemberId id = 0;
    if (object.resolveName(QStringLiteral("Bridge_implementedInterfaces"), id) != Dispatch::Ok)
        return {};
    const QVariantList names = object.invoke(id, Dispatch::Call::PropertyGet, {}).result.toList();
    Sequence<css::uno::Type> types(static_cast<sal_Int32>(names.size()));
    // The type is described by name only, so the name must be the interface's full UNO name.
    for (qsizetype i = 0; i < names.size(); ++i)
        types.getArray()[i] = css::uno::Type(css::uno::TypeClass_INTERFACE, toOUString(names[i].toString()));
    return types;
}

// The office's object of each program object handed over: the same object every time, so that
// the office finds a listener again when it is removed. Objects are handed over from any thread
// the office calls the program on.
class ProgramObjects {
public:
    Reference<css::uno::XInterface> find(const Dispatch *object)
    {
        const std::lock_guard lock(m_mutex);
        // The keys are bare addresses, and a new object may be given the address of one that has
        // gone. Entries whose adapter has died are therefore removed before the search, or the new
        // object could meet an old entry.
        std::erase_if(m_made, [](const auto &entry) { return !Reference<css::uno::XInterface>(entry.second).is(); });
        const auto found = m_made.find(object);
        return found == m_made.end() ? Reference<css::uno::XInterface>() : Reference<css::uno::XInterface>(found->second);
    }
    void keep(const Dispatch *object, const Reference<css::uno::XInterface> &made)
    {
        const std::lock_guard lock(m_mutex);
        m_made[object] = made;
    }

private:
    std::mutex m_mutex;
    // Weak references, so that the map does not keep an adapter, and through it the program's
    // object, alive after the office has released it.
    std::map<const Dispatch *, css::uno::WeakReference<css::uno::XInterface>> m_made;
};

ProgramObjects &programObjects()
{
    static ProgramObjects objects;
    return objects;
}

} // namespace

css::uno::Any programObjectForOffice(const std::shared_ptr<UnoRuntime> &runtime, const DispatchObject &object)
{
    if (!runtime || !object)
        return {};
    // A second adapter for the same listener would be a stranger to the office when the listener
    // is to be removed.
    if (const Reference<css::uno::XInterface> made = programObjects().find(object.get()); made.is())
        return Any(made);
    const Sequence<css::uno::Type> interfaces = implementedInterfaces(*object);
    if (!interfaces.hasElements())
        return {};
    try {
        UnoRuntimeState &state = runtime->state();
        const Reference<css::script::XInvocationAdapterFactory2> adapters(
            state.serviceManager->createInstanceWithContext(OUString("com.sun.star.script.InvocationAdapterFactory"),
                                                            state.context),
            css::uno::UNO_QUERY);
        if (!adapters.is())
            return {};
        // The invocation owns the program's object, which therefore lives as long as the office
        // holds on to the adapter.
        const Reference<css::script::XInvocation> invocation(new ProgramInvocation(runtime, object));
        const Reference<css::uno::XInterface> made = adapters->createAdapter(invocation, interfaces);
        // Remembered before it is returned, so that later calls find it for as long as someone
        // holds it.
        programObjects().keep(object.get(), made);
        return Any(made);
    } catch (const css::uno::Exception &) {
        return {};
    }
}
