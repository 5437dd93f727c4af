/*
 * Finds the name of the session behind a period lock and words the message that tells the user who
 * holds it. The lookup joins the lock table to the session table through names taken from the
 * dictionary. The two message functions do no lookup themselves: the caller passes them the name
 * it got.
 */
#include "chart/LockHolder.h"

#include "app/AppConstants.h"
#include "db/DBAdapter.h"
#include "db/DBTable.h"
#include "db/Kxsql.h"
#include "platform/DialogService.h"

#include <QStringList>

namespace LockHolder {

std::optional<QString> sessionName(KxSQL &sql, const DBAdapter &dictionary, const QString &holder)
{
    const QString locks = dictionary.getTableName(DBTables::NCA);
    const QString sessions = dictionary.getTableName(DBTables::NCS);
    const QString lockColumn =
        locks + QLatin1Char('.') + dictionary.getFieldName(DBTables::NCA, QStringLiteral("LOCK"));
    const QString idColumn = sessions + QLatin1Char('.') + dictionary.getFieldName(DBTables::NCS, QStringLiteral("ID"));
    const QString nameColumn =
        sessions + QLatin1Char('.') + dictionary.getFieldName(DBTables::NCS, QStringLiteral("NAME"));
    // The LEFT JOIN keeps a lock row whose session row is missing. An inner join would drop it,
    // and the caller would take the lock for gone. The holder is compared with the lock column,
    // not with the session's ID, for the same reason.
    const QString where = QStringLiteral("LEFT JOIN ") + sessions + QStringLiteral(" ON ") + lockColumn +
                          QStringLiteral(" = ") + idColumn + QStringLiteral(" WHERE ") + lockColumn +
                          QStringLiteral(" = ") + sql.quotedValue(holder);
    // A failed query and an empty result both give nothing, so the caller cannot tell them apart.
    if (!sql.Select(locks, QStringList{lockColumn, idColumn, nameColumn}.join(QLatin1Char(',')), where) ||
        !sql.isDataAvailable())
        return std::nullopt;
    return sql.getDataSet().fieldByName(dictionary.getFullFieldName(DBTables::NCS, QStringLiteral("NAME"))).asString();
}

void tellBookingHeld(const QString &sessionName)
{
    DialogService::instance().captionedMessageBox(MessageKind::Plain, AppConstants::ApplicationTitle,
                                                  QStringLiteral("Buchung/Reservierung wird von \"") + sessionName +
                                                      QStringLiteral("\" bearbeitet!"),
                                                  buttonBit(MessageButton::Ok));
}

// The subject opens the sentence and stands without an article, as in "Sperrung wird von ...".
void tellHeld(const QString &subject, const QString &sessionName)
{
    DialogService::instance().captionedMessageBox(MessageKind::Plain, AppConstants::ApplicationTitle,
                                                  subject + QStringLiteral(" wird von \"") + sessionName +
                                                      QStringLiteral("\" bearbeitet!"),
                                                  buttonBit(MessageButton::Ok));
}

} // namespace LockHolder
