#pragma once

#include <cstdint>

class IChartDialogFactory;
class QWidget;

// The free-object search of the chart's search mode: the host "Freie Objekte" with the search
// frame (made by the dialog factory with the period preset), centred on the screen, with one
// button that only closes it. Nothing opens when the factory makes no frame. The chart is not
// redrawn; the frame asks for that itself when it books.
void showFreeObjectsSearch(QWidget *owner, IChartDialogFactory &dialogs, int64_t arrival, int64_t departure);
