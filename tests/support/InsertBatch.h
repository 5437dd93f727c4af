#pragma once

#include <QString>
#include <QStringList>

class KxSQL;

// Collects the INSERTs written through the component and sends them to a database server several
// at a time: with a round trip per row, a million rows take a quarter of an hour on MariaDB. There
// the rows of one table go as one INSERT with many VALUES; on Firebird, which has no such form, the
// INSERTs go as one EXECUTE BLOCK (which saves the round trips, not the server's compiling of
// each). SQLite, inside the process, gets each statement as it comes. The rows keep their order
// within each table.
class InsertBatch {
public:
    explicit InsertBatch(KxSQL &sql);
    // Sends what is left.
    ~InsertBatch();
    InsertBatch(const InsertBatch &) = delete;
    InsertBatch &operator=(const InsertBatch &) = delete;

    // Sends the collected statements once they have grown past a batch; call between rows.
    void sendWhenFull();
    void send();

private:
    enum class Form { EachAlone, ManyValues, Block };

    QStringList joined(const QStringList &statements) const;

    KxSQL &m_sql;
    Form m_form;
};
