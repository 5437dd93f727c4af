/*
 * Runs KXCom calls against the UNO runtime the program loads itself, with no office process behind
 * it. Each test gets the runtime and its service manager from SetUp, then makes calls through
 * m_com and checks the status code or value that comes back. The last test leaves UNO aside and
 * checks how the process takes a write to a broken pipe.
 */
#include "app/Kxcom.h"
#include "documents/UnoRuntime.h"

#include <QRandomGenerator>
#include <cerrno>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// The program's own UNO runtime, without an office.
class UnoBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_runtime = UnoRuntime::shared(UnoRuntime::installationProgramFolder());
        // A fatal failure here makes googletest skip the test body, so the tests can use both
        // handles without checking them again.
        ASSERT_TRUE(m_runtime);
        m_serviceManager = m_runtime->serviceManager();
        ASSERT_TRUE(m_serviceManager);
    }

    std::shared_ptr<UnoRuntime> m_runtime;
    DispatchObject m_serviceManager;
    KXCom m_com;
};

TEST_F(UnoBridge, AStructureKeepsWhatIsPutIntoIt)
{
    const DispatchObject property =
        m_com.CallMethodObject(m_serviceManager, "Bridge_GetStruct", {"com.sun.star.beans.PropertyValue"});
    ASSERT_TRUE(property);
    EXPECT_EQ(m_com.PutPropertyString(property, "Name", "Größe"), Dispatch::Ok);
    EXPECT_EQ(m_com.PutPropertyShort(property, "Value", -3), Dispatch::Ok);

    QVariant name;
    QVariant value;
    EXPECT_EQ(m_com.GetProperty(property, "Name", name), Dispatch::Ok);
    EXPECT_EQ(m_com.GetProperty(property, "Value", value), Dispatch::Ok);
    EXPECT_EQ(name, QVariant("Größe"));
    EXPECT_EQ(value, QVariant::fromValue<qint16>(-3));

    // Value is an Any in UNO, so the same member that held a short takes a bool next; the read
    // must give the new type, not the number.
    EXPECT_EQ(m_com.PutPropertyBool(property, "Value", true), Dispatch::Ok);
    EXPECT_EQ(m_com.GetProperty(property, "Value", value), Dispatch::Ok);
    EXPECT_EQ(value, QVariant(true));
}

TEST_F(UnoBridge, FailuresComeBackAsStatusCodes)
{
    EXPECT_EQ(m_com.CallMethod(m_serviceManager, "noSuchMethod", {}), Dispatch::UnknownName);
    // This call returns only an object, so the reason for an empty one has to be fetched from
    // lastResult() afterwards.
    EXPECT_FALSE(m_com.CallMethodObject(m_serviceManager, "Bridge_GetStruct", {"com.sun.star.NoSuchStruct"}));
    EXPECT_EQ(m_com.lastResult(), Dispatch::TypeMismatch);

    const DispatchObject resolver =
        m_com.CallMethodObject(m_serviceManager, "createInstance", {"com.sun.star.bridge.UnoUrlResolver"});
    ASSERT_TRUE(resolver);
    // A random 64-bit number in the pipe name makes it practically certain that no office listens
    // there, so resolve has to fail.
    const QString nobody = QString::number(QRandomGenerator::system()->generate64(), 16);
    EXPECT_FALSE(m_com.CallMethodObject(resolver, "resolve",
                                        {"uno:pipe,name=brelvo-nobody-" + nobody + ";urp;StarOffice.ServiceManager"}));
    EXPECT_EQ(m_com.lastResult(), Dispatch::Exception);
    EXPECT_FALSE(m_com.getExcepInfo().description.isEmpty());
}

TEST_F(UnoBridge, TheRuntimeIsSharedWhileItLives)
{
    // The fixture still holds m_runtime, so the second request must return the same pointer.
    EXPECT_EQ(UnoRuntime::shared(UnoRuntime::installationProgramFolder()), m_runtime);
}

// The office's pipe closing under a write (an office that ended) is an error, not the end.
TEST_F(UnoBridge, AWriteToAClosedPipeFailsInsteadOfEndingTheProgram)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    // Cleared so that the EPIPE checked below can only come from this write. With the read end
    // closed, the write raises SIGPIPE, which by default ends the process; it returns -1 only if
    // that signal is ignored, blocked or handled.
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
}

} // namespace
