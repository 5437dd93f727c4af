// Whether a dragged range is free: against the bookings stored for the row's rental object
// (checkMove, checkMoveEx), and, while a new range is drawn, against the cells it runs into
// (checkCollision, checkCollisionScroll).
#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

#include <QTimer>
#include <cstdlib>
#include <utility>

namespace {

QString column(const DBAdapter &dictionary, DBTable table, const char *key)
{
    return dictionary.getTableName(table) + QLatin1Char('.') + dictionary.getFieldName(table, QString::fromLatin1(key));
}

// Whole cells from the first day column to x, rounded down: negative before the first day.
int dayIndexAt(int x, int firstLeft, int cellWidth)
{
    const int dx = x - firstLeft;
    return dx >= 0 ? dx / cellWidth : -((-dx + cellWidth - 1) / cellWidth);
}

bool isChangeover(const Grid_t &cell)
{
    return cell.arrival && cell.departure;
}

bool found(const Grid_t &cell)
{
    return cell.column != -1;
}

} // namespace

OutlineDays BelegungsPlanInteraction::outlineDays(const TRect &outline) const
{
    OutlineDays days;
    const int64_t *firstDate = m_model.dates().getItem(0);
    if (!firstDate || m_model.grid().empty() || m_model.grid().front().empty())
        return days;
    const int w = m_model.cellRect().width();
    const int firstLeft = m_model.grid().front().front().rect.Left;
    const int64_t first = civilDayStart(*firstDate);
    days.start = first + int64_t{dayIndexAt(outline.Left + 2, firstLeft, w)} * SecondsPerDay;
    days.end = first + int64_t{dayIndexAt(outline.Right - 2, firstLeft, w)} * SecondsPerDay;
    const Grid_t startCell = cellAt(outline.Left + 2, outline.Top + 2);
    const Grid_t endCell = cellAt(outline.Right - 2, outline.Top + 2);
    days.startHidden = !found(startCell);
    days.endHidden = !found(endCell);
    if (found(startCell))
        days.row = startCell.row;
    else if (found(endCell))
        days.row = endCell.row;
    else
        days.row = m_model.state().mouseOverRow;
    return days;
}

bool BelegungsPlanInteraction::checkMove(const TRect &outline)
{
    if (m_settings.bplanSpeedUp)
        return true;
    return checkOutline(outline);
}

bool BelegungsPlanInteraction::checkMoveEx(const TRect &outline)
{
    return checkOutline(outline);
}

// An outline not placed yet, without day columns, without a row or on a row whose rental object
// the database does not know is not free.
bool BelegungsPlanInteraction::checkOutline(const TRect &outline)
{
    if (outline.Left == -1 || !m_sql || !m_dictionary)
        return false;
    OutlineDays days = outlineDays(outline);
    if (days.start == -1)
        return false;
    sBorderRect_t *record = m_model.state().currentRect();
    if (record) {
        // The scrolling under a blocked move reads these two as the side it steps.
        record->stepAtEnd = days.startHidden;
        record->stepFlag = days.endHidden;
    }
    const QString *name = m_model.appartements().getItem(days.row);
    if (!name)
        return false;
    const int rentObject = rentObjectOf(*name);
    if (rentObject == -1)
        return false;
    if (days.start > days.end)
        std::swap(days.start, days.end);
    if (overlaps(days, rentObject)) {
        if (record)
            noteConflict(*record, outline);
        return false;
    }
    if (record) {
        record->stepCount = 0;
        record->stepsSet = 0;
    }
    return true;
}

// The name reaches the statement escaped, so a name with a quote is looked up like any other.
int BelegungsPlanInteraction::rentObjectOf(const QString &name)
{
    const DBAdapter &d = *m_dictionary;
    const QString fields = d.getFieldName(DBTables::RO, QStringLiteral("ID")) + QLatin1Char(',') +
                           d.getFieldName(DBTables::RO, QStringLiteral("NAME"));
    const QString where = QStringLiteral("WHERE ") + d.getFieldName(DBTables::RO, QStringLiteral("NAME")) +
                          QStringLiteral(" ='") + m_sql->addSlashes(name) + QLatin1Char('\'');
    if (!m_sql->Select(d.getTableName(DBTables::RO), fields, where))
        return -1;
    KxDataSet &rows = m_sql->getDataSet();
    if (rows.isEmpty())
        return -1;
    rows.first();
    const QString id = rows.field(0).asString();
    return id.isEmpty() ? -1 : SafeStrToInt(id, -1);
}

// A booking that only touches the range on a changeover day is no conflict, except while the
// chart scrolls under the drag.
bool BelegungsPlanInteraction::overlaps(const OutlineDays &days, int rentObject)
{
    const DBAdapter &d = *m_dictionary;
    const QString id = column(d, DBTables::AS, "ID");
    const QString start = column(d, DBTables::AS, "START_DATE");
    const QString end = column(d, DBTables::AS, "END_DATE");
    const QString object = column(d, DBTables::AS, "RENTOBJECT");
    const QString roId = column(d, DBTables::RO, "ID");
    const QString fields = QStringList{id, start, end, object, roId}.join(QLatin1Char(','));
    const QString s = QString::number(days.start);
    const QString e = QString::number(days.end);
    const bool scrolling = m_autoScrollTimer.isActive();
    const QString before = scrolling ? QStringLiteral(" <= ") : QStringLiteral(" < ");
    const QString after = scrolling ? QStringLiteral(" >= ") : QStringLiteral(" > ");
    const QString where = QStringLiteral(" LEFT JOIN ") + d.getTableName(DBTables::RO) + QStringLiteral(" ON ") +
                          object + QStringLiteral(" = ") + roId + QStringLiteral(" WHERE (") + start +
                          QStringLiteral(" >= ") + s + QStringLiteral(" AND ") + start + QStringLiteral(" <= ") + s +
                          QStringLiteral(" OR ") + end + QStringLiteral(" >= ") + e + QStringLiteral(" AND ") + end +
                          QStringLiteral(" <= ") + e + QStringLiteral(" OR ") + start + before + e +
                          QStringLiteral(" AND ") + end + after + s + QStringLiteral(") AND ") + roId +
                          QStringLiteral(" = ") + QString::number(rentObject) + QStringLiteral(" AND ") + id +
                          QStringLiteral(" != ") + QString::number(m_model.state().activeBookingId);
    if (!m_sql->Select(d.getTableName(DBTables::AS), fields, where))
        return false;
    return !m_sql->getDataSet().isEmpty();
}

// The cells by which the rectangle has grown past the outline last drawn, latched once per
// blocked state.
void BelegungsPlanInteraction::noteConflict(sBorderRect_t &record, const TRect &outline) const
{
    if (record.stepsSet)
        return;
    const int w = m_model.cellRect().width();
    record.stepCount = (outline.Right - outline.Left) / w - std::abs(record.points[2].x() - record.points[0].x()) / w;
    record.stepsSet = 1;
}

// Moving on past a latched booking is refused until the pointer comes back over its column; the
// two directions mirror each other.
bool BelegungsPlanInteraction::checkCollision(const TRect &outline)
{
    ChartInteractionState &state = m_model.state();
    const Grid_t cell = cellAt(m_pointer.x(), m_pointer.y());
    if (!found(cell) || state.activeRectIndex >= 1 || cell.column == state.lastDragCell.column)
        return false;
    const bool right = cell.column > state.lastDragCell.column;
    // Whether column a lies behind column b in the direction of the step.
    const auto behind = [right](int a, int b) { return right ? a < b : b < a; };
    bool &passedLatch = right ? state.collisionLeft : state.collisionRight;
    bool &scrollLatch = right ? state.collisionScrollForward : state.collisionScrollBack;
    bool accepted = false;
    if (state.collisionColumn == -1 && !state.collisionScrollBack && !state.collisionScrollForward) {
        accepted = true;
    } else if (passedLatch && behind(state.collisionColumn, cell.column)) {
        passedLatch = false;
        state.collisionColumn = -1;
        accepted = true;
    } else if (scrollLatch) {
        const Grid_t edge = cellAt(outline.Right, outline.Top);
        if (found(edge)) {
            state.collisionColumn = edge.column;
            if (behind(edge.column, cell.column)) {
                scrollLatch = false;
                state.collisionColumn = -1;
                accepted = true;
            }
        }
    }
    const bool latched =
        state.collisionLeft || state.collisionRight || state.collisionScrollBack || state.collisionScrollForward;
    if (BelegungsPlanModel::isBookingType(&cell) && !latched && !isChangeover(cell)) {
        state.collisionColumn = cell.column;
        (right ? state.collisionRight : state.collisionLeft) = true;
    }
    if (accepted)
        takeCell(cell);
    return accepted;
}

bool BelegungsPlanInteraction::checkCollisionScroll(const TRect &outline)
{
    ChartInteractionState &state = m_model.state();
    const Grid_t cell = cellAt(outline.Right - 2, outline.Top + 2);
    if (!checkMove(outline) || !found(cell))
        return false;
    bool &latch = cell.column > state.lastDragCell.column ? state.collisionScrollForward : state.collisionScrollBack;
    bool accepted = false;
    if (BelegungsPlanModel::isBookingType(&cell) && !latch) {
        if (isChangeover(cell)) {
            accepted = true;
        } else {
            state.collisionColumn = cell.column;
            latch = true;
        }
    } else {
        accepted = !latch;
    }
    if (accepted)
        takeCell(cell);
    return accepted;
}

void BelegungsPlanInteraction::takeCell(const Grid_t &cell)
{
    Grid_t &last = m_model.state().lastDragCell;
    last.kind = cell.kind;
    last.rect = cell.rect;
    last.column = cell.column;
    last.row = cell.row;
}
