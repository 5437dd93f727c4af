#pragma once

#include "documents/KXOpenOffice.h"

#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "support/RecordingDispatch.h"

#include <functional>
#include <gtest/gtest.h>

// The office link's objects as recording fakes, for tests that need no real office.
namespace fakeoffice {

using Call = Dispatch::Call;
using Invocation = RecordingDispatch::Invocation;
using Fake = std::shared_ptr<RecordingDispatch>;

inline QVariant handle(const DispatchObject &object)
{
    return QVariant::fromValue(object);
}

inline Dispatch::Outcome failed()
{
    return Dispatch::Outcome{Dispatch::Exception, {}, Dispatch::ExcepInfo{"office", "kaputt"}, {}};
}

class FakeSession : public OfficeSession {
public:
    explicit FakeSession(DispatchObject serviceManager) : m_serviceManager(std::move(serviceManager)) {}
    DispatchObject serviceManager() override { return m_serviceManager; }
    QString connection() const override { return QStringLiteral("pipe,name=brelvo-test"); }

private:
    DispatchObject m_serviceManager;
};

// A property structure that keeps what is put into it and gives it back.
inline Fake makeStructure()
{
    auto structure = RecordingDispatch::create();
    auto values = std::make_shared<std::map<QString, QVariant>>();
    for (const QString &member : {QStringLiteral("Name"), QStringLiteral("Value")}) {
        structure->answerWith(member, [values](const Invocation &call) {
            if (call.call == Call::PropertyPut)
                (*values)[call.member] = call.arguments.value(0);
            return Dispatch::Outcome{Dispatch::Ok, (*values)[call.member], {}, {}};
        });
    }
    return structure;
}

// The office as the fake shows it: every object of the connection, each answering only what
// the test has not taken away.
class FakeOffice : public ::testing::Test {
public:
    FakeOffice()
    {
        Clock::setInstance(&m_clock);
        DialogService::setInstance(&m_dialogs);
        m_serviceManager->answerWith("createInstance", [this](const Invocation &call) {
            const QString service = call.arguments.value(0).toString();
            if (service == "com.sun.star.frame.Desktop" && m_localDesktopMade)
                return Dispatch::Outcome{Dispatch::Ok, handle(m_localDesktop), {}, {}};
            if (service == "com.sun.star.bridge.UnoUrlResolver")
                return Dispatch::Outcome{Dispatch::Ok, handle(m_resolver), {}, {}};
            return failed();
        });
        m_serviceManager->answerWith("Bridge_GetStruct", [this](const Invocation &) {
            m_structures.append(makeStructure());
            return Dispatch::Outcome{Dispatch::Ok, handle(m_structures.constLast()), {}, {}};
        });
        m_resolver->answerResult("resolve", handle(m_remoteObject));
        m_remoteObject->answerResult("getPropertyValue", handle(m_context));
        m_context->answerResult("getServiceManager", handle(m_remoteServiceManager));
        m_remoteServiceManager->answerResult("createInstanceWithContext", handle(m_remoteDesktop));
        for (const Fake &desktop : {m_localDesktop, m_remoteDesktop}) {
            desktop->answerResult("getCurrentComponent", handle(m_document));
            desktop->answerResult("loadComponentFromURL", handle(m_document));
        }
    }

    ~FakeOffice() override
    {
        Clock::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    }

    KXOpenOffice makeOffice()
    {
        return KXOpenOffice([this] { return std::make_shared<FakeSession>(m_sessionServiceManager); },
                            [this](int milliseconds) {
                                ++m_pauses;
                                m_clock.setMonotonicMs(m_clock.monotonicMs() + milliseconds);
                            });
    }

    std::unique_ptr<KXOpenOffice> makeOfficeLink()
    {
        return std::make_unique<KXOpenOffice>(
            [this] { return std::make_shared<FakeSession>(m_sessionServiceManager); },
            [this](int milliseconds) { m_clock.setMonotonicMs(m_clock.monotonicMs() + milliseconds); });
    }

    // A printer description with the busy flag the function gives for each pass.
    void describePrinter(std::function<QVariant(int pass)> busy)
    {
        m_document->answerWith("getPrinter", [this, busy](const Invocation &) {
            auto entry = makeStructure();
            entry->answerResult("Name", "IsBusy");
            entry->answerResult("Value", busy(m_printerPasses++));
            auto other = makeStructure();
            other->answerResult("Name", "PaperFormat");
            other->answerResult("Value", 2);
            return Dispatch::Outcome{Dispatch::Ok, QVariantList{handle(other), "no object", handle(entry)}, {}, {}};
        });
    }

    ManualClock m_clock;
    RecordingDialogService m_dialogs;
    Fake m_serviceManager = RecordingDispatch::create();
    DispatchObject m_sessionServiceManager = m_serviceManager;
    bool m_localDesktopMade = true;
    Fake m_localDesktop = RecordingDispatch::create();
    Fake m_resolver = RecordingDispatch::create();
    Fake m_remoteObject = RecordingDispatch::create();
    Fake m_context = RecordingDispatch::create();
    Fake m_remoteServiceManager = RecordingDispatch::create();
    Fake m_remoteDesktop = RecordingDispatch::create();
    Fake m_document = RecordingDispatch::create();
    QList<Fake> m_structures;
    int m_pauses = 0;
    int m_printerPasses = 0;
};

} // namespace fakeoffice
