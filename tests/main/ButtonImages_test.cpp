/*
 * Checks which pictures the main window's buttons show: PNG files from data/images under the
 * working directory when the program is started with /IMG, else the built-in ones. The
 * parametrised test writes the files into a temporary folder, starts the main form there and
 * compares six states of each button with expected images. The folder and files must be in place
 * before start(), since the pictures are compared as the start left them. The remaining tests look
 * at built-in sizes, at loading again and at the marked buttons of the toolbars.
 */
#include "main/StartUpHarness.h"

#include "app/KxResource.h"
#include "widgets/KxXPSpeedButton.h"
#include "widgets/WidgetPictures.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The position in this list is the state number, shared with picturesOf() and the colour lists of
// the cases.
const char *const Suffixes[] = {"NORMAL", "OVER", "PRESSED", "DISABLED", "BORDER", "BOVER"};

// The six pictures of a button, in the order of Suffixes.
QList<QImage> picturesOf(const TKxXPSpeedButton &button)
{
    return {button.imageNormal(),   button.imageOver(),   button.imagePressed(),
            button.imageDisabled(), button.imageBorder(), button.imageBorderOver()};
}

// Builds names such as IMG_YEAR_OVER. A picture that doesn't exist gives a null image, which the
// callers take as the sign for it.
QImage builtIn(const QString &key, const char *suffix)
{
    const KxResource resources{QString()};
    const auto stream = resources.getResourceStream("PNG", "IMG_" + key + '_' + suffix);
    QImage picture;
    if (stream)
        picture.load(stream.get(), "PNG");
    return picture;
}

// What the built-in pictures give a button: its own where there is one, else the normal one.
QList<QImage> builtInPictures(const QString &key)
{
    QList<QImage> pictures;
    for (const char *suffix : Suffixes) {
        const QImage own = builtIn(key, suffix);
        // MONTH_1, for example, has no DISABLED picture and is expected to show its NORMAL one in
        // that state.
        pictures << (own.isNull() ? builtIn(key, "NORMAL") : own);
    }
    return pictures;
}

QImage plainPicture(QRgb colour)
{
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// One start of the program. An empty fromFiles means that every button is expected to keep its
// built-in pictures, even if files are there.
struct PictureCase {
    const char *name;
    const char *argument;
    // File name (relative to data/images of the working directory) and colour.
    QList<std::pair<const char *, QRgb>> files;
    // The buttons that show files, with the file's colour for each state.
    QList<std::pair<const char *, QList<QRgb>>> fromFiles;
};

constexpr QRgb Red = 0xffff0000;
constexpr QRgb Blue = 0xff0000ff;

// clang-format off
const PictureCase pictureCases[] = {
    {"NoArgument", nullptr, {{"MONTH_1_NORMAL.png", Red}}, {}},
    {"OnlyTheNormalFile", "/IMG", {{"MONTH_1_NORMAL.png", Red}},
     {{"BTN_MONTH_1", {Red, Red, Red, Red, Red, Red}}}},
    {"NormalAndOverFilesFoundRegardlessOfCase", "/IMG", {{"YEAR_NORMAL.png", Red}, {"year_over.PNG", Blue}},
     {{"BTN_YEAR", {Red, Blue, Red, Red, Red, Red}}}},
    {"LowerCaseSwitch", "/img", {{"MONTH_1_NORMAL.png", Red}}, {}},
    {"NoNormalFile", "/IMG", {{"MONTH_1_OVER.png", Red}}, {}},
};
// clang-format on

class ButtonImages : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(workingFolder.isValid());
        // The current directory belongs to the whole process, so it is put back in TearDown().
        // That runs before the members are destroyed, so the process has left the folder when
        // QTemporaryDir removes it.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(workingFolder.path());
        harness.chooseConnection("SQLite");
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QTemporaryDir workingFolder;
    QString previousFolder;
    StartUpHarness harness;
};

TEST_P(ButtonImages, FilesWithTheSwitchElseTheBuiltInPictures)
{
    const PictureCase &testCase = GetParam();
    QDir(workingFolder.path()).mkpath("data/images");
    for (const auto &[file, colour] : testCase.files)
        ASSERT_TRUE(plainPicture(colour).save(workingFolder.filePath(QStringLiteral("data/images/") + file), "PNG"));

    TMainForm &mainForm = harness.start(testCase.argument);
    ASSERT_EQ(mainForm.startUpOk(), 1);

    int buttons = 0;
    for (const TKxXPSpeedButton *button : mainForm.findChildren<TKxXPSpeedButton *>()) {
        if (!button->objectName().startsWith("BTN_"))
            continue;
        ++buttons;
        // Without its first four characters BTN_YEAR becomes YEAR, the key of the built-in
        // pictures.
        QList<QImage> expected = builtInPictures(button->objectName().mid(4));
        for (const auto &[name, colours] : testCase.fromFiles) {
            if (button->objectName() != QLatin1String(name))
                continue;
            // Files replace the whole set of six, not single states: with a normal file in red and
            // an over file in blue, the other four states are expected in red.
            expected.clear();
            for (const QRgb colour : colours)
                expected << plainPicture(colour);
        }
        // Two null images compare as equal, so a button without any picture would pass unnoticed.
        ASSERT_FALSE(expected.first().isNull()) << button->objectName().toStdString();
        const QList<QImage> shown = picturesOf(*button);
        for (int state = 0; state < 6; ++state) {
            // QImage calls pictures of different formats unequal even when they look the same, so
            // both are brought to one format first.
            EXPECT_EQ(shown.at(state).convertToFormat(QImage::Format_ARGB32),
                      expected.at(state).convertToFormat(QImage::Format_ARGB32))
                << button->objectName().toStdString() << ' ' << Suffixes[state];
        }
    }
    // Guards the loop above, which would succeed without checking anything if no button were
    // found.
    EXPECT_EQ(buttons, 38);
    EXPECT_EQ(harness.chart->calls, QStringList({"clearBPlanImages", "loadBPlanImages"}));
}

INSTANTIATE_TEST_SUITE_P(Starts, ButtonImages, ::testing::ValuesIn(pictureCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ButtonPictures, TheBuiltInPicturesHaveTheirSizes)
{
    struct Expected {
        const char *key;
        const char *suffix;
        QSize size;
    };
    // States of one button may differ in size, as YEAR does with 110x20 normal and 110x22 over, so
    // a mixed-up picture shows here.
    const Expected expected[] = {
        {"CUSTOMER_ADD", "PRESSED", {32, 32}}, {"PRICECLASSES", "OVER", {65, 20}}, {"ORV_EDIT", "NORMAL", {32, 32}},
        {"YEAR", "NORMAL", {110, 20}},         {"YEAR", "OVER", {110, 22}},        {"MONTH_12", "BORDER", {30, 30}},
        {"BOOKING", "NORMAL", {32, 32}},       {"BOOKING", "OVER", {30, 30}},      {"BLOCK", "BORDER", {30, 30}},
        {"SEARCH", "OVER", {32, 32}},          {"INFO", "BORDER", {30, 30}},       {"BPRINT", "PRESSED", {64, 32}},
    };
    StartUpHarness harness;
    harness.chooseConnection("SQLite");
    harness.start();
    for (const Expected &picture : expected)
        EXPECT_EQ(builtIn(picture.key, picture.suffix).size(), picture.size) << picture.key << ' ' << picture.suffix;
    // These states have no picture of their own; they are the ones for which builtInPictures()
    // falls back to the normal one.
    EXPECT_TRUE(builtIn("YEAR", "BORDER").isNull());
    EXPECT_TRUE(builtIn("MONTH_1", "DISABLED").isNull());
    EXPECT_TRUE(builtIn("INFO", "BOVER").isNull());
}

TEST(ButtonPictures, AButtonNamedChildThatIsNoPictureButtonIsSkipped)
{
    StartUpHarness harness;
    harness.chooseConnection("SQLite");
    TMainForm &mainForm = harness.start();
    auto *other = new QPushButton(&mainForm);
    // Has the prefix of the picture buttons but is a plain QPushButton, so loading must go by the
    // type and not by the name alone.
    other->setObjectName("BTN_MONTH_3_TEXT");
    auto *month = mainForm.findChild<TKxXPSpeedButton *>("BTN_MONTH_3");
    // Emptied first, so that the comparison below proves the picture was loaded again and isn't
    // just left from the start.
    month->setImageNormal({});
    mainForm.loadButtonImages();
    EXPECT_EQ(month->imageNormal().convertToFormat(QImage::Format_ARGB32),
              builtIn("MONTH_3", "NORMAL").convertToFormat(QImage::Format_ARGB32));
}

TEST(ButtonPictures, TheToolbarsWithAMonthAndAModeMarked)
{
    StartUpHarness harness;
    harness.chooseConnection("SQLite");
    TMainForm &mainForm = harness.start();
    harness.chart->shownMonth = 3;
    bool done = true;
    // Called by hand because the test doesn't wait for the event loop to become idle. It has to
    // follow the choice of month 3, which it carries over to the buttons.
    mainForm.ApplicationEvents1Idle(done);
    mainForm.resize(1000, 600);
    mainForm.show();
    QWidget *bar1 = mainForm.findChild<QWidget *>("ToolBar1");
    QWidget *bar2 = mainForm.findChild<QWidget *>("ToolBar2");
    const QImage first = pictureOf(*bar1);
    const QImage second = pictureOf(*bar2);
    keepPicture(first, "MainToolBar1");
    keepPicture(second, "MainToolBar2");
    // The marked month and mode show their border pictures.
    auto *march = mainForm.findChild<TKxXPSpeedButton *>("BTN_MONTH_3");
    auto *booking = mainForm.findChild<TKxXPSpeedButton *>("BTN_BOOKING");
    EXPECT_TRUE(march->drawBorder());
    EXPECT_TRUE(booking->drawBorder());
    EXPECT_NE(pictureOf(*march), pictureOf(*mainForm.findChild<TKxXPSpeedButton *>("BTN_MONTH_4")));
}

} // namespace
