#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <numeric>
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
