#pragma once

#include "widgets/VclColor.h"

#include <QRect>

class QPainter;

// The bevels of a VCL-like panel: an outer one at the edge and an inner one inside it.
enum class BevelCut { None, Lowered, Raised, Space };

struct PanelBevels {
    BevelCut outer = BevelCut::Raised;
    BevelCut inner = BevelCut::None;
    int width = 1;
};

// The area inside the lowered or raised bevels (a space bevel takes no room).
QRect insideBevels(const QRect &client, const PanelBevels &bevels);

// Draws the bevels as three-dimensional frames: light above and left, shadow below and right
// for a raised bevel, the other way round for a lowered one.
void paintBevels(QPainter &painter, const QRect &client, const PanelBevels &bevels);
