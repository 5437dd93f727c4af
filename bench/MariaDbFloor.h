/*
 * Runs a statement on MariaDB through the C client and collects its result in one reused row
 * store. For each statement the columns get landing places by type, and the bind array points the
 * client at them; each fetch then overwrites these places, and the values are copied into the
 * store before the next fetch. The binds hold raw addresses into the columns, so the columns must
 * not move while rows are being fetched, and a text buffer that grows has to be bound again.
 */
#pragma once

#include "TypedFloor.h"

#include <cstdint>
#include <mysql.h>
#include <string>
#include <vector>

// The floor of reading statements on MariaDB: its C client on a connection of its own, the
// statement prepared so that the server sends its rows in the binary protocol and every value is
// read by its type (whole numbers and reals as such, texts as their UTF-8 bytes into the rows' one
// buffer), with no Qt types between.
class MariaDbFloor : public FloorReader {
public:
    MariaDbFloor(const std::string &host, int port, const std::string &user, const std::string &password,
                 const std::string &database)
        : m_connection(mysql_init(nullptr))
    {
        mysql_real_connect(m_connection, host.c_str(), user.c_str(), password.c_str(), database.c_str(),
                           static_cast<unsigned>(port), nullptr, 0);
        // Comes after connecting because it changes the character set of the live session; utf8mb4
        // also covers characters of four bytes.
        mysql_set_character_set(m_connection, "utf8mb4");
    }
    // The object owns its connection handle, and a copy would close the same handle a second time.
    MariaDbFloor(const MariaDbFloor &) = delete;
    MariaDbFloor &operator=(const MariaDbFloor &) = delete;
    ~MariaDbFloor() override { mysql_close(m_connection); }

    // The reference points to the member store, so the next call overwrites what it shows. If
    // preparing or executing fails, the store is returned cleared.
    const TypedRows &rows(const std::string &statement) override
    {
        m_rows.clear();
        MYSQL_STMT *query = mysql_stmt_init(m_connection);
        if (mysql_stmt_prepare(query, statement.data(), statement.size()) == 0 && mysql_stmt_execute(query) == 0)
            readRows(query);
        mysql_stmt_close(query);
        return m_rows;
    }

private:
    // Where one column's value lands at each fetch.
    struct Column {
        enum class Kind { Integer, Real, Text } kind = Kind::Text;
        std::int64_t integer = 0;
        double real = 0;
        // Starting size for a text; a buffer that has grown keeps its size for later rows.
        std::vector<char> text = std::vector<char>(256);
        // The client reports the full length of the value here, even when only a part of it fitted
        // into the buffer.
        unsigned long length = 0;
        my_bool isNull = 0;
        my_bool truncated = 0;
    };

    // Whatever is not listed, such as decimals and dates, is fetched as text: the client converts
    // it, so a DECIMAL(10,2) of 12.5 arrives as "12.50".
    static Column::Kind kindOf(enum_field_types type)
    {
        switch (type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
            return Column::Kind::Integer;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            return Column::Kind::Real;
        default:
            return Column::Kind::Text;
        }
    }

    void readRows(MYSQL_STMT *query)
    {
        // There is no metadata for a statement without a result set, such as an UPDATE; the store
        // then stays empty.
        MYSQL_RES *metadata = mysql_stmt_result_metadata(query);
        if (!metadata)
            return;
        const unsigned count = mysql_num_fields(metadata);
        const MYSQL_FIELD *fields = mysql_fetch_fields(metadata);
        m_rows.columns = static_cast<int>(count);
        // Sized before the loop takes addresses into it, since a later resize could move the
        // columns and leave the binds pointing at freed memory.
        m_columns.resize(count);
        // Resets every bind, so no pointer or length survives from the previous statement.
        m_binds.assign(count, MYSQL_BIND{});
        for (unsigned column = 0; column < count; ++column) {
            m_rows.names.emplace_back(fields[column].name);
            Column &target = m_columns[column];
            target.kind = kindOf(fields[column].type);
            bind(m_binds[column], target);
        }
        // The field array belongs to the metadata, so it can be released only after the loop has
        // read names and types.
        mysql_free_result(metadata);
        mysql_stmt_bind_result(query, m_binds.data());
        // A truncated row is still a fetched row and is completed in addValue; the end of the rows
        // or an error ends the loop.
        for (int fetched = mysql_stmt_fetch(query); fetched == 0 || fetched == MYSQL_DATA_TRUNCATED;
             fetched = mysql_stmt_fetch(query)) {
            for (unsigned column = 0; column < count; ++column)
                addValue(query, column);
        }
    }

    // Whole numbers of every width are bound as 64-bit and both real types as double, leaving the
    // client to widen them. Only text needs a buffer length, as the numeric types have a fixed
    // size.
    static void bind(MYSQL_BIND &bind, Column &target)
    {
        bind.is_null = &target.isNull;
        bind.length = &target.length;
        bind.error = &target.truncated;
        switch (target.kind) {
        case Column::Kind::Integer:
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &target.integer;
            break;
        case Column::Kind::Real:
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &target.real;
            break;
        case Column::Kind::Text:
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = target.text.data();
            bind.buffer_length = target.text.size();
            break;
        }
    }

    void addValue(MYSQL_STMT *query, unsigned column)
    {
        Column &value = m_columns[column];
        // Tested first because a null leaves no new value in the buffer, which may still hold that
        // of an earlier row.
        if (value.isNull) {
            m_rows.addNone();
        } else if (value.kind == Column::Kind::Integer) {
            m_rows.addInteger(value.integer);
        } else if (value.kind == Column::Kind::Real) {
            m_rows.addReal(value.real);
        } else {
            // A text longer than the buffer: the buffer grows and the value is fetched again.
            if (value.truncated) {
                // With a 1,000-byte text in a 256-byte buffer, length is 1,000: the buffer grows
                // to that size and the value is fetched again from offset 0.
                value.text.resize(value.length);
                MYSQL_BIND &whole = m_binds[column];
                // Growing may have moved the buffer, so the bind needs the new address as well as
                // the new size.
                whole.buffer = value.text.data();
                whole.buffer_length = value.text.size();
                mysql_stmt_fetch_column(query, &whole, column, 0);
                // The client works from its own copy of the binds, so the changed one must be
                // handed over again before the next row is fetched.
                mysql_stmt_bind_result(query, m_binds.data());
            }
            // The length decides how much is taken, since the buffer may be larger and still hold
            // the tail of an earlier text.
            m_rows.addText(value.text.data(), value.length);
        }
    }

    MYSQL *m_connection;
    std::vector<Column> m_columns;
    std::vector<MYSQL_BIND> m_binds;
};
