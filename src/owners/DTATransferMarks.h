#pragma once

#include "owners/DTATransferRemoval.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class KxSQL;

// One statement's transfer in a bank file: the record that pays it, and whether the statement was
// transferred before and chosen again.
struct DTAStatementTransfer {
    QString statement;
    DTALeftOutTransfer record;
    bool again = false;
};

// How the marks of a bank file's statements stand after the marking. Standing: the commit's answer
// was lost, this run's marks read back all standing. PartlyStanding: only some of them. NothingLeft:
// another workstation transferred (or deleted) every statement of the file.
enum class DTAMarking { Committed, Standing, PartlyStanding, RolledBack, Unknown, NothingLeft };

struct DTAMarkingResult {
    DTAMarking marking = DTAMarking::RolledBack;
    // What the file pays once the statements of others are left out.
    QStringList inFile;
    // Left out of the file: transferred by another workstation, or deleted meanwhile.
    QStringList elsewhere;
    QStringList deleted;
    // PartlyStanding: the statements whose marks stand.
    QStringList standing;
    // The failure's own text when one stopped the marking or lost the commit's answer.
    QString reason;
};

// The transfer marks of one bank-file run. A mark sets the one-character mark every workstation
// reads as "transferred" and, beside it, the run's token, so that the run tells its own marks from
// another workstation's: a commit whose answer was lost is decided by this run's marks alone.
// The statements are marked in one transaction, each only while still unmarked (unless chosen
// again); those another workstation marked or deleted meanwhile are left out of the file written
// aside before the commit. A change of another workstation that ended the transaction (Firebird's
// update conflict) is met by marking anew, where the row counts tell. A refused statement stops the
// command, as every refusal does.
class DTATransferMarks {
public:
    DTATransferMarks(KxSQL &sql, QString token);

    DTAMarkingResult mark(const QString &writtenAside, const std::vector<DTAStatementTransfer> &transfers);

    // The condition of a statement not transferred.
    static QString untransferred();

private:
    enum class Mark { Ours, Others, None, Gone };

    DTAMarkingResult writeMarks(const QString &writtenAside, const std::vector<DTAStatementTransfer> &transfers,
                                bool &changedElsewhere);
    // Marks one statement; false when its update failed. Sets the row count's verdict.
    bool markOne(const DTAStatementTransfer &transfer, bool &marked, bool &changedElsewhere);
    // Of the statements, those no longer in the table.
    QStringList missing(const QStringList &statements);
    // Leaves the statements of others out of the result and the file; false when the file could
    // not be written without them (the reason set).
    bool leaveOut(const QString &writtenAside, const std::vector<DTAStatementTransfer> &transfers,
                  DTAMarkingResult &result);
    // After a commit whose answer was lost: this run's marks read back decide.
    void decideLostCommit(const std::vector<DTAStatementTransfer> &transfers, DTAMarkingResult &result);
    std::optional<std::map<QString, Mark>> readMarks(const QStringList &statements);

    KxSQL &m_sql;
    QString m_token;
};
