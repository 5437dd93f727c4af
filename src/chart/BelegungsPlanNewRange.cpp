// The commit of a new range dragged over free days, and the free-object search of a marking.
#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/FreeObjectsSearch.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"

#include <QScopeGuard>
#include <utility>

namespace {

constexpr int BookingMode = 1;
constexpr int ReservationMode = 2;
constexpr int AllotmentMode = 3;
constexpr int BlockMode = 4;

const QString RedrawEvent = QStringLiteral("BPLANREDRAW");

int fieldIndex(const QStringList &names, const char *name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

int BelegungsPlanInteraction::outlineRow(const TRect &outline) const
{
    if (m_model.grid().empty() || m_model.grid().front().empty())
        return -1;
    return cellAt(m_model.grid().front().front().rect.Left, outline.Top + 2).row;
}

int64_t BelegungsPlanInteraction::dayOfColumn(int k) const
{
    const int64_t *first = m_model.dates().getItem(0);
    if (!first)
        return -1;
    return civilDayStart(*first) + int64_t{k} * SecondsPerDay;
}

void BelegungsPlanInteraction::showPeriodTaken() const
{
    DialogService::instance().captionedMessageBox(MessageKind::Plain, AppConstants::ApplicationTitle,
                                                  QStringLiteral("Zeitraum schon belegt von anderem Brelvo!"),
                                                  buttonBit(MessageButton::Ok));
}

void BelegungsPlanInteraction::broadcastRedraw()
{
    m_net->broadcastEvent(RedrawEvent, false, QString());
}

bool BelegungsPlanInteraction::addBooking()
{
    ChartInteractionState &state = m_model.state();
    const sBorderRect_t *record = state.currentRect();
    const TRect outline = record ? record->rect : TRect{-1, -1, -1, -1};
    state.borderRects.clear();
    state.activeRectIndex = 0;

    OutlineDays days = outlineDays(outline);
    if (days.start > days.end)
        std::swap(days.start, days.end);
    if (days.start == days.end)
        return false;
    const QString *name = m_model.appartements().getItem(outlineRow(outline));
    const int rentObject = name && m_sql && m_dictionary ? rentObjectOf(*name) : -1;
    if (rentObject == -1 || !m_net) {
        // The emptied selection leaves the screen at once.
        m_model.setRedrawFull(false);
        return true;
    }
    if (m_net->isPeriodLocked(days.start, days.end, rentObject)) {
        showPeriodTaken();
        return true;
    }
    if (!m_net->lockPeriod(days.start, days.end, rentObject))
        return true;
    // From here on every way out, an exception of the dialog included, gives the lock back.
    const auto release = qScopeGuard([&] {
        m_net->unlockPeriod(days.start, days.end, rentObject);
        broadcastRedraw();
        m_model.setRedrawFull(true);
    });
    m_model.setRedrawFull(false);
    broadcastRedraw();
    if (!checkMoveEx(outline))
        return true;
    IChartDialogFactory::NewRangeSetup setup;
    setup.arrival = days.start;
    setup.departure = days.end;
    setup.rentObjectName = *name;
    setup.rentObjectId = rentObject;
    openRangeDialog(setup);
    return true;
}

void BelegungsPlanInteraction::openRangeDialog(const IChartDialogFactory::NewRangeSetup &setup)
{
    if (!m_dialogs)
        return;
    switch (m_model.GetBookingType()) {
    case BookingMode:
    case ReservationMode: {
        IChartDialogFactory::NewRangeSetup withClasses = setup;
        readPriceClasses(withClasses);
        m_dialogs->newBooking(withClasses, m_model.GetBookingType() == ReservationMode);
        break;
    }
    case AllotmentMode:
        m_dialogs->newAllotment(setup);
        break;
    case BlockMode:
        m_dialogs->newBlock(setup);
        break;
    default:
        break;
    }
}

// The last row's list counts when several objects share the name.
void BelegungsPlanInteraction::readPriceClasses(IChartDialogFactory::NewRangeSetup &setup)
{
    const DBAdapter &d = *m_dictionary;
    const QString priceClasses = d.getFieldName(DBTables::RO, QStringLiteral("PRICECLASSES"));
    const QString where = QStringLiteral("WHERE ") + d.getFieldName(DBTables::RO, QStringLiteral("NAME")) +
                          QStringLiteral(" = '") + m_sql->addSlashes(setup.rentObjectName) + QLatin1Char('\'');
    if (!m_sql->Select(d.getTableName(DBTables::RO), priceClasses, where))
        return;
    KxDataSet &rows = m_sql->getDataSet();
    QString text;
    for (rows.first(); !rows.eof(); rows.next())
        text = rows.field(0).asString();
    TMiniDB list;
    list.WriteRawText(text);
    const QStringList fields = list.GetFieldNamesText();
    const int nameField = fieldIndex(fields, "NAME");
    const int standardField = fieldIndex(fields, "STANDARD");
    for (qsizetype r = 0; r < list.GetRecordCount(); ++r) {
        const QStringList values = list.GetRecordText(r);
        setup.priceClasses << values.value(nameField);
        if (standardField >= 0 && values.value(standardField) == QStringLiteral("1"))
            setup.standardPriceClass = static_cast<int>(r);
    }
}

void BelegungsPlanInteraction::doSearch()
{
    ChartInteractionState &state = m_model.state();
    if (state.searchEndColumn < state.searchStartColumn)
        std::swap(state.searchStartColumn, state.searchEndColumn);
    if (m_dialogs)
        showFreeObjectsSearch(m_owner, *m_dialogs, dayOfColumn(state.searchStartColumn),
                              dayOfColumn(state.searchEndColumn));
}
