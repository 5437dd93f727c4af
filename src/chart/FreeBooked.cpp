/*
 * Runs the modal release-date dialog, destroys it, then flags the chart for a full redraw.
 */
#include "chart/FreeBooked.h"

#include "app/IChartView.h"
#include "chart/FreigabedatumAendern.h"

void freeBooked(IChartView &chart, KxSQL &sql, int bookingId, QWidget *owner)
{
    {
        TFreigabedatumAendern dialog(sql, owner);
        dialog.setBookingId(bookingId);
        dialog.showModal();
    }
    chart.setRedrawFull(true);
}
