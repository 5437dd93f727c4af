#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "db/DBAdapter.h"
#include "db/PeriodEntries.h"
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

// The plain road of the arrival and departure list: its own selection, run by the form's
// column-table builder with the columns of list type 0, as one mixed list or two.
class PlainArrivalLists {
public:
    PlainArrivalLists(TSucheNew &form, const QObject *sender, IDocumentService *documents, KxSQL &sql,
                      const DBAdapter &dictionary)
        : m_form(form), m_sender(sender), m_documents(documents), m_dictionary(dictionary)
    {
        m_form.getSearchPeriod(m_from, m_to);
        m_startsNear = PeriodEntries::startsNear(sql, dictionary, m_from, m_to);
    }

    void setTypes(const QList<bool> &checked)
    {
        const ArrivalDepartureConditions::TypeTexts types =
            ArrivalDepartureConditions::typeTexts(column("TYPE"), checked);
        m_typeTexts = u' ' + types.inclusion + u' ' + types.exclusion;
    }

    void mixed(const QString &title)
    {
        QString condition =
            ArrivalDepartureConditions::arrivingOrDeparting(column("START_DATE"), column("END_DATE"), m_from, m_to) +
            m_startsNear;
        QString filter;
        m_form.getBookingFilter(filter);
        if (!filter.isEmpty())
            condition += u' ' + filter;
        addSearchVariables(title, QStringLiteral("An- und Abreise"), QStringLiteral("S:An-/Abreise"));
        m_form.doListSearch(condition + m_typeTexts, DBTables::AS, getColumnTable(PlainArrivalListType), m_sender,
                            PlainArrivalListType);
    }

    // Arrivals, then departures; the builder adds the group or owner filter itself.
    void split()
    {
        oneOfTwo("START_DATE", QStringLiteral("Anreise"), QStringLiteral("S:Anreise"));
        oneOfTwo("END_DATE", QStringLiteral("Abreise"), QStringLiteral("S:Abreise"));
    }

    void clearVariableGroup(const QString &group)
    {
        if (m_documents)
            m_documents->clearGroup(group);
    }

private:
    // The title is taken when the list is built: the departures' counts the arrivals' tab.
    void oneOfTwo(const char *dateColumn, const QString &text, const QString &type)
    {
        QString title;
        m_form.getNumberedTitle(text, title);
        clearVariableGroup(title);
        addSearchVariables(title, text, type);
        m_form.buildResultList(
            ArrivalDepartureConditions::within(column(dateColumn), m_from, m_to) + m_startsNear + m_typeTexts,
            DBTables::AS, getColumnTable(PlainArrivalListType), m_sender, title, PlainArrivalListType);
    }

    void addSearchVariables(const QString &group, const QString &title, const QString &type)
    {
        if (m_documents)
            m_form.setSearchVariables(group, title, type);
    }

    QString column(const char *key) const
    {
        return m_dictionary.getTableName(DBTables::AS) + u'.' +
               m_dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    }

    TSucheNew &m_form;
    const QObject *m_sender;
    IDocumentService *m_documents;
    const DBAdapter &m_dictionary;
    QString m_from;
    QString m_to;
    // Read from around the period: the departures' dates bound the start only through it.
    QString m_startsNear;
    QString m_typeTexts;
};

} // namespace

void TSucheNew::Button1Click()
{
    // The arrival and departure lists build on the checked columns.
    if (!columnsChosen())
        return;
    const QObject *sender = m_ui->Button1;
    const bool mixed = m_ui->cbAnsicht->currentIndex() == 0;
    if (m_services.extendedArrivalSearch) {
        if (mixed) {
            buildArrivalList(true, true, sender);
        } else {
            buildArrivalList(true, false, sender);
            buildArrivalList(false, true, sender);
        }
        return;
    }
    PlainArrivalLists lists(*this, sender, m_services.documents, m_services.sql, m_services.dictionary);
    lists.setTypes(checkStates(*m_ui->CheckListBox2));
    QString title;
    getResultTitle(sender, title);
    lists.clearVariableGroup(title);
    if (mixed)
        lists.mixed(title);
    else
        lists.split();
}
