/*
 * Checks how a chart cell gets its picture: the cell's image indexes and its arrival and departure
 * flags give a key, and the key finds a picture among those loaded. The loaded set comes either
 * from the program's resources, by theme and cell size, or from an image folder, which then
 * replaces the resources entirely. The fixture gives each test a temporary folder and an empty
 * BPlanImages, and a test must load a source before it looks up or draws. Drawing is judged by
 * reading pixels from an image painted in memory.
 */
#include "chart/BPlanImageKeys.h"
#include "chart/BPlanImages.h"
#include "chart/ImageResourceNames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes plain ints so that the case tables stay readable, and narrows them to the cell's small
// fields. An index of -1 stands for no picture.
Grid_t cellWith(int first, int second, int arrival, int departure)
{
    Grid_t cell;
    cell.firstImage = static_cast<int8_t>(first);
    cell.secondImage = static_cast<int8_t>(second);
    cell.arrival = static_cast<uint8_t>(arrival);
    cell.departure = static_cast<uint8_t>(departure);
    cell.rect = {0, 0, 20, 20};
    return cell;
}

TEST(BPlanImageKeys, TheCellsFlagsAndIndexesChooseTheKey)
{
    struct Case {
        int first, second, arrival, departure;
        const char *key;
    };
    // With both flags and two valid indexes the key names both kinds, the first index in front. An
    // arrival alone puts EMPTY before the kind and a departure alone puts it after, so index 2
    // gives EMPTY_CONTINGENT or CONTINGENT_EMPTY. Without a flag the kind stands alone.
    const Case cases[] = {
        {1, 0, 1, 1, "BPLAN_RESERVE_BOOKING"},
        {2, -1, 1, 0, "BPLAN_EMPTY_CONTINGENT"},
        {2, -1, 0, 1, "BPLAN_CONTINGENT_EMPTY"},
        {2, -1, 0, 0, "BPLAN_CONTINGENT"},
        {3, 4, 1, 1, "BPLAN_STORNO_BLOCK"},
        // Both flags without a second index: the departure picture.
        {0, -1, 1, 1, "BPLAN_BOOKING_EMPTY"},
        // Only the value 1 counts as set.
        {4, -1, 2, 0, "BPLAN_BLOCK"},
        // No index, or one outside the table, shows nothing.
        {-1, -1, 0, 0, ""},
        {6, -1, 0, 0, ""},
        {6, -1, 1, 1, ""},
        {0, 6, 1, 1, "BPLAN_BOOKING_EMPTY"},
        {5, -1, 0, 0, "DUMMY_DUMMY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(BPlanImageKeys::keyOf(cellWith(c.first, c.second, c.arrival, c.departure)),
                  QString::fromLatin1(c.key));
    }
    // Row 5 of the table holds the arrival pictures. The entry at 6, 5 is the key that a cell with
    // first index 5 and no flags also gets, and a row past the end gives an empty string instead
    // of reading outside the table.
    EXPECT_EQ(BPlanImageKeys::at(5, 0), QStringLiteral("BPLAN_EMPTY_BOOKING"));
    EXPECT_EQ(BPlanImageKeys::at(6, 5), QStringLiteral("DUMMY_DUMMY"));
    EXPECT_EQ(BPlanImageKeys::at(7, 0), QString());
}

TEST(ImageResourceNames, ListsTheCellAndToolbarPicturesInByteOrder)
{
    const QStringList names = getImageResourceNames();
    // The exact number makes any picture added to or dropped from the resources show up here, so
    // it has to be changed along with them.
    EXPECT_EQ(names.size(), 209);
    // QString compares by code unit, which for these plain ASCII names is the same as byte order.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    for (const char *name : {"IMG_BPLAN_BOOKING", "IMG_BPLAN_RESERVE_BOOKING", "IMG_BPLAN_EMPTY_STORNO",
                             "IMG_CLEAR_BPLAN_BOOKING", "IMG_MONTH_10_BORDER", "IMG_SEASONS_PRESSED"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // Names that look as if they belonged to the same series but must not be listed.
    for (const char *name : {"IMG_BPLAN_EMPTY_EMPTY", "IMG_BPLAN_EMPTY", "IMG_BPRINT_NORMAL", "IMG_YEAR_BORDER"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(name))) << name;
}

// The temporary folder plays the part of the program folder and vanishes with the test, so files
// written by one test are never seen by the next.
class BPlanImagesTest : public ::testing::Test {
protected:
    // The defaults describe the ordinary start: first theme, cells of 20 pixels and no
    // command-line arguments, which leads to the resources.
    BPlanImageSource source(int theme = 0, int cellSize = 20, QStringList arguments = {}) const
    {
        return {std::move(arguments), folder.path(), theme, cellSize, QString()};
    }

    // The folder is created on every call because a test may have removed it in between; mkpath
    // accepts one that exists. The function returns void since ASSERT_TRUE needs that, and a
    // failure there leaves only this function, not the calling test.
    void addFile(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(folder.filePath(QStringLiteral("data/images/bplan")));
        QFile file(folder.filePath(QStringLiteral("data/images/bplan/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Encodes the picture in memory first, so that real pictures and broken ones are written to
    // disk through the same addFile. 19 by 20 is also the size of the pictures in the resources.
    void addPicture(const QString &name, const QColor &colour) const
    {
        QImage picture(19, 20, QImage::Format_ARGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        addFile(name, bytes);
    }

    QTemporaryDir folder;
    BPlanImages images;
};

TEST_F(BPlanImagesTest, EachThemeHasFortyPicturesUnderTheSameKeys)
{
    images.loadBPlanImages(source(0));
    EXPECT_EQ(images.count(), 40);
    ASSERT_TRUE(images.find(QStringLiteral("BPLAN_BOOKING")));
    EXPECT_EQ(images.find(QStringLiteral("BPLAN_BOOKING"))->size(), QSize(19, 20));
    EXPECT_TRUE(images.find(QStringLiteral("BPLAN_EMPTY_STORNO")));
    EXPECT_FALSE(images.find(QStringLiteral("BPLAN_EMPTY_EMPTY")));
    // A copy and not the pointer, so that the first theme's picture can still be compared after
    // the second theme has been loaded.
    const QImage plain = *images.find(QStringLiteral("BPLAN_BOOKING"));
    // The whole-day picture is the kind's fill; the half-day's ending half is transparent.
    EXPECT_EQ(QColor(plain.pixel(2, 2)), QColor(190, 250, 158));
    // The point 2, 2 lies in the upper left half, which on an arrival day is still free and must
    // let the cell's fill show through.
    EXPECT_EQ(qAlpha(images.find(QStringLiteral("BPLAN_EMPTY_BOOKING"))->pixel(2, 2)), 0);

    images.loadBPlanImages(source(1));
    EXPECT_EQ(images.count(), 40);
    ASSERT_TRUE(images.find(QStringLiteral("BPLAN_BOOKING")));
    // The second theme edges the fill in the kind's dark tone.
    EXPECT_EQ(QColor(images.find(QStringLiteral("BPLAN_BOOKING"))->pixel(0, 0)), QColor(50, 123, 12));
    EXPECT_FALSE(*images.find(QStringLiteral("BPLAN_BOOKING")) == plain);
}

// At 20 the picture measures 19 by 20, but at 15 and 25 it is as wide and as high as the cell. The
// two points lie on either side of the diagonal: the upper left is transparent and the lower
// right, at 13 or 23, has the booking's fill.
TEST_F(BPlanImagesTest, OtherCellSizesGetPicturesOfTheCellsSizeWithWhiteTransparent)
{
    for (int size : {15, 25}) {
        images.loadBPlanImages(source(0, size));
        const QImage *arrival = images.find(QStringLiteral("BPLAN_EMPTY_BOOKING"));
        ASSERT_TRUE(arrival);
        EXPECT_EQ(arrival->size(), QSize(size, size));
        EXPECT_EQ(qAlpha(arrival->pixel(1, 1)), 0);
        EXPECT_EQ(QColor(arrival->pixel(size - 2, size - 2)), QColor(190, 250, 158));
    }
}

TEST_F(BPlanImagesTest, TheFolderReplacesTheResourcesOnlyWithImgAndAUsablePng)
{
    struct Case {
        const char *what;
        QStringList arguments;
        QStringList files; // "!" before a name: not a picture
        bool fromFolder;
        int count;
    };
    const QStringList img{QStringLiteral("/IMG")};
    // The folder counts only if "/IMG" is the first argument, written in capitals, and at least
    // one file with the extension in lower case can be read as a picture. The count tells the two
    // sources apart: 40 from the resources, or just the usable files, as the folder's set is not
    // topped up from the resources.
    const std::vector<Case> cases{
        {"no argument", {}, {QStringLiteral("bplan_booking.png")}, false, 40},
        {"lower case", {QStringLiteral("/img")}, {QStringLiteral("bplan_booking.png")}, false, 40},
        {"second argument",
         {QStringLiteral("-x"), QStringLiteral("/IMG")},
         {QStringLiteral("bplan_booking.png")},
         false,
         40},
        {"upper-case extension", img, {QStringLiteral("BPLAN_BOOKING.PNG")}, false, 40},
        {"no folder", img, {}, false, 40},
        {"unreadable only", img, {QStringLiteral("!bplan_block.png")}, false, 40},
        {"one picture", img, {QStringLiteral("bplan_booking.png")}, true, 1},
        {"unreadable skipped", img, {QStringLiteral("bplan_booking.png"), QStringLiteral("!bplan_block.png")}, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files of the previous case, which would otherwise still be found. It also
        // leaves the folder missing for the case that expects none.
        QDir(folder.filePath(QStringLiteral("data"))).removeRecursively();
        for (const QString &file : c.files) {
            if (file.startsWith(u'!'))
                addFile(file.mid(1), "no picture");
            else
                addPicture(file, Qt::red);
        }
        // The same object is loaded again for every case, so a load also has to drop what the one
        // before it left. Otherwise the last cases would count more than one picture.
        images.loadBPlanImages(source(0, 20, c.arguments));
        EXPECT_EQ(images.fromFolder(), c.fromFolder);
        EXPECT_EQ(images.count(), c.count);
    }
}

// A key without a picture paints nothing. An arrival or departure day is not replaced by the
// whole-day picture, nor is one fetched from the resources, so those cells stay white.
TEST_F(BPlanImagesTest, AFolderWithOnlyTheBookingPicturePaintsOnlyWholeBookingDays)
{
    addPicture(QStringLiteral("bplan_booking.png"), Qt::red);
    images.loadBPlanImages(source(0, 20, {QStringLiteral("/IMG")}));
    ASSERT_TRUE(images.find(QStringLiteral("BPLAN_BOOKING")));
    const struct {
        Grid_t cell;
        bool painted;
    } cases[] = {
        {cellWith(0, -1, 0, 0), true},  {cellWith(0, -1, 1, 0), false}, {cellWith(0, -1, 0, 1), false},
        {cellWith(1, -1, 0, 0), false}, {cellWith(1, 0, 1, 1), false},
    };
    for (const auto &c : cases) {
        QImage canvas(20, 20, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        images.drawBookingBitmap(painter, c.cell);
        // Ends the painting before the canvas is read and before both objects go out of scope.
        painter.end();
        EXPECT_EQ(QColor(canvas.pixel(10, 10)), c.painted ? QColor(Qt::red) : QColor(Qt::white))
            << BPlanImageKeys::keyOf(c.cell).toStdString();
    }
}

// The pictures are stretched once per cell size; every cell shows the pixels the picture
// stretched into that cell gives, over the cell's fill, wherever the cell lies and however the
// painter was moved or smooths.
TEST_F(BPlanImagesTest, CellsDrawTheSamePixelsAsThePictureStretchedIntoEach)
{
    // Three cells have the regular size of 20 by 20, one of them off the raster, and two have
    // other sizes, 21 by 19 and 14 by 15. The last overlaps the first, so both painters must draw
    // in the same order to agree.
    const TRect cells[] = {{0, 0, 20, 20}, {40, 20, 60, 40}, {61, 3, 81, 23}, {0, 40, 21, 59}, {5, 5, 19, 20}};
    for (int theme : {0, 1}) {
        images.loadBPlanImages(source(theme));
        for (const bool smooth : {false, true}) {
            for (const QPoint moved : {QPoint(0, 0), QPoint(7, 3)}) {
                SCOPED_TRACE(testing::Message() << "theme " << theme << " smooth " << smooth << " moved " << moved.x()
                                                << ',' << moved.y());
                // Large enough for the outermost cells even when moved: the right edge 81 + 7 = 88
                // and the lower edge 59 + 3 = 62 stay within 100 by 70. Nothing is compared that
                // was clipped away.
                QImage drawn(100, 70, QImage::Format_RGB32);
                QImage expected(drawn.size(), drawn.format());
                // A colour other than white, so that white painted where the picture should be
                // transparent would show as a difference.
                for (QImage *chart : {&drawn, &expected})
                    chart->fill(QColor(240, 200, 120));
                QPainter byCells(&drawn);
                QPainter byPictures(&expected);
                for (QPainter *painter : {&byCells, &byPictures}) {
                    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
                    painter->translate(moved);
                }
                for (int first = 0; first <= 4; ++first) {
                    for (const TRect &rect : cells) {
                        // Both flags are set, so the picture of two kinds is drawn. The second
                        // index is the next kind and goes from 4 back to 0, which keeps it among
                        // the five kinds.
                        Grid_t cell = cellWith(first, first == 4 ? 0 : first + 1, 1, 1);
                        cell.rect = rect;
                        // Twice: the second draw takes the picture stretched by the first.
                        images.drawBookingBitmap(byCells, cell);
                        images.drawBookingBitmap(byCells, cell);
                        const QImage *picture = images.find(BPlanImageKeys::keyOf(cell));
                        ASSERT_TRUE(picture);
                        const QRect target(rect.Left, rect.Top, rect.width(), rect.height());
                        // Drawn twice like the cell itself. Where smoothing leaves
                        // half-transparent pixels a second coat changes the colour, so a single
                        // draw here would not match.
                        byPictures.drawImage(target, *picture);
                        byPictures.drawImage(target, *picture);
                    }
                }
                byCells.end();
                byPictures.end();
                // Compares the whole image, so a stray pixel outside the cells fails as well as a
                // wrong one inside them.
                EXPECT_TRUE(drawn == expected);
            }
        }
    }
}

} // namespace
