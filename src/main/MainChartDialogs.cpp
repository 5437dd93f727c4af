#include "main/MainChartDialogs.h"

#include "documents/ChooseDocumentForm.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"

#include <QApplication>
#include <QTreeWidget>

MainChartDialogs::MainChartDialogs(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary)
    : m_sql(sql), m_globals(globals), m_dictionary(dictionary)
{
}

std::optional<QString> MainChartDialogs::chooseDocument(const QList<DocumentChoice> &rows)
{
    TChooseDocumentForm dialog(QApplication::activeWindow());
    QTreeWidget &list = *dialog.LV();
    list.clear();
    for (const DocumentChoice &row : rows)
        new QTreeWidgetItem(&list, {row.name, row.source, row.path});
    if (list.topLevelItemCount() > 0)
        list.setCurrentItem(list.topLevelItem(0));
    dialog.showModal();
    const QList<QTreeWidgetItem *> selected = list.selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.constFirst()->text(0);
}

void MainChartDialogs::calcPriceClass(std::map<QString, QString> &fields)
{
    PriceClassLoader loader(m_sql, m_globals, m_dictionary);
    const PriceClassCalc engine(loader, &fields, 0);
}

// ---- The chart's booking commands ----
// Stand-ins: the new-booking dialog, the allotment and block dialogs, the free-object search frame
// and the booking recalculation are wired in here once they exist; until then the chart's
// commands take and release their locks, send their events and open nothing.

void MainChartDialogs::newBooking(const NewRangeSetup &, bool)
{
    // Stand-in: TBuchenForm (reservation mode when asked), set up from the range, shown modally.
}

void MainChartDialogs::newAllotment(const NewRangeSetup &)
{
    // Stand-in: TKontingentForm set up from the range, shown modally.
}

void MainChartDialogs::newBlock(const NewRangeSetup &)
{
    // Stand-in: TSperrenForm set up from the range, shown modally.
}

QWidget *MainChartDialogs::createFreeObjectsFrame(QWidget *, int64_t, int64_t)
{
    // Stand-in: TFreieObjekteFrame owned by the host, fillPersonTypes, Startdate and Enddate set.
    return nullptr;
}

void MainChartDialogs::RecalcBookingAll(int)
{
    // Stand-in: the booking's price class, tourist tax and amounts computed again and saved.
}
// ---- end of the booking commands ----
