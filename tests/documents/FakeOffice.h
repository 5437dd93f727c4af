/*
 * Scripts a chain of recording fakes that an office link walks when it connects: the session's
 * service manager gives the local desktop and the resolver, the resolver gives the remote object,
 * and from there the context and the remote service manager lead to the remote desktop. Both
 * desktops hand out the same document. A test breaks or replaces single answers on these fakes
 * before it connects, then reads the recorded invocations. The link's pauses move a manual clock
 * forward, so waits of minutes take no real time. Clock and dialogs are installed as the program's
 * instances for the life of the fixture.
 */
#pragma once

#include "RecordingOffice.h"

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

inline constexpr auto handle = &RecordingOffice::handle;
inline constexpr auto failed = &RecordingOffice::failed;
inline constexpr auto makeStructure = &RecordingOffice::structure;
using FakeSession = RecordingOfficeSession;

// The office as the fake shows it: every object of the connection, each answering only what
// the test has not taken away.
class FakeOffice : public ::testing::Test {
public:
    FakeOffice()
    {
        Clock::setInstance(&m_clock);
        DialogService::setInstance(&m_dialogs);
        // Decided at each call, so a test may still clear m_localDesktopMade after construction; a
        // service not named here fails.
        m_serviceManager->answerWith("createInstance", [this](const Invocation &call) {
            const QString service = call.arguments.value(0).toString();
            if (service == "com.sun.star.frame.Desktop" && m_localDesktopMade)
                return Dispatch::Outcome{Dispatch::Ok, handle(m_localDesktop), {}, {}};
            if (service == "com.sun.star.bridge.UnoUrlResolver")
                return Dispatch::Outcome{Dispatch::Ok, handle(m_resolver), {}, {}};
            return failed();
        });
        // A new structure for each request, kept in the order made, so a test can tell the first
        // property from the second.
        m_serviceManager->answerWith("Bridge_GetStruct", [this](const Invocation &) {
            m_structures.append(makeStructure());
            return Dispatch::Outcome{Dispatch::Ok, handle(m_structures.constLast()), {}, {}};
        });
        m_resolver->answerResult("resolve", handle(m_remoteObject));
        m_remoteObject->answerResult("getPropertyValue", handle(m_context));
        m_context->answerResult("getServiceManager", handle(m_remoteServiceManager));
        m_remoteServiceManager->answerResult("createInstanceWithContext", handle(m_remoteDesktop));
        // The document is shared by both desktops, so a test tells which one the link uses by
        // where the call was recorded.
        for (const Fake &desktop : {m_localDesktop, m_remoteDesktop}) {
            desktop->answerResult("getCurrentComponent", handle(m_document));
            desktop->answerResult("loadComponentFromURL", handle(m_document));
        }
    }

    ~FakeOffice() override
    {
        // The installed instances are members of this fixture, so they are taken out before they
        // are destroyed.
        Clock::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    }

    // The callbacks read the fixture's members when they run, so a test can set
    // m_sessionServiceManager or m_officeRunning beforehand; the link must not outlive the
    // fixture.
    KXOpenOffice makeOffice()
    {
        return KXOpenOffice([this] { return std::make_shared<FakeSession>(m_sessionServiceManager, m_officeRunning); },
                            [this](int milliseconds) {
                                ++m_pauses;
                                m_clock.setMonotonicMs(m_clock.monotonicMs() + milliseconds);
                            });
    }

    // The same link on the heap, for code that takes ownership; its pauses advance the clock but
    // are not counted in m_pauses.
    std::unique_ptr<KXOpenOffice> makeOfficeLink()
    {
        return std::make_unique<KXOpenOffice>(
            [this] { return std::make_shared<FakeSession>(m_sessionServiceManager); },
            [this](int milliseconds) { m_clock.setMonotonicMs(m_clock.monotonicMs() + milliseconds); });
    }

    // A printer description with the busy flag the function gives for each pass.
    void describePrinter(std::function<QVariant(int pass)> busy)
    {
        // The pass counts up from 0 with each getPrinter call. The busy entry comes last, behind
        // another property and a value that is no object, so a reader has to search past both.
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
    // Held apart from the fake, so a test can null what the session hands out; declared after
    // m_serviceManager, which it is initialised from.
    DispatchObject m_sessionServiceManager = m_serviceManager;
    std::function<bool()> m_officeRunning = [] { return true; };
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
