#pragma once

#include "platform/Dispatch.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// Base of the office link: calls automation objects by member name and keeps the outcome of the
// last call, its status code, the exception information and the index of an offending argument,
// and turns the status into a German text.
//
// Every call resolves the name first and then invokes the member; both status codes are kept as
// the last result, and a name that does not resolve ends the call there. Nothing is thrown to
// the caller: failures show in the returned status, a null or empty result and the kept outcome.
// A null target makes no call, leaves the kept outcome as it was and reports failure.
class KXCom {
public:
    using HResult = Dispatch::HResult;

    // A method call with the arguments as given (last argument first); the status.
    HResult CallMethod(const DispatchObject &target, const QString &name, const QVariantList &arguments);
    // A method call whose result is an object; null when a step failed.
    DispatchObject CallMethodObject(const DispatchObject &target, const QString &name, const QVariantList &arguments);
    // A method call without arguments whose result is an object; null when a step failed.
    DispatchObject CallGetter(const DispatchObject &target, const QString &name);
    // A method call without arguments; its whole result, empty when a step failed.
    QVariant CallMethodVariant(const DispatchObject &target, const QString &name);
    // Property puts with exactly one positional argument.
    HResult PutPropertyString(const DispatchObject &target, const QString &name, const QString &value);
    HResult PutPropertyShort(const DispatchObject &target, const QString &name, qint16 value);
    // Office properties of type boolean (the "Wait" of a print) take no other value.
    HResult PutPropertyBool(const DispatchObject &target, const QString &name, bool value);
    // A property get, which passes the name itself as its one argument. On success the result is
    // copied into value; on failure value stays as it was.
    HResult GetProperty(const DispatchObject &target, const QString &name, QVariant &value);

    Dispatch::ExcepInfo getExcepInfo() const { return m_excepInfo; }
    std::uint32_t argumentError() const { return m_argumentError; }
    HResult lastResult() const { return m_lastResult; }
    // The text of the last result: "" for success, "UNKNOWN HRESULT" for a code without a text.
    QString getLastErrorText() const;

private:
    // Resolves and invokes, keeping each status; the outcome of the step that ended the call.
    Dispatch::Outcome call(Dispatch &target, const QString &name, Dispatch::Call kind, const QVariantList &arguments);
    // The same for the operations that also stand a fault raised by the server: such a call
    // counts as failed.
    Dispatch::Outcome callGuarded(Dispatch &target, const QString &name, Dispatch::Call kind,
                                  const QVariantList &arguments);

    Dispatch::ExcepInfo m_excepInfo;
    std::uint32_t m_argumentError = 0;
    HResult m_lastResult = Dispatch::Ok;
};
