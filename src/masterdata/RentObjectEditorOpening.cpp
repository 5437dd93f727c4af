/*
 * Opens the rental-object editor inside a host window. newObjectEditor and existingObjectEditor
 * create the form and return it with its callbacks; editRentObject selects the row, wires those
 * callbacks to the buttons of a modal host and runs it. editRentObjectFromChart wraps that call
 * and afterwards refreshes the shared data and the chart. For an existing object the row has to be
 * selected before the form loads it.
 */
#include "masterdata/RentObjectEditorOpening.h"

#include "app/AppGlobals.h"
#include "app/IChartView.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/HostedEditor.h"
#include "masterdata/VermietobjektNeu.h"
#include "net/NetControl.h"
#include "platform/CommandConnect.h"
#include "widgets/ModalResult.h"

#include <QPushButton>

namespace RentObjectEditorOpening {

namespace {

MasterDataEditor hosted(TSystemMainForm &host, TVermietobjektNeu *editor)
{
    // PrepareShow is handed over as a callback, not called here, so it can run when the host is
    // shown, after loadRow.
    return hostedEditor(host, editor, [editor] { editor->PrepareShow(); });
}

bool selectRow(KxSQL &sql, int id)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    return sql.Select(adapter.getTableName(DBTables::RO), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + adapter.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + QString::number(id)) &&
           sql.isDataAvailable();
}

} // namespace

MasterDataEditor newObjectEditor(TSystemMainForm &host, const RentObjectEditorServices &services)
{
    return hosted(host, new TVermietobjektNeu(services, &host));
}

MasterDataEditor existingObjectEditor(TSystemMainForm &host, const RentObjectEditorServices &services, int id)
{
    auto *editor = new TVermietobjektNeu(services, &host);
    editor->loadRow(id);
    return hosted(host, editor);
}

int editRentObject(QWidget *owner, const RentObjectEditorServices &services, int id)
{
    // This select also puts the connection's current result on the object's row, which
    // existingObjectEditor relies on below, so no other query may come between.
    if (!selectRow(services.sql, id))
        return ModalResult::None;
    TSystemMainForm host(owner);
    host.setWindowTitle(QStringLiteral("Vermietobjekt Bearbeiten"));
    host.setHeader(QStringLiteral("Bearbeiten eines Vermietobjektes"),
                   QStringLiteral("Hier können Sie das ausgewählte Vermietobjekt bearbeiten."));
    const MasterDataEditor editor = existingObjectEditor(host, services, id);
    host.setFrame(editor.frame);
    connectCommand(host.Button1(), &QPushButton::clicked, &host, editor.save);
    host.setButtonModalResult(host.Button2(), ModalResult::Abort);
    host.setShowMethod(editor.onShow);
    return host.showModal();
}

int editRentObjectFromChart(QWidget *owner, const RentObjectEditorServices &services, int id, NetControl &net)
{
    const int result = editRentObject(owner, services, id);
    // None stands for an object without a row. Other results, Abort included, go on to the
    // refresh.
    if (result == ModalResult::None)
        return result;
    net.broadcastEvent(QStringLiteral("BPLANREDRAW"), false, QString());
    services.globals.loadApps(services.sortGroups);
    services.globals.loadAppSorting(services.sortGroups);
    // The rental objects are read again first, so the full redraw is requested with the new data
    // in place.
    if (services.chart)
        services.chart->setRedrawFull(true);
    return result;
}

} // namespace RentObjectEditorOpening
