/*
 * Shows the tax editor inside a modal host dialog and returns the dialog's result. Both entry
 * points go through runHost and differ in whether OK also answers Escape and whether a group is
 * preselected. Prices are written after showModal returns, whichever button or key closed the
 * dialog.
 */
#include "booking/KurtaxenmodulHost.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "platform/StrToInt.h"
#include "widgets/ModalResult.h"

#include <QPushButton>

namespace {

QString groupName(KxSQL &sql, const QString &groupId)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString name = dictionary.getFieldName(DBTables::TG, QStringLiteral("NAME"));
    // The id enters the SQL text as a converted number, not as the string received.
    const QString condition = QStringLiteral("WHERE %1 = %2")
                                  .arg(dictionary.getFieldName(DBTables::TG, QStringLiteral("ID")))
                                  .arg(SafeStrToInt(groupId, -1));
    if (!sql.Select(dictionary.getTableName(DBTables::TG), name, condition) || sql.getRecordCount() == 0)
        return QString();
    return sql.getDataSet().field(0).asString();
}

int runHost(QWidget *parent, const TouristTaxServices &services, bool okAnswersEscape, const QString *groupId)
{
    TSystemMainForm host(parent);
    host.setWindowTitle(QStringLiteral("Kurtaxenmodul"));
    host.setHeader(QStringLiteral("Kurtaxen"), QStringLiteral("Hier können Sie Ihre Kurtaxen festlegen."));
    host.Button2()->hide();
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    if (okAnswersEscape)
        host.setCancelButton(host.Button1());
    // The host is the parent and deletes the frame at the end of this function, so the final
    // commit must come before the return.
    auto *frame = new TKurtaxenmodul(&host, services);
    host.setFrame(frame);
    frame->reload();
    // Follows reload because the name is searched in the filled grid; an id without a name leaves
    // the current row as it is.
    if (groupId) {
        const QString name = groupName(services.sql, *groupId);
        if (!name.isEmpty())
            frame->selectGroupByName(name);
    }
    const int result = host.showModal();
    // Prices typed before the host closed, a cell still being edited included, are kept.
    frame->commitPersonPrices();
    return result;
}

} // namespace

int showKurtaxenmodul(QWidget *parent, const TouristTaxServices &services)
{
    return runHost(parent, services, true, nullptr);
}

int showKurtaxenmodulForGroup(QWidget *parent, const TouristTaxServices &services, const QString &cureChargeId)
{
    return runHost(parent, services, false, &cureChargeId);
}
