#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVariant>

// The texts of a result kept as the engine's bytes until a cell of theirs is read: a list
// converts only what it shows, and a result holds one block of bytes for them instead of a
// string each, which a list reads again and again from fresh memory otherwise.
class SqliteRowTexts {
public:
    bool isEmpty() const { return m_cells.isEmpty(); }
    // Keeps the bytes of the cell at that position of the result's values; cells come in order.
    void keep(qsizetype cell, QByteArrayView bytes);
    // The text of a kept cell, a QString as any other text of the result; invalid for another cell.
    QVariant text(qsizetype cell) const;
    // The bytes of a kept cell as the engine gave them; null for another cell.
    QByteArrayView bytes(qsizetype cell) const;
    // Empties the texts, keeping their memory, up to MaxKeptBytes for the bytes and as much for
    // their places, for the next result: a session that selects again and again does not grow a
    // new block each time.
    void clear();

private:
    static constexpr qsizetype MaxKeptBytes = qsizetype(1) << 25;

    struct Span {
        qsizetype cell;
        qsizetype offset; // its bytes end where the next cell's begin
    };

    qsizetype find(qsizetype cell) const;

    QByteArray m_bytes;
    QList<Span> m_cells;
    // Cells are read row by row: the search starts after the cell found last.
    mutable qsizetype m_lastFound = 0;
};
