#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class KxSQL;

// Finds out at save time whether rows an editor loaded were written elsewhere since. The editor
// remembers each selection of rows it shows (a table, its columns and a where text that fixes an
// order) when it loads them; before it writes, isUnchanged() reads the same selections again and
// compares them value by value, so a row that appeared or vanished counts as a change too. After
// its own write the editor calls refresh(), so its next save compares with what it wrote.
// Reading runs on the given component's Select and replaces its current result.
class SaveGuard {
public:
    explicit SaveGuard(KxSQL &sql);

    void remember(const QString &table, const QString &columns, const QString &where);
    // True when every remembered selection still reads as it did; false also when a read fails.
    bool isUnchanged() const;
    // Remembers every selection again as stored now.
    void refresh();
    void clear() { m_selections.clear(); }

    // Asks whether to overwrite what was changed elsewhere; true for Ja. The title is the window
    // caption of the question.
    static bool confirmOverwrite(const QString &title);

private:
    struct Selection {
        QString table;
        QString columns;
        QString where;
        QList<QStringList> rows;
        bool readable = false;
    };
    void read(Selection &selection) const;

    KxSQL &m_sql;
    QList<Selection> m_selections;
};
