/*
 * Drives a batch run from count to finish, with the settings' work callback doing the actual
 * change to each booking. A selection of 23 bookings takes batches of 10, 10 and 3, then a fourth
 * statement whose empty result marks the selection as done. Two flags, for done and for failed,
 * together with the program's end request decide whether the loop goes on. The free functions for
 * logging and updating serve the callbacks.
 */
#include "main/BatchRun.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"
#include "main/IBatchRunView.h"
#include "platform/Clock.h"
#include "platform/ModalRunner.h"

namespace {

int64_t now()
{
    return Clock::instance().civilSeconds();
}

// A cancel asks the program to end; so does the error handler after a failed statement.
bool terminating()
{
    return ModalRunner::endRequested();
}

QString bookingsTable(const DBAdapter &dictionary)
{
    return dictionary.getTableName(DBTables::AS);
}

} // namespace

void logRunStep(IBatchRunView &view, const QString &line)
{
    view.appendLog(line);
    view.scrollLogToEnd();
    view.processEvents();
}

bool updateBookings(KxSQL &sql, const DBAdapter &dictionary, const QList<std::pair<QString, QString>> &columns,
                    const QString &where)
{
    const int update = sql.CreateUpdateQuery();
    for (const auto &[key, value] : columns)
        sql.AddToUpdateQuery(update, dictionary.getFieldName(DBTables::AS, key), value);
    // The result is kept in a variable so that the update query is freed after a failure too.
    const bool written = sql.ExecuteUpdateQuery(update, bookingsTable(dictionary), where);
    sql.FreeUpdateQuery(update);
    return written;
}

QString oneBooking(const DBAdapter &dictionary, int bookingId)
{
    return QStringLiteral(" WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
           QStringLiteral("='") + QString::number(bookingId) + u'\'';
}

BatchRun::BatchRun(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary)
    : m_sql(sql), m_view(view), m_dictionary(dictionary)
{
}

QString BatchRun::countStatement(const BatchRunSettings &settings, const DBAdapter &dictionary)
{
    // Leaves the phase conditions out, so the total also counts selected bookings that no phase
    // matches.
    return QStringLiteral("SELECT count(*) AS CNT FROM ") + bookingsTable(dictionary) + QStringLiteral(" WHERE ") +
           settings.selection;
}

QString BatchRun::batchStatement(const BatchRunSettings &settings, const KxSQL &sql, const DBAdapter &dictionary,
                                 int phase)
{
    QStringList columns;
    for (const QString &key : settings.columns)
        columns << dictionary.getFieldName(DBTables::AS, key);
    // With phases set, the phase must be a valid index into them; without phases it is ignored.
    const QString condition = settings.phases.isEmpty() ? QString() : settings.phases.at(phase).condition;
    const QString body = (settings.selectAll ? QStringLiteral("*") : columns.join(u',')) + QStringLiteral(" FROM ") +
                         bookingsTable(dictionary) + QStringLiteral(" WHERE ") + settings.selection + condition +
                         settings.order;
    return sql.dialect().selectFirstRows(BatchSize, body, settings.limitClause);
}

bool BatchRun::run(const BatchRunSettings &settings)
{
    // Only the address is kept, so the settings must outlive the run, and the private steps below
    // may be called only after this assignment.
    m_settings = &settings;
    m_remaining = 0;
    m_phase = 0;
    m_selectionDone = false;
    m_failed = false;
    m_view.start();
    m_view.setProgressPosition(0);
    m_view.appendLog(QStringLiteral("Daten werden empfangen..."));
    m_view.processEvents();
    m_start = now();
    count();
    // Without this setting a count of 0 still leads to a batch statement, which then finds the end
    // itself. A failed count is left out so that it is not taken for a finished selection.
    if (settings.endWhenNoneCounted && m_counted < 1 && !m_failed)
        m_selectionDone = true;
    while (!m_selectionDone && !m_failed && !terminating()) {
        const int64_t batchStart = now();
        fetchBatch();
        // An empty batch means that fetchBatch() has set one of the two flags, so the loop
        // condition ends the run.
        if (m_batch.isEmpty())
            continue;
        for (const BatchRow &row : std::as_const(m_batch)) {
            if (terminating())
                break;
            if (!workOn(row)) {
                m_failed = true;
                break;
            }
        }
        // Also reached after a cancel or failure within the batch; m_remaining then covers just
        // the bookings completed.
        showEstimate(batchStart);
    }
    m_view.appendLog(QStringLiteral("Berechnungen beendet..."));
    m_view.finish();
    // A cancel during the last booking still returns false, because no empty batch has confirmed
    // the end.
    return m_selectionDone && !m_failed && !terminating();
}

void BatchRun::count()
{
    // On failure the total stays 0 and the bar is still reset; the loop in run() then does not
    // start.
    m_failed = !m_sql.Query(countStatement(*m_settings, m_dictionary));
    int total = 0;
    m_counted = 0;
    if (!m_failed && m_sql.getRecordCount() > 0) {
        total = m_sql.getDataSet().fieldByName(u"CNT").asInteger();
        m_view.setCaption(QString::number(total) + m_settings->captionTail);
        m_view.setHeaderCaption(startCaption(m_start));
        m_remaining = total;
        m_counted = total;
    }
    m_view.setProgressPosition(0);
    m_view.setProgressMaximum(total);
    m_position = 0;
}

int BatchRun::phaseCount() const
{
    // The selection alone counts as one phase, so the loop in fetchBatch() runs for it too.
    return m_settings->phases.isEmpty() ? 1 : static_cast<int>(m_settings->phases.size());
}

QString BatchRun::phaseLogTail() const
{
    return m_settings->phases.isEmpty() ? m_settings->batchLogTail : m_settings->phases.at(m_phase).logTail;
}

void BatchRun::fetchBatch()
{
    m_batch.clear();
    // m_phase keeps its value between calls, so a phase that came back empty is not queried again
    // in this run. If the first of two phases yields 10, 3 and then 0 rows, that third call goes
    // straight on to the second phase.
    for (; m_phase < phaseCount(); ++m_phase) {
        if (!m_sql.Query(batchStatement(*m_settings, m_sql, m_dictionary, m_phase))) {
            m_failed = true;
            return;
        }
        const int rows = m_sql.getRecordCount();
        if (rows > 0) {
            m_view.appendLog(QStringLiteral("Analysiere ") + QString::number(rows) + phaseLogTail());
            m_view.scrollLogToEnd();
            m_view.processEvents();
            readBatch();
            return;
        }
    }
    m_selectionDone = true;
}

void BatchRun::readBatch()
{
    KxDataSet &rows = m_sql.getDataSet();
    const QString idColumn = m_dictionary.getFullFieldName(DBTables::AS, QStringLiteral("ID"));
    // Copies every row before any work starts, so the work does not depend on the connection's
    // result set staying unchanged.
    for (rows.first(); !rows.eof(); rows.next()) {
        BatchRow row;
        row.id = rows.fieldByName(idColumn).asInteger();
        row.phase = m_phase;
        for (const QString &key : m_settings->columns)
            row.fields.insert(key, rows.fieldByName(m_dictionary.getFullFieldName(DBTables::AS, key)).asString());
        m_batch << row;
    }
}

bool BatchRun::workOn(const BatchRow &row)
{
    m_view.appendLog(QStringLiteral("Belegung ") + QString::number(row.id) + QStringLiteral(" wird berechnet..."));
    // A failure returns before the counters move, so the bar and the remaining number cover
    // completed bookings only.
    if (!m_settings->work(row, m_view))
        return false;
    m_view.scrollLogToEnd();
    m_view.setProgressPosition(++m_position);
    m_view.processEvents();
    --m_remaining;
    return true;
}

void BatchRun::showEstimate(int64_t batchStart)
{
    const BatchEstimate estimate = estimateBatch(m_start, batchStart, now(), m_remaining, m_settings->estimate);
    m_view.setHeaderCaption(estimate.caption);
    m_view.setHeaderComment(estimate.comment);
}
