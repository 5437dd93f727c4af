/*
 * Draws a rounded tile with a centred letter separately for each of six sizes and collects them in
 * one icon.
 */
#include "widgets/ProgramIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap tile(int size)
{
    QPixmap picture(size, size);
    // A new pixmap starts with undefined content, which would show outside the rounded corners.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 84, 166));
    // At 48 pixels the corner radius is 8 and the font size 36.
    const qreal corner = size / 6.0;
    painter.drawRoundedRect(QRectF(0, 0, size, size), corner, corner);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("B"));
    return picture;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(tile(size));
    return icon;
}
