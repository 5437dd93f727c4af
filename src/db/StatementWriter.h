#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

// Builds a statement text from its many short pieces. Room for the expected length is taken
// once; each piece then costs a copy instead of a call into QString's growth. A text longer
// than expected still comes out whole: the room grows when a piece does not fit.
class StatementWriter {
public:
    explicit StatementWriter(qsizetype expectedLength) { grow(std::max<qsizetype>(expectedLength, 16)); }

    void put(QStringView piece)
    {
        makeRoom(piece.size());
        m_end = std::copy_n(piece.utf16(), piece.size(), m_end);
    }
    void put(char16_t c)
    {
        makeRoom(1);
        *m_end++ = c;
    }

    // The text written so far; the writer is spent.
    QString take()
    {
        m_text.truncate(written());
        return std::move(m_text);
    }

private:
    qsizetype written() const { return m_end - reinterpret_cast<const char16_t *>(m_text.constData()); }
    void makeRoom(qsizetype needed)
    {
        if (m_text.size() - written() < needed)
            grow(std::max(2 * m_text.size(), written() + needed));
    }
    void grow(qsizetype length)
    {
        const qsizetype kept = m_text.isNull() ? 0 : written();
        m_text.resize(length);
        m_end = reinterpret_cast<char16_t *>(m_text.data()) + kept;
    }

    QString m_text;
    char16_t *m_end = nullptr;
};
