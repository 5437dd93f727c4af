/*
 * Supplies the pieces of SQL text that differ between SQLite, MySQL and Firebird when tables and
 * indexes are created. A caller picks a dialect once, by connection type, and puts each statement
 * together from the column name, columnType and finally tableEnd. The primary key is the piece
 * that moves: SQLite declares it within the column's type, the other two in tableEnd. The dialects
 * hold no state, so one shared constant object per engine is enough.
 */
#include "db/SchemaDialect.h"

#include "db/DBAdapter.h"

namespace {

class SqliteSchemaDialect : public SchemaDialect {
public:
    QString columnType(const DBField &field) const override
    {
        if (field.sqlType == SqlType::Integer) {
            if (!field.isIdColumn())
                return QStringLiteral(" Int DEFAULT '0'\n");
            // The type must read Integer, not Int: SQLite makes a primary key column an alias of
            // its rowid only under that type name.
            return field.declaresPrimaryKey() ? QStringLiteral(" Integer Primary Key DEFAULT '0' NOT NULL\n")
                                              : QStringLiteral(" Integer DEFAULT '0' NOT NULL\n");
        }
        if (field.sqlType == SqlType::LongText && !field.isIdColumn())
            return QStringLiteral(" blob\n");
        // Takes every remaining type, including a LongText ID column. SQLite does not enforce text
        // lengths, so no size is given.
        return QStringLiteral(" text\n");
    }

    // The primary key stands in the ID column's type.
    QString tableEnd(const QString &) const override { return QStringLiteral(");\n\n"); }

    // Empty text, so a caller that joins the statements adds nothing for SQLite.
    QString indexStatement(const QString &, const QString &) const override { return {}; }
};

class MysqlSchemaDialect : public SchemaDialect {
public:
    QString columnType(const DBField &field) const override
    {
        // The 20 and 11 are display widths and do not limit the values: the signed integer column
        // still reaches 2147483647, while the ID column has the unsigned 64-bit range.
        if (field.sqlType == SqlType::Integer)
            return field.isIdColumn() ? QStringLiteral(" bigint(20) unsigned NOT NULL\n")
                                      : QStringLiteral(" integer(11)\n");
        // A blob column has no character set, so the server stores the bytes without converting
        // them.
        if (field.sqlType == SqlType::LongText && !field.isIdColumn())
            return QStringLiteral(" longblob\n");
        return QStringLiteral(" text\n");
    }

    // InnoDB, as only it rolls back a half-written booking and locks rows between workstations.
    QString tableEnd(const QString &primaryKeyColumn) const override
    {
        // The comma belongs to the key, as the text follows the last column. For ID the end reads
        // ", PRIMARY KEY (ID) ) ENGINE=InnoDB;", and without a key just " ) ENGINE=InnoDB;".
        const QString primaryKey =
            primaryKeyColumn.isEmpty() ? QString() : QStringLiteral(", PRIMARY KEY (%1)").arg(primaryKeyColumn);
        return primaryKey + QStringLiteral(" ) ENGINE=InnoDB;\n\n");
    }

    QString indexStatement(const QString &table, const QString &column) const override
    {
        // No index name is given, so MySQL makes one up from the column's name.
        return QStringLiteral("ALTER TABLE `%1` ADD INDEX (`%2`);\n").arg(table, column);
    }
};

class FirebirdSchemaDialect : public SchemaDialect {
public:
    QString columnType(const DBField &field) const override
    {
        switch (field.sqlType) {
        case SqlType::Integer:
            return field.isIdColumn() ? QStringLiteral(" INTEGER NOT NULL\n") : QStringLiteral(" INTEGER\n");
        case SqlType::LongText:
            // Both branches name the same type; they differ by one leading blank, which SQL
            // ignores.
            return field.isIdColumn() ? QStringLiteral("  BLOB SUB_TYPE TEXT\n")
                                      : QStringLiteral(" BLOB SUB_TYPE TEXT\n");
        case SqlType::UnlimitedText:
            return QStringLiteral(" BLOB SUB_TYPE TEXT\n");
        // Sized text types end up here, and the length comes from DBAdapter. A new SqlType without
        // a case of its own becomes a VARCHAR as well, so getVarcharSize must know it.
        default:
            return QStringLiteral("  VARCHAR(%1)\n").arg(DBAdapter::getVarcharSize(field.sqlType));
        }
    }

    QString tableEnd(const QString &primaryKeyColumn) const override
    {
        const QString primaryKey =
            primaryKeyColumn.isEmpty() ? QString() : QStringLiteral(", PRIMARY KEY(%1)").arg(primaryKeyColumn);
        return primaryKey + QStringLiteral(");\n\n");
    }

    // The index is named after its column.
    QString indexStatement(const QString &table, const QString &column) const override
    {
        // The placeholders stand out of order: table T and column C give "CREATE INDEX C ON
        // T(C);".
        return QStringLiteral("CREATE INDEX %2 ON %1(%2);\n").arg(table, column);
    }

    // A table is unknown to other statements until its CREATE TABLE is committed.
    bool commitsEachDefinition() const override { return true; }
};

} // namespace

const SchemaDialect &SchemaDialect::sqlite()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const SqliteSchemaDialect dialect;
    return dialect;
}

const SchemaDialect &SchemaDialect::mysql()
{
    static const MysqlSchemaDialect dialect;
    return dialect;
}

const SchemaDialect &SchemaDialect::firebird()
{
    static const FirebirdSchemaDialect dialect;
    return dialect;
}

const SchemaDialect &SchemaDialect::forConnectionType(const QString &connectionType)
{
    // The comparison is case-sensitive: "sqlite" would reach the last line and get MySQL's text.
    if (connectionType == u"SQLite")
        return sqlite();
    if (connectionType == u"Firebird")
        return firebird();
    return mysql();
}
