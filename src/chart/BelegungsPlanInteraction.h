#pragma once

#include "chart/ChartRect.h"
#include "chart/Grid.h"
#include "chart/IChartDialogFactory.h"
#include "chart/IChartInteraction.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class BelegungsPlanModel;
class ChartEditCommands;
class DBAdapter;
class IChartHost;
class KxSQL;
class NetControl;
class QTimer;
class QWidget;
struct sBorderRect_t;
struct sBookingDates_t;
struct WorkstationSettings;

// The days an outline rectangle stands for, as the move checks read it: the day of each edge is
// the day of the cell 2 pixels inside it, counting on one day per cell width outside the
// visible days. row is the visible row the range belongs to, -1 when none.
struct OutlineDays {
    int64_t start = -1;
    int64_t end = -1;
    int row = -1;
    bool startHidden = false; // the first day lies before the first visible day
    bool endHidden = false;   // the last day lies after the last visible day
};

// The chart's pointer tracking and drag steps, the checks whether a dragged range is free, and
// the commit of a released drag. It works on the chart model's drag state; the range checks ask
// the database, the move's first step probes the period locks. A press only records where it
// was; a release hands a new range, a moved or resized booking or a search marking to its
// command and resets the drag; Enter and the double click open nothing yet.
class BelegungsPlanInteraction : public IChartInteraction {
public:
    // The timer is the chart's auto-scroll timer (not owned); the host may be null.
    BelegungsPlanInteraction(BelegungsPlanModel &model, const WorkstationSettings &settings, IChartHost *host,
                             QTimer &autoScrollTimer);

    // Where the range checks read the bookings (not owned); without them no range is free.
    void setDatabase(KxSQL *sql, const DBAdapter *dictionary);
    // Where the move probes the period locks and the commands lock their periods (not owned);
    // without it the move probes none and no command stores anything.
    void setNetControl(NetControl *net) { m_net = net; }
    // The dialogs and the recalculation of the folders built after the chart (not owned); without
    // them no dialog opens and nothing is recalculated.
    void setDialogFactory(IChartDialogFactory *dialogs) { m_dialogs = dialogs; }
    // The owner of the dialogs the chart shows itself (not owned).
    void setOwnerWidget(QWidget *owner) { m_owner = owner; }
    // Receives the pointer shape the chart shows after every pointer step.
    void setCursorSink(std::function<void(Qt::CursorShape)> sink) { m_cursorSink = std::move(sink); }
    Qt::CursorShape cursor() const { return m_cursor; }

    // What the chart's popup commands work with; each may be null until the chart is set up.
    BelegungsPlanModel &model() const { return m_model; }
    const WorkstationSettings &settings() const { return m_settings; }
    IChartHost *host() const { return m_host; }
    KxSQL *sql() const { return m_sql; }
    const DBAdapter *dictionary() const { return m_dictionary; }
    NetControl *net() const { return m_net; }
    IChartDialogFactory *dialogs() const { return m_dialogs; }
    QWidget *owner() const { return m_owner; }
    // The chart's last pointer event, in client coordinates.
    QPoint pointer() const { return m_pointer; }

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    // Both go to the edit commands; without them nothing opens.
    void editBooking(int bookingId) override;
    void OnDblClick() override;

    // The range checks. checkMove accepts everything with BPLANSPEEDUP; checkMoveEx always asks.
    bool checkMove(const TRect &outline) override;
    bool checkMoveEx(const TRect &outline);
    // Whether a new range being drawn may take the cell under the pointer (no database).
    bool checkCollision(const TRect &outline);
    bool checkCollisionScroll(const TRect &outline) override;
    OutlineDays outlineDays(const TRect &outline) const;

    // The drag steps, each with a copy of the cell under the pointer.
    bool updateBooking(Grid_t *cell);
    bool resizeBooking(Grid_t *cell);
    bool moveBooking(Grid_t *cell);
    // The resize handles of an arrival or departure cell, and the cursor over them.
    void drawResizeRects(Grid_t *cell);

    // The commits of a released drag. addBooking: the new range of the current record opens the
    // dialog of the chart's mode under a period lock; false only for a single day (nothing done).
    bool addBooking();
    // The search marking opens the free-object search with its first and last day.
    void doSearch();
    // The moved or resized booking of the current record is stored, checked and recalculated.
    void updateBooking();
    // Writes the moved booking's row (activeBookingId) while it still holds the period, rental
    // object, type and invoice the chart loaded; -1 and -1.0 leave a column untouched, the company
    // id is always written. False when the statement failed; rowsAffected tells whether it matched.
    bool updateCompleteBooking(double start, double end, int rentObject, int priceClass, int cleaningIncluded,
                               double cleaning, int cleaningOwner, int cureChargeId, int owner, double brokerage,
                               double bookingFee, const QString &companyId);
    // Recalculates the moved booking unless it is an allotment or a block.
    void reCalcBooking();
    // Runs between the write of the moved row and its recalculation, inside their transaction:
    // where tests stand in for a program that dies half-way.
    void setBeforeRecalculation(std::function<void(int bookingId)> hook) { m_beforeRecalculation = std::move(hook); }

    // ---- The press ----
    // Receives the client point of every right press: the popup menu decides what it offers there.
    void setPopupOpener(std::function<void(int x, int y)> open) { m_popupOpener = std::move(open); }
    // ---- end of the press ----
    // ---- The edit commands ----
    // Where the double click and the booking edit go (not owned; null: nowhere).
    void setEditCommands(ChartEditCommands *commands) { m_editCommands = commands; }
    ChartEditCommands *editCommands() const { return m_editCommands; }
    // ---- end of the edit commands ----

private:
    // ---- The press ----
    enum class PressDrag { None, NewRange, Move, Selection, ResizeStart, ResizeEnd };
    struct PressClass {
        PressDrag drag = PressDrag::None;
        int bookingId = -1;
    };
    void pressLeft(bool ctrl, int x, int y);
    PressClass classifyPress(const Grid_t &cell, bool ctrl, int x, int y) const;
    // Another session edits the active booking's period: it is named and the drag reset.
    bool bookingHeldElsewhere();
    void startDrag(PressDrag drag, const Grid_t &cell);
    void pressDayHeader(bool ctrl, int x, int y);
    std::function<void(int, int)> m_popupOpener;
    // ---- end of the press ----

    // What a move writes from the rental object of its target row; the defaults leave a column
    // untouched where the object has no value (the amounts default to 0).
    struct TargetObject {
        int id = -1;
        QString companyId;
        int priceClass = -1;
        int cleaningIncluded = -1;
        double cleaning = 0.0;
        int cleaningOwner = -1;
        int cureChargeId = -1;
        int owner = -1;
        double brokerage = 0.0;
        double bookingFee = 0.0;
    };
    // The period and row a move lands on.
    struct MoveTarget {
        int64_t start = -1;
        int64_t end = -1;
        QString name;
        TargetObject object;
    };

    // A copy of the cell containing the point: kind 255, column and row -1 when none does.
    Grid_t cellAt(int x, int y) const;
    // A cell the lookup found.
    static bool isReal(const Grid_t *cell);
    void hoverNames(int x, int y);
    void hoverDayHeader(int x, int y, Qt::MouseButtons buttons);
    void hoverCells(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void dragStep(Grid_t &cell, Qt::KeyboardModifiers modifiers);
    void hoverColumn(int column);
    void hoverRowAt(int y);
    bool checkOutline(const TRect &outline);
    int rentObjectOf(const QString &name);
    bool overlaps(const OutlineDays &days, int rentObject);
    void noteConflict(sBorderRect_t &record, const TRect &outline) const;
    bool moveMayProceed();
    void takeCell(const Grid_t &cell);
    void releaseLeft(Qt::KeyboardModifiers modifiers, int x, int y);
    void resetDrag();
    // The visible row under the outline's top edge, -1 when none.
    int outlineRow(const TRect &outline) const;
    // The first visible day plus k days; -1 without day columns.
    int64_t dayOfColumn(int k) const;
    void showPeriodTaken() const;
    void broadcastRedraw();
    void openRangeDialog(const IChartDialogFactory::NewRangeSetup &setup);
    // The move commit's steps.
    TargetObject readTargetObject(const QString &name);
    int priceClassIdOf(const QString &name);
    std::optional<MoveTarget> settledTarget(sBorderRect_t &record);
    bool confirmed(const sBookingDates_t &booking) const;
    void storeMove(const sBookingDates_t &booking, const MoveTarget &target);
    // Which columns of the target's rental object a move writes besides period, owner and company:
    // everything the user took over, only the object (and its snapshot), or none.
    enum class TargetColumns { TakeOver, Object, OwnerOnly };
    enum class MoveWrite { Stored, ChangedElsewhere, DeletedElsewhere, Failed };
    // The row and its recalculation in one write transaction; nothing stays written unless Stored.
    MoveWrite writeMove(const MoveTarget &target, TargetColumns columns);
    // The row condition "as this chart loaded it" of the moved booking.
    QString loadedRowCondition() const;
    QString storedExtraCharges();

    BelegungsPlanModel &m_model;
    const WorkstationSettings &m_settings;
    IChartHost *m_host;
    QTimer &m_autoScrollTimer;
    KxSQL *m_sql = nullptr;
    const DBAdapter *m_dictionary = nullptr;
    NetControl *m_net = nullptr;
    IChartDialogFactory *m_dialogs = nullptr;
    std::function<void(int bookingId)> m_beforeRecalculation;
    QWidget *m_owner = nullptr;
    std::function<void(Qt::CursorShape)> m_cursorSink;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    QPoint m_pointer{-1, -1};
    ChartEditCommands *m_editCommands = nullptr;
};
