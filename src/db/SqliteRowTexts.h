#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVariant>

// The long texts of a result (notes, the snapshot of a guest) kept as the engine's bytes until a
// cell of theirs is read: a list converts only what it shows, and a result holds one block of
// bytes for them instead of a string each.
class SqliteRowTexts {
public:
    // Shorter texts cost less to convert at once than to keep.
    static constexpr qsizetype MinimumLength = 64;

    bool isEmpty() const { return m_cells.isEmpty(); }
    // Keeps the bytes of the cell at that position of the result's values.
    void keep(qsizetype cell, QByteArrayView bytes);
    // The text of a kept cell, a QString as any other text of the result.
    QVariant text(qsizetype cell) const;
    void clear();

private:
    struct Span {
        qsizetype cell;
        qsizetype offset;
        qsizetype length;
    };

    QByteArray m_bytes;
    QList<Span> m_cells; // in the order of their cells
};
