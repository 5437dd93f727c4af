#include "booking/AllotmentBlockCommand.h"

#include "app/AppConstants.h"
#include "app/Conversions.h"
#include "booking/PeriodClaim.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

namespace {

void showError(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment, text, 0, DiagButtons::Ok);
}

QString kindName(RangeEntryInput::Kind kind)
{
    return kind == RangeEntryInput::Allotment ? QStringLiteral("Kontingent") : QStringLiteral("Sperrung");
}

void tellRefusal(PeriodClaim::Outcome outcome, RangeEntryInput::Kind kind)
{
    switch (outcome) {
    case PeriodClaim::Outcome::Locked:
        DialogService::instance().messageBox(MessageKind::Plain,
                                             QStringLiteral("Zeitraum schon belegt von anderem Brelvo!"),
                                             buttonBit(MessageButton::Ok));
        break;
    case PeriodClaim::Outcome::Taken:
        showError(QStringLiteral("...Zeitraum schon belegt."),
                  QStringLiteral("Zeitraum schon besetzt! %1 kann nicht ausgeführt werden!").arg(kindName(kind)));
        break;
    case PeriodClaim::Outcome::NoNumber:
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Fehler, neuer Index für Tabelle AS konnte nicht erstellt werden!"),
            buttonBit(MessageButton::Ok));
        break;
    case PeriodClaim::Outcome::Stored:
    case PeriodClaim::Outcome::NotStored:
        // A failed insert was reported by the connection.
        break;
    }
}

} // namespace

bool AllotmentBlockCommand::store(const RangeEntryInput &input)
{
    const std::optional<RentObject> rentObject = rentObjectNamed(input.rentObjectName);
    if (!rentObject) {
        showError(QStringLiteral("...Vermietobjekt nicht gefunden!"),
                  QStringLiteral("Das Vermietobjekt wurde nicht gefunden! %1 kann nicht ausgeführt werden!")
                      .arg(kindName(input.kind)));
        return false;
    }
    PeriodClaim claim(m_sql, DBAdapter::getInstance(), m_net);
    claim.setOpenerLock(m_openerLock);
    const PeriodClaim::Outcome outcome = claim.store({input.arrival, input.departure, rentObject->id},
                                                     {{"START_DATE", QString::number(input.arrival)},
                                                      {"END_DATE", QString::number(input.departure)},
                                                      {"RENTOBJECT", QString::number(rentObject->id)},
                                                      {"COMPANY_ID", rentObject->companyId},
                                                      {"TYPE", QString::number(input.kind)},
                                                      {"ASSIGNMENT_DATE", QString::number(input.today)},
                                                      {"DESCRIPTION", input.description}});
    tellRefusal(outcome, input.kind);
    return outcome == PeriodClaim::Outcome::Stored;
}

std::optional<AllotmentBlockCommand::RentObject> AllotmentBlockCommand::rentObjectNamed(const QString &name)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString id = dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"));
    const QString company = dictionary.getFieldName(DBTables::RO, QStringLiteral("COMPANY_ID"));
    if (!m_sql.Select(dictionary.getTableName(DBTables::RO), id + u',' + company,
                      QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME")) +
                          QStringLiteral(" = ") + m_sql.quotedValue(name)) ||
        !m_sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    return RentObject{SafeStrToInt(row.fieldByName(id).asString(), 0), row.fieldByName(company).asString()};
}
