/*
 * Lets the program use office objects through numbered members and QVariants. A handle comes from
 * wrap, resolveName turns a member name into a number kept by that handle, and invoke takes the
 * number back to the name, converts the arguments and passes them to call for the get, put or
 * method. Results return through fromUno, which wraps any object among them in a new handle, so
 * that calls can be chained. Office exceptions raised on the way are caught in invoke and become
 * outcomes with a status and a message.
 */
#include "documents/UnoDispatch.h"

#include "documents/UnoProgramObject.h"
#include "documents/UnoRuntimeState.h"
#include "documents/UnoText.h"

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/reflection/InvocationTargetException.hpp>
#include <com/sun/star/reflection/XIdlClass.hpp>
#include <com/sun/star/script/CannotConvertException.hpp>
#include <cppu/unotype.hxx>

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using rtl::OUString;

namespace {

// A member the handle answers itself without asking the office, and only when it was made with
// makesStructs.
const QString StructMaker = QStringLiteral("Bridge_GetStruct");

// The argument position is filled only for errors that concern one particular argument.
Dispatch::Outcome failure(Dispatch::HResult status, const OUString &message,
                          std::optional<std::uint32_t> argument = std::nullopt)
{
    return Dispatch::Outcome{
        status, {}, Dispatch::ExcepInfo{QStringLiteral("LibreOffice"), toQString(message)}, argument};
}

// The message of the exception an office method raised.
OUString targetMessage(const css::reflection::InvocationTargetException &wrapper)
{
    // The wrapper only says that the called method failed; the cause lies in TargetException. Its
    // own message serves when no exception can be taken out of that.
    css::uno::Exception raised;
    return (wrapper.TargetException >>= raised) ? raised.Message : wrapper.Message;
}

} // namespace

// Picks the UNO type from the QVariant's exact type, so that an integer keeps its width and sign.
// An invalid variant becomes a void Any.
css::uno::Any toUno(const std::shared_ptr<UnoRuntime> &runtime, const QVariant &value)
{
    if (!value.isValid())
        return Any();
    // Object handles are a type of their own with no case in the switch below, where they would
    // end up as text.
    if (value.metaType() == QMetaType::fromType<DispatchObject>()) {
        const DispatchObject object = value.value<DispatchObject>();
        // A handle to an office object gives back the office's own value, so the office receives
        // its object and not a wrapper round it. Other handles, null ones included, go to
        // programObjectForOffice, which gives a void Any for null.
        if (const auto *own = dynamic_cast<const UnoDispatch *>(object.get()))
            return own->value();
        return programObjectForOffice(runtime, object);
    }
    switch (value.metaType().id()) {
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        // Each item is converted by itself, so lists may be mixed or nested; the result is a
        // sequence of Any whatever the items are.
        Sequence<Any> sequence(static_cast<sal_Int32>(items.size()));
        for (qsizetype i = 0; i < items.size(); ++i)
            sequence.getArray()[i] = toUno(runtime, items[i]);
        return Any(sequence);
    }
    case QMetaType::Bool:
        return Any(value.toBool());
    case QMetaType::SChar:
        return Any(static_cast<sal_Int8>(value.toInt()));
    case QMetaType::Short:
        return Any(static_cast<sal_Int16>(value.toInt()));
    case QMetaType::UShort: {
        const sal_uInt16 number = static_cast<sal_uInt16>(value.toUInt());
        // The UNO type is named outright because the C++ type alone does not tell an unsigned
        // short from a UNO character.
        return Any(&number, cppu::UnoType<cppu::UnoUnsignedShortType>::get());
    }
    case QMetaType::Int:
        return Any(static_cast<sal_Int32>(value.toInt()));
    case QMetaType::UInt:
        return Any(static_cast<sal_uInt32>(value.toUInt()));
    case QMetaType::LongLong:
        return Any(static_cast<sal_Int64>(value.toLongLong()));
    case QMetaType::ULongLong:
        return Any(static_cast<sal_uInt64>(value.toULongLong()));
    case QMetaType::Double:
        return Any(value.toDouble());
    default:
        // Whatever has no case above, a QString included, crosses as its text form.
        return Any(toOUString(value.toString()));
    }
}

// Reads the value behind the Any by its type class; each cast relies on the class naming exactly
// the C++ type stored there.
QVariant fromUno(const std::shared_ptr<UnoRuntime> &runtime, const css::uno::Any &value)
{
    switch (value.getValueTypeClass()) {
    case css::uno::TypeClass_BOOLEAN:
        return QVariant(*static_cast<const sal_Bool *>(value.getValue()) != 0);
    case css::uno::TypeClass_BYTE:
        return QVariant::fromValue(static_cast<qint8>(*static_cast<const sal_Int8 *>(value.getValue())));
    case css::uno::TypeClass_SHORT:
        return QVariant::fromValue(static_cast<qint16>(*static_cast<const sal_Int16 *>(value.getValue())));
    case css::uno::TypeClass_UNSIGNED_SHORT:
        return QVariant::fromValue(static_cast<quint16>(*static_cast<const sal_uInt16 *>(value.getValue())));
    case css::uno::TypeClass_LONG:
    case css::uno::TypeClass_ENUM:
        // An enum value is stored as a 32-bit integer and is read like a long, so its enum type
        // does not reach the caller.
        return QVariant(static_cast<int>(*static_cast<const sal_Int32 *>(value.getValue())));
    case css::uno::TypeClass_UNSIGNED_LONG:
        return QVariant(static_cast<uint>(*static_cast<const sal_uInt32 *>(value.getValue())));
    case css::uno::TypeClass_HYPER:
        return QVariant(static_cast<qlonglong>(*static_cast<const sal_Int64 *>(value.getValue())));
    case css::uno::TypeClass_UNSIGNED_HYPER:
        return QVariant(static_cast<qulonglong>(*static_cast<const sal_uInt64 *>(value.getValue())));
    case css::uno::TypeClass_FLOAT:
        return QVariant(static_cast<double>(*static_cast<const float *>(value.getValue())));
    case css::uno::TypeClass_DOUBLE:
        return QVariant(*static_cast<const double *>(value.getValue()));
    case css::uno::TypeClass_CHAR:
        // A single UNO character arrives as a text of length one.
        return QVariant(QString(QChar(*static_cast<const sal_Unicode *>(value.getValue()))));
    case css::uno::TypeClass_STRING:
        return QVariant(toQString(*static_cast<const OUString *>(value.getValue())));
    case css::uno::TypeClass_TYPE:
        return QVariant(toQString(static_cast<const css::uno::Type *>(value.getValue())->getTypeName()));
    case css::uno::TypeClass_INTERFACE:
    case css::uno::TypeClass_STRUCT:
    case css::uno::TypeClass_EXCEPTION:
        // A null interface reference gives a null handle here, because wrap refuses it.
        return QVariant::fromValue(UnoDispatch::wrap(runtime, value));
    case css::uno::TypeClass_SEQUENCE: {
        Sequence<Any> items;
        // A sequence may hold plain strings or numbers instead of Any. The converter first brings
        // it to a sequence of Any, so that one loop serves every element type.
        runtime->state().converter->convertTo(value, cppu::UnoType<Sequence<Any>>::get()) >>= items;
        QVariantList list;
        for (const Any &item : std::as_const(items))
            list.append(fromUno(runtime, item));
        return list;
    }
    default:
        return QVariant();
    }
}

DispatchObject UnoDispatch::wrap(const std::shared_ptr<UnoRuntime> &runtime, const css::uno::Any &value,
                                 bool makesStructs)
{
    // A null reference still has the type class of an interface, so the reference itself has to be
    // looked at.
    if (value.getValueTypeClass() == css::uno::TypeClass_INTERFACE &&
        !static_cast<const Reference<css::uno::XInterface> *>(value.getValue())->is())
        return nullptr;
    try {
        // The Invocation service is made only through this factory, which its API marks as old.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        Reference<css::script::XInvocation2> invocation(
            runtime->state().invocation->createInstanceWithArguments(Sequence<Any>(&value, 1)), css::uno::UNO_QUERY);
#pragma GCC diagnostic pop
        // UNO_QUERY leaves the reference empty, without an exception, when the created object
        // lacks the interface.
        if (!invocation.is())
            return nullptr;
        return std::make_shared<UnoDispatch>(runtime, value, invocation, makesStructs);
    } catch (const css::uno::Exception &) {
        return nullptr;
    }
}

UnoDispatch::UnoDispatch(std::shared_ptr<UnoRuntime> runtime, css::uno::Any value,
                         css::uno::Reference<css::script::XInvocation2> invocation, bool makesStructs)
    : m_runtime(std::move(runtime)), m_value(std::move(value)), m_invocation(std::move(invocation)),
      m_makesStructs(makesStructs)
{
}

css::uno::Any UnoDispatch::value() const
{
    // A structure lives as a copy inside the invocation; puts changed that copy.
    const Reference<css::beans::XMaterialHolder> holder(m_invocation, css::uno::UNO_QUERY);
    // Without a material holder, the value the handle was made with is still the right one.
    return holder.is() ? holder->getMaterial() : m_value;
}

Dispatch::HResult UnoDispatch::resolveName(const QString &name, MemberId &id)
{
    try {
        const OUString member = toOUString(name);
        // The structure maker is tested first, since the office object itself need not know that
        // name.
        const bool known = (m_makesStructs && name == StructMaker) || m_invocation->hasMethod(member) ||
                           m_invocation->hasProperty(member);
        if (!known)
            return UnknownName;
    } catch (const css::uno::Exception &) {
        return Failed;
    }
    // Numbers belong to this handle alone and stay the same for its life, since names are only
    // appended. Resolving "A", "B" and "A" again gives 1, 2 and 1.
    qsizetype index = m_members.indexOf(name);
    if (index < 0) {
        m_members.append(name);
        index = m_members.size() - 1;
    }
    id = static_cast<MemberId>(index + 1);
    return Ok;
}

Dispatch::Outcome UnoDispatch::invoke(MemberId id, Call call, const QVariantList &arguments)
{
    // A number that was never given out, 0 included, falls outside the list and yields an empty
    // name.
    const QString name = m_members.value(id - 1);
    if (name.isEmpty())
        return Outcome{UnknownName, {}, {}, {}};
    // The caller's list holds the last argument first.
    try {
        Sequence<Any> unoArguments(static_cast<sal_Int32>(arguments.size()));
        // Turns the order round for the office: of three arguments, the one at index 0 goes to
        // index 2 and the one at index 2 to index 0.
        for (qsizetype i = 0; i < arguments.size(); ++i)
            unoArguments.getArray()[arguments.size() - 1 - i] = toUno(m_runtime, arguments[i]);
        // The parameter named call hides the method of that name, hence the explicit this.
        return this->call(name, call, unoArguments);
    } catch (const css::script::CannotConvertException &e) {
        // The particular exceptions are caught ahead of their base class, which would otherwise
        // take them and lose the argument's position.
        return failure(TypeMismatch, e.Message, static_cast<std::uint32_t>(e.ArgumentIndex));
    } catch (const css::lang::IllegalArgumentException &e) {
        return failure(TypeMismatch, e.Message, static_cast<std::uint32_t>(e.ArgumentPosition));
    } catch (const css::reflection::InvocationTargetException &e) {
        return failure(Exception, targetMessage(e));
    } catch (const css::uno::Exception &e) {
        return failure(Exception, e.Message);
    }
}

Dispatch::Outcome UnoDispatch::call(const QString &name, Call call, const css::uno::Sequence<css::uno::Any> &arguments)
{
    const OUString member = toOUString(name);
    switch (call) {
    case Call::PropertyGet:
        return Outcome{Ok, fromUno(m_runtime, m_invocation->getValue(member)), {}, {}};
    case Call::PropertyPut:
        // A put carries exactly the new value; any other count is turned down before the office is
        // reached.
        if (arguments.getLength() != 1)
            return Outcome{BadParamCount, {}, {}, {}};
        m_invocation->setValue(member, arguments[0]);
        return Outcome{Ok, {}, {}, {}};
    case Call::Method:
        break;
    }
    // Has to come before the invocation, which would be asked for a method that only this handle
    // provides.
    if (m_makesStructs && name == StructMaker)
        return Outcome{Ok, fromUno(m_runtime, makeStruct(arguments)), {}, {}};
    // The interface demands places for out parameters; only the return value goes on to the
    // caller.
    Sequence<sal_Int16> outIndices;
    Sequence<Any> outValues;
    return Outcome{Ok, fromUno(m_runtime, m_invocation->invoke(member, arguments, outIndices, outValues)), {}, {}};
}

css::uno::Any UnoDispatch::makeStruct(const css::uno::Sequence<css::uno::Any> &arguments) const
{
    OUString typeName;
    // Both exceptions thrown here name argument 0, and invoke reports them as a type mismatch of
    // that argument.
    if (arguments.getLength() != 1 || !(arguments[0] >>= typeName))
        throw css::lang::IllegalArgumentException(OUString("a structure's type name is wanted"), {}, 0);
    const Reference<css::reflection::XIdlClass> type = m_runtime->state().reflection->forName(typeName);
    if (!type.is())
        throw css::lang::IllegalArgumentException("unknown structure " + typeName, {}, 0);
    // createObject fills the Any with a new structure of the type; fromUno then wraps it in a
    // handle, through which its members can be set.
    Any made;
    type->createObject(made);
    return made;
}
