#pragma once

#include "TypedFloor.h"

#include <cstdint>
#include <cstring>
#include <ibase.h>
#include <string>
#include <vector>

// The floor of reading statements on Firebird: its C client on an attachment of its own in UTF8,
// every value read by its type from the described output (whole numbers, scaled numbers as reals,
// reals, texts and text blobs as their UTF-8 bytes into the rows' one buffer), with no Qt types
// between. Each statement runs in a read-only transaction of its own, as a reader that commits
// after its read.
class FirebirdFloor : public FloorReader {
public:
    // connection: "host/port:path".
    FirebirdFloor(const std::string &connection, const std::string &user, const std::string &password)
    {
        std::string parameters(1, static_cast<char>(isc_dpb_version1));
        const auto append = [&parameters](char tag, const std::string &value) {
            parameters += tag;
            parameters += static_cast<char>(value.size());
            parameters += value;
        };
        append(static_cast<char>(isc_dpb_user_name), user);
        append(static_cast<char>(isc_dpb_password), password);
        append(static_cast<char>(isc_dpb_lc_ctype), "UTF8");
        isc_attach_database(m_status, 0, connection.c_str(), &m_database, static_cast<short>(parameters.size()),
                            parameters.data());
    }
    FirebirdFloor(const FirebirdFloor &) = delete;
    FirebirdFloor &operator=(const FirebirdFloor &) = delete;
    ~FirebirdFloor() override
    {
        if (m_database)
            isc_detach_database(m_status, &m_database);
    }

    const TypedRows &rows(const std::string &statement) override
    {
        m_rows.clear();
        if (!m_database)
            return m_rows;
        static char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        isc_tr_handle transaction = 0;
        if (isc_start_transaction(m_status, &transaction, 1, &m_database, static_cast<unsigned short>(sizeof readOnly),
                                  readOnly))
            return m_rows;
        isc_stmt_handle query = 0;
        if (!isc_dsql_allocate_statement(m_status, &m_database, &query)) {
            if (prepare(transaction, query, statement) &&
                !isc_dsql_execute(m_status, &transaction, &query, SQL_DIALECT_V6, nullptr))
                readRows(transaction, query);
            isc_dsql_free_statement(m_status, &query, DSQL_drop);
        }
        isc_commit_transaction(m_status, &transaction);
        return m_rows;
    }

private:
    XSQLDA *output() { return reinterpret_cast<XSQLDA *>(m_output.data()); }

    // The statement prepared with its output described and a place for every column's value.
    bool prepare(isc_tr_handle &transaction, isc_stmt_handle &query, const std::string &statement)
    {
        describeFor(1);
        if (isc_dsql_prepare(m_status, &transaction, &query, 0, statement.c_str(), SQL_DIALECT_V6, output()))
            return false;
        if (output()->sqld > output()->sqln) {
            describeFor(output()->sqld);
            isc_dsql_describe(m_status, &query, SQL_DIALECT_V6, output());
        }
        const int columns = output()->sqld;
        m_rows.columns = columns;
        m_values.resize(static_cast<size_t>(columns));
        m_nulls.resize(static_cast<size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            XSQLVAR &variable = output()->sqlvar[column];
            m_rows.names.emplace_back(variable.aliasname, static_cast<size_t>(variable.aliasname_length));
            m_values[static_cast<size_t>(column)].resize(static_cast<size_t>(variable.sqllen) + 2);
            variable.sqldata = m_values[static_cast<size_t>(column)].data();
            variable.sqlind = &m_nulls[static_cast<size_t>(column)];
        }
        return true;
    }

    void describeFor(int columns)
    {
        m_output.assign(XSQLDA_LENGTH(columns), 0);
        output()->version = SQLDA_VERSION1;
        output()->sqln = static_cast<short>(columns);
    }

    void readRows(isc_tr_handle &transaction, isc_stmt_handle &query)
    {
        while (isc_dsql_fetch(m_status, &query, SQL_DIALECT_V6, output()) == 0) {
            for (int column = 0; column < output()->sqld; ++column)
                addValue(transaction, output()->sqlvar[column]);
        }
    }

    template <typename Number> static Number numberAt(const char *data)
    {
        Number number;
        std::memcpy(&number, data, sizeof number);
        return number;
    }

    // A scaled number (NUMERIC, DECIMAL) as a real, a whole one as such.
    void addNumber(std::int64_t number, short scale)
    {
        if (scale == 0) {
            m_rows.addInteger(number);
            return;
        }
        double real = static_cast<double>(number);
        for (short step = scale; step < 0; ++step)
            real /= 10;
        m_rows.addReal(real);
    }

    void addValue(isc_tr_handle &transaction, const XSQLVAR &variable)
    {
        if ((variable.sqltype & 1) && *variable.sqlind < 0) {
            m_rows.addNone();
            return;
        }
        const char *data = variable.sqldata;
        switch (variable.sqltype & ~1) {
        case SQL_SHORT:
            addNumber(numberAt<std::int16_t>(data), variable.sqlscale);
            break;
        case SQL_LONG:
            addNumber(numberAt<std::int32_t>(data), variable.sqlscale);
            break;
        case SQL_INT64:
            addNumber(numberAt<std::int64_t>(data), variable.sqlscale);
            break;
        case SQL_FLOAT:
            m_rows.addReal(numberAt<float>(data));
            break;
        case SQL_DOUBLE:
            m_rows.addReal(numberAt<double>(data));
            break;
        case SQL_VARYING:
            m_rows.addText(data + 2, numberAt<std::uint16_t>(data));
            break;
        case SQL_BLOB:
            addBlob(transaction, numberAt<ISC_QUAD>(data));
            break;
        default:
            m_rows.addText(data, static_cast<size_t>(variable.sqllen));
        }
    }

    // A text blob's bytes read segment by segment into the rows' buffer.
    void addBlob(isc_tr_handle &transaction, ISC_QUAD id)
    {
        isc_blob_handle blob = 0;
        if (isc_open_blob2(m_status, &m_database, &transaction, &blob, &id, 0, nullptr)) {
            m_rows.addNone();
            return;
        }
        const size_t start = m_rows.texts.size();
        char segment[16384];
        unsigned short length = 0;
        for (;;) {
            const ISC_STATUS result = isc_get_segment(m_status, &blob, &length, sizeof segment, segment);
            if (result != 0 && result != isc_segment)
                break;
            m_rows.texts.append(segment, length);
        }
        isc_close_blob(m_status, &blob);
        m_rows.addTextFrom(start);
    }

    ISC_STATUS_ARRAY m_status{};
    isc_db_handle m_database = 0;
    std::vector<char> m_output;
    std::vector<std::vector<char>> m_values;
    std::vector<short> m_nulls;
};
