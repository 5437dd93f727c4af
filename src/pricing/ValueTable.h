#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows of a stored list (a TMiniDB text) read once: the value lists of a price class
// (KEY, VALUE), a booking's persons (NAME, VALUE) and the person types. Values are taken by
// position; a position beyond a row's values reads as an empty text.
class ValueTable {
public:
    explicit ValueTable(const QString &text);

    qsizetype fieldCount() const { return m_fieldCount; }
    qsizetype rowCount() const { return m_rows.size(); }
    const QStringList &row(qsizetype index) const { return m_rows[index]; }
    // Value position of a row, empty beyond its values.
    QString value(qsizetype row, qsizetype position) const;
    // The first row whose first value is the name exactly; -1 when there is none.
    qsizetype findRow(const QString &name) const;

private:
    qsizetype m_fieldCount = 0;
    QList<QStringList> m_rows;
};
