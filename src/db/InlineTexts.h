#pragma once

#include "db/DBTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DBAdapter;
class KxSQL;
class SqlDialect;

// The select list of a read of many rows whose long texts come inline with their rows. An engine
// that hands each long text out apart from its row (a round trip or more per text) reads those
// that fit cast inline and marks the rows of the others, which a second statement reads by id:
// every engine's result holds the same values in the same columns, and no row fails because a
// text is long.
class InlineTexts {
public:
    explicit InlineTexts(const SqlDialect &dialect);

    // A select item as written.
    void add(const QString &item);
    // A long text column ("<table>.<column>") of the table, whose unique column is idColumn (named
    // the same way), read under the name (its column name when none is given).
    void addLongText(const QString &column, const QString &table, const QString &idColumn,
                     const QString &name = QString());
    // A column of a table of the dictionary ("<table>.<column>" in the list), a long text where
    // the dictionary stores it as one.
    void addColumn(const DBAdapter &dictionary, DBTable table, const QString &column, const QString &name = QString());

    // The name the list reads the long text column under; empty where it lacks the column.
    QString nameOf(const QString &column) const;

    // The select list: the items in their order and, where texts are read apart, the marks of the
    // rows whose texts did not fit after them.
    QString fields() const;
    // Selects the rows from the table with the condition, as KxSQL::Select does, with the select
    // list, and reads the texts that did not fit by their rows' ids into the result. Both reads see
    // one state of the database, so that a text another connection changes meanwhile comes as of
    // its row. False when a read was refused (reported by the component).
    bool select(KxSQL &sql, const QString &table, const QString &where) const;

private:
    // After the select: reads the texts that did not fit into the current result and takes the
    // marks out of it; true at once where every text came inline.
    bool readApart(KxSQL &sql) const;

    struct LongText {
        QString column;
        QString table;
        QString idColumn;
        QString name;
    };
    struct Item {
        QString text;
        qsizetype longText = -1; // in m_longTexts; -1 for an item as written
    };

    static QString nameOf(const LongText &text);
    int inlineChars() const;
    QString itemText(const Item &item) const;
    // The texts of the rows of those ids, by id.
    bool readTexts(KxSQL &sql, const LongText &text, const QList<qint64> &ids, QHash<qint64, QVariant> &texts) const;

    const SqlDialect &m_dialect;
    QList<Item> m_items;
    QList<LongText> m_longTexts;
};
