/*
 * Takes an allotment or block from its dialog to a stored row. The store resolves the typed object
 * name to an id and company first, since both the claim and the row need them, and gives up with a
 * message when that fails. The period claim then does the locking and inserting, and its outcome
 * decides both the message and the returned result.
 */
#include "booking/AllotmentBlockCommand.h"

#include "app/Conversions.h"
#include "booking/ClaimMessages.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"

namespace {

// The German noun for the messages to the user. Whatever is not Allotment reads as a block.
QString kindName(RangeEntryInput::Kind kind)
{
    return kind == RangeEntryInput::Allotment ? QStringLiteral("Kontingent") : QStringLiteral("Sperrung");
}

} // namespace

bool AllotmentBlockCommand::store(const RangeEntryInput &input)
{
    const std::optional<RentObject> rentObject = rentObjectNamed(input.rentObjectName);
    if (!rentObject) {
        tellRentObjectMissing(kindName(input.kind));
        return false;
    }
    PeriodClaim claim(m_sql, DBAdapter::getInstance(), m_net);
    claim.setOpenerLock(m_openerLock);
    // The claimed period and the row's columns take the same arrival, departure and object id, so
    // the row covers exactly what was claimed. TYPE is the enum's own number, 3 or 4, so
    // renumbering the enum would change the stored data.
    const PeriodClaim::Outcome outcome = claim.store({input.arrival, input.departure, rentObject->id},
                                                     {{"START_DATE", QString::number(input.arrival)},
                                                      {"END_DATE", QString::number(input.departure)},
                                                      {"RENTOBJECT", QString::number(rentObject->id)},
                                                      {"COMPANY_ID", rentObject->companyId},
                                                      {"TYPE", QString::number(input.kind)},
                                                      {"ASSIGNMENT_DATE", QString::number(input.today)},
                                                      {"DESCRIPTION", input.description}});
    tellClaimRefusal(outcome, kindName(input.kind));
    return outcome == PeriodClaim::Outcome::Stored;
}

std::optional<AllotmentBlockCommand::RentObject> AllotmentBlockCommand::rentObjectNamed(const QString &name)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString id = dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"));
    const QString company = dictionary.getFieldName(DBTables::RO, QStringLiteral("COMPANY_ID"));
    // The result is looked at only after the statement succeeded. A failed query and an unknown
    // name both come back empty, so the store tells both as a missing rental object. The name is
    // quoted because it is user input within the WHERE text.
    if (!m_sql.Select(dictionary.getTableName(DBTables::RO), id + u',' + company,
                      QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME")) +
                          QStringLiteral(" = ") + m_sql.quotedValue(name)) ||
        !m_sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    // When several objects bear the name, the first row of the unordered result is taken.
    return RentObject{SafeStrToInt(row.fieldByName(id).asString(), 0), row.fieldByName(company).asString()};
}
