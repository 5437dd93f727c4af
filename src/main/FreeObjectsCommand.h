#pragma once

#include "requests/FreeObjectsHostedFrame.h"

#include <optional>

class MenuRegistry;
class QWidget;

// Puts the free-object frame behind "Freie Objekte...", with the frame's own default period.
void registerFreeObjectsFrame(MenuRegistry &registry);

// The same host with the period an opener presets; the chart's "Suchen..." and search mode open
// the frame through it.
void openFreeObjectSearch(QWidget *owner, const std::optional<StayDays> &preset);
