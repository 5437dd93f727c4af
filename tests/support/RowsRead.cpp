/*
 * Reads the connection's own running counters from the server. A refused query gives nothing
 * rather than 0, so it cannot pass for a statement that read no rows. MariaDB's counters cover the
 * whole session, so there the table's name plays no part.
 */
#include "support/RowsRead.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "support/TestDatabase.h"

std::optional<qint64> rowsReadSoFar(const TestDatabase &db, KxSQL &sql, const QString &table)
{
    if (db.engine() == TestDatabase::MySQL) {
        if (!sql.Query(QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_key', "
                                      "'Handler_read_next', 'Handler_read_prev')")))
            return std::nullopt;
        qint64 reads = 0;
        KxDataSet &rows = sql.getDataSet();
        // Column 0 is the counter's name, column 1 its value: 3, 40 and 0 add up to 43.
        for (rows.first(); !rows.eof(); rows.next())
            reads += rows.field(1).asLargeInt();
        return reads;
    }
    if (db.engine() == TestDatabase::Firebird) {
        // The attachment's statistics of the table.
        if (!sql.Query(QStringLiteral("SELECT COALESCE(SUM(r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS), 0) "
                                      "FROM MON$ATTACHMENTS a JOIN MON$TABLE_STATS t ON t.MON$STAT_ID = a.MON$STAT_ID "
                                      "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID WHERE "
                                      "a.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND t.MON$TABLE_NAME = '%1'")
                           .arg(table.toUpper())))
            return std::nullopt;
        // COALESCE turns the sum over no statistics rows into 0.
        return sql.getDataSet().field(0).asLargeInt();
    }
    return std::nullopt;
}
