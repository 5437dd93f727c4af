#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "db/DBAdapter.h"
#include "reports/ArrivalDepartureConditions.h"
#include "ui_SucheNew.h"

namespace {

constexpr qint8 PlainArrivalListType = 0;

QList<bool> checkStates(const QListWidget &list)
{
    QList<bool> states;
    for (int row = 0; row < list.count(); ++row)
        states << (list.item(row)->checkState() == Qt::Checked);
    return states;
}

} // namespace

void TSucheNew::Button1Click()
{
    // The arrival and departure lists build on the checked columns; without one nothing happens.
    if (!hasCheckedColumns())
        return;
    const QObject *sender = m_ui->Button1;
    if (m_services.extendedArrivalSearch)
        return;
    // The header variables of the printout, kept under each list's title.
    const auto clearVariableGroup = [this](const QString &group) {
        if (m_services.documents)
            m_services.documents->clearGroup(group);
    };
    const auto addSearchVariables = [this](const QString &group, const QString &title, const QString &type) {
        if (m_services.documents)
            setSearchVariables(group, title, type);
    };
    const DBAdapter &dictionary = m_services.dictionary;
    const auto column = [&dictionary](const char *key) {
        return dictionary.getTableName(DBTables::AS) + u'.' +
               dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const ArrivalDepartureConditions::TypeTexts types =
        ArrivalDepartureConditions::typeTexts(column("TYPE"), checkStates(*m_ui->CheckListBox2));
    const QString typeTexts = u' ' + types.inclusion + u' ' + types.exclusion;
    QString from;
    QString to;
    getSearchPeriod(from, to);
    QString title;
    getResultTitle(sender, title);
    clearVariableGroup(title);
    const SearchColumnTable columns = getColumnTable(PlainArrivalListType);

    if (m_ui->cbAnsicht->currentIndex() == 0) {
        QString condition =
            ArrivalDepartureConditions::arrivingOrDeparting(column("START_DATE"), column("END_DATE"), from, to);
        QString filter;
        getBookingFilter(filter);
        if (!filter.isEmpty())
            condition += u' ' + filter;
        addSearchVariables(title, QStringLiteral("An- und Abreise"), QStringLiteral("S:An-/Abreise"));
        doListSearch(condition + typeTexts, DBTables::AS, columns, sender, PlainArrivalListType);
        return;
    }
    const struct {
        const char *column;
        QString title;
        QString type;
    } lists[] = {{"START_DATE", QStringLiteral("Anreise"), QStringLiteral("S:Anreise")},
                 {"END_DATE", QStringLiteral("Abreise"), QStringLiteral("S:Abreise")}};
    for (const auto &list : lists) {
        // Taken for each list: the departures' title counts the arrivals' tab.
        getNumberedTitle(list.title, title);
        clearVariableGroup(title);
        addSearchVariables(title, list.title, list.type);
        buildResultList(ArrivalDepartureConditions::within(column(list.column), from, to) + typeTexts, DBTables::AS,
                        columns, sender, title, PlainArrivalListType);
    }
}
