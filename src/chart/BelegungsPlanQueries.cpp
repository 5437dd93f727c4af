// Questions the rest of the program puts to the chart: free periods, due reservations and the
// document templates of a booking. They change nothing of the chart.
#include "chart/BelegungsPlanModel.h"

#include "chart/DocumentTemplates.h"
#include "chart/FreePeriodCheck.h"

namespace {

// Answers by handing each question to a helper built for that one call from the database and the
// dictionary. Without either of these the answer is false or an empty string. The document queries
// first turn the cell's row into a rent object name, which is empty for a row without an entry.
QString nameOfRow(const CAppartements &rows, int row)
{
    const QString *name = rows.getItem(row);
    return name ? *name : QString();
}

} // namespace

bool BelegungsPlanModel::checkDateRange(int64_t start, int64_t end, const QString &rentObjectId)
{
    if (!m_sql || !m_dictionary)
        return false;
    // False can therefore also mean that no database was at hand, not just that the period is
    // taken.
    return FreePeriodCheck(*m_sql, *m_dictionary).checkDateRange(start, end, rentObjectId);
}

bool BelegungsPlanModel::proceedAllFreeReservations()
{
    if (!m_sql || !m_dictionary)
        return false;
    return FreePeriodCheck(*m_sql, *m_dictionary).proceedAllFreeReservations(m_clock);
}

QString BelegungsPlanModel::getAppDocument(const Grid_t &cell, const QString &type, int &copies)
{
    // Set first, so the caller gets a defined count on the early return too.
    copies = 0;
    if (!m_sql || !m_dictionary)
        return {};
    return DocumentTemplates(*m_sql, *m_dictionary)
        .getAppDocument(nameOfRow(m_appartements, cell.row), type, copies, m_dialogs);
}

QString BelegungsPlanModel::getAppDocumentByName(const Grid_t &cell, const QString &name, int &copies)
{
    if (!m_sql || !m_dictionary)
        return {};
    return DocumentTemplates(*m_sql, *m_dictionary)
        .getAppDocumentByName(nameOfRow(m_appartements, cell.row), name, copies);
}

QString BelegungsPlanModel::getActiveBookingApp()
{
    if (!m_sql || !m_dictionary)
        return {};
    return DocumentTemplates(*m_sql, *m_dictionary).getActiveBookingApp(m_state.activeBookingId);
}
