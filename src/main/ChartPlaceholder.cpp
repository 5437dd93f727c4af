/*
 * Paints a white area with the grey, centred word Belegungsplan, and schedules a repaint only when
 * a full redraw is asked for.
 */
#include "main/ChartPlaceholder.h"

#include <QPainter>

ChartPlaceholder::ChartPlaceholder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bPlan"));
}

void ChartPlaceholder::setRedrawFull(bool redrawFull)
{
    if (redrawFull)
        update();
}

void ChartPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::gray);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Belegungsplan"));
}
