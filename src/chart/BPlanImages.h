#pragma once

#include "chart/BPlanImageKeys.h"
#include "chart/Grid.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <tuple>

class QPainter;

// Where the chart's cell pictures come from.
struct BPlanImageSource {
    QStringList arguments;  // the program's arguments without the program itself
    QString programFolder;  // "/IMG" reads data/images/bplan/*.png below it
    int theme = 0;          // BPLANTHEME: 1 reads the "CLEAR_" pictures
    int cellSize = 20;      // 15, 20 or 25
    QString resourceModule; // the module the resource reader opens; empty for the program's own
};

// The chart's picture store: a picture per key ("BPLAN_BOOKING", "BPLAN_RESERVE_BOOKING" …),
// all from the folder given by "/IMG" or all from the built-in resources of one theme.
class BPlanImages {
public:
    // The store points into its own pictures: a copy would point into the pictures of the store it
    // was copied from, so copying is not allowed.
    BPlanImages() = default;
    BPlanImages(const BPlanImages &) = delete;
    BPlanImages &operator=(const BPlanImages &) = delete;

    void clearBPlanImages();
    // Clears the store and fills it again. Folder files that cannot be read are skipped.
    void loadBPlanImages(const BPlanImageSource &source);

    // Draws the cell's picture stretched into its rectangle; nothing when it has none.
    void drawBookingBitmap(QPainter &painter, const Grid_t &cell) const;

    // The picture of a key; null when there is none.
    const QImage *find(const QString &key) const;
    int count() const { return static_cast<int>(m_images.size()); }
    bool fromFolder() const { return m_fromFolder; }

private:
    bool loadFolder(const QString &programFolder);
    void loadResources(const BPlanImageSource &source);

    // The picture stretched to a cell's size once, for drawing pixel for pixel; null where the
    // painter would not draw it so.
    const QImage *stretched(const QPainter &painter, const QImage &picture, QSize size) const;

    // The picture of each place of the key table, found once when the pictures are loaded instead
    // of by its key's text in every cell drawn.
    void placePictures();

    std::map<QString, QImage> m_images;
    std::array<const QImage *, BPlanImageKeys::Rows * BPlanImageKeys::Columns> m_byPlace{};
    bool m_fromFolder = false;
    // The stretched pictures by picture, cell size and smoothing: a chart of 20-pixel cells
    // stretches its 19-pixel-wide pictures once instead of in every cell it draws.
    mutable std::map<std::tuple<const QImage *, int, int, bool>, QImage> m_stretched;
};
