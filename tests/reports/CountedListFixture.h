#pragma once

#include "app/AppSortGroups.h"
#include "reports/ReportListFixture.h"
#include "reports/ResultTable.h"
#include "reports/SearchCriteria.h"

#include <memory>

// The start of a day in seconds, as the period gives it.
inline QString dayStart(int year, int month, int day)
{
    return QString::number(civilSecondsOf(QDate(year, month, day)));
}

// A persons list of these types and counts.
inline QString personsText(const QList<QStringList> &types)
{
    TMiniDB table;
    table.CreateDBText({"NAME", "VALUE"});
    for (const QStringList &type : types)
        table.NewRecordText(type);
    return table.RawText();
}

// The counted statistics on a fresh database of one engine: bookings, invoices and guests, the
// filter of an apartment group, and the rows of a result as lines of text.
class CountedListTest : public ReportListTest {
protected:
    // The booking filter of a group holding these rental objects.
    QString groupFilter(const QStringList &ids)
    {
        TAppSortGroups groups;
        groups.AddGroup(QStringLiteral("Alle"));
        groups.AddGroup(QStringLiteral("Gruppe"));
        for (const QString &id : ids) {
            auto item = std::make_unique<TAppItem>();
            item->id = id;
            groups.AddItem(QStringLiteral("Gruppe"), QStringLiteral("Objekt ") + id, std::move(item));
        }
        GroupChoice choice;
        choice.groupIndex = 1;
        choice.groupText = QStringLiteral("Gruppe");
        QString filter;
        bookingFilter(choice, groups, DBAdapter::getInstance(), *mainSql, filter);
        return filter;
    }

    static QString day(int year, int month, int day) { return dayStart(year, month, day); }

    static QStringList captionsOf(const ResultTable &table)
    {
        QStringList captions;
        for (const ResultColumn &column : table.columns)
            captions << column.caption;
        return captions;
    }

    // Each row as its cells joined by " | ".
    static QStringList linesOf(const ResultTable &table)
    {
        QStringList lines;
        for (const ResultRow &row : table.rows)
            lines << (QStringList{row.caption} + row.subItems).join(QStringLiteral(" | "));
        return lines;
    }

};
