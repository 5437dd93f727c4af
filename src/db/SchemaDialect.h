#pragma once

#include "db/DBField.h"

#include <QString>

// The engine-specific pieces of the schema: column types, what closes a CREATE TABLE statement,
// the index statements and how DDL must be committed. One instance per engine.
class SchemaDialect {
public:
    static const SchemaDialect &sqlite();
    static const SchemaDialect &mysql();
    static const SchemaDialect &firebird();
    // "SQLite" and "Firebird" compared exactly; every other connection type speaks MySQL.
    static const SchemaDialect &forConnectionType(const QString &connectionType);

    virtual ~SchemaDialect() = default;

    // The text after the column's name: its leading blanks, the type and a line feed.
    virtual QString columnType(const DBField &field) const = 0;
    // What follows the column list; primaryKeyColumn is empty for a table without primary key.
    virtual QString tableEnd(const QString &primaryKeyColumn) const = 0;
    // One line that indexes a column; empty where the engine gets no indexes.
    virtual QString indexStatement(const QString &table, const QString &column) const = 0;
    // Whether each DDL statement has to be committed before the next one may use what it made.
    virtual bool commitsEachDefinition() const { return false; }
};
