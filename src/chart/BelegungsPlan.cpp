/*
 * Joins the chart's model, renderer and interaction to Qt's events. Mouse events go to the model's
 * current interaction, and changes come back through the invalidate callback, which mirrors the
 * scroll bar and schedules a paint. The paint runs the redraw cycle into memBitmap and copies that
 * to the screen. State that outlives a single event is small: the last pointer position, which the
 * auto-scroll timer reads, and the steps held back until the first paint. Database, lock source
 * and dialog factory come in through setters that pass them on to both model and interaction.
 */
#include "chart/BelegungsPlan.h"

#include "app/WorkstationSettings.h"
#include "chart/ChartHeaders.h"
#include "chart/IChartAppSource.h"
#include "chart/IChartDialogFactory.h"
#include "chart/IChartHost.h"
#include "chart/IChartInteraction.h"
#include "db/OwnStep.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

// Members are built in the order of their declaration in the class, not of this list: the model
// and the timer must be declared before the interaction, and the interaction before the commands
// that take it.
TBelegungsPlan::TBelegungsPlan(QWidget *parent, WorkstationSettings &settings, const IChartAppSource &apps,
                               IChartHost *host)
    : QWidget(parent), m_settings(settings), m_apps(apps), m_host(host),
      m_model(settings, apps, host, Clock::instance()), m_scrollBar(new QScrollBar(Qt::Vertical, parent)),
      m_interaction(m_model, settings, host, m_autoScrollTimer), m_infoCommand(m_interaction),
      m_editCommands(m_interaction, [this] { repaint(); }), m_assignmentCommands(m_interaction, m_editCommands)
{
    setObjectName(QStringLiteral("BelegungsPlan"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    // Everything is painted from memBitmap, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar->setObjectName(QStringLiteral("scrollBar"));
    m_scrollBar->setFixedWidth(16);
    m_autoScrollTimer.setInterval(100);
    connectCommand(&m_autoScrollTimer, &QTimer::timeout, this, &TBelegungsPlan::AutoScroller);
    connectCommand(m_scrollBar, &QScrollBar::valueChanged, this, &TBelegungsPlan::OnScrollbarChange);
    // activated only: the drawing of the name column refills the box, which must not count as a choice.
    if (host && host->appComboBox())
        connectCommand(host->appComboBox(), &QComboBox::activated, this, &TBelegungsPlan::OnComboChange);
    m_model.setInteraction(&m_interaction);
    m_interaction.setOwnerWidget(this);
    m_interaction.setCursorSink([this](Qt::CursorShape shape) { setCursor(shape); });
    m_interaction.setPopupOpener([this](int x, int y) { m_popupMenu.open(x, y); });
    bindPopupCommands();
    // update only schedules a paint, so several changes in one event end in one redraw.
    m_model.setInvalidate([this] {
        syncScrollBar();
        update();
    });
    syncScrollBar();
    // Needs the finished model, because the pictures are made for its cell width.
    loadBPlanImages();
}

// The scroll bar shares the chart's parent, not its lifetime.
TBelegungsPlan::~TBelegungsPlan()
{
    // Deleting a child takes it off its parent's list, so the parent does not delete it a second
    // time.
    delete m_scrollBar;
}

void TBelegungsPlan::setDialogFactory(std::unique_ptr<IChartDialogFactory> dialogs)
{
    // The assignment destroys the previous factory, so model and interaction, which hold plain
    // pointers, must both get the new one in the same call.
    m_dialogs = std::move(dialogs);
    m_model.setDialogFactory(m_dialogs.get());
    m_interaction.setDialogFactory(m_dialogs.get());
}

void TBelegungsPlan::setDatabase(KxSQL *sql, const DBAdapter *dictionary)
{
    m_model.setDatabase(sql, dictionary);
    m_interaction.setDatabase(sql, dictionary);
}

void TBelegungsPlan::setNetControl(NetControl *net)
{
    m_model.setNetControl(net);
    m_interaction.setNetControl(net);
}

void TBelegungsPlan::loadBPlanImages()
{
    BPlanImageSource source;
    // Dropping the program's own name makes "/IMG" the first entry, where the picture store looks
    // for it. Theme and cell size are read at this moment, so a later change of either needs
    // another load.
    source.arguments = QCoreApplication::arguments().mid(1);
    source.programFolder = AppPaths::programFolder();
    source.theme = m_settings.bplanTheme;
    source.cellSize = m_model.cellRect().width();
    m_renderer.images().loadBPlanImages(source);
}

void TBelegungsPlan::rePaint(int forceYear, int gridArg)
{
    m_renderer.setFont(font());
    m_renderer.rePaint(m_model, width(), height(), forceYear, gridArg);
    // The selector is refilled only when the renderer reports that it drew the names; the scroll
    // bar is mirrored last, to show the state the redraw left behind.
    if (m_renderer.namesDrawn())
        refreshGroupSelector();
    syncScrollBar();
}

// Refilling is no choice of the user: the change handlers stay silent.
void TBelegungsPlan::refreshGroupSelector()
{
    QComboBox *box = m_host ? m_host->appComboBox() : nullptr;
    if (!box)
        return;
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(m_apps.groupNames());
    // The label replaces the first group's name at index 0, so the indexes still match the model's
    // group numbers. An empty list has no item to rename.
    if (box->count() > 0)
        box->setItemText(0, QStringLiteral("Alle Appartements"));
    box->setCurrentIndex(m_model.appGroup());
    box->update();
}

bool TBelegungsPlan::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    showRowNameToolTip(*static_cast<QHelpEvent *>(event));
    return true;
}

void TBelegungsPlan::showRowNameToolTip(const QHelpEvent &event)
{
    const QPoint at = event.pos();
    // Outside the name column the name stays empty, which hides a tip that is still showing.
    const QString name = m_model.resolveCoordBlockType(at.x(), at.y()) == ChartGeometry::Names
                             ? m_model.resolveAppNameByYCoord(at.y())
                             : QString();
    const int column = m_model.geometry().getAppNameWidth() - 1;
    // A text that differs from the full name means the row had to shorten it; a name that fits
    // needs no tip. The font is the one rePaint hands to the renderer.
    if (!name.isEmpty() && ChartHeaders::shownRowName(QFontMetrics(font()), name, column) != name)
        QToolTip::showText(event.globalPos(), name, this);
    else
        QToolTip::hideText();
}

// A paint is no command of the user's: its reload (after another workstation's change, say) is the
// program's own step, which gives way to another workstation's write and tells no outage in a box.
// The load then waits for the next redraw.
void TBelegungsPlan::paintEvent(QPaintEvent *)
{
    try {
        // A false result means the step did not go through. Exceptions are caught here because
        // they must not pass through Qt's event delivery; in both cases memBitmap is still drawn
        // as it stands.
        if (!OwnStep::run([this] { rePaint(0, 0); }))
            m_model.flushed();
    } catch (...) {
        tellAfterPaint(std::current_exception());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_renderer.memBitmap());
    if (!m_drawn)
        runWhatWaitedForTheFirstPaint();
}

void TBelegungsPlan::whenDrawn(std::function<void()> step)
{
    // Once the chart has been painted the step runs inside this call, so it can overtake earlier
    // steps that still wait in the event loop.
    if (m_drawn)
        step();
    else
        m_waitingForTheFirstPaint.push_back(std::move(step));
}

void TBelegungsPlan::runWhatWaitedForTheFirstPaint()
{
    m_drawn = true;
    // With the chart as context, a step is dropped if the chart is destroyed before its turn.
    // Running from the event loop keeps the steps out of the paint that released them.
    for (std::function<void()> &step : m_waitingForTheFirstPaint)
        QTimer::singleShot(0, this, std::move(step));
    m_waitingForTheFirstPaint.clear();
}

void TBelegungsPlan::tellAfterPaint(std::exception_ptr failure)
{
    // A paint cannot ask the user, and every paint would tell it again: the load waits for the
    // user's next redraw, and the failure is told once, after the paint.
    m_model.flushed();
    // The exception_ptr keeps the failure alive after the catch block of the paint has ended.
    singleShotCommand(0, this, [failure] { std::rethrow_exception(failure); });
}

void TBelegungsPlan::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the flag is set here; the paint that Qt sends after a resize redraws with the new width
    // and height.
    m_model.setRedrawFull(true);
}

void TBelegungsPlan::keyPressEvent(QKeyEvent *event)
{
    CommandEdge::run([&] {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const int booking = m_model.state().activeBookingId;
        // A negative id means no booking is active; Enter then goes to QWidget like the other
        // keys.
        if (enter && booking >= 0)
            m_model.interaction().editBooking(booking);
        else
            QWidget::keyPressEvent(event);
    });
}

void TBelegungsPlan::mousePressEvent(QMouseEvent *event)
{
    CommandEdge::run([&] {
        m_lastPointer = event->position().toPoint();
        m_model.interaction().MouseDown(event->button(), event->modifiers(), m_lastPointer.x(), m_lastPointer.y());
        // The order matters: the scroll bar takes the focus first, then focusOnRecords takes it
        // back if the press left a selection. So Enter reaches the chart when a booking is marked,
        // and otherwise the keys move the rows.
        if (m_scrollBar->isEnabled())
            m_scrollBar->setFocus();
        focusOnRecords();
    });
}

void TBelegungsPlan::setActiveRect(int bookingId)
{
    m_model.setActiveRect(bookingId);
    focusOnRecords();
}

void TBelegungsPlan::focusOnRecords()
{
    if (!m_model.state().borderRects.empty() && !hasFocus())
        setFocus();
}

void TBelegungsPlan::mouseMoveEvent(QMouseEvent *event)
{
    CommandEdge::run([&] {
        m_lastPointer = event->position().toPoint();
        m_model.interaction().MouseMove(event->buttons(), event->modifiers(), m_lastPointer.x(), m_lastPointer.y());
    });
}

void TBelegungsPlan::mouseReleaseEvent(QMouseEvent *event)
{
    CommandEdge::run([&] {
        m_lastPointer = event->position().toPoint();
        m_model.interaction().MouseUp(event->button(), event->modifiers(), m_lastPointer.x(), m_lastPointer.y());
    });
}

void TBelegungsPlan::mouseDoubleClickEvent(QMouseEvent *event)
{
    CommandEdge::run([&] {
        // Qt sends this event in place of the second press, so MouseDown has run only for the
        // first one. OnDblClick gets no coordinates.
        m_lastPointer = event->position().toPoint();
        m_model.interaction().OnDblClick();
    });
}

void TBelegungsPlan::AutoScroller()
{
    // A timer tick carries no position, so the last one seen is used and scrolling goes on while
    // the mouse rests.
    m_model.AutoScroller(m_lastPointer.x(), m_lastPointer.y());
}

void TBelegungsPlan::OnComboChange(int index)
{
    m_model.OnComboChange(index);
}

void TBelegungsPlan::OnScrollbarChange(int position)
{
    // A value the model already holds is not sent back to it.
    if (position != m_model.scrollBar().position)
        m_model.scrollBarMoved(position);
}

// The model decides range and position; mirroring them must not count as the user's move.
void TBelegungsPlan::syncScrollBar()
{
    const ChartScrollBar &state = m_model.scrollBar();
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setEnabled(state.enabled);
    // The range must come before the value, because Qt clamps a value to the current range: with
    // an old maximum of 10, a new position of 25 would end at 10. A disabled bar gets the range 0
    // to 0 and so stands at 0.
    m_scrollBar->setRange(0, state.enabled ? state.maximum : 0);
    m_scrollBar->setPageStep(state.largeChange);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setValue(state.position);
}

namespace {

// The picture on the page as large as it fits; false when the printer could not start or finish
// the job.
bool printPicture(QPrinter &printer, const QPixmap &picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    // The smaller of the two ratios decides: a picture of 1200 x 800 on a page of 3000 x 2400
    // grows by 2.5 to 3000 x 2000. Window and viewport then map picture pixels to that area,
    // starting at the page's top left corner.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawPixmap(0, 0, picture);
    return painter.end();
}

} // namespace

void TBelegungsPlan::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // Cancelling the dialog ends the call without a message.
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    // grab renders the chart through paintEvent, so the printed picture passes through the same
    // redraw cycle as the screen.
    if (!printPicture(printer, grab()))
        DialogService::instance().messageBox(MessageKind::Error,
                                             QStringLiteral("Der Belegungsplan konnte nicht gedruckt werden."),
                                             buttonBit(MessageButton::Ok));
}
