#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

class KxSQL;

// Writes many rows through the component the way each engine takes them fastest: with a round
// trip per row, a million rows take a quarter of an hour on MariaDB, and Firebird spends most of
// its time compiling each INSERT anew. On MariaDB the rows of one table go as one INSERT with many
// VALUES; on Firebird each table's INSERT is prepared once and run with each row's values bound.
// SQLite, inside the process, gets each statement as it comes. The rows keep their order within
// each table.
class InsertBatch {
public:
    explicit InsertBatch(KxSQL &sql);
    // Sends what is left.
    ~InsertBatch();
    InsertBatch(const InsertBatch &) = delete;
    InsertBatch &operator=(const InsertBatch &) = delete;

    // A row of the table, its keys and values as KxSQL::Insert takes them ("N:" a number column);
    // sent once the collected rows have grown past a batch.
    void insert(const QString &table, const QStringList &keys, const QStringList &values);
    void send();

private:
    enum class Form { EachAlone, ManyValues, Prepared };

    void prepare(const QString &table, const QStringList &keys, const QStringList &values);
    void sendWhenFull();
    void sendManyValues();
    void sendPrepared();

    KxSQL &m_sql;
    Form m_form;
    // The rows collected for each prepared INSERT, in the order of the INSERTs' first rows.
    std::vector<std::pair<QString, QList<QVariantList>>> m_prepared;
    qsizetype m_preparedRows = 0;
};
