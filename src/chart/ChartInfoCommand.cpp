/*
 * Looks up one booking for the popup menu and shows it in a modal dialog. The point where the
 * mouse went down is resolved to a grid cell, the cell's first booking id selects the row, and the
 * helpers turn its stored texts into a period and a guest line. Table and column names come from
 * the dictionary. Without a cell, a connection or a dictionary the command ends silently; a
 * missing row is reported.
 */
#include "chart/ChartInfoCommand.h"

#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/Fo_info.h"
#include "db/DBAdapter.h"
#include "db/DBTable.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/CivilTime.h"
#include "platform/DiagButtons.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <QLabel>

namespace {

constexpr int ErrorIcon = 0;

// The column holds seconds as text; text that is no number is passed on as -1.
QString shownDay(const QString &seconds)
{
    return shortDateText(civilDate(SafeStrToInt64(seconds, -1)));
}

// NAME FIRSTNAME, CITY of the snapshot's first record; nothing without a record.
std::optional<QString> guestLine(const QString &guestData)
{
    TMiniDB guest;
    guest.WriteRawText(guestData);
    if (guest.GetRecordCount() < 1)
        return std::nullopt;
    const QStringList fields = guest.GetFieldNamesText();
    const QStringList values = guest.GetRecordText(0);
    // Names are matched without regard to case. An unknown name gives an empty text, and so does a
    // record shorter than the field list, because value(i) tolerates an index past the end.
    const auto value = [&](const QString &name) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
                return values.value(i);
        }
        return QString();
    };
    // The separators are fixed, so a guest without a city still ends in ", ".
    return value(QStringLiteral("NAME")) + u' ' + value(QStringLiteral("FIRSTNAME")) + QStringLiteral(", ") +
           value(QStringLiteral("CITY"));
}

void showNotFound()
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), QStringLiteral("...keine Daten gefunden!"),
             QStringLiteral("Es können keine Information angezeigt werden. Die Buchungsnummer wurde in der "
                            "Datenbank nicht gefunden."),
             ErrorIcon, DiagButtons::Ok);
}

} // namespace

void ChartInfoCommand::OnInfoClick()
{
    BelegungsPlanModel &model = m_interaction.model();
    const ChartInteractionState &state = model.state();
    const Grid_t *cell = model.resolveGridRectByRect(state.mouseDownX, state.mouseDownY);
    KxSQL *sql = m_interaction.sql();
    const DBAdapter *dictionary = m_interaction.dictionary();
    if (!cell || !sql || !dictionary)
        return;
    const auto column = [dictionary](const char *key) {
        return dictionary->getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QStringList fields{column("START_DATE"), column("END_DATE"), column("GUEST_DATA"), column("PERSONS")};
    // A failed query and an empty result end in the same dialog. The result is asked about only
    // after the Select succeeded.
    if (!sql->Select(dictionary->getTableName(DBTables::AS), fields.join(u','),
                     QStringLiteral("WHERE ") + column("ID") + QStringLiteral(" = ") +
                         QString::number(cell->firstBookingId)) ||
        !sql->isDataAvailable()) {
        showNotFound();
        return;
    }
    KxDataSet &booking = sql->getDataSet();
    booking.first();
    const auto text = [&booking, &column](const char *key) { return booking.fieldByName(column(key)).asString(); };
    TInfoForm dialog(m_interaction.owner());
    // A row without a name leaves the label as the form set it up.
    if (const QString *name = model.appartements().getItem(cell->row))
        dialog.Label4()->setText(*name);
    dialog.personsTable.WriteRawText(text("PERSONS"));
    dialog.Label6()->setText(shownDay(text("START_DATE")) + QStringLiteral(" - ") + shownDay(text("END_DATE")));
    if (const std::optional<QString> guest = guestLine(text("GUEST_DATA")))
        dialog.Label8()->setText(*guest);
    dialog.showModal();
}
