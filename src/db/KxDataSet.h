#pragma once

#include "db/KxField.h"
#include "db/SqliteRowTexts.h"

#include <QAnyStringView>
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
    // The values row by row, fieldNames.size() to a row. A value left invalid is a text kept in
    // texts as the engine's bytes, converted when a cell of its row is read.
    void open(QStringList fieldNames, QVariantList values, SqliteRowTexts texts = {});
    // The value list keeps its memory, up to MaxKeptValues, and the texts theirs, for the next
    // result: a session that selects again and again does not grow a new list each time.
    void close();
    struct Memory {
        QVariantList values;
        SqliteRowTexts texts;
    };
    // Closes the data set and hands on that memory as an empty list and empty texts.
    Memory takeMemory();
    // Closes the data set and hands on its column names and its values row by row, for a reader
    // that completes them and opens it again with them. Texts kept as bytes are not handed on: only
    // for a result read through Qt's driver.
    struct Contents {
        QStringList fieldNames;
        QVariantList values;
    };
    Contents takeContents();
    bool isActive() const { return m_active; }

    bool isEmpty() const { return m_rowCount == 0; }
    int recordCount() const;
    void first();
    // At the last row it sets eof and stays on that row.
    void next();
    bool eof() const { return m_eof; }

    int fieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    const QStringList &fieldNames() const { return m_fieldNames; }
    bool hasField(QAnyStringView name) const { return fieldIndex(name) >= 0; }
    // The index field() takes for a name; -1 when the result has no such column.
    int fieldIndex(QAnyStringView name) const;
    // The column of the current row; a null value on an empty result.
    KxField fieldByName(QAnyStringView name) const;
    KxField field(int index) const;
    // The value field() holds, without making a field of it: for reading many cells. It stays
    // as it is until the cursor moves.
    const QVariant &value(int index) const;
    // The bytes of a text of the current row that the result keeps as the engine gave them, for
    // reading it without converting it all; null for any other value (read value() then).
    QByteArrayView textBytes(int index) const;
    // The text of a column of the current row as KxField::textOf writes its value, a kept text
    // converted straight from its bytes: for a list that reads each cell once.
    QString text(int index) const;

private:
    static constexpr qsizetype MaxKeptValues = qsizetype(1) << 18;

    int findIndex(const QString &name) const;
    void requireActive() const;

    bool m_active = false;
    QStringList m_fieldNames;
    // The texts of the current row converted so far, one per column: a list reads each row's
    // texts once, and keeping them all would fill fresh memory with every text of the result.
    struct ConvertedText {
        qsizetype row = -1;
        QVariant text;
    };

    QVariantList m_values;
    SqliteRowTexts m_texts;
    mutable QList<ConvertedText> m_convertedTexts;
    qsizetype m_rowCount = 0;
    QHash<QString, int> m_indexByName;           // lower-case names as the result gives them
    QHash<QString, int> m_indexByUnprefixedName; // lower-case names of "table.name" columns without the table
    // Names as callers asked for them, in the order first asked: rows are read with the same
    // names in the same order, often twice in a row (whether there is a field, then its value),
    // so the search starts at the last name found. A name is kept as its bytes in the encoding
    // it came in, which compare without converting.
    enum class Encoding { Utf8, Latin1, Utf16 };
    struct Request {
        QByteArray spelling;
        Encoding encoding;
        int index;
    };
    static Encoding encodingOf(QAnyStringView name);
    static bool isSpelledAs(const Request &request, QAnyStringView name);
    mutable QList<Request> m_requests;
    mutable qsizetype m_lastRequest = 0;
    qsizetype m_row = 0;
    bool m_eof = true;
};
