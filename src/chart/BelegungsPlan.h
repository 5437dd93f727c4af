#pragma once

#include "app/IChartView.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/BelegungsPlanRenderer.h"
#include "chart/ChartAssignmentCommands.h"
#include "chart/ChartDocumentCommands.h"
#include "chart/ChartEditCommands.h"
#include "chart/ChartInfoCommand.h"
#include "chart/ChartKindCommands.h"
#include "chart/ChartNewEntryCommands.h"
#include "chart/ChartPopupMenu.h"

#include <QHelpEvent>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class DBAdapter;
class IChartAppSource;
class IChartDialogFactory;
class KxSQL;
class IChartHost;
class NetControl;
class QMenu;
class QScrollBar;
struct WorkstationSettings;

// The occupancy chart control: paints the model's pictures, takes the focus and the keys, and
// forwards the mouse to the interaction, the rows' scroll bar and the sort-group selector to
// the model. Its scroll bar is made as a sibling (same parent) for the host to lay out at the
// chart's left.
class TBelegungsPlan : public QWidget, public IChartView {
    Q_OBJECT

public:
    TBelegungsPlan(QWidget *parent, WorkstationSettings &settings, const IChartAppSource &apps, IChartHost *host);
    ~TBelegungsPlan() override;

    BelegungsPlanModel &model() { return m_model; }
    const BelegungsPlanRenderer &renderer() const { return m_renderer; }
    QScrollBar *scrollBar() const override { return m_scrollBar; }
    QTimer &autoScrollTimer() { return m_autoScrollTimer; }
    // Where the chart last saw the pointer, in client coordinates.
    QPoint lastPointer() const { return m_lastPointer; }

    int GetBookingType() const override { return m_model.GetBookingType(); }
    void SetBookingType(int mode) override { m_model.SetBookingType(mode); }
    void setRedrawFull(bool full) override { m_model.setRedrawFull(full); }
    // Prints the chart as it is shown, on one landscape page of the printer the user chooses.
    void print() override;
    void ScrollX(int n) override { m_model.ScrollX(n); }
    void setWorkDate(int64_t date) override { m_model.setWorkDate(date); }
    void setAppStart(int index) { m_model.setAppStart(index); }
    // Marks the booking; the chart takes the focus for its keys.
    void setActiveRect(int bookingId);
    // Where the locked periods are read (not owned).
    void setNetControl(NetControl *net);
    // Called by the main window's poll: re-reads the locks and repaints when they changed.
    bool refreshLocks() override { return m_model.refreshLocks(); }
    void setPaymentsReadable(bool readable) override { m_model.setPaymentsReadable(readable); }
    void whenDrawn(std::function<void()> step) override;
    int firstMonth() const override { return m_model.firstMonth(); }
    // The chooser and the price engine; the chart keeps them.
    void setDialogFactory(std::unique_ptr<IChartDialogFactory> dialogs);
    // Is the period free for the rental object; is a reservation due; the active booking's object.
    bool checkDateRange(int64_t start, int64_t end, const QString &id)
    {
        return m_model.checkDateRange(start, end, id);
    }
    bool proceedAllFreeReservations() override { return m_model.proceedAllFreeReservations(); }
    QString getActiveBookingApp() { return m_model.getActiveBookingApp(); }
    // Where the bookings are read; not owned.
    void setDatabase(KxSQL *sql, const DBAdapter *dictionary);
    const BookingDatesMap &bookingDates() const { return m_model.bookingDates(); }
    // The cell pictures: from data/images/bplan with "/IMG" as first argument, else the built-in
    // ones of the theme BPLANTHEME, at the cell size of BPLANHEIGHT.
    void clearBPlanImages() override { m_renderer.images().clearBPlanImages(); }
    void loadBPlanImages() override;

    // The main window's popup menu (not owned), filled and opened by every right press.
    void setPopupMenu(QMenu *menu) { m_popupMenu.setMenu(menu, this); }
    ChartPopupMenu &popupMenu() { return m_popupMenu; }

    // The redraw cycle: brings memBitmap up to date (Paint passes 0, 0).
    void rePaint(int forceYear, int gridArg);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private slots:
    void AutoScroller();
    void OnComboChange(int index);
    void OnScrollbarChange(int position);

private:
    // A database failure of the paint: told from the event loop after it.
    void tellAfterPaint(std::exception_ptr failure);
    // After the first paint: what waited for it runs from the event loop.
    void runWhatWaitedForTheFirstPaint();
    void syncScrollBar();
    // The whole name of the rental object under the pointer, where its row shortens it.
    void showRowNameToolTip(const QHelpEvent &event);
    // The popup menu's entries find the commands of this chart.
    void bindPopupCommands();
    // A selection record appeared: the chart takes the focus, outside the paint.
    void focusOnRecords();
    // Puts the sort groups into the main window's selector, the first as "Alle Appartements".
    void refreshGroupSelector();

    WorkstationSettings &m_settings;
    const IChartAppSource &m_apps;
    IChartHost *m_host;
    BelegungsPlanModel m_model;
    BelegungsPlanRenderer m_renderer;
    QScrollBar *m_scrollBar;
    QTimer m_autoScrollTimer;
    QPoint m_lastPointer{-1, -1};
    bool m_drawn = false;
    std::vector<std::function<void()>> m_waitingForTheFirstPaint;
    std::unique_ptr<IChartDialogFactory> m_dialogs;
    BelegungsPlanInteraction m_interaction;
    ChartKindCommands m_kindCommands{m_interaction};
    ChartDocumentCommands m_documentCommands{m_interaction};
    ChartInfoCommand m_infoCommand;
    ChartPopupMenu m_popupMenu{m_interaction};
    ChartNewEntryCommands m_newEntryCommands{m_interaction};
    ChartEditCommands m_editCommands;
    ChartAssignmentCommands m_assignmentCommands;
};
