#pragma once

#include "app/Kxholidays.h"
#include "chart/BookingDates.h"
#include "chart/BookingHint.h"
#include "chart/CAppartements.h"
#include "chart/CDates.h"
#include "chart/ChartGeometry.h"
#include "chart/ChartInteractionState.h"
#include "chart/ChartOutline.h"
#include "chart/ChartRect.h"
#include "chart/Grid.h"
#include "chart/HolidayCalendar.h"
#include "net/PeriodLock.h"

#include <QList>

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AcceptingInteraction;
class Clock;
class DBAdapter;
class IChartDialogFactory;
class KxSQL;
class NetControl;
class IChartAppSource;
class IChartHost;
class IChartInteraction;
struct WorkstationSettings;

// The rows' scroll bar as the chart sets it; the control mirrors it.
struct ChartScrollBar {
    bool enabled = false;
    int maximum = 0;
    int largeChange = 1;
    int position = 0;
};

// The occupancy chart without its window: geometry, the cell table, the visible dates and rental
// objects, the selection records and the scrolling that keeps them on their dates. Dates are
// civil seconds. The control paints what this holds and forwards its events here.
class BelegungsPlanModel {
public:
    // The settings give the cell size and the sort group; the chart writes the chosen group back
    // into them (not into the file). The host may be null.
    BelegungsPlanModel(WorkstationSettings &settings, const IChartAppSource &apps, IChartHost *host,
                       const Clock &clock);
    ~BelegungsPlanModel();
    BelegungsPlanModel(const BelegungsPlanModel &) = delete;
    BelegungsPlanModel &operator=(const BelegungsPlanModel &) = delete;

    // Called whenever the control must paint again.
    void setInvalidate(std::function<void()> invalidate) { m_invalidate = std::move(invalidate); }
    // The mouse handling and booking commands (not owned); null plugs in the default that
    // accepts every range.
    void setInteraction(IChartInteraction *interaction);
    IChartInteraction &interaction() const { return *m_interaction; }
    ChartInteractionState &state() { return m_state; }
    const ChartInteractionState &state() const { return m_state; }

    // Where the bookings are read (the main window's component and the dictionary; not owned).
    // Without them the chart shows no bookings.
    void setDatabase(KxSQL *sql, const DBAdapter *dictionary);
    // The loaded bookings by id, as the last full redraw read them.
    const BookingDatesMap &bookingDates() const { return m_bookingDates; }

    // Redraw cycle, in the order the control runs it.
    // A new year of workDate (or forceYear) refills the holidays and the year caption and asks
    // for a full redraw.
    void checkYear(int forceYear);
    // The off-screen picture was made anew in this size.
    void bitmapMade(int width, int height);
    bool needsNewBitmap(int width, int height) const;
    // Recounts columns and rows and rebuilds the table when they changed or a full redraw is
    // pending; gridRebuilt() tells which. Returns 1.
    int initBelegungsPlanGrid(int unused);
    bool gridRebuilt() const { return m_gridRebuilt; }
    // Reads the bookings of the visible rows and days into bookingDates and enters each into its
    // cells; drawCell paints a cell every time a booking was entered into it. One statement; none
    // when no visible row has a name.
    void updateBelegungsPlan(const std::function<void(const Grid_t &)> &drawCell);
    // Where the locked periods are read (not owned); without it the chart shows no locks.
    void setNetControl(NetControl *net);
    // Reads the locks of the visible objects and days again; asks for a paint and returns true
    // when they changed. No statement when no visible row has an object.
    bool refreshLocks();
    // Without readable payments the loads read none and the booking hint leaves them out; made
    // readable, the shown bookings' payments are read at once. Readable from the start.
    void setPaymentsReadable(bool readable);
    bool paymentsReadable() const { return m_paymentsReadable; }
    // The visible rows' rental objects (ID to NAME) and their locks, as last read.
    const std::map<int, QString> &visibleObjects() const { return m_visibleObjects; }
    const QList<PeriodLock> &locks() const { return m_locks; }

    // The outlines over the finished picture; no statement runs here.
    // Places the current selection record (asking checkMove during a drag) and cuts every record
    // to the visible days.
    void completeActiveRects();
    // Whether a completed record is drawn: not empty and on a visible row.
    bool outlineShown(const sBorderRect_t &record) const;
    // One outline per kept lock whose object has a visible row, in the order the locks came.
    std::vector<OutlinePolygon> lockOutlines() const;

    // The hints, written into the host's hint text from what the last load read; no statement runs.
    // The holiday of the day column at x (SHOWHOLIDAYS on only).
    void showHolidayHint(int x, int y);
    // Address and standard price class of the row's rental object, when the row changed.
    void showAppHint(int x, int y);
    // The details of the booking in the cell, when it differs from the last one; over a free cell
    // the day price with withPrice (the standard price class of the row's object through the price
    // engine: the only hint that may run statements), else an empty hint. A day-price hint stays
    // while free cells at its y are asked.
    void showBookingHint(int x, int y, bool withPrice);
    // Where the first-payment settings come from; by default the global settings.
    void setFirstPaymentSource(std::function<FirstPaymentSetting()> source);

    // The chooser and the price engine of the folders built after the chart (not owned); without
    // them the preselected template is taken and no day price is offered.
    void setDialogFactory(IChartDialogFactory *dialogs) { m_dialogs = dialogs; }

    // Questions put before bookings change and the templates of a booking, on the main component
    // (FreePeriodCheck, DocumentTemplates). Without a database no period is free, no reservation
    // is due and no template is found.
    bool checkDateRange(int64_t start, int64_t end, const QString &rentObjectId);
    // Whether a reservation is due on the day of the civil clock.
    bool proceedAllFreeReservations();
    // For the rental object of the cell's row.
    QString getAppDocument(const Grid_t &cell, const QString &type, int &copies);
    QString getAppDocumentByName(const Grid_t &cell, const QString &name, int &copies);
    // The rental-object name of activeBookingId.
    QString getActiveBookingApp();

    // The picture reached the screen: both redraw flags are cleared.
    void flushed();

    // A full redraw rebuilds the grid and reloads the bookings; otherwise only the overlays are
    // drawn again. A pending full redraw stays requested until a paint has done it.
    void setRedrawFull(bool full);
    bool redrawFull() const { return m_redrawFull; }
    // Only the full-reload flag, without a repaint request: the next paint reloads.
    void setFullReloadFlag() { m_redrawFull = true; }
    uint8_t repaintPending() const { return m_repaintPending; }

    void SetBookingType(int mode) { m_bookingType = mode; }
    int GetBookingType() const { return m_bookingType; }

    // Geometry of the current picture (0 x 0 before the first paint).
    ChartGeometry geometry() const;
    bool hasBitmap() const { return m_lastClientWidth >= 0; }
    const TRect &cellRect() const { return m_cellRect; }
    int columnCount() const { return m_columnCount; }
    int rowCount() const { return m_rowCount; }
    const std::vector<std::vector<Grid_t>> &grid() const { return m_grid; }
    // The cell at that place; null outside the table.
    Grid_t *cell(const CellIndex &index);
    const Grid_t *cell(const CellIndex &index) const;
    const CDates &dates() const { return m_dates; }
    const CAppartements &appartements() const { return m_appartements; }
    const KXHolidays &holidays() const { return m_holidays; }
    // The holiday on the day of a visible column, from the calendar of that day's year; empty
    // while SHOWHOLIDAYS is off, outside the columns and on other days.
    QString holidayName(int column) const;

    int64_t workDate() const { return m_workDate; }
    int64_t holidayYearDate() const { return m_holidayYearDate; }
    int appGroup() const { return m_appGroup; }
    int appStart() const { return m_appStart; }
    int firstMonth() const { return m_firstMonth; }
    void setFirstMonth(int month) { m_firstMonth = month; }
    const ChartScrollBar &scrollBar() const { return m_scrollBar; }

    // Lookups of the visible table.
    Grid_t *resolveGridRectByRect(int x, int y);
    // Copies the cell containing the point into the record, which stays as it is without one.
    void resolveGridRectByRect(int x, int y, Grid_t &record) const;
    int resolveXIdxByUnixTime(int64_t seconds) const;
    int resolveXIdxByDate(int64_t date) const;
    // 1 Sunday to 7 Saturday; 0 outside the columns.
    int resolveDay(int column) const;
    int resolveYIdxByAppName(const QString &name) const;
    // Position in the selected group; -2 when only another group holds it, -1 when none does.
    int resolveYIdxFromAppListByAppName(const QString &name) const;
    QString resolveAppNameByYCoord(int y) const;
    ChartGeometry::Zone resolveCoordBlockType(int x, int y) const;
    static bool isBookingType(const Grid_t *cell);

    // Navigation and the selection records.
    void ScrollX(int n);
    void ScrollY(int n);
    // A tick of the auto-scroll timer with the pointer at this client point.
    void AutoScroller(int x, int y);
    void setWorkDate(int64_t date);
    void setActiveRect(int bookingId);
    void setAppStart(int index) { setAppStartMeta(index, 0); }
    void setAppStartMeta(int index, int noRedraw);
    void reCalcActiveRect();
    // The user chose a sort group in AppComboBox.
    void OnComboChange(int index);
    // The user moved the rows' scroll bar.
    void scrollBarMoved(int position);
    void OnScrollbarChange();

private:
    // The selected group, falling back to group 0 when the groups no longer hold it.
    int selectedGroup();
    int selectedGroupSize();
    CellIndex cellIndexAt(int x, int y) const;
    void buildCells();
    void fillAppartements(const QStringList &names);
    void shiftRecordsX(int dx);
    void scrollMovedRecord(int n, int dx);
    void invalidate();
    void loadBookings(const std::function<void(const Grid_t &)> &drawCell);
    void loadVisibleObjects();
    void loadPayments();
    int paidGuest(int bookingId, int payingGuest) const;
    QList<qint64> visibleObjectIds() const;
    void setHint(const QString &text);
    QString bookingHintText(int bookingId, int kind) const;
    QString dayPriceText(const Grid_t &cell);
    int standardPriceClass(const QString &appName);
    int priceClassIdByName(const QString &name, int fallback);
    QList<PeriodLock> readLocks() const;
    bool hasDayColumns() const;
    int daysLeft() const;
    int daysRight() const;
    std::pair<int, int> periodEdges(int64_t start, int64_t end) const;
    void placeOnBooking(sBorderRect_t &record) const;
    // Enters the booking into its row's cells; row is -1 for a booking of no shown object.
    void enterBooking(sBookingDates_t &booking, int row, const std::function<void(const Grid_t &)> &drawCell);

    WorkstationSettings &m_settings;
    const IChartAppSource &m_apps;
    IChartHost *m_host;
    const Clock &m_clock;
    IChartDialogFactory *m_dialogs = nullptr;
    std::unique_ptr<AcceptingInteraction> m_accepting;
    IChartInteraction *m_interaction;
    std::function<void()> m_invalidate;
    KxSQL *m_sql = nullptr;
    const DBAdapter *m_dictionary = nullptr;
    BookingDatesMap m_bookingDates;
    NetControl *m_net = nullptr;
    std::map<int, QString> m_visibleObjects;
    // Each visible object's row as its name found it when they were read: the rows change only
    // with a full redraw, which reads them again, and every paint's lock outlines look them up.
    std::map<int, int> m_visibleObjectRows;
    QList<PeriodLock> m_locks;
    std::map<QString, QString> m_objectHints;        // rental-object name to its hint
    std::map<QString, QString> m_objectPriceClasses; // rental-object name to its PRICECLASSES
    // The y of the day-price hint shown, kept apart from booking ids, which may equal a y.
    std::optional<int> m_priceHintY;
    std::map<std::pair<int, int>, float> m_payments; // (booking, guest) to the sum paid
    bool m_paymentsReadable = true;
    std::function<FirstPaymentSetting()> m_firstPayment;

    TRect m_cellRect;
    int m_lastClientWidth = -1;
    int m_lastClientHeight = -1;
    int m_columnCount = -1;
    int m_rowCount = -1;
    int m_lastColumnCount = -1;
    int m_lastRowCount = -1;
    uint8_t m_repaintPending = 1;
    bool m_redrawFull = true;
    bool m_gridRebuilt = false;

    std::vector<std::vector<Grid_t>> m_grid;
    CDates m_dates;
    CAppartements m_appartements;
    KXHolidays m_holidays;
    HolidayCalendar m_holidayCalendar;

    int64_t m_workDate = 0;
    int64_t m_holidayYearDate = 0;
    int m_appGroup = 0;
    int m_appStart = 0;
    int m_bookingType = 1;
    int m_firstMonth = 0;
    ChartScrollBar m_scrollBar;
    ChartInteractionState m_state;
};
