#pragma once

#include "main/BatchEstimate.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class DBAdapter;
class IBatchRunView;
class KxSQL;

// A step of a booking's work in the log, brought into view before events are let through.
void logRunStep(IBatchRunView &view, const QString &line);

// Writes the columns (logical keys of table a with their values, quoted and escaped by the
// connection) of the bookings the WHERE text names, through the connection's update builder.
bool updateBookings(KxSQL &sql, const DBAdapter &dictionary, const QList<std::pair<QString, QString>> &columns,
                    const QString &where);
// " WHERE <ID column>='<id>'", the runs' condition for one booking.
QString oneBooking(const DBAdapter &dictionary, int bookingId);

// One booking of a batch: its number as an integer, the phase whose statement fetched it and the
// run's columns as texts (NULL read as an empty text), by their logical keys.
struct BatchRow {
    int id = 0;
    int phase = 0;
    QMap<QString, QString> fields;
};

// A part of the selection that a run works through before the next: its batches add the
// condition to the selection and log their size with the tail.
struct BatchPhase {
    QString condition; // " AND ..." with physical column names
    QString logTail;
};

// What one batch run over the bookings table makes of the common shape.
struct BatchRunSettings {
    // The condition of the count and of every batch, with physical column names.
    QString selection;
    // The logical keys of the columns each batch reads, in the statement's order; "ID" among them.
    QStringList columns;
    // The batch statement selects "*"; the columns above are read from its rows.
    bool selectAll = false;
    // What follows the selection in a batch statement (" ORDER BY assignment_id").
    QString order;
    // The end of a batch statement on engines that page with a clause at the end; null for
    // " LIMIT 10".
    QString limitClause;
    // After the count in the window caption (" Belegungen werden neu berechnet...").
    QString captionTail;
    // After "Analysiere " and the number of rows in the log.
    QString batchLogTail = QStringLiteral(" Datensätze...");
    EstimateRule estimate = EstimateRule::DurationShare;
    // The phases in their order; none: the selection alone, logged with batchLogTail.
    QList<BatchPhase> phases;
    // A count below 1 ends the run at once, without a batch statement.
    bool endWhenNoneCounted = false;
    // The work on one booking, after its log line; it takes the booking out of the selection. It
    // may log and process events through the view. False stops the run: the booking would come
    // back in every batch.
    std::function<bool(const BatchRow &row, IBatchRunView &view)> work;
};

// A one-off run over many bookings: count them, then fetch the first 10 of the selection again
// and again and work on each until a batch comes back empty, showing progress and a time
// estimate. The selection itself is the cursor, so a run that stopped early leaves the bookings
// done changed and the others for the next run. A cancel (the program asked to end) finishes the
// booking in progress and starts no other.
class BatchRun {
public:
    static constexpr int BatchSize = 10;

    BatchRun(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary);

    // Runs to its end. True when it completed: its last batch statement found no booking, it was
    // not cancelled and no statement or work failed.
    bool run(const BatchRunSettings &settings);

    // The statements of a run, as the connection's engine writes them.
    static QString countStatement(const BatchRunSettings &settings, const DBAdapter &dictionary);
    static QString batchStatement(const BatchRunSettings &settings, const KxSQL &sql, const DBAdapter &dictionary,
                                  int phase = 0);

private:
    void count();
    // Fetches the next batch into m_batch, empty when the selection is done or the statement failed;
    // a phase without rows hands over to the next at once.
    void fetchBatch();
    int phaseCount() const;
    QString phaseLogTail() const;
    void readBatch();
    // False when the work failed.
    bool workOn(const BatchRow &row);
    void showEstimate(int64_t batchStart);

    KxSQL &m_sql;
    IBatchRunView &m_view;
    const DBAdapter &m_dictionary;
    const BatchRunSettings *m_settings = nullptr;
    int64_t m_start = 0;
    int m_counted = 0;
    int m_remaining = 0;
    int m_phase = 0;
    int m_position = 0;
    QList<BatchRow> m_batch;
    bool m_selectionDone = false;
    bool m_failed = false;
};
