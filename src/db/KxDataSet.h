#pragma once

#include "db/KxField.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

// The current result of a KxSQL, held in memory: rows in result order, a cursor, and columns
// found by name regardless of case, with or without a leading "table." on either side
// ("cu.NAME" finds the column NAME and "NAME" finds the column "cu.NAME").
// Moving or reading a closed data set throws KxSqlError.
class KxDataSet {
public:
    void open(QStringList fieldNames, QList<QVariantList> rows);
    void close();
    bool isActive() const { return m_active; }

    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const;
    void first();
    // At the last row it sets eof and stays on that row.
    void next();
    bool eof() const { return m_eof; }

    int fieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    const QStringList &fieldNames() const { return m_fieldNames; }
    bool hasField(const QString &name) const { return indexOf(name) >= 0; }
    // The column of the current row; a null value on an empty result.
    KxField fieldByName(const QString &name) const;
    KxField field(int index) const;

private:
    int indexOf(const QString &name) const;
    void requireActive() const;

    bool m_active = false;
    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
    QHash<QString, int> m_indexByName;            // lower-case names as the result gives them
    QHash<QString, int> m_indexByUnprefixedName;  // lower-case names of "table.name" columns without the table
    qsizetype m_row = 0;
    bool m_eof = true;
};
