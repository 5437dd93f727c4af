/*
 * Calls automation objects by member name and keeps what the last call reported. The public
 * operations first turn away a null target, then go through call, which resolves the name and
 * invokes the member, or through callGuarded, which also turns most exceptions into a failed
 * status. Each step's status lands in m_lastResult, from which getLastErrorText picks a fixed
 * German text. Since every further call overwrites that status, it has to be read before the next
 * one.
 */
#include "app/Kxcom.h"

#include "db/KxSqlRefusal.h"

#include <map>

namespace {

// Stands in for a status that has no entry in the table.
const char *const UnknownText = "Unbekannter Fehlercode";
// Shared by two codes of the table, so that both read the same.
const char *const ReadFailedText = "Die Funktion konnte nicht aus der Datei lesen.";

// Fixed German texts, not the system's messages.
const std::map<Dispatch::HResult, const char *> &errorTexts()
{
    // Built once, at the first lookup. The values point to string literals, so they stay valid as
    // long as the program runs.
    static const std::map<Dispatch::HResult, const char *> texts{
        {0x00000000, ""},
        {0x80004001, "Nicht implementiert."},
        {0x80004003,
         "Bridge_GetValueObject oder Bridge_GetStruct wurde ohne Argument für den Rückgabewert aufgerufen."},
        {0x8000FFFF, "Erzeugen fehlgeschlagen: Ein unerwarteter Fehler ist aufgetreten."},
        {0x80020001, "Die übergebene Schnittstellenkennung ist nicht IID_NULL."},
        {0x80020003, "Das angeforderte Element gibt es nicht."},
        {0x80020004,
         "Eine Parameterkennung gehört zu keinem Parameter der Methode; das erste fehlerhafte Argument wird gemeldet."},
        {0x80020005, "Ein oder mehrere Argumente konnten nicht umgewandelt werden; die Stelle des ersten Arguments mit "
                     "falschem Typ wird gemeldet."},
        {0x80020006, "Es gibt keine Funktion und keine Eigenschaft mit diesem Namen."},
        {0x80020007, "Diese Schnittstelle unterstützt keine benannten Argumente."},
        {0x80020008, "Eines der Argumente hat keinen gültigen Typ."},
        {0x80020009, "Die aufgerufene Anwendung hat einen Fehler gemeldet."},
        {0x8002000A, "Eines der Argumente konnte nicht in den verlangten Typ umgewandelt werden."},
        {0x8002000C, "Das aufgerufene Element liest Texte nach einer Sprachkennung, die nicht erkannt wird."},
        {0x8002000E,
         "Die Zahl der übergebenen Argumente weicht von der Zahl ab, die die Methode oder Eigenschaft annimmt."},
        {0x8002000F, "Ein erforderlicher Parameter fehlt."},
        {0x80028018, ReadFailedText},
        {0x80028019, "Die Typbibliothek hat ein altes Format."},
        {0x8002801C, "Beim Zugriff auf die Registrierungsdatenbank des Systems ist ein Fehler aufgetreten."},
        {0x8002801D, "Die Typbibliothek wurde in der Registrierungsdatenbank des Systems nicht gefunden."},
        {0x80028029, "Die Typbibliothek konnte nicht geöffnet werden."},
        {0x8002802A, "Die Typen passen nicht zusammen."},
        {0x8002802B, "Das Element wurde nicht gefunden."},
        {0x800288BD, "Das Modul unterstützt dies nicht."},
        {0x80028CA2, ReadFailedText},
        {0x80040110, "Erzeugen fehlgeschlagen: Diese Klasse kann nicht als Teil eines Aggregats erzeugt werden."},
        {0x80040154,
         "Erzeugen fehlgeschlagen: Eine angegebene Klasse ist in der Registrierungsdatenbank nicht eingetragen."},
        {0x8007000E, "Erzeugen fehlgeschlagen: Zu wenig Arbeitsspeicher."},
        {0x80070057, "Erzeugen fehlgeschlagen: Ein oder mehrere Argumente sind ungültig."},
    };
    return texts;
}

} // namespace

// Exceptions thrown by the target pass through here; only callGuarded catches them.
Dispatch::Outcome KXCom::call(Dispatch &target, const QString &name, Dispatch::Call kind, const QVariantList &arguments)
{
    Dispatch::MemberId id = 0;
    m_lastResult = target.resolveName(name, id);
    // The id is of use only after a successful lookup, so a failed one returns its own status and
    // the member is not invoked.
    if (!Dispatch::succeeded(m_lastResult))
        return Dispatch::Outcome{m_lastResult, {}, {}, {}};

    Dispatch::Outcome outcome = target.invoke(id, kind, arguments);
    m_lastResult = outcome.status;
    // Exception information and argument index are replaced only when the outcome carries them. A
    // call without them leaves the earlier values in place, so they are to be read together with
    // the status of the call that set them.
    if (outcome.exception)
        m_excepInfo = *outcome.exception;
    if (outcome.argumentError)
        m_argumentError = *outcome.argumentError;
    return outcome;
}

Dispatch::Outcome KXCom::callGuarded(Dispatch &target, const QString &name, Dispatch::Call kind,
                                     const QVariantList &arguments)
{
    // If invoke throws, call has not yet stored its status and m_lastResult still holds the
    // success of the name lookup. The general handler therefore sets the failure itself. The
    // handler for KxSqlRefusal must stay in front of it, or refused statements would be swallowed
    // as well.
    try {
        return call(target, name, kind, arguments);
    } catch (const KxSqlRefusal &) {
        // A refused statement of a callback stops the command, not only this call.
        throw;
    } catch (...) {
        // The failure stays visible in the kept result, not only in the empty answer.
        m_lastResult = Dispatch::Failed;
        // Carries the same status as the kept result, because the callers test the returned
        // outcome and not the member.
        return Dispatch::Outcome{m_lastResult, {}, {}, {}};
    }
}

KXCom::HResult KXCom::CallMethod(const DispatchObject &target, const QString &name, const QVariantList &arguments)
{
    // Callers must go by the returned status here, as getLastErrorText would still describe an
    // earlier call.
    if (!target)
        return Dispatch::NullPointer;
    return call(*target, name, Dispatch::Call::Method, arguments).status;
}

DispatchObject KXCom::CallMethodObject(const DispatchObject &target, const QString &name, const QVariantList &arguments)
{
    if (!target)
        return nullptr;
    const Dispatch::Outcome outcome = call(*target, name, Dispatch::Call::Method, arguments);
    // A call that succeeds but returns something other than an object also gives null, since
    // value() then yields a default-constructed DispatchObject. lastResult tells this apart from a
    // failed step.
    return Dispatch::succeeded(outcome.status) ? outcome.result.value<DispatchObject>() : nullptr;
}

DispatchObject KXCom::CallGetter(const DispatchObject &target, const QString &name)
{
    if (!target)
        return nullptr;
    // Invoked as a method, not as a property get, and guarded, so a fault in the server ends as
    // null.
    const Dispatch::Outcome outcome = callGuarded(*target, name, Dispatch::Call::Method, {});
    return Dispatch::succeeded(outcome.status) ? outcome.result.value<DispatchObject>() : nullptr;
}

QVariant KXCom::CallMethodVariant(const DispatchObject &target, const QString &name)
{
    if (!target)
        return {};
    const Dispatch::Outcome outcome = callGuarded(*target, name, Dispatch::Call::Method, {});
    // A member that succeeds without a result gives an empty variant too; lastResult shows which
    // of the two happened.
    return Dispatch::succeeded(outcome.status) ? outcome.result : QVariant();
}

KXCom::HResult KXCom::PutPropertyString(const DispatchObject &target, const QString &name, const QString &value)
{
    if (!target)
        return Dispatch::NullPointer;
    // Unguarded like the other puts, so an exception from the target reaches the caller.
    return call(*target, name, Dispatch::Call::PropertyPut, {QVariant(value)}).status;
}

KXCom::HResult KXCom::PutPropertyShort(const DispatchObject &target, const QString &name, qint16 value)
{
    if (!target)
        return Dispatch::NullPointer;
    // fromValue keeps the variant's type at 16 bits; QVariant(value) would promote the number to
    // int.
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
    // Because value is left alone on failure, a caller can put a default into it before the call.
    if (Dispatch::succeeded(outcome.status))
        value = outcome.result;
    return outcome.status;
}

QString KXCom::getLastErrorText() const
{
    // Looks for the exact code. 0 gives the empty text, and 0x80020006 the one about a missing
    // function or property. A success code other than 0 has no entry and gets the unknown text.
    const auto found = errorTexts().find(m_lastResult);
    // The literals contain umlauts and are decoded as UTF-8, so the source has to stay in that
    // encoding.
    return QString::fromUtf8(found == errorTexts().end() ? UnknownText : found->second);
}
