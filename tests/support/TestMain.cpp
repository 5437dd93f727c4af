#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs headless and in the zone whose daylight saving catches time shifts,
// also when started by hand or by ctest's discovery.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", "Europe/Berlin");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
