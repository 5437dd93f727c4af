#include "chart/BPlanImages.h"

#include "app/KxResource.h"
#include "chart/BPlanImageKeys.h"
#include "chart/ImageResourceNames.h"

#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

// The pictures are compiled into this static library, which registers nothing by itself; the
// macro must stand outside every namespace.
static void initPictureResources()
{
    Q_INIT_RESOURCE(bplan_pictures);
}

namespace {

// Pictures for 15 and 25 pixel cells are made once, at the cell's size: flattened onto white,
// stretched, and white made transparent again so the cell's fill shows through.
QImage convertedToCell(const QImage &picture, int cellSize)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, picture);
    QImage stretched = flat.scaled(cellSize, cellSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage result = stretched.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == white)
                line[x] = 0;
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Whether a picture drawn by the painter lands pixel for pixel on its device, as a picture
// stretched beforehand by the same painter's means would.
bool drawsPixelForPixel(const QPainter &painter)
{
    const QTransform transform = painter.deviceTransform();
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
           transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy()) && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

void BPlanImages::clearBPlanImages()
{
    m_stretched.clear();
    m_images.clear();
    m_byPlace.fill(nullptr);
}

void BPlanImages::loadBPlanImages(const BPlanImageSource &source)
{
    clearBPlanImages();
    m_fromFolder = !source.arguments.isEmpty() && source.arguments.first() == QLatin1String("/IMG") &&
                   loadFolder(source.programFolder);
    if (!m_fromFolder)
        loadResources(source);
    placePictures();
}

void BPlanImages::placePictures()
{
    for (int place = 0; place < static_cast<int>(m_byPlace.size()); ++place) {
        const QImage *picture =
            find(BPlanImageKeys::at(place / BPlanImageKeys::Columns, place % BPlanImageKeys::Columns));
        m_byPlace[static_cast<size_t>(place)] = picture && !picture->isNull() ? picture : nullptr;
    }
}

// Every regular file whose name holds ".png" (in that case) gives the key before it, upper-cased.
bool BPlanImages::loadFolder(const QString &programFolder)
{
    const QDir folder(programFolder + QStringLiteral("/data/images/bplan"));
    bool loaded = false;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!entry.isFile())
            continue;
        const QString name = entry.fileName();
        const qsizetype dot = name.indexOf(QLatin1String(".png"));
        if (dot <= 0)
            continue;
        QImage picture;
        if (!picture.load(entry.filePath()))
            continue;
        m_images[name.left(dot).toUpper()] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        loaded = true;
    }
    return loaded;
}

void BPlanImages::loadResources(const BPlanImageSource &source)
{
    initPictureResources();
    const KxResource resources(source.resourceModule);
    const QString prefix = source.theme == 1 ? QStringLiteral("CLEAR_") : QString();
    const QString wanted = prefix + QStringLiteral("BPLAN_");
    for (const QString &name : getImageResourceNames()) {
        if (QStringView(name).mid(4, wanted.size()) != wanted)
            continue;
        const std::unique_ptr<QBuffer> stream = resources.getResourceStream(QStringLiteral("PNG"), name);
        if (!stream)
            continue;
        QImage picture;
        if (!picture.load(stream.get(), "PNG"))
            continue;
        const QString key = name.mid(4 + prefix.size()).toUpper();
        m_images[key] = source.cellSize != 20 ? convertedToCell(picture, source.cellSize)
                                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

void BPlanImages::drawBookingBitmap(QPainter &painter, const Grid_t &cell) const
{
    const int place = BPlanImageKeys::indexOf(cell);
    const QImage *picture = place < 0 ? nullptr : m_byPlace[static_cast<size_t>(place)];
    if (!picture)
        return;
    const QRect target(cell.rect.Left, cell.rect.Top, cell.rect.width(), cell.rect.height());
    if (const QImage *ready = stretched(painter, *picture, target.size()))
        painter.drawImage(target.topLeft(), *ready);
    else
        painter.drawImage(target, *picture);
}

const QImage *BPlanImages::stretched(const QPainter &painter, const QImage &picture, QSize size) const
{
    if (picture.size() == size || size.isEmpty() || !drawsPixelForPixel(painter))
        return nullptr;
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const auto key = std::tuple(&picture, size.width(), size.height(), smooth);
    if (const auto found = m_stretched.find(key); found != m_stretched.end())
        return &found->second;
    // Stretched as the painter stretches into a cell, its pixels kept as they come: drawn over a
    // cell they blend as the picture stretched there does.
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter stretching(&result);
    stretching.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    stretching.setCompositionMode(QPainter::CompositionMode_Source);
    stretching.drawImage(QRect(QPoint(0, 0), size), picture);
    stretching.end();
    return &m_stretched.emplace(key, std::move(result)).first->second;
}

const QImage *BPlanImages::find(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    const auto found = m_images.find(key);
    return found == m_images.end() ? nullptr : &found->second;
}
