/*
 * Checks what the office link sends to the office and how it reacts to the answers, without an
 * office running. The FakeOffice tests script the answers of single objects, run one operation of
 * the link and compare the recorded invocations, in which arguments stand last first. The PrintJob
 * tests use RecordingOffice instead, which can also tell a listener how a print job ends. Time
 * comes from a pause callback in the tests that wait, so limits of minutes are checked at once;
 * the timer test alone runs the program's real pause.
 */
#include "FakeOffice.h"

#include <QTimer>

namespace {

using namespace fakeoffice;

// Which step fails, and what connect then gives and uses as its desktop.
struct ConnectCase {
    const char *name;
    // Breaks one answer on the fixture; it has to run before the link connects, as the link asks
    // for the objects then.
    std::function<void(FakeOffice &)> fail;
    // 0 when each step worked, -2 when the local desktop alone is missing, -64 when a step needed
    // for the remote desktop failed.
    int expectedCode;
    // 0: none, 1: the local desktop, 2: the remote desktop.
    int currentDesktop;
};

class KXOpenOfficeConnect : public FakeOffice, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(KXOpenOfficeConnect, GivesTheCodeOfTheLastFailedStep)
{
    GetParam().fail(*this);
    KXOpenOffice link = makeOffice();

    EXPECT_EQ(link.connect(), GetParam().expectedCode);

    // Connecting records nothing on the desktops, so this one call shows which desktop the link
    // has kept: the counts must be 1 and 0, 0 and 1, or both 0.
    link.getCurrentComponent();
    EXPECT_EQ(m_localDesktop->invocations().size(), GetParam().currentDesktop == 1 ? 1 : 0);
    EXPECT_EQ(m_remoteDesktop->invocations().size(), GetParam().currentDesktop == 2 ? 1 : 0);
}

// A missing local desktop does no harm, as the remote one takes its place. From "Resolve" to
// "RemoteServiceManager" the local desktop stays in use, while a failed remote desktop leaves
// none. "UrlResolver" fails createInstance altogether, so the local desktop fails too, and the
// later code -64 wins over -2. "Resolve" runs through the full five-minute wait on the manual
// clock.
INSTANTIATE_TEST_SUITE_P(
    Steps, KXOpenOfficeConnect,
    ::testing::Values(
        ConnectCase{"NoFailure", [](FakeOffice &) {}, 0, 2},
        ConnectCase{"ServiceManager", [](FakeOffice &office) { office.m_sessionServiceManager = nullptr; }, -64, 0},
        ConnectCase{"LocalDesktopAlone", [](FakeOffice &office) { office.m_localDesktopMade = false; }, -2, 2},
        ConnectCase{"UrlResolver",
                    [](FakeOffice &office) { office.m_serviceManager->answer("createInstance", failed()); }, -64, 0},
        ConnectCase{"Resolve", [](FakeOffice &office) { office.m_resolver->answer("resolve", failed()); }, -64, 1},
        ConnectCase{"DefaultContext",
                    [](FakeOffice &office) { office.m_remoteObject->answer("getPropertyValue", failed()); }, -64, 1},
        ConnectCase{"RemoteServiceManager",
                    [](FakeOffice &office) { office.m_context->answer("getServiceManager", failed()); }, -64, 1},
        ConnectCase{
            "RemoteDesktop",
            [](FakeOffice &office) { office.m_remoteServiceManager->answer("createInstanceWithContext", failed()); },
            -64, 0}),
    [](const ::testing::TestParamInfo<ConnectCase> &info) { return std::string(info.param.name); });

TEST_F(FakeOffice, ConnectMakesItsObjectsWithTheUnoNamesAndResolvesThePipe)
{
    KXOpenOffice office = makeOffice();
    ASSERT_EQ(office.connect(), 0);

    // The pipe's name comes from the session; the link wraps it into the UNO address.
    EXPECT_EQ(
        m_resolver->invocations(),
        QList<Invocation>({{"resolve", Call::Method, {"uno:pipe,name=brelvo-test;urp;StarOffice.ServiceManager"}}}));
    EXPECT_EQ(m_remoteObject->invocations(),
              QList<Invocation>({{"getPropertyValue", Call::Method, {"DefaultContext"}}}));
    // The context stands before the service name because arguments are recorded last first.
    EXPECT_EQ(m_remoteServiceManager->invocations(),
              QList<Invocation>(
                  {{"createInstanceWithContext", Call::Method, {handle(m_context), "com.sun.star.frame.Desktop"}}}));
    // The first attempt to resolve succeeded, so there was nothing to wait for.
    EXPECT_EQ(m_pauses, 0);
}

TEST_F(FakeOffice, ResolvingWaitsForTheOfficeAndGivesUpAfterFiveMinutes)
{
    int attempts = 0;
    m_resolver->answerWith("resolve", [&](const Invocation &) {
        // Attempts 1 and 2 fail and attempt 3 succeeds, with one pause after each failure: three
        // attempts, two pauses.
        return ++attempts < 3 ? failed() : Dispatch::Outcome{Dispatch::Ok, handle(m_remoteObject), {}, {}};
    });
    KXOpenOffice late = makeOffice();
    EXPECT_EQ(late.connect(), 0);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(m_pauses, 2);

    // Replaces the counting answer with one that fails for good, and a new link is made so that
    // the wait starts afresh.
    m_resolver->answer("resolve", failed());
    const int64_t start = m_clock.monotonicMs();
    KXOpenOffice never = makeOffice();
    EXPECT_EQ(never.connect(), -64);
    // The limit may be overshot by less than a second, so a single pause has to be shorter than
    // that.
    EXPECT_GE(m_clock.monotonicMs() - start, 300'000);
    EXPECT_LT(m_clock.monotonicMs() - start, 301'000);
}

// An office that ends while it starts (it met no display, say) is not waited for: the user hears
// at once that it could not be started.
TEST_F(FakeOffice, ResolvingStopsOnceTheStartedOfficeHasEnded)
{
    int attempts = 0;
    m_resolver->answerWith("resolve", [&](const Invocation &) {
        ++attempts;
        return failed();
    });
    // True after the first attempt and false after the second, so the link pauses once, tries
    // again and then stops, far short of the five minutes.
    m_officeRunning = [&attempts] { return attempts < 2; };
    const int64_t start = m_clock.monotonicMs();
    KXOpenOffice ended = makeOffice();
    EXPECT_EQ(ended.connect(), -64);
    EXPECT_EQ(attempts, 2);
    EXPECT_LT(m_clock.monotonicMs() - start, 1'000);
}

TEST_F(FakeOffice, ToFileUrlEscapesWhatAUrlCannotHold)
{
    // A bare # would begin a fragment and cut the path short, so it becomes %23, and the blank
    // %20. In the last example ü and ß become their UTF-8 bytes, %C3%BC and %C3%9F. Backslashes
    // turn into slashes, and a drive letter gets the third slash that a path from the root brings
    // along itself.
    EXPECT_EQ(KXOpenOffice::toFileUrl("/srv/Vorlagen/Brief mit #.odt"), "file:///srv/Vorlagen/Brief%20mit%20%23.odt");
    EXPECT_EQ(KXOpenOffice::toFileUrl("C:\\Vorlagen\\Brief.sxw"), "file:///C:/Vorlagen/Brief.sxw");
    EXPECT_EQ(KXOpenOffice::toFileUrl("/srv/Vorlagen/Grüße.odt"), "file:///srv/Vorlagen/Gr%C3%BC%C3%9Fe.odt");
}

// A path as the caller gives it and the address that must reach the desktop.
struct LoadCase {
    const char *name;
    QString path;
    QString url;
};

class LoadDocument : public FakeOffice, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadDocument, LoadsTheUrlIntoANewFrameWithTheOneStructure)
{
    KXOpenOffice office = makeOffice();
    ASSERT_EQ(office.connect(), 0);
    // Empties the record so that the comparison below covers the loading alone.
    m_remoteDesktop->clear();
    const DispatchObject property = office.createPropertyValue();

    // The document handed back is the very object the desktop answered with.
    EXPECT_EQ(office.loadDocument(GetParam().path, property), DispatchObject(m_document));

    // The last argument first.
    EXPECT_EQ(m_remoteDesktop->invocations(),
              QList<Invocation>({{"loadComponentFromURL",
                                  Call::Method,
                                  {QVariantList{handle(property)}, false, "_blank", GetParam().url}}}));
}

// An empty path opens a new Writer document. A path that is already a file address goes through
// unchanged, blanks and # included, so nothing is escaped a second time.
INSTANTIATE_TEST_SUITE_P(Paths, LoadDocument,
                         ::testing::Values(LoadCase{"NewWriterDocument", "", "private:factory/swriter"},
                                           LoadCase{"BlanksAndHash", "/srv/Vorlagen/Brief mit #.odt",
                                                    "file:///srv/Vorlagen/Brief%20mit%20%23.odt"},
                                           LoadCase{"DriveLetter", "C:\\Vorlagen\\Brief.sxw",
                                                    "file:///C:/Vorlagen/Brief.sxw"},
                                           LoadCase{"AlreadyAUrl", "file:///srv/Vorlagen/Brief mit #.odt",
                                                    "file:///srv/Vorlagen/Brief mit #.odt"}),
                         [](const ::testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

TEST_F(FakeOffice, LoadingWithoutAStructureMakesAnEmptyOneAndHiddenAddsHidden)
{
    KXOpenOffice office = makeOffice();
    ASSERT_EQ(office.connect(), 0);
    m_remoteDesktop->clear();

    // Without a structure of the caller's the link makes two: an empty one first, then the one
    // that hides the document.
    office.loadDocument("/srv/a.odt", {}, true);

    ASSERT_EQ(m_structures.size(), 2);
    ASSERT_EQ(m_remoteDesktop->invocations().size(), 1);
    // The load properties are the last parameter of the call and so the first recorded argument.
    const QVariantList properties = m_remoteDesktop->invocations()[0].arguments[0].toList();
    EXPECT_EQ(properties, QVariantList({handle(m_structures[0]), handle(m_structures[1])}));
    QString name;
    QString value;
    // The structure is read back through the link itself, which gives the boolean true as "-1".
    office.getPropertyText(m_structures[1], "Name", name);
    office.getPropertyText(m_structures[1], "Value", value);
    EXPECT_EQ(name, "Hidden");
    EXPECT_EQ(value, "-1");
}

TEST_F(FakeOffice, SetUserFieldChangesAnExistingMasterAndCreatesAMissingOne)
{
    KXOpenOffice office = makeOffice();
    const auto masters = RecordingDispatch::create();
    const auto existing = RecordingDispatch::create();
    const auto created = RecordingDispatch::create();
    // Gives both masters an answer for the two properties, so that setting them succeeds.
    for (const Fake &master : {existing, created}) {
        master->answerResult("Name", {});
        master->answerResult("Content", {});
    }
    // Only the master of CU.NAME exists; a lookup under another name fails, and the link takes
    // that as a sign to create it.
    masters->answerWith("getByName", [&](const Invocation &call) {
        if (call.arguments.value(0) == "com.sun.star.text.FieldMaster.User.CU.NAME")
            return Dispatch::Outcome{Dispatch::Ok, handle(existing), {}, {}};
        return failed();
    });
    m_document->answerResult("createInstance", handle(created));

    // For an existing master the content alone is set: neither its name nor the document is
    // touched.
    EXPECT_EQ(office.setUserField(m_document, masters, "CU.NAME", "Größer"), DispatchObject(existing));
    EXPECT_EQ(existing->invocations(), QList<Invocation>({{"Content", Call::PropertyPut, {"Größer"}}}));
    EXPECT_TRUE(m_document->invocations().isEmpty());

    EXPECT_EQ(office.setUserField(m_document, masters, "AS.START_DATE", "01.02.2007"), DispatchObject(created));
    EXPECT_EQ(m_document->invocations(),
              QList<Invocation>({{"createInstance", Call::Method, {"com.sun.star.text.FieldMaster.User"}}}));
    // The new master gets its name before its content. The content is put twice, once on creation
    // and once more as for an existing master, and the comparison pins this exact order.
    EXPECT_EQ(created->invocations(), QList<Invocation>({{"Name", Call::PropertyPut, {"AS.START_DATE"}},
                                                         {"Content", Call::PropertyPut, {"01.02.2007"}},
                                                         {"Content", Call::PropertyPut, {"01.02.2007"}}}));

    // Without the collection of masters there is nothing to look up, and the result is null.
    EXPECT_EQ(office.setUserField(m_document, nullptr, "CU.NAME", "x"), nullptr);
}

TEST_F(FakeOffice, GetPropertyTextReadsIntegersAndBooleansAsSixteenBitNumbers)
{
    KXOpenOffice office = makeOffice();
    const auto object = RecordingDispatch::create();
    // Whole numbers keep their low 16 bits, read as signed: 70000 - 65536 = 4464, and 65535
    // becomes -1. True is -1, false 0. Text comes through as it is. A fraction is not converted:
    // the caller's text stays as it was, though the result is Ok.
    const QList<QPair<QVariant, QString>> cases{{true, "-1"},
                                                {false, "0"},
                                                {70000, "4464"},
                                                {QVariant::fromValue<qint16>(-5), "-5"},
                                                {QVariant::fromValue<qlonglong>(65535), "-1"},
                                                {"IsBusy", "IsBusy"},
                                                {2.5, "kept"}};
    for (const auto &[value, expected] : cases) {
        object->answerResult("Value", value);
        QString text = "kept";
        EXPECT_EQ(office.getPropertyText(object, "Value", text), Dispatch::Ok);
        EXPECT_EQ(text, expected) << value.typeName();
    }
    // A failed read gives the error, a null object gives Ok, and both leave the caller's text
    // alone. A caller therefore can't tell from Ok that a text was read.
    object->answer("Value", failed());
    QString text = "kept";
    EXPECT_EQ(office.getPropertyText(object, "Value", text), Dispatch::Exception);
    EXPECT_EQ(office.getPropertyText(nullptr, "Value", text), Dispatch::Ok);
    EXPECT_EQ(text, "kept");
}

TEST_F(FakeOffice, CloseDocumentClosesWithTheFlagOfItsOption)
{
    KXOpenOffice office = makeOffice();
    // Closing waits for the printer first; an idle one lets it go on at once.
    describePrinter([](int) { return false; });
    m_document->answerResult("close", {});

    // Option 1 closes with false, the default option with true.
    EXPECT_EQ(office.closeDocument(m_document, 1), Dispatch::Ok);
    EXPECT_EQ(office.closeDocument(m_document), Dispatch::Ok);

    QList<Invocation> closes;
    // The document also records the printer queries of the wait, so the closing calls are picked
    // out.
    for (const Invocation &call : m_document->invocations())
        if (call.member == "close")
            closes.append(call);
    EXPECT_EQ(closes, QList<Invocation>({{"close", Call::Method, {false}}, {"close", Call::Method, {true}}}));

    // Closing nothing counts as success and leaves no error behind in lastResult.
    EXPECT_EQ(office.closeDocument(nullptr), Dispatch::Ok);
    EXPECT_EQ(office.lastResult(), Dispatch::Ok);
}

TEST_F(FakeOffice, TheWaitPollsUntilThePrinterIsNoLongerBusy)
{
    KXOpenOffice office = makeOffice();
    // Busy on passes 0, 1 and 2 and idle on pass 3, which makes four reads with three pauses
    // between them.
    describePrinter([](int pass) { return pass < 3; });

    EXPECT_TRUE(office.waitForPrinting(m_document));

    EXPECT_EQ(m_printerPasses, 4);
    EXPECT_EQ(m_pauses, 3);
    EXPECT_TRUE(m_dialogs.requests().isEmpty());
}

TEST_F(FakeOffice, AnEndlessPrintGivesUpAfterTwoMinutesWithOneMessageAndLeavesTheDocumentOpenAndShown)
{
    KXOpenOffice office = makeOffice();
    // The printer never becomes idle, so only the time limit can end the wait.
    describePrinter([](int) { return true; });
    m_document->answerResult("close", {});
    const Fake controller = RecordingDispatch::create();
    const Fake frame = RecordingDispatch::create();
    const Fake window = RecordingDispatch::create();
    // The way from the document to its window, which the link follows to show a document that
    // stays open.
    m_document->answerResult("getCurrentController", handle(controller));
    controller->answerResult("getFrame", handle(frame));
    frame->answerResult("getContainerWindow", handle(window));
    frame->answerResult("activate", {});
    window->answerResult("setVisible", {});

    EXPECT_NE(office.closeDocument(m_document), Dispatch::Ok);

    // Compared with the clock itself, not with a start time, so nothing may move the clock before
    // the close. The limit of 120 seconds may be overshot by less than one.
    EXPECT_GE(m_clock.monotonicMs(), 120'000);
    EXPECT_LT(m_clock.monotonicMs(), 121'000);
    ASSERT_EQ(m_dialogs.requests().size(), 1);
    EXPECT_EQ(m_dialogs.requests()[0].text,
              "Der Druck wurde nach 120 Sekunden nicht beendet. Das Dokument bleibt geöffnet.");
    // Closing while the printer is busy could cut the print short, so no close may have been sent
    // at all.
    for (const Invocation &call : m_document->invocations())
        EXPECT_NE(call.member, "close");
    // The message says the document stays open: the user sees it.
    EXPECT_EQ(window->invocations(), QList<Invocation>({{"setVisible", Call::Method, {true}}}));
}

TEST_F(FakeOffice, TheWaitEndsAtOnceWithoutADescriptionOrWithoutIsBusy)
{
    KXOpenOffice office = makeOffice();
    // Here the document has no answer for getPrinter, so there is no description to read.
    EXPECT_TRUE(office.waitForPrinting(m_document));

    // A description is given, but its one structure does not name itself IsBusy. The wait treats
    // both cases as finished, without a pause or a message.
    m_document->answerResult("getPrinter", QVariantList{handle(makeStructure())});
    EXPECT_TRUE(office.waitForPrinting(m_document));
    EXPECT_EQ(m_pauses, 0);
    EXPECT_TRUE(m_dialogs.requests().isEmpty());
}

TEST_F(FakeOffice, AFailedReadOfThePrinterIsReportedOncePerWait)
{
    KXOpenOffice office = makeOffice();
    auto broken = RecordingDispatch::create();
    // This entry fails in each pass, ahead of the busy flag, so the wait has to go on past it to
    // learn the printer's state.
    broken->answer("Name", failed());
    auto busy = makeStructure();
    busy->answerResult("Name", "IsBusy");
    // Busy on the first two reads and idle on the third: the broken entry is met three times, yet
    // one message is expected.
    busy->answerWith("Value", [&](const Invocation &) {
        return Dispatch::Outcome{Dispatch::Ok, m_printerPasses++ < 2, {}, {}};
    });
    m_document->answerResult("getPrinter", QVariantList{handle(broken), handle(busy)});

    EXPECT_TRUE(office.waitForPrinting(m_document));

    EXPECT_EQ(m_pauses, 2);
    ASSERT_EQ(m_dialogs.requests().size(), 1);
    EXPECT_EQ(m_dialogs.requests()[0].text, "Die aufgerufene Anwendung hat einen Fehler gemeldet.: kaputt");
}

TEST_F(FakeOffice, PrintingHandsTheCopiesAndTheWaitToTheOffice)
{
    KXOpenOffice office = makeOffice();
    ASSERT_EQ(office.connect(), 0);
    m_document->answerResult("print", {});

    EXPECT_EQ(office.printDocument(m_document, 3), Dispatch::Ok);

    ASSERT_EQ(m_structures.size(), 2);
    // The two structures form one list argument; the inner QVariant keeps the list from being
    // taken for the argument list itself.
    EXPECT_EQ(
        m_document->invocations(),
        QList<Invocation>(
            {{"print", Call::Method, {QVariant(QVariantList{handle(m_structures[0]), handle(m_structures[1])})}}}));
    // The copy count must arrive as a 16-bit number, so the comparison names that type rather than
    // a plain int.
    EXPECT_EQ(m_structures[0]->invocations(),
              QList<Invocation>({{"Name", Call::PropertyPut, {"CopyCount"}},
                                 {"Value", Call::PropertyPut, {QVariant::fromValue<qint16>(3)}}}));
    EXPECT_EQ(m_structures[1]->invocations(),
              QList<Invocation>({{"Name", Call::PropertyPut, {"Wait"}}, {"Value", Call::PropertyPut, {true}}}));
    // Printing without a document does nothing and counts as success.
    EXPECT_EQ(office.printDocument(nullptr, 3), Dispatch::Ok);
}

// The office tells the job's end through the listener the print registers, here after the third
// pause; what it tells decides whether the document was printed.
TEST(PrintJob, PrintingFollowsTheJobToTheEndTheOfficeTells)
{
    // The state the listener is told at the end, and the result the print must then give.
    // Completed and spooled both count as printed; the other three fail.
    struct Case {
        const char *end;
        int state;
        Dispatch::HResult result;
    };
    const QList<Case> cases{{"completed", 1, Dispatch::Ok},
                            {"spooled", 2, Dispatch::Ok},
                            {"aborted", 3, Dispatch::Failed},
                            {"failed", 4, Dispatch::Failed},
                            {"spooling failed", 5, Dispatch::Failed}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.end);
        RecordingOffice office;
        // The job is told as started at first, which makes the link wait for its end.
        office.jobStates = {0};
        int pauses = 0;
        std::unique_ptr<KXOpenOffice> link = office.link([&](int) {
            // Pauses 1 and 2 pass with the job still running; the third tells the end, and the
            // wait must stop without a fourth.
            if (++pauses == 3) {
                office.jobStates = {c.state};
                office.tellJob();
            }
        });
        ASSERT_TRUE(KXOpenOffice::isConnected(link->connect()));

        EXPECT_EQ(link->printDocument(office.document, 1), c.result);

        EXPECT_EQ(pauses, 3);
        // Registered before the print, so that no state is missed, and removed once the job is
        // over.
        EXPECT_EQ(office.documentCalls({"addPrintJobListener", "print", "removePrintJobListener"}),
                  QStringList({"addPrintJobListener", "print", "removePrintJobListener"}));
        const QList<Invocation> calls = office.document->invocations();
        // The first and the last call on the document are the adding and the removing, so equal
        // arguments mean the same listener.
        EXPECT_EQ(calls.constFirst().arguments, calls.constLast().arguments) << "the same listener is removed";
    }
}

// A job the office started but never told the end of may have printed or not: the user is told
// to look at the print rather than it being counted as printed unseen.
TEST(PrintJob, AJobWhoseEndIsNotToldIsWaitedForUpToTheLimitAndToldAndAnOfficeThatTellsNothingIsNotWaitedFor)
{
    ManualClock clock;
    Clock::setInstance(&clock);
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    const auto advance = [&](int milliseconds) { clock.setMonotonicMs(clock.monotonicMs() + milliseconds); };
    // State 0 is a job that started and whose end never comes; the empty list is an office that
    // tells the listener nothing.
    for (const QList<int> &states : {QList<int>{0}, QList<int>{}}) {
        SCOPED_TRACE(states.isEmpty() ? "nothing told" : "started only");
        RecordingOffice office;
        office.jobStates = states;
        // Both rounds share clock and dialogs, so each starts at zero and without messages.
        clock.setMonotonicMs(0);
        dialogs.clear();
        std::unique_ptr<KXOpenOffice> link = office.link(advance);
        ASSERT_TRUE(KXOpenOffice::isConnected(link->connect()));

        // The result is Ok in both rounds, so the caller learns of no failure; the doubt about the
        // print is left to the message.
        EXPECT_EQ(link->printDocument(office.document, 1), Dispatch::Ok);
        // The started job is waited for exactly 120 seconds, while without any told state the
        // clock does not move.
        EXPECT_EQ(clock.monotonicMs(), states.isEmpty() ? 0 : 120'000);
        EXPECT_EQ(dialogs.texts(), states.isEmpty()
                                       ? QStringList()
                                       : QStringList{"Das Ende des Drucks wurde nicht gemeldet; bitte prüfen Sie den "
                                                     "Ausdruck."});
    }
    // The clock and the dialogs are locals of this test, so they are taken out before they go.
    DialogService::setInstance(nullptr);
    Clock::setInstance(nullptr);
}

// The program's pause runs the event loop: the window repaints and its timers fire while the
// office prints, and a notice names what is awaited for as long as the wait lasts.
TEST(PrintJob, TheProgramsTimersRunWhileAPrintIsAwaitedUnderANotice)
{
    RecordingOffice office;
    office.jobStates = {0};
    QStringList notices;
    // Built directly rather than by office.link, to pass the program's own pause and to collect
    // the notices.
    KXOpenOffice link([&office] { return std::make_shared<RecordingOfficeSession>(office.serviceManager); },
                      KXOpenOffice::pauseWithEvents, [&office] { return office.systemPrinters; },
                      [&notices](const QString &awaited) { notices << awaited; });
    ASSERT_TRUE(KXOpenOffice::isConnected(link.connect()));
    bool fired = false;
    // The office tells the job's end only once the program's own timer has run.
    QTimer::singleShot(300, [&] {
        fired = true;
        office.jobStates = {1};
        office.tellJob();
    });

    EXPECT_EQ(link.printDocument(office.document, 1), Dispatch::Ok);
    EXPECT_TRUE(fired);
    // The empty text at the end takes the notice away again.
    EXPECT_EQ(notices, QStringList({"Warten auf das Ende des Drucks …", ""}));
}

// The office reads the print system's printers only at its start; the link asks the print system
// at each print for its printers now: a document whose printer was dropped goes to a printer of
// the system's the office knows, and a printer the office never learnt is told apart from none.
TEST(PrintJob, EachPrintAsksThePrintSystemForItsPrintersNow)
{
    using Check = KXOpenOffice::PrinterCheck;
    // A printer counts as one of the print system's if it was listed at the connect, so the lists
    // at the connect and now are given apart. printsOn is the document's printer after the check.
    struct Case {
        const char *name;
        QStringList officePrinters;
        QString documentPrinter;
        QStringList atConnect;
        QStringList now;
        Check check;
        QString printsOn;
    };
    const QList<Case> cases{
        {"still there", {"Testdrucker"}, "Testdrucker", {"Testdrucker"}, {"Testdrucker"}, Check::Ready, "Testdrucker"},
        {"dropped", {"Testdrucker"}, "Testdrucker", {"Testdrucker"}, {}, Check::NoPrinter, "Testdrucker"},
        {"the office's own", {"Testdrucker"}, "Testdrucker", {}, {}, Check::Ready, "Testdrucker"},
        {"dropped for another",
         {"Testdrucker", "Zweit"},
         "Testdrucker",
         {"Testdrucker", "Zweit"},
         {"Zweit"},
         Check::Ready,
         "Zweit"},
        {"the stand-in with a system printer",
         {"Generic Printer", "Zweit"},
         "Generic Printer",
         {},
         {"Zweit"},
         Check::Ready,
         "Zweit"},
        {"set up after the office's start",
         {"Generic Printer"},
         "Generic Printer",
         {},
         {"Neu"},
         Check::NotLearnt,
         "Generic Printer"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOffice office;
        office.printers = c.officePrinters;
        office.documentPrinter = c.documentPrinter;
        // Has to be set before connecting, since the link compares what it finds then with what
        // the check finds later.
        office.systemPrinters = c.atConnect;
        std::unique_ptr<KXOpenOffice> link = office.link();
        ASSERT_TRUE(KXOpenOffice::isConnected(link->connect()));
        office.systemPrinters = c.now;
        // The check may change the document's printer as well as judge it, which the next line
        // reads.
        EXPECT_EQ(link->checkPrinter(office.document), c.check);
        EXPECT_EQ(office.documentPrinter, c.printsOn);
        // Having no system printer at all does not count as unknown: NoPrinter still gives true
        // here, and NotLearnt alone gives false.
        EXPECT_EQ(link->knowsSystemPrinters(), c.check != Check::NotLearnt);
    }
}

TEST_F(FakeOffice, StoringGivesTheFileUrlAndTheFilter)
{
    KXOpenOffice office = makeOffice();
    ASSERT_EQ(office.connect(), 0);
    m_document->answerResult("storeToURL", {});

    EXPECT_EQ(office.storeDocument(m_document, "/tmp/Brief 1.pdf", "writer_pdf_Export"), Dispatch::Ok);
    EXPECT_EQ(office.storeDocument(m_document, "/tmp/Brief.odt"), Dispatch::Ok);

    // The filter takes one structure. Storing without a filter makes none and passes an empty
    // list, which leaves the format to the office.
    ASSERT_EQ(m_structures.size(), 1);
    EXPECT_EQ(m_document->invocations(),
              QList<Invocation>(
                  {{"storeToURL", Call::Method, {QVariantList{handle(m_structures[0])}, "file:///tmp/Brief%201.pdf"}},
                   {"storeToURL", Call::Method, {QVariantList{}, "file:///tmp/Brief.odt"}}}));
}

TEST_F(FakeOffice, FieldsAreAttachedAndInsertedAtTheRangeWithoutReplacingIt)
{
    KXOpenOffice office = makeOffice();
    const auto master = RecordingDispatch::create();
    const auto field = RecordingDispatch::create();
    const auto text = RecordingDispatch::create();
    const auto cursor = RecordingDispatch::create();
    // Both calls need an answer to succeed; the results themselves are empty.
    field->answerResult("attachTextFieldMaster", {});
    text->answerResult("insertTextContent", {});

    EXPECT_TRUE(office.attachFieldMaster(master, field));
    // Without a master nothing is attached, and the field's record below must show the first call
    // alone.
    EXPECT_FALSE(office.attachFieldMaster(nullptr, field));
    EXPECT_EQ(office.insertTextContent(text, field, cursor), Dispatch::Ok);
    // Without a range nothing is inserted although the result is Ok, so the text's record holds
    // one call for two requests.
    EXPECT_EQ(office.insertTextContent(text, field, nullptr), Dispatch::Ok);

    EXPECT_EQ(field->invocations(), QList<Invocation>({{"attachTextFieldMaster", Call::Method, {handle(master)}}}));
    // Last argument first: the false is the flag for replacing the range, followed by the field
    // and the place it goes to.
    EXPECT_EQ(text->invocations(),
              QList<Invocation>({{"insertTextContent", Call::Method, {false, handle(field), handle(cursor)}}}));
}

} // namespace
