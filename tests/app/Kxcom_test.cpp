/*
 * Runs KXCom against a recording fake that stands in for an automation server, and checks both
 * what reaches the fake and what KXCom remembers afterwards. A test first tells the fake how to
 * answer a member name, then calls KXCom, then compares the resolved names and invocations with
 * the returned value, the last result and the error details. KXCom carries its last result,
 * exception information and argument index from one call to the next, so the order of calls within
 * a test matters. The parameterised suites repeat one rule over many operations, null targets or
 * result codes.
 */
#include "app/Kxcom.h"

#include "support/RecordingDispatch.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Call = Dispatch::Call;
using Invocation = RecordingDispatch::Invocation;

// The table of codes at the end expects the same text for 0x80020006.
const QString UnknownNameText = QStringLiteral("Es gibt keine Funktion und keine Eigenschaft mit diesem Namen.");

// Turns the pointer to the fake into the interface type that KXCom returns, so that both sides of
// a comparison have the same type.
DispatchObject asObject(const std::shared_ptr<RecordingDispatch> &fake)
{
    return fake;
}

// QVariant::fromValue records the static type of its argument. Taking a DispatchObject here makes
// the variant hold that type and not a pointer to the fake, which would be a different type to the
// receiver.
QVariant handle(const DispatchObject &object)
{
    return QVariant::fromValue(object);
}

// One operation of KXCom, run on a target.
struct Operation {
    const char *name;
    // Return values are dropped; tests that use this read the outcome from KXCom and from the
    // fake.
    std::function<void(KXCom &, const DispatchObject &)> run;
};

// GoogleTest finds this function through the argument's namespace and prints the name in failure
// messages instead of the object's raw bytes.
void PrintTo(const Operation &operation, std::ostream *out)
{
    *out << operation.name;
}

// Every operation, each calling the member "member".
const std::vector<Operation> &allOperations()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<Operation> operations{
        {"CallMethod", [](KXCom &com, const DispatchObject &target) { com.CallMethod(target, "member", {1}); }},
        {"CallMethodObject",
         [](KXCom &com, const DispatchObject &target) { com.CallMethodObject(target, "member", {1}); }},
        {"CallGetter", [](KXCom &com, const DispatchObject &target) { com.CallGetter(target, "member"); }},
        {"CallMethodVariant",
         [](KXCom &com, const DispatchObject &target) { com.CallMethodVariant(target, "member"); }},
        {"PutPropertyString",
         [](KXCom &com, const DispatchObject &target) { com.PutPropertyString(target, "member", "x"); }},
        {"PutPropertyShort",
         [](KXCom &com, const DispatchObject &target) { com.PutPropertyShort(target, "member", 1); }},
        {"PutPropertyBool",
         [](KXCom &com, const DispatchObject &target) { com.PutPropertyBool(target, "member", true); }},
        {"GetProperty",
         [](KXCom &com, const DispatchObject &target) {
             // GetProperty writes its result into a variable of the caller, so one is needed even
             // though it is ignored here.
             QVariant value;
             com.GetProperty(target, "member", value);
         }},
    };
    return operations;
}

// GoogleTest creates a new fixture object for each test, so each one starts with a fresh fake and
// a KXCom without earlier results.
class KXComAgainstTheFake : public ::testing::Test {
protected:
    // Makes the last result a known failure with exception information.
    void failOnce()
    {
        // An outcome lists the result code, the returned value, the exception information and the
        // index of the offending argument, in that order. The last two are what later tests look
        // for as leftovers.
        m_target->answer("failing",
                         Dispatch::Outcome{Dispatch::Exception, {}, Dispatch::ExcepInfo{"office", "kaputt"}, 2});
        m_com.CallMethod(m_target, "failing", {});
        // A failing ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_EQ(m_com.lastResult(), Dispatch::Exception);
    }

    std::shared_ptr<RecordingDispatch> m_target = RecordingDispatch::create();
    KXCom m_com;
};

TEST_F(KXComAgainstTheFake, EachOperationPassesFlagsMemberAndArgumentsAsGiven)
{
    const auto context = RecordingDispatch::create();
    const auto desktop = RecordingDispatch::create();
    // The list mixes a 16-bit number, an int, a bool, a text and an object, so that a conversion
    // of elements on the way to the server would be noticed.
    const auto array = QVariantList{QVariant::fromValue<qint16>(1), 70000, true, "Name", handle(asObject(context))};
    m_target->answerResult("createInstanceWithContext", handle(asObject(desktop)));
    m_target->answerResult("store", {});
    m_target->answerResult("getCurrentComponent", handle(asObject(desktop)));
    m_target->answerResult("getPrinter", QVariantList{"IsBusy"});
    m_target->answerResult("Name", "Rechnung");
    m_target->answerResult("Value", {});

    const DispatchObject created = m_com.CallMethodObject(m_target, "createInstanceWithContext",
                                                          {handle(asObject(context)), "com.sun.star.frame.Desktop"});
    // The list is the second of two arguments. It must arrive as one nested value and must not be
    // spread out into separate arguments.
    EXPECT_EQ(m_com.CallMethod(m_target, "store", {false, array}), Dispatch::Ok);
    const DispatchObject current = m_com.CallGetter(m_target, "getCurrentComponent");
    const QVariant printer = m_com.CallMethodVariant(m_target, "getPrinter");
    EXPECT_EQ(m_com.PutPropertyString(m_target, "Name", "Rechnung"), Dispatch::Ok);
    EXPECT_EQ(m_com.PutPropertyShort(m_target, "Value", -2), Dispatch::Ok);
    QVariant name;
    EXPECT_EQ(m_com.GetProperty(m_target, "Name", name), Dispatch::Ok);

    // CallGetter and CallMethodVariant arrive as method calls without arguments, not as property
    // reads. GetProperty is the one real property read here, and it sends the property's own name
    // as its single argument.
    const QList<Invocation> expected{
        {"createInstanceWithContext", Call::Method, {handle(asObject(context)), "com.sun.star.frame.Desktop"}},
        {"store", Call::Method, {false, array}},
        {"getCurrentComponent", Call::Method, {}},
        {"getPrinter", Call::Method, {}},
        {"Name", Call::PropertyPut, {"Rechnung"}},
        {"Value", Call::PropertyPut, {QVariant::fromValue<qint16>(-2)}},
        {"Name", Call::PropertyGet, {"Name"}},
    };
    // This has to be an ASSERT, because the lines below index into the list and would run past its
    // end if calls were lacking.
    ASSERT_EQ(m_target->invocations(), expected);
    // Equal numbers of other sizes compare equal: the types are checked on their own.
    EXPECT_EQ(m_target->invocations()[5].arguments[0].metaType(), QMetaType::fromType<qint16>());
    EXPECT_EQ(m_target->invocations()[4].arguments[0].metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(m_target->invocations()[1].arguments[1].toList()[0].metaType(), QMetaType::fromType<qint16>());
    EXPECT_EQ(m_target->invocations()[1].arguments[1].toList()[1].metaType(), QMetaType::fromType<int>());
    // The name is looked up anew for each call: "Name" appears twice, once for the put and once
    // for the get.
    EXPECT_EQ(m_target->resolvedNames(), QStringList({"createInstanceWithContext", "store", "getCurrentComponent",
                                                      "getPrinter", "Name", "Value", "Name"}));

    EXPECT_EQ(created, asObject(desktop));
    EXPECT_EQ(current, asObject(desktop));
    EXPECT_EQ(printer, QVariant(QVariantList{"IsBusy"}));
    EXPECT_EQ(name, QVariant("Rechnung"));
    EXPECT_EQ(m_com.getLastErrorText(), "");
}

TEST_F(KXComAgainstTheFake, AResultThatIsNoObjectGivesNoObject)
{
    m_target->answerResult("getText", "kein Objekt");
    EXPECT_EQ(m_com.CallGetter(m_target, "getText"), nullptr);
    EXPECT_EQ(m_com.CallMethodObject(m_target, "getText", {}), nullptr);
    // The call itself succeeded. A result of the wrong kind gives a null object but does not turn
    // the last result into a failure.
    EXPECT_EQ(m_com.lastResult(), Dispatch::Ok);
}

// Joins the fixture with a parameter, so that each operation runs against its own fresh fake and
// KXCom.
class UnknownMember : public KXComAgainstTheFake, public ::testing::WithParamInterface<Operation> {};

TEST_P(UnknownMember, IsNotInvokedAndLeavesItsCodeAndText)
{
    // The fake has been given no answer for "member", so the lookup of the name already fails.
    GetParam().run(m_com, m_target);

    // One lookup and no invocation: the operation must stop after the failed lookup and must not
    // try it a second time.
    EXPECT_EQ(m_target->resolvedNames(), QStringList{"member"});
    EXPECT_TRUE(m_target->invocations().isEmpty());
    EXPECT_EQ(m_com.lastResult(), Dispatch::UnknownName);
    EXPECT_EQ(m_com.getLastErrorText(), UnknownNameText);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, UnknownMember, ::testing::ValuesIn(allOperations()));

TEST_F(KXComAgainstTheFake, FailuresAnswerEmptyAndASuccessAfterwardsGivesAnEmptyText)
{
    // The failure carries a valid object as its value. The null results below therefore show that
    // KXCom discards the value of a failed call, not merely that there was none.
    m_target->answer("getText", Dispatch::Outcome{Dispatch::BadParamCount, handle(asObject(m_target)), {}, {}});
    EXPECT_EQ(m_com.CallGetter(m_target, "getText"), nullptr);
    EXPECT_EQ(m_com.CallMethodObject(m_target, "getText", {}), nullptr);
    EXPECT_EQ(m_com.CallMethodVariant(m_target, "getText"), QVariant());
    EXPECT_EQ(m_com.CallMethod(m_target, "getText", {}), Dispatch::BadParamCount);
    EXPECT_NE(m_com.getLastErrorText(), "");

    // A success replaces the stored code, and the text follows it because it belongs to the last
    // result.
    m_target->answerResult("dispose", {});
    EXPECT_EQ(m_com.CallMethod(m_target, "dispose", {}), Dispatch::Ok);
    EXPECT_EQ(m_com.lastResult(), Dispatch::Ok);
    EXPECT_EQ(m_com.getLastErrorText(), "");
}

TEST_F(KXComAgainstTheFake, ExceptionInformationAndArgumentIndexStayUntilTheNextFailureTellsOthers)
{
    failOnce();
    EXPECT_EQ(m_com.getExcepInfo(), (Dispatch::ExcepInfo{"office", "kaputt"}));
    EXPECT_EQ(m_com.argumentError(), 2u);

    // A success resets the last result but leaves the exception information and the argument index
    // from the earlier failure in place.
    m_target->answerResult("fine", 1);
    m_com.CallMethod(m_target, "fine", {});
    EXPECT_EQ(m_com.getExcepInfo(), (Dispatch::ExcepInfo{"office", "kaputt"}));
    EXPECT_EQ(m_com.argumentError(), 2u);

    // An index of 0 is a real position and differs from an absent one, so it replaces the stored
    // 2. The exception information is empty here and therefore leaves the older one standing.
    m_target->answer("coerce", Dispatch::Outcome{Dispatch::TypeMismatch, {}, {}, 0});
    m_com.CallMethod(m_target, "coerce", {"a"});
    EXPECT_EQ(m_com.argumentError(), 0u);
    EXPECT_EQ(m_com.getExcepInfo(), (Dispatch::ExcepInfo{"office", "kaputt"}));
}

TEST_F(KXComAgainstTheFake, AFailingGetLeavesTheCallersValueUntouched)
{
    // The failed read carries a 0 as its value. If KXCom passed it on, the caller's text would be
    // overwritten.
    m_target->answer("IsBusy",
                     Dispatch::Outcome{Dispatch::Exception, QVariant(0), Dispatch::ExcepInfo{"", "no printer"}, {}});
    QVariant value("vorher");

    EXPECT_EQ(m_com.GetProperty(m_target, "IsBusy", value), Dispatch::Exception);

    EXPECT_EQ(value, QVariant("vorher"));
    EXPECT_EQ(m_com.getExcepInfo().description, "no printer");
}

struct NullTargetCase {
    const char *name;
    // The operations show a null target in different ways, as a null object, an invalid variant or
    // the code NullPointer, so each case brings its own check and returns true if the failure was
    // reported.
    std::function<bool(KXCom &)> reportsFailure;
};

void PrintTo(const NullTargetCase &c, std::ostream *out)
{
    *out << c.name;
}

class NullTarget : public KXComAgainstTheFake, public ::testing::WithParamInterface<NullTargetCase> {};

TEST_P(NullTarget, MakesNoCallKeepsTheLastResultAndReportsFailure)
{
    // Sets up a recognisable failure first, since keeping the last result could not be told from a
    // fresh state otherwise.
    failOnce();
    // The preparation was itself a recorded call. Without clearing it, the checks for empty lists
    // below would fail.
    m_target->clear();

    EXPECT_TRUE(GetParam().reportsFailure(m_com));

    EXPECT_TRUE(m_target->resolvedNames().isEmpty());
    EXPECT_TRUE(m_target->invocations().isEmpty());
    // Operations that return a code answer NullPointer, yet the stored result is still that of the
    // earlier call.
    EXPECT_EQ(m_com.lastResult(), Dispatch::Exception);
    EXPECT_EQ(m_com.getExcepInfo(), (Dispatch::ExcepInfo{"office", "kaputt"}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, NullTarget,
    ::testing::Values(
        NullTargetCase{"CallGetter", [](KXCom &com) { return com.CallGetter(nullptr, "failing") == nullptr; }},
        NullTargetCase{"CallMethodVariant",
                       [](KXCom &com) { return !com.CallMethodVariant(nullptr, "failing").isValid(); }},
        NullTargetCase{"CallMethodObject",
                       [](KXCom &com) { return com.CallMethodObject(nullptr, "failing", {}) == nullptr; }},
        NullTargetCase{"CallMethod",
                       [](KXCom &com) { return com.CallMethod(nullptr, "failing", {}) == Dispatch::NullPointer; }},
        NullTargetCase{
            "PutPropertyString",
            [](KXCom &com) { return com.PutPropertyString(nullptr, "failing", "x") == Dispatch::NullPointer; }},
        NullTargetCase{"PutPropertyShort",
                       [](KXCom &com) { return com.PutPropertyShort(nullptr, "failing", 1) == Dispatch::NullPointer; }},
        NullTargetCase{"GetProperty", [](KXCom &com) {
                           // The return code is not enough here: the caller's 7 must also survive
                           // the refused read.
                           QVariant value(7);
                           return com.GetProperty(nullptr, "failing", value) == Dispatch::NullPointer &&
                                  value == QVariant(7);
                       }}));

TEST_F(KXComAgainstTheFake, AFaultOfTheServerIsCaughtOnlyByGetterVariantAndGet)
{
    // Makes the fake throw when the member is invoked, in contrast to an outcome that merely
    // carries a failure code.
    m_target->answerWithFault("member");

    EXPECT_EQ(m_com.CallGetter(m_target, "member"), nullptr);
    // A caught fault must still leave a failure code behind, because the null object alone could
    // also mean a result of another kind.
    EXPECT_FALSE(Dispatch::succeeded(m_com.lastResult()));
    EXPECT_EQ(m_com.CallMethodVariant(m_target, "member"), QVariant());
    QVariant value("vorher");
    EXPECT_FALSE(Dispatch::succeeded(m_com.GetProperty(m_target, "member", value)));
    EXPECT_EQ(value, QVariant("vorher"));
    EXPECT_EQ(m_com.getLastErrorText(), "Unbekannter Fehlercode");

    // These four let the exception through to their caller, so code that uses them has to be ready
    // for it.
    EXPECT_ANY_THROW(m_com.CallMethod(m_target, "member", {}));
    EXPECT_ANY_THROW(m_com.CallMethodObject(m_target, "member", {}));
    EXPECT_ANY_THROW(m_com.PutPropertyString(m_target, "member", "x"));
    EXPECT_ANY_THROW(m_com.PutPropertyShort(m_target, "member", 1));
    // Three caught calls and four that throw make seven: each one reached the fake exactly once,
    // and none was repeated after the fault.
    EXPECT_EQ(m_target->invocations().size(), 7);
}

struct CodeText {
    Dispatch::HResult code;
    const char *text;
};

// Prints the code in hexadecimal, the form in which the table below lists it.
void PrintTo(const CodeText &c, std::ostream *out)
{
    *out << std::hex << c.code;
}

class ErrorText : public KXComAgainstTheFake, public ::testing::WithParamInterface<CodeText> {};

TEST_P(ErrorText, OfTheLastResult)
{
    // The code is brought in by way of a real call, so the test also covers the path from the
    // server's answer to the stored result.
    m_target->answer("call", Dispatch::Outcome{GetParam().code, {}, {}, {}});
    m_com.CallMethod(m_target, "call", {});
    // The code is kept exactly as received, including those for which there is only the general
    // text.
    EXPECT_EQ(m_com.lastResult(), GetParam().code);
    EXPECT_EQ(m_com.getLastErrorText(), QString::fromUtf8(GetParam().text));
}

// Code 0 must give an empty text. The last two entries get the general text: 0x80004005, and also
// 1, which counts as a success by the HRESULT convention but is not treated like 0. Different
// codes may share a text, as 0x80028018 and 0x80028CA2 do.
INSTANTIATE_TEST_SUITE_P(
    TheWholeTable, ErrorText,
    ::testing::Values(
        CodeText{0x00000000, ""}, CodeText{0x80004001, "Nicht implementiert."},
        CodeText{0x80004003,
                 "Bridge_GetValueObject oder Bridge_GetStruct wurde ohne Argument für den Rückgabewert aufgerufen."},
        CodeText{0x8000FFFF, "Erzeugen fehlgeschlagen: Ein unerwarteter Fehler ist aufgetreten."},
        CodeText{0x80020001, "Die übergebene Schnittstellenkennung ist nicht IID_NULL."},
        CodeText{0x80020003, "Das angeforderte Element gibt es nicht."},
        CodeText{0x80020004, "Eine Parameterkennung gehört zu keinem Parameter der Methode; das erste fehlerhafte "
                             "Argument wird gemeldet."},
        CodeText{0x80020005, "Ein oder mehrere Argumente konnten nicht umgewandelt werden; die Stelle des ersten "
                             "Arguments mit falschem Typ wird gemeldet."},
        CodeText{0x80020006, "Es gibt keine Funktion und keine Eigenschaft mit diesem Namen."},
        CodeText{0x80020007, "Diese Schnittstelle unterstützt keine benannten Argumente."},
        CodeText{0x80020008, "Eines der Argumente hat keinen gültigen Typ."},
        CodeText{0x80020009, "Die aufgerufene Anwendung hat einen Fehler gemeldet."},
        CodeText{0x8002000A, "Eines der Argumente konnte nicht in den verlangten Typ umgewandelt werden."},
        CodeText{0x8002000C, "Das aufgerufene Element liest Texte nach einer Sprachkennung, die nicht erkannt wird."},
        CodeText{
            0x8002000E,
            "Die Zahl der übergebenen Argumente weicht von der Zahl ab, die die Methode oder Eigenschaft annimmt."},
        CodeText{0x8002000F, "Ein erforderlicher Parameter fehlt."},
        CodeText{0x80028018, "Die Funktion konnte nicht aus der Datei lesen."},
        CodeText{0x80028019, "Die Typbibliothek hat ein altes Format."},
        CodeText{0x8002801C, "Beim Zugriff auf die Registrierungsdatenbank des Systems ist ein Fehler aufgetreten."},
        CodeText{0x8002801D, "Die Typbibliothek wurde in der Registrierungsdatenbank des Systems nicht gefunden."},
        CodeText{0x80028029, "Die Typbibliothek konnte nicht geöffnet werden."},
        CodeText{0x8002802A, "Die Typen passen nicht zusammen."},
        CodeText{0x8002802B, "Das Element wurde nicht gefunden."},
        CodeText{0x800288BD, "Das Modul unterstützt dies nicht."},
        CodeText{0x80028CA2, "Die Funktion konnte nicht aus der Datei lesen."},
        CodeText{0x80040110,
                 "Erzeugen fehlgeschlagen: Diese Klasse kann nicht als Teil eines Aggregats erzeugt werden."},
        CodeText{
            0x80040154,
            "Erzeugen fehlgeschlagen: Eine angegebene Klasse ist in der Registrierungsdatenbank nicht eingetragen."},
        CodeText{0x8007000E, "Erzeugen fehlgeschlagen: Zu wenig Arbeitsspeicher."},
        CodeText{0x80070057, "Erzeugen fehlgeschlagen: Ein oder mehrere Argumente sind ungültig."},
        CodeText{0x80004005, "Unbekannter Fehlercode"}, CodeText{0x00000001, "Unbekannter Fehlercode"}));

} // namespace
