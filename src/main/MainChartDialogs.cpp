#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "billing/Invoice.h"
#include "booking/Fo_buchen.h"
#include "documents/ChooseDocumentForm.h"
#include "main/MasterDataDialogs.h"
#include "masterdata/GastWaehlenForm.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"

#include <QApplication>
#include <QTreeWidget>

MainChartDialogs::MainChartDialogs(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary, NetControl &net,
                                   const WorkstationSettings &settings)
    : m_sql(sql), m_globals(globals), m_dictionary(dictionary), m_net(net), m_settings(settings)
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

bool MainChartDialogs::bookPeriod(const NewBookingRequest &request)
{
    Invoice billing(m_sql, m_net, m_globals.companyRecords(), Clock::instance());
    QWidget *owner = QApplication::activeWindow();
    const BuchenContext context{m_sql,
                                m_globals,
                                m_net,
                                billing,
                                m_settings,
                                [this, owner]() -> std::optional<PickedGuest> {
                                    TGastWaehlenForm picker(m_sql, m_globals, MasterDataDialogs::instance(), m_settings,
                                                            owner);
                                    if (picker.showModal() != 1)
                                        return std::nullopt;
                                    return PickedGuest{picker.GuestName, picker.GuestFirstName, picker.GuestId};
                                },
                                {}};
    TBuchenForm form(context, owner);
    form.setArrival(civilDate(request.arrival));
    form.setDeparture(civilDate(request.departure));
    form.showRentObject(request.rentObjectId);
    if (request.periodChoice)
        form.enablePeriodChoice();
    if (request.reservation)
        form.setReservationMode();
    if (request.heldLock)
        form.handOverLock(*request.heldLock);
    form.updateStayLength();
    form.showModal();
    return form.modalResult() == 1;
}
