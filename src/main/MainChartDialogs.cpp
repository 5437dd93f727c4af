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
