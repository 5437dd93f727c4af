#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Every test binary runs headless and in the zone whose daylight saving catches time shifts,
// also when started by hand or by ctest's discovery; German is the default locale, as the program
// sets it for its widgets, so that no amount or date that must not follow it does unnoticed.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", "Europe/Berlin");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
