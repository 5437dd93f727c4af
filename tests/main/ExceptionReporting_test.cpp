/*
 * Checks what the user is told when an event's delivery throws. A test hands a callable to
 * deliverShowingExceptions and then reads the requests collected by the recording dialog service,
 * so no real box has to be answered. A throw gives one request and the result false, while a
 * normal return gives no request and keeps its own value. The dialog service and the end request
 * are shared by the whole process, so the fixture sets or resets them around each test.
 */
#include "main/BrelvoApplication.h"
#include "main/OutageAtCommandEdge.h"

#include "app/FileError.h"
#include "db/KxSqlError.h"
#include "db/KxSqlNoAnswer.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

class ExceptionReporting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An outage another test told is no part of these.
        forgetOutagesTold();
        // The service keeps the address of a member of this fixture, so it has to be taken back in
        // TearDown, before the member is destroyed.
        DialogService::setInstance(&dialogs);
    }
    void TearDown() override
    {
        // A refused statement leaves the end of the program requested. Without this reset a later
        // test in the same process would start with the request still standing.
        ModalRunner::setEndRequested(false);
        DialogService::setInstance(nullptr);
    }

    RecordingDialogService dialogs;
};

TEST_F(ExceptionReporting, AnExceptionIsShownAsInformationAndTheEventCountsAsNotHandled)
{
    // The return type is spelled out because a lambda that only throws would be deduced as void
    // and would not fit a delivery that yields bool.
    const bool handled = deliverShowingExceptions([]() -> bool { throw KxSqlError("Ungültiger Wert: »12,3x«"); });

    EXPECT_FALSE(handled);
    // Stops here when nothing was recorded, since first() on an empty list is not allowed.
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &shown = dialogs.requests().first();
    EXPECT_EQ(shown.type, DialogRequest::Type::SimpleDiag);
    EXPECT_EQ(shown.comment, "Fehler");
    EXPECT_EQ(shown.text, "Ungültiger Wert: »12,3x«");
}

TEST_F(ExceptionReporting, AnEventWithoutExceptionShowsNothingAndKeepsItsResult)
{
    EXPECT_TRUE(deliverShowingExceptions([] { return true; }));
    EXPECT_FALSE(deliverShowingExceptions([] { return false; }));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// The program's own messages are shown as they are; a library's English text never reaches the
// user, nor does a thrown value without any text leave the box empty.
TEST_F(ExceptionReporting, EveryExceptionIsToldInGerman)
{
    // "thrown" only labels a failing case. The KxSqlNoAnswer rows differ in their failure kind,
    // which picks the German sentence put before the database's own message.
    const struct {
        const char *thrown;
        std::function<bool()> delivery;
        const char *text;
    } cases[] = {
        {"own file error", []() -> bool { throw FileError("Die Datei x kann nicht erstellt werden."); },
         "Die Datei x kann nicht erstellt werden."},
        {"strict reading", []() -> bool { throw std::invalid_argument("'1x' ist kein gültiger Integerwert"); },
         "'1x' ist kein gültiger Integerwert"},
        {"lost connection",
         []() -> bool { throw KxSqlNoAnswer(KxSqlError("Lost connection to server", SqlFailureKind::ConnectionLost)); },
         "Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen. Bitte prüfen Sie das Netzwerk "
         "und den Datenbankserver und versuchen Sie es dann erneut.\n\nMeldung der Datenbank: Lost connection to "
         "server"},
        {"another workstation's write",
         []() -> bool { throw KxSqlNoAnswer(KxSqlError("database is locked", SqlFailureKind::Busy)); },
         "Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben. Bitte versuchen Sie es erneut, sobald "
         "er damit fertig ist.\n\nMeldung der Datenbank: database is locked"},
        {"memory", []() -> bool { throw std::bad_alloc(); }, "Nicht genügend Arbeitsspeicher."},
        {"library", []() -> bool { throw std::out_of_range("vector::_M_range_check: __n >= this->size()"); },
         "Ein unerwarteter Fehler ist aufgetreten."},
        {"non-standard value", []() -> bool { throw 42; }, "Ein unerwarteter Fehler ist aufgetreten."},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that a size of 1 below counts this case's box and not the
        // earlier ones.
        dialogs.clear();
        EXPECT_FALSE(deliverShowingExceptions(c.delivery)) << c.thrown;
        ASSERT_EQ(dialogs.requests().size(), 1) << c.thrown;
        EXPECT_EQ(dialogs.requests().first().comment, "Fehler") << c.thrown;
        EXPECT_EQ(dialogs.requests().first().text, QString::fromUtf8(c.text)) << c.thrown;
    }
}

// Not "try again": a refused statement stops the command and ends the program, as the program's
// handler ends it for every refusal.
TEST_F(ExceptionReporting, ARefusalReachingTheEdgeAsAFailureEndsAsEveryRefusal)
{
    const bool handled = deliverShowingExceptions([]() -> bool {
        // The same wrapper as in the outage cases above. Only the kind Refused turns the told
        // outage into the end of the program.
        throw KxSqlNoAnswer(KxSqlError("Unknown column 'X' in 'field list'", SqlFailureKind::Refused));
    });

    EXPECT_FALSE(handled);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &shown = dialogs.requests().first();
    // ShowDiag with a header, where the other exceptions give a SimpleDiag.
    EXPECT_EQ(shown.type, DialogRequest::Type::ShowDiag);
    EXPECT_TRUE(shown.header.startsWith(QStringLiteral("SQL-Fehler ("))) << shown.header.toStdString();
    EXPECT_EQ(shown.comment, QStringLiteral("Der Brelvo Vurizizara wird nun beendet."));
    EXPECT_EQ(shown.text, QStringLiteral("Unknown column 'X' in 'field list'"));
    EXPECT_TRUE(ModalRunner::endRequested());
}

} // namespace
