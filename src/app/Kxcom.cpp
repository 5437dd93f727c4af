#include "app/Kxcom.h"

#include <map>

namespace {

const char *const UnknownText = "UNKNOWN HRESULT";
const char *const ReadFailedText = "The function could not read from the file.";

// Fixed English texts, not the system's messages.
const std::map<Dispatch::HResult, const char *> &errorTexts()
{
    static const std::map<Dispatch::HResult, const char *> texts{
        {0x00000000, ""},
        {0x80004001, "Not implemented."},
        {0x80004003, "Bridge_GetValueObject or Bridge_GetStruct called and no argument for return value provided."},
        {0x8000FFFF, "InitInstance (Factory) Failed: An unexpected error occurred."},
        {0x80020001, "The interface ID passed in riid is not IID_NULL."},
        {0x80020003, "The requested member does not exist."},
        {0x80020004, "One of the parameter IDs does not correspond to a parameter on the method. In this case "
                     "puArgErr is set to the first argument that contains the error."},
        {0x80020005, "One or more of the arguments could not be coerced. The index within rgvarg of the first "
                     "parameter with the incorrect type is returned in puArgErr."},
        {0x80020006, "There is no function or property with the given name."},
        {0x80020007, "This implementation of IDispatch does not support named arguments."},
        {0x80020008, "One of the arguments in DISPPARAMS is not a valid variant type."},
        {0x80020009, "The application needs to raise an exception. In this case, the structure passed in "
                     "pexcepinfo should be filled in."},
        {0x8002000A, "One of the arguments in DISPPARAMS could not be coerced to the specified type."},
        {0x8002000C, "The member being invoked interprets string arguments according to the locale ID (LCID), and "
                     "the LCID is not recognized. If the LCID is not needed to interpret arguments, this error "
                     "should not be returned."},
        {0x8002000E, "The number of elements provided in DISPPARAMS is different from the number of arguments "
                     "accepted by the method or property."},
        {0x8002000F, "A required parameter was omitted."},
        {0x80028018, ReadFailedText},
        {0x80028019, "The type library has an old format."},
        {0x8002801C, "There was an error accessing the system registration database."},
        {0x8002801D, "The type library was not found in the system registration database."},
        {0x80028029, "The type library could not be opened."},
        {0x8002802A, "Type mismatch."},
        {0x8002802B, "The element was not found."},
        {0x800288BD, "The module does not support"},
        {0x80028CA2, ReadFailedText},
        {0x80040110, "InitInstance (Factory) Failed: This class cannot be created as part of an aggregate."},
        {0x80040154, "InitInstance (Factory) Failed: A specified class is not registered in the registration "
                     "database."},
        {0x8007000E, "InitInstance (Factory) Failed: Out of memory."},
        {0x80070057, "InitInstance (Factory) Failed: One or more arguments are invalid. "},
    };
    return texts;
}

} // namespace

Dispatch::Outcome KXCom::call(Dispatch &target, const QString &name, Dispatch::Call kind, const QVariantList &arguments)
{
    Dispatch::MemberId id = 0;
    m_lastResult = target.resolveName(name, id);
    if (!Dispatch::succeeded(m_lastResult))
        return Dispatch::Outcome{m_lastResult, {}, {}, {}};

    Dispatch::Outcome outcome = target.invoke(id, kind, arguments);
    m_lastResult = outcome.status;
    if (outcome.exception)
        m_excepInfo = *outcome.exception;
    if (outcome.argumentError)
        m_argumentError = *outcome.argumentError;
    return outcome;
}

Dispatch::Outcome KXCom::callGuarded(Dispatch &target, const QString &name, Dispatch::Call kind,
                                     const QVariantList &arguments)
{
    try {
        return call(target, name, kind, arguments);
    } catch (...) {
        // The failure stays visible in the kept result, not only in the empty answer.
        m_lastResult = Dispatch::Failed;
        return Dispatch::Outcome{m_lastResult, {}, {}, {}};
    }
}

KXCom::HResult KXCom::CallMethod(const DispatchObject &target, const QString &name, const QVariantList &arguments)
{
    if (!target)
        return Dispatch::NullPointer;
    return call(*target, name, Dispatch::Call::Method, arguments).status;
}

DispatchObject KXCom::CallMethodObject(const DispatchObject &target, const QString &name, const QVariantList &arguments)
{
    if (!target)
        return nullptr;
    const Dispatch::Outcome outcome = call(*target, name, Dispatch::Call::Method, arguments);
    return Dispatch::succeeded(outcome.status) ? outcome.result.value<DispatchObject>() : nullptr;
}

DispatchObject KXCom::CallGetter(const DispatchObject &target, const QString &name)
{
    if (!target)
        return nullptr;
    const Dispatch::Outcome outcome = callGuarded(*target, name, Dispatch::Call::Method, {});
    return Dispatch::succeeded(outcome.status) ? outcome.result.value<DispatchObject>() : nullptr;
}

QVariant KXCom::CallMethodVariant(const DispatchObject &target, const QString &name)
{
    if (!target)
        return {};
    const Dispatch::Outcome outcome = callGuarded(*target, name, Dispatch::Call::Method, {});
    return Dispatch::succeeded(outcome.status) ? outcome.result : QVariant();
}

KXCom::HResult KXCom::PutPropertyString(const DispatchObject &target, const QString &name, const QString &value)
{
    if (!target)
        return Dispatch::NullPointer;
    return call(*target, name, Dispatch::Call::PropertyPut, {QVariant(value)}).status;
}

KXCom::HResult KXCom::PutPropertyShort(const DispatchObject &target, const QString &name, qint16 value)
{
    if (!target)
        return Dispatch::NullPointer;
    return call(*target, name, Dispatch::Call::PropertyPut, {QVariant::fromValue(value)}).status;
}

KXCom::HResult KXCom::PutPropertyBool(const DispatchObject &target, const QString &name, bool value)
{
    if (!target)
        return Dispatch::NullPointer;
    return call(*target, name, Dispatch::Call::PropertyPut, {QVariant(value)}).status;
}

KXCom::HResult KXCom::GetProperty(const DispatchObject &target, const QString &name, QVariant &value)
{
    if (!target)
        return Dispatch::NullPointer;
    const Dispatch::Outcome outcome = callGuarded(*target, name, Dispatch::Call::PropertyGet, {QVariant(name)});
    if (Dispatch::succeeded(outcome.status))
        value = outcome.result;
    return outcome.status;
}

QString KXCom::getLastErrorText() const
{
    const auto found = errorTexts().find(m_lastResult);
    return QString::fromLatin1(found == errorTexts().end() ? UnknownText : found->second);
}
