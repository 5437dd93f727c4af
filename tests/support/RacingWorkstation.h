#pragma once

#include "app/CompanyRecords.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "support/KxsqlTestConnection.h"
#include "support/OpenedSession.h"
#include "support/RaceMeeting.h"
#include "support/TestCompanies.h"

#include <QStringList>
#include <QThread>
#include <functional>
#include <future>
#include <memory>
#include <utility>

// One workstation of the agency in a race with another: its own main connection and its own
// coordination session, and the agency's companies of the ids. It is made, used and destroyed in
// one thread, as a connection must be.
struct RacingWorkstation {
    RacingWorkstation(const KxsqlTestConnection &connection, const QString &sessionId,
                      const QStringList &companyIds = {})
        : sql(connection.connect()), companies(companiesWithIds(companyIds))
    {
        sql->setUseAddSlashes(true);
        errors.attachTo(*sql);
        std::unique_ptr<KxSQL> ownedNetSql = connection.connect();
        netSql = ownedNetSql.get();
        netErrors.attachTo(*netSql);
        net = std::make_unique<NetControl>(
            std::move(ownedNetSql), clock, [](int) { QThread::msleep(2); },
            SessionIdentity{sessionId, QStringLiteral("PC-%1/user").arg(sessionId)});
        openSession(*net);
    }

    // What the connections reported, but the refusals of a row that the other workstation holds.
    QStringList unexpectedErrors() const
    {
        QStringList unexpected;
        for (const ErrorRecorder *recorder : {&errors, &netErrors}) {
            for (const ReportedError &error : recorder->errors()) {
                if (!error.message.contains("335544336") && !error.message.contains("Deadlock"))
                    unexpected << error.where + ": " + error.message;
            }
        }
        return unexpected;
    }

    SystemClock clock;
    std::unique_ptr<KxSQL> sql;
    ErrorRecorder errors;
    ErrorRecorder netErrors;
    std::unique_ptr<NetControl> net;
    // The coordination's connection, owned by net.
    KxSQL *netSql = nullptr;
    CompanyRecords companies;
};

// What a workstation elsewhere wrote, and what it reported beyond the other's row conflicts.
struct WorkstationResult {
    QStringList written;
    QStringList errors;
};

// Runs the work on a workstation of its own in a thread of its own, as another computer would. A
// workstation that meets others in the race leaves the meeting should its start or its work fail.
template <class Workstation>
std::future<WorkstationResult> onAnotherWorkstation(const KxsqlTestConnection &connection, const QString &sessionId,
                                                    std::function<QStringList(Workstation &)> work,
                                                    RaceMeeting *meeting = nullptr)
{
    return std::async(std::launch::async, [&connection, sessionId, work = std::move(work), meeting] {
        const auto part = [&] {
            Workstation workstation(connection, sessionId);
            WorkstationResult result;
            result.written = work(workstation);
            result.errors = workstation.unexpectedErrors();
            return result;
        };
        return meeting ? meeting->attend(part) : part();
    });
}
