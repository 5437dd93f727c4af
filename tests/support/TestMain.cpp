#include "platform/CommandEdge.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Delivers every event as the program's application does, the last resort's catch included: a
// failure that reaches it has unwound through Qt's code, and fails the test it happened in.
class TestApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        return CommandEdge::deliverAtLastResort([&] { return QApplication::notify(receiver, event); });
    }
};

void failTheRunningTest(const std::exception *failure)
{
    ADD_FAILURE() << "A failure unwound through Qt's code to the event delivery: "
                  << (failure ? failure->what() : "(no std::exception)");
}

} // namespace

// Every test binary runs headless and in the zone whose daylight saving catches time shifts,
// also when started by hand or by ctest's discovery; German is the default locale, as the program
// sets it for its widgets, so that no amount or date that must not follow it does unnoticed.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", "Europe/Berlin");
    TestApplication application(argc, argv);
    CommandEdge::setCrossingWitness(failTheRunningTest);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
