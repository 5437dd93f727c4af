/*
 * Paints the picture in code instead of loading an image, in layers that must keep their order.
 * The sky covers the whole pixmap, the houses and shore go over it, and the title comes last so
 * that nothing hides it. All coordinates are fixed pixels within PictureSize, so changing that
 * size does not move the sun, houses or text rows along.
 */
#include "app/SplashPicture.h"

#include "app/AppConstants.h"
#include "widgets/VclColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr QSize PictureSize{641, 366};

void paintSky(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, PictureSize.height());
    sky.setColorAt(0, vclColor(WindowColor::DarkBar));
    sky.setColorAt(0.7, vclColor(WindowColor::Panel));
    sky.setColorAt(1, vclColor(WindowColor::GradientMiddle));
    painter.fillRect(QRect(QPoint(0, 0), PictureSize), sky);

    // The last stop is fully transparent at the radius of the ellipse, 70, so the sun fades into
    // the sky without a visible edge.
    QRadialGradient sun(QPointF(540, 150), 70);
    sun.setColorAt(0, QColor(255, 236, 170));
    sun.setColorAt(0.5, QColor(255, 206, 110, 200));
    sun.setColorAt(1, QColor(255, 206, 110, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(540, 150), 70, 70);
}

// A row of holiday houses along a shore line.
void paintHouses(QPainter &painter)
{
    painter.setBrush(QColor(250, 250, 252));
    painter.setPen(QPen(vclColor(WindowColor::DarkBar), 2));
    const int baseline = 300;
    for (int i = 0; i < 4; ++i) {
        const int left = 70 + i * 90;
        // Houses alternate: even ones are 64 wide and 46 high, odd ones 54 by 58. For i = 1 the
        // left wall is at 160, the wall top at 242 and the roof's tip at (187, 212).
        const int width = 64 - (i % 2) * 10;
        const int height = 46 + (i % 2) * 12;
        painter.drawRect(left, baseline - height, width, height);
        QPainterPath roof;
        roof.moveTo(left - 8, baseline - height);
        roof.lineTo(left + width / 2, baseline - height - 30);
        roof.lineTo(left + width + 8, baseline - height);
        roof.closeSubpath();
        // Keeps the roof's brush from staying set, as the next house's wall is drawn with the
        // light one.
        painter.save();
        painter.setBrush(QColor(196, 72, 52));
        painter.drawPath(roof);
        painter.restore();
        painter.fillRect(left + width / 2 - 7, baseline - 22, 14, 22, vclColor(WindowColor::Panel));
    }
    // Drawn after the houses so that it covers the lower outline of walls and doors.
    painter.fillRect(0, baseline, PictureSize.width(), 4, vclColor(WindowColor::DarkBar));
}

void paintTitle(QPainter &painter)
{
    QFont title(QStringLiteral("DejaVu Sans"));
    // Pixel sizes, unlike point sizes, do not grow with the screen's resolution, so the text keeps
    // fitting its fixed rectangles.
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    // Within the top 110 pixels, which the about window leaves uncovered.
    painter.drawText(QRect(30, 22, PictureSize.width() - 60, 56), Qt::AlignLeft | Qt::AlignVCenter,
                     AppConstants::ProductTitle);
    QFont version = title;
    version.setPixelSize(15);
    version.setBold(false);
    painter.setFont(version);
    painter.drawText(QRect(34, 76, PictureSize.width() - 60, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     AppConstants::versionText());
}

} // namespace

QPixmap splashPicture()
{
    QPixmap picture(PictureSize);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSky(painter);
    paintHouses(painter);
    paintTitle(painter);
    return picture;
}
