/*
 * Drives a search-as-you-type list: a change of the text builds the condition and calls reload,
 * and the owner's reload is expected to run the statement and hand its rows to fill. The result
 * comes back through m_noHits, which decides how the next change of the text is treated. The owner
 * must set the callbacks before control returns to the event loop, because the timer and the
 * controls call them from there.
 */
#include "masterdata/SearchListFrame.h"

#include "app/WorkstationSettings.h"
#include "db/Kxsql.h"
#include "masterdata/SearchGridMouse.h"
#include "masterdata/TypedSearchCondition.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {

constexpr int FirstLoadDelay = 250;
constexpr int CaretAtEnd = 255;
constexpr QChar Backspace = QChar(8);
const QString Ascending = QStringLiteral("Aufsteigend");
const QString Descending = QStringLiteral("Absteigend");

} // namespace

SearchListFrame::SearchListFrame(QWidget &frame, const SearchListControls &controls, KxSQL &sql,
                                 const WorkstationSettings &settings)
    : QObject(&frame), m_frame(frame), m_controls(controls), m_sql(sql), m_settings(settings), m_t1(new QTimer(this))
{
    // The start values are set before the connections below, so they trigger none of the handlers.
    m_controls.method.setCurrentIndex(1);
    m_controls.order.setCurrentIndex(1);
    m_controls.scroll.setRange(1, 1);

    m_t1->setObjectName(QStringLiteral("T1"));
    m_t1->setInterval(FirstLoadDelay);
    connectCommand(m_t1, &QTimer::timeout, this, &SearchListFrame::firstLoad);
    m_t1->start();

    m_controls.search.installEventFilter(this);
    connectCommand(&m_controls.search, &QLineEdit::textChanged, this, &SearchListFrame::textChanged);
    connectCommand(&m_controls.order, &QComboBox::activated, this, &SearchListFrame::orderChosen);
    connectCommand(&m_controls.sort, &QPushButton::clicked, this, &SearchListFrame::sortClicked);
    // The bar's value is the grid row itself, which is why its range starts at 1, the first data
    // row.
    connectCommand(&m_controls.scroll, &QScrollBar::valueChanged, this,
            [this](int position) { setCurrentGridRow(m_controls.grid, position); });
    connectCommand(m_controls.grid.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Without the blocker the new value would come back through valueChanged and set the
        // current row again.
        const QSignalBlocker quiet(&m_controls.scroll);
        m_controls.scroll.setValue(m_controls.grid.row());
    });
    auto *mouse = new SearchGridMouse(m_controls.grid);
    mouse->pressed = [this](int col, int row, bool left) { gridPressed(col, row, left); };
}

void SearchListFrame::firstLoad()
{
    // The timer repeats by default; without the stop the list would load every 250 milliseconds.
    m_t1->stop();
    reload();
}

// The first default is stored and kept: a different default in a later call has no effect, only
// orderChosen replaces it.
const QString &SearchListFrame::orderField(const QString &defaultField)
{
    if (m_orderField.isEmpty())
        m_orderField = defaultField;
    return m_orderField;
}

void SearchListFrame::writeTitles(const QStringList &titles)
{
    m_controls.grid.setRowTexts(0, titles);
}

void SearchListFrame::fill(const QStringList &titles, const QList<QStringList> &rows, const QString &noRowsMessage)
{
    StringGrid &grid = m_controls.grid;
    QScrollBar &scroll = m_controls.scroll;
    QProgressBar &progress = m_controls.progress;
    scroll.hide();
    const int count = static_cast<int>(rows.size());
    if (count > 0) {
        // One repaint when the grid is full, not one per row.
        grid.setUpdatesEnabled(false);
        grid.setRowCount(count + 1);
        writeTitles(titles);
        // The rows are read already: the grid takes them at once, and the bar shows them done.
        grid.setRowsTexts(1, rows);
        progress.setRange(0, count);
        progress.setValue(count);
        // Setting the range can clamp the old value and report a change: after 40 rows with the
        // bar at 40, a load of 10 would move it to 10 and make row 10 current.
        const QSignalBlocker quiet(&scroll);
        scroll.setRange(1, count);
        keepCurrentRow(grid);
        grid.setUpdatesEnabled(true);
    } else {
        // Noted for textChanged, which then takes back further typing.
        m_noHits = true;
        grid.setRowCount(2);
        writeTitles(titles);
        grid.setRowTexts(1, QStringList(static_cast<int>(titles.size()), QString()));
        DialogService::instance().captionedMessageBox(MessageKind::Information, QStringLiteral("Information"),
                                                      noRowsMessage, buttonBit(MessageButton::Ok));
    }
    scroll.show();
    progress.setValue(0);
    m_controls.search.setFocus();
}

bool SearchListFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the key before the field does, so m_lastKey is already right when the text
    // changes. The key itself goes on to the field.
    return CommandEdge::runHandler([&] {
        if (watched == &m_controls.search && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Backspace is stored as one fixed character, whatever text the event carries, since
            // textChanged compares with it.
            if (key->key() == Qt::Key_Backspace)
                keyPressed(Backspace);
            else if (!key->text().isEmpty())
                keyPressed(key->text().at(0));
        }
        return QObject::eventFilter(watched, event);
    });
}

void SearchListFrame::keyPressed(QChar key)
{
    // A key typed into an empty field starts a new search, so the earlier miss no longer counts.
    m_lastKey = key;
    if (m_controls.search.text().isEmpty())
        m_noHits = false;
}

void SearchListFrame::textChanged()
{
    LabeledEdit &search = m_controls.search;
    // After "xy" found nothing, typing "z" gives "xyz", which is shortened to "xy", "x" and then
    // nothing, without a reload. Backspace is let through and searches with the shorter text.
    if (m_noHits && m_lastKey != Backspace) {
        // Each shortening is a change of its own and comes back here, until the field is empty.
        if (!search.text().isEmpty())
            search.setText(search.text().chopped(1));
        return;
    }
    // Must be reset before reload, because fill sets it again when this search finds nothing.
    m_noHits = false;
    m_whereClause = typedSearchCondition(m_sql.dialect(), searchColumn(m_controls.method.currentIndex()), search.text(),
                                         listSearchMatch(m_settings.exactSearch));
    reload();
    m_frame.setFocus();
    search.setFocus();
    // With the caret at the end the next key continues the text; in a text longer than 255
    // characters it stands at 255.
    search.setCursorPosition(std::min(CaretAtEnd, static_cast<int>(search.text().size())));
}

void SearchListFrame::sortClicked()
{
    QPushButton &sort = m_controls.sort;
    // The caption names the direction the next click will apply: a click on "Aufsteigend" sorts
    // ascending and changes the caption to "Absteigend".
    if (sort.text() == Ascending) {
        sort.setText(Descending);
        m_sortDirection = QStringLiteral(" ASC");
    } else {
        sort.setText(Ascending);
        m_sortDirection = QStringLiteral(" DESC");
    }
    reload();
}

// Only stores the column; it counts from the next load that asks for orderField.
void SearchListFrame::orderChosen()
{
    m_orderField = orderColumn(m_controls.order.currentIndex());
}

void SearchListFrame::gridPressed(int col, int row, bool leftButton)
{
    if (!leftButton)
        return;
    // Stored for presses below the rows too, where the row is -1 and the current row stays. Other
    // buttons leave the last position untouched.
    m_clickCol = col;
    m_clickRow = row;
    if (row >= 1) {
        setCurrentGridRow(m_controls.grid, row);
        return;
    }
    // A title press changes the searched column for the next change of the text; it starts no
    // search here.
    if (row == 0 && col >= 0) {
        const int item = titleItem(col);
        if (item >= 0)
            m_controls.method.setCurrentIndex(item);
    }
}
