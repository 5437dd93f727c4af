#pragma once

#include "ProgramSqliteSettings.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

// One value as a lean C program keeps it: none, a whole number, a real, or a text as the place of
// its UTF-8 bytes in the result's one text buffer; no heap block of its own.
struct TypedValue {
    enum class Kind : std::uint8_t { None, Integer, Real, Text };
    Kind kind = Kind::None;
    std::int64_t integer = 0;
    double real = 0;
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
};

// A statement's rows as the floor reads them: the columns' names, the values row after row, the
// texts' bytes in one buffer, and the order of the rows once sorted.
struct TypedRows {
    int columns = 0;
    std::vector<std::string> names;
    std::vector<TypedValue> values;
    std::string texts;
    std::vector<std::uint32_t> order;

    size_t rowCount() const { return columns ? values.size() / static_cast<size_t>(columns) : 0; }
    const TypedValue &at(size_t row, int column) const { return values[row * static_cast<size_t>(columns) + column]; }
    std::string_view text(const TypedValue &value) const { return {texts.data() + value.textOffset, value.textLength}; }

    // Keeps the text's bytes in the buffer as the value.
    void addText(const char *text, size_t length)
    {
        TypedValue value;
        value.kind = TypedValue::Kind::Text;
        value.textOffset = static_cast<std::uint32_t>(texts.size());
        value.textLength = static_cast<std::uint32_t>(length);
        texts.append(text, length);
        values.push_back(value);
    }
    // The bytes appended to the buffer from the offset on, as the value.
    void addTextFrom(size_t offset)
    {
        TypedValue value;
        value.kind = TypedValue::Kind::Text;
        value.textOffset = static_cast<std::uint32_t>(offset);
        value.textLength = static_cast<std::uint32_t>(texts.size() - offset);
        values.push_back(value);
    }
    void addInteger(std::int64_t integer)
    {
        TypedValue value;
        value.kind = TypedValue::Kind::Integer;
        value.integer = integer;
        values.push_back(value);
    }
    void addReal(double real)
    {
        TypedValue value;
        value.kind = TypedValue::Kind::Real;
        value.real = real;
        values.push_back(value);
    }
    void addNone() { values.emplace_back(); }

    // The rows ordered by the named column's whole numbers (see sortBy); unsorted where no column
    // has the name. Engines may name the column in capitals.
    void sortBy(const std::string &name)
    {
        for (int column = 0; column < columns; ++column) {
            if (sameName(names[static_cast<size_t>(column)], name)) {
                sortBy(column);
                return;
            }
        }
    }

    void clear()
    {
        columns = 0;
        names.clear();
        values.clear();
        texts.clear();
        order.clear();
    }

    // The rows ordered by the column's whole numbers, rows of equal ones in the order read, as the
    // program orders a list by a date column.
    void sortBy(int column)
    {
        order.resize(rowCount());
        std::iota(order.begin(), order.end(), 0U);
        std::stable_sort(order.begin(), order.end(), [this, column](std::uint32_t left, std::uint32_t right) {
            return at(left, column).integer < at(right, column).integer;
        });
    }

private:
    static bool sameName(const std::string &left, const std::string &right)
    {
        return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    }
};

// A floor that reads a statement's rows by the engine's own C client.
class FloorReader {
public:
    virtual ~FloorReader() = default;

    // Every value of the statement's rows, kept until the next statement in memory the reader
    // reuses, as a reader that fills one buffer again and again.
    virtual const TypedRows &rows(const std::string &statement) = 0;

    // The rows sorted by the named column, as a list sorted by that column shows them.
    const TypedRows &sortedRows(const std::string &statement, const std::string &sortColumn)
    {
        rows(statement);
        m_rows.sortBy(sortColumn);
        return m_rows;
    }

protected:
    TypedRows m_rows;
};

// The floor of reading statements on SQLite: SQLite's C API on a read-only connection of its own
// to the database file, in the same process, every value kept by its stored type without Qt types
// and without a heap block per value, with the program's session settings. What no reader can
// spare of the engine's own work.
class TypedFloorConnection : public FloorReader {
public:
    explicit TypedFloorConnection(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_database, SQLITE_OPEN_READONLY, nullptr);
        ProgramSqliteSettings::applyTo(m_database);
    }
    TypedFloorConnection(const TypedFloorConnection &) = delete;
    TypedFloorConnection &operator=(const TypedFloorConnection &) = delete;
    ~TypedFloorConnection() override { sqlite3_close(m_database); }

    const TypedRows &rows(const std::string &statement) override
    {
        m_rows.clear();
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(m_database, statement.data(), static_cast<int>(statement.size()), &query, nullptr) !=
            SQLITE_OK)
            return m_rows;
        m_rows.columns = sqlite3_column_count(query);
        for (int column = 0; column < m_rows.columns; ++column)
            m_rows.names.emplace_back(sqlite3_column_name(query, column));
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < m_rows.columns; ++column)
                addValue(query, column);
        }
        sqlite3_finalize(query);
        return m_rows;
    }

private:
    void addValue(sqlite3_stmt *query, int column)
    {
        switch (sqlite3_column_type(query, column)) {
        case SQLITE_INTEGER:
            m_rows.addInteger(sqlite3_column_int64(query, column));
            break;
        case SQLITE_FLOAT:
            m_rows.addReal(sqlite3_column_double(query, column));
            break;
        case SQLITE_NULL:
            m_rows.addNone();
            break;
        default:
            m_rows.addText(reinterpret_cast<const char *>(sqlite3_column_text(query, column)),
                           static_cast<size_t>(sqlite3_column_bytes(query, column)));
        }
    }

    sqlite3 *m_database = nullptr;
};
