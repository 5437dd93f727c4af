#pragma once

#include "TypedFloor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ibase.h>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The floor of reading statements on Firebird: its C client on an attachment of its own in UTF8,
// every value read by its type from the described output (whole numbers, scaled numbers as reals,
// reals, texts as their UTF-8 bytes into the rows' one buffer), with no Qt types between. Each
// statement runs in a read-only transaction of its own, as a reader that commits after its read.
// The texts come inline, as the best program written against the C client reads them: a text
// column is read cast to a VARCHAR as long as its longest value in the rows, whatever type the
// statement gives it (a blob, or a VARCHAR it casts the blob to, wider than the texts), and a column
// the statement selects twice is read once (see inlineForm); a blob would cost round trips of its
// own for every value, and a wider VARCHAR bytes of its width in every row.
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
        read(inlineForm(statement));
        return m_rows;
    }

private:
    // What the described output tells of one column of the statement.
    struct SourceColumn {
        std::string alias;
        std::string origin; // "table.column"; empty for an expression
        short type = 0;
        bool textBlob = false;
        long declaredChars = 0; // of a VARCHAR: the characters its type holds

        bool sizedToData() const { return textBlob || declaredChars > 0; }
    };

    bool startReading(isc_tr_handle &transaction)
    {
        static char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        return !isc_start_transaction(m_status, &transaction, 1, &m_database,
                                      static_cast<unsigned short>(sizeof readOnly), readOnly);
    }

    // The statement as it reads its values inline, worked out at its first read and kept: the
    // statement as a derived table whose columns are selected once each, a text blob or a VARCHAR
    // wider than its texts cast to a VARCHAR of its longest value's length (at least 1). The
    // statement itself where it has no such text nor a column twice, or where the inline form is
    // refused.
    const std::string &inlineForm(const std::string &statement)
    {
        const auto kept = m_inlineForms.find(statement);
        if (kept != m_inlineForms.end())
            return kept->second;
        std::string inlined = statement;
        const std::vector<SourceColumn> columns = describe(statement);
        const std::string rows = derivedTable(statement, columns.size());
        const InlineShape shape = inlineShape(rows, columns);
        if (shape.differs(columns)) {
            std::string select;
            for (size_t column = 0; column < columns.size(); ++column) {
                if (shape.repeatOf[column] != column)
                    continue;
                const std::string name = columnName(column);
                const std::string value =
                    shape.narrows(columns, column)
                        ? "CAST(" + name + " AS VARCHAR(" + std::to_string(shape.longest[column]) + "))"
                        : name;
                select += (select.empty() ? "SELECT " : ", ") + value + " AS \"" + columns[column].alias + '"';
            }
            const std::string candidate = select + " FROM " + rows;
            const size_t read = describe(candidate).size();
            if (read == 0) {
                std::cerr << "the Firebird floor reads blobs: its inline form was refused (" << m_lastRefusal
                          << "): " << candidate << "\n";
            } else {
                inlined = candidate;
                std::cout << "Firebird floor: " << columns.size() << " columns read inline as " << read << "\n";
            }
        }
        return m_inlineForms.emplace(statement, std::move(inlined)).first->second;
    }

    // Of each column, the earlier column whose values it repeats in every row (itself where
    // none does), and of each text the characters of its longest value, at least 1.
    struct InlineShape {
        std::vector<size_t> repeatOf;
        std::vector<long> longest;

        // Whether the column is read cast to the length of its texts.
        bool narrows(const std::vector<SourceColumn> &columns, size_t column) const
        {
            return columns[column].textBlob || longest[column] < columns[column].declaredChars;
        }

        bool differs(const std::vector<SourceColumn> &columns) const
        {
            for (size_t column = 0; column < columns.size(); ++column) {
                if (narrows(columns, column) || repeatOf[column] != column)
                    return true;
            }
            return false;
        }
    };

    // Read in one statement over the rows: a column counts as a repeat of an earlier one of the
    // same table column and type only where no row holds another value in it (a table joined
    // twice names the same column twice, with other values).
    InlineShape inlineShape(const std::string &rows, const std::vector<SourceColumn> &columns)
    {
        InlineShape shape;
        // A VARCHAR whose texts are not measured is read as the statement casts it.
        for (size_t column = 0; column < columns.size(); ++column) {
            shape.repeatOf.push_back(column);
            shape.longest.push_back(std::max(1L, columns[column].declaredChars));
        }
        std::string select;
        std::vector<std::pair<size_t, size_t>> asked;
        const auto ask = [&](const std::string &expression, size_t column, size_t earlier) {
            select += (select.empty() ? "SELECT " : ", ") + expression;
            asked.emplace_back(column, earlier);
        };
        for (size_t column = 0; column < columns.size(); ++column) {
            const std::string name = columnName(column);
            if (columns[column].sizedToData())
                ask("MAX(CHAR_LENGTH(" + name + "))", column, column);
            if (const size_t earlier = sameSource(columns, column); earlier != column)
                ask("SUM(CASE WHEN " + name + " IS DISTINCT FROM " + columnName(earlier) + " THEN 1 ELSE 0 END)",
                    column, earlier);
        }
        if (asked.empty())
            return shape;
        read(select + " FROM " + rows);
        if (m_rows.values.size() != asked.size())
            return shape;
        for (size_t answer = 0; answer < asked.size(); ++answer) {
            const auto [column, earlier] = asked[answer];
            const std::int64_t value = m_rows.values[answer].integer;
            if (column == earlier)
                shape.longest[column] = std::max(1L, static_cast<long>(value));
            else if (value == 0)
                shape.repeatOf[column] = earlier;
        }
        return shape;
    }

    // The first earlier column of the same table column and type; the column itself where none.
    static size_t sameSource(const std::vector<SourceColumn> &columns, size_t column)
    {
        const SourceColumn &source = columns[column];
        if (source.origin.empty())
            return column;
        for (size_t earlier = 0; earlier < column; ++earlier) {
            if (columns[earlier].origin == source.origin && columns[earlier].type == source.type)
                return earlier;
        }
        return column;
    }

    static std::string columnName(size_t column) { return 'C' + std::to_string(column + 1); }

    // The most bytes a character of the character set takes: UTF8 and UNICODE_FSS are wider.
    static long bytesPerCharacter(int characterSet)
    {
        constexpr int UnicodeFss = 3;
        constexpr int Utf8 = 4;
        return characterSet == Utf8 ? 4 : characterSet == UnicodeFss ? 3 : 1;
    }

    // The statement as a derived table of columns C1, C2, ..., without the semicolon that may end
    // it.
    static std::string derivedTable(const std::string &statement, size_t columns)
    {
        std::string names;
        for (size_t column = 0; column < columns; ++column)
            names += (column ? ", " : "") + columnName(column);
        const size_t end = statement.find_last_not_of("; \t\n");
        return "(" + statement.substr(0, end == std::string::npos ? 0 : end + 1) + ") AS FLOOR_ROWS (" + names + ")";
    }

    // The last refusal's message, its lines joined.
    std::string refusal()
    {
        std::string message;
        char line[512];
        const ISC_STATUS *status = m_status;
        while (fb_interpret(line, sizeof line, &status) > 0)
            message += (message.empty() ? "" : "; ") + std::string(line);
        return message;
    }

    // The statement's rows into m_rows.
    void read(const std::string &statement)
    {
        m_rows.clear();
        isc_tr_handle transaction = 0;
        if (!m_database || !startReading(transaction))
            return;
        isc_stmt_handle query = 0;
        if (!isc_dsql_allocate_statement(m_status, &m_database, &query)) {
            if (prepare(transaction, query, statement) &&
                !isc_dsql_execute(m_status, &transaction, &query, SQL_DIALECT_V6, nullptr))
                readRows(transaction, query);
            isc_dsql_free_statement(m_status, &query, DSQL_drop);
        }
        isc_commit_transaction(m_status, &transaction);
    }

    // The statement's output columns; none where it is refused.
    std::vector<SourceColumn> describe(const std::string &statement)
    {
        std::vector<SourceColumn> columns;
        isc_tr_handle transaction = 0;
        if (!m_database || !startReading(transaction))
            return columns;
        isc_stmt_handle query = 0;
        if (!isc_dsql_allocate_statement(m_status, &m_database, &query)) {
            const bool prepared = prepare(transaction, query, statement);
            if (!prepared)
                m_lastRefusal = refusal();
            if (prepared) {
                for (int column = 0; column < output()->sqld; ++column) {
                    const XSQLVAR &variable = output()->sqlvar[column];
                    SourceColumn source;
                    source.alias.assign(variable.aliasname, static_cast<size_t>(variable.aliasname_length));
                    if (variable.relname_length > 0 && variable.sqlname_length > 0)
                        source.origin = std::string(variable.relname, static_cast<size_t>(variable.relname_length)) +
                                        '.' +
                                        std::string(variable.sqlname, static_cast<size_t>(variable.sqlname_length));
                    source.type = static_cast<short>(variable.sqltype & ~1);
                    source.textBlob = source.type == SQL_BLOB && variable.sqlsubtype == 1;
                    if (source.type == SQL_VARYING)
                        source.declaredChars = variable.sqllen / bytesPerCharacter(variable.sqlsubtype & 0xFF);
                    columns.push_back(std::move(source));
                }
            }
            isc_dsql_free_statement(m_status, &query, DSQL_drop);
        }
        isc_commit_transaction(m_status, &transaction);
        m_rows.clear();
        return columns;
    }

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
    std::map<std::string, std::string> m_inlineForms;
    std::string m_lastRefusal;
};
