/*
 * Compares the start argument with the names of the maintenance jobs in turn and runs the one that
 * matches. The return value steers the start-up: false ends it after a job, true lets it go on.
 * Table optimisation and the owner statement reset work directly on the database, while the
 * booking runs are callbacks handed in by the caller. Only the reset asks the user first, since it
 * deletes data.
 */
#include "main/MaintenanceSwitches.h"

#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/ServerAnswerLimit.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

namespace {

// The percentage passed with the text of whichever switch runs; the jobs report no further steps
// through showProgress.
constexpr int SwitchProgress = 77;

// Asked first; once the program is to end it counts as answered with Nein.
bool resetConfirmed()
{
    // The check comes before the box so that no question opens while the program is ending; the
    // answer No then leaves the data untouched.
    if (ModalRunner::endRequested())
        return false;
    return DialogService::instance().messageBox(MessageKind::Warning,
                                                QStringLiteral("Sind Sie sicher? Alle Eigentümerabrechnungen werden "
                                                               "\ngelöscht!"),
                                                buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) ==
           MessageButton::Yes;
}

} // namespace

bool MaintenanceSwitches::run(const QString &argument, KxSQL &sql, const DBAdapter &dictionary,
                              const std::function<void(int percent, const QString &text)> &showProgress,
                              const BookingRuns &runs)
{
    // Each switch rebuilds or rewrites every booking, which outlasts a single answer's limit on a
    // large agency.
    const ServerAnswerLimit::LongWork maintaining;
    if (argument == u"/OPTIMIZETABLE") {
        showProgress(SwitchProgress, QStringLiteral("Sende OPTIMIZE TABLE Befehl zur Datenbank..."));
        dictionary.optimizeTables(&sql);
        return false;
    }
    // The jobs are held by reference to the members of runs, which outlive this local table. A
    // further booking switch needs just one more row here.
    const struct {
        const char16_t *argument;
        QString text;
        const std::function<void()> &job;
    } bookingRuns[] = {
        {u"/CALCOLD", QStringLiteral("Berechne alte Buchungen..."), runs.recalcOldBookings},
        {u"/CALC1090", QStringLiteral("Berechne alte Buchungen..."), runs.recalcAll1090},
        {u"/CALCNET19", QStringLiteral("Berechne Umsatzsteuerwerte für Buchungen ab 01.01.2007 neu..."),
         runs.recalcNet19},
        {u"/RESETOLD", QStringLiteral("Setze alte Buchungen zurück..."), runs.resetOldBookings},
    };
    for (const auto &bookingRun : bookingRuns) {
        if (argument == bookingRun.argument) {
            showProgress(SwitchProgress, bookingRun.text);
            bookingRun.job();
            return false;
        }
    }
    if (argument == u"/OIRESET") {
        showProgress(SwitchProgress, QStringLiteral("Setze alte Buchungen zurück..."));
        // The progress text is already up when the question appears. After No nothing has been
        // deleted, and the start-up continues.
        if (!resetConfirmed())
            return true;
        if (resetOwnerStatements(sql, dictionary))
            DialogService::instance().messageBox(MessageKind::Information,
                                                 QStringLiteral("Eigentümerabrechnungen wurden zurückgesetzt."),
                                                 buttonBit(MessageButton::Ok));
        return false;
    }
    return true;
}

bool MaintenanceSwitches::resetOwnerStatements(KxSQL &sql, const DBAdapter &dictionary)
{
    // Deleted statements and bookings still carrying their numbers must not be left side by side,
    // so both changes share one transaction. Each early return below skips the commit.
    KxSqlTransaction transaction(sql);
    if (!transaction.isActive())
        return false;
    // The empty condition selects every row of the table; the update below uses the same.
    if (!sql.Delete(dictionary.getTableName(DBTables::OI), QString()))
        return false;
    const QString statementNumber =
        QStringLiteral("N:") + dictionary.getFieldName(DBTables::AS, QStringLiteral("OWNER_INVOICE_ID"));
    if (!sql.Update(dictionary.getTableName(DBTables::AS), QStringList{statementNumber},
                    QStringList{QStringLiteral("0")}, QString()))
        return false;
    return transaction.commit();
}
