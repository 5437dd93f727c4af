#pragma once

#include "app/ByteOrder.h"
#include "app/IDocumentService.h"
#include "app/PrintRun.h"
#include "owners/DTAFileHandover.h"
#include "owners/DTATransferMarks.h"
#include "platform/DialogService.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Clock;
class CompanyRecords;
class DTAProject;
class IOldBookingConverter;
class IdSource;
class KxSQL;
class SettlementReport;

// What the user chose for one print of the owner settlement.
struct OwnerPrintOptions {
    bool collective = true; // one statement per owner for all bookings
    bool single = false;    // one statement per booking, unless collective
    bool detailed = false;  // a details document per booking
    bool noPrint = false;   // settle only
    QString settlementDate; // decimal civil seconds
    QString settlementType;
    bool dataDisk = false;      // collect the payouts into a DTA file
    bool dataDiskOwner = false; // statements transferred before go into it again
    QString useFor;             // the purpose of every transfer
};

// What the print works with. The wizard runner opens the DTA wizard on the project file; the
// DTAUS file it writes goes through the handover, which marks its statements.
struct OwnerPrintServices {
    KxSQL &sql;
    IdSource &counters;
    const CompanyRecords &companies;
    const Clock &clock;
    IOldBookingConverter &converter;
    IDocumentService &documents;
    std::function<void(const QString &projectFile, const DTAFileHandover &handover)> runWizard;
    QString programFolder;
};

// The print of the owner settlement: settles the ticked bookings into statements, prints each
// statement (and its bookings' details) and collects one transfer per statement into a DTA
// project for the wizard. One owner's bookings (one booking in single mode) are settled and
// printed before the next are settled: a statement not printed ends the run there, with the
// bookings after it unsettled and their owners named. The statements printed before the stop
// still get their transfers into the bank file, and the user learns which statements the file
// holds and which still need one; a statement left without a transfer (not printed, or the file
// not written) stays untransferred, so the next run over its bookings transfers it.
//
// A payout is made once: the bank file and the statements' marks agree whatever fails. The
// wizard writes the DTAUS file beside its place; the statements are marked in one transaction;
// only then is the file put in place. A marking that fails leaves no new file, a file that cannot
// be put in place is named where it lies with the statements it pays, and a run without a file
// says so after the wizard, when its statements are known to stay untransferred. The mark takes
// only statements still untransferred (unless a re-transfer was chosen); one that another
// workstation marked or deleted meanwhile is left out of the file before it is put in place, and
// named. A commit whose answer was lost is decided by this run's own marks read back (see
// DTATransferMarks). Each transfer's purpose names its statement. A statement whose amount is not
// above 0 never goes into a bank file. Every outcome of a hand-over is told in one message.
class OwnerStatementPrint {
public:
    static const QString NoTransfersMessage;
    static const QString ProjectNotSavedMessage;
    // The project file could not be written: the file, the system's reason and the statements
    // still without a transfer.
    static QString projectNotWrittenMessage(const QString &file, const QString &reason, const QStringList &pending);

    OwnerStatementPrint(OwnerPrintServices services, OwnerPrintOptions options, QMap<QString, QString> fields);
    ~OwnerStatementPrint();

    // The booking numbers of the ticked rows in list order; empty texts and "0" are passed over.
    void run(const QStringList &bookingIds);

private:
    struct Statement {
        QStringList bookings;
        QString owner;
    };
    struct BankData {
        QString bankCode;
        QString account;
        QString receiver;
    };
    using Statements = std::map<QString, Statement, ByteOrderLess>;
    // Bookings settled together and the owner they belong to.
    struct Batch {
        QStringList bookings;
        QString owner;
    };

    // The bookings settled together: one owner's in collective mode, one booking each in single
    // mode.
    std::vector<Batch> settlementBatches(const QStringList &bookingIds);
    // The names of the owners of the batches after the one at the index, each once.
    QStringList ownersAfter(const std::vector<Batch> &batches, size_t index) const;
    void readOwnerNames(const std::vector<Batch> &batches);
    void settle(const QStringList &bookingIds, SettlementReport &report);
    // Prints the statements of the bookings and collects their transfers; false when one was not
    // printed, which ends the run.
    bool printStatements(const QStringList &bookingIds, PrintRun &printRun, const QStringList &ownersLeft);
    Statements readBack(const QStringList &bookingIds, QStringList &owners);
    void readOwners(const QStringList &owners);
    void startProject();
    RecordPrint print(const QString &statementId, const Statement &statement, const PrintRun &printRun);
    // Nothing when the type has no template (the user was told).
    std::optional<DocumentOutcome> printDocument(const QString &type,
                                                 const std::function<DocumentOutcome(const QString &, int)> &output);
    void addTransfer(const QString &statementId, const Statement &statement);
    void writeProject();
    // False with the user told when the project file could not be written.
    bool saveProject(const QString &file);
    // Marks the statements of the file written aside, then puts it in place; tells the outcome in
    // one message.
    DTAHandedOver handOver(const QString &writtenAside, const QString &place);
    // The transfers of the project with the places of their records in the file.
    std::vector<DTAStatementTransfer> projectTransfers() const;
    // The message of a hand-over and its kind, as far as the marking decides it.
    std::pair<MessageKind, QString> markingMessage(const DTAMarkingResult &marked, const QString &writtenAside) const;
    // Names the statements another workstation transferred or deleted while the wizard was open;
    // empty when there are none.
    QString leftOutMessage(const DTAMarkingResult &marked) const;
    // The statements of the project that no workstation has transferred.
    QStringList pending() const;
    // What the run says after the wizard: the statements left without a file, or those a stopped
    // run's file holds.
    void tellWizardOutcome() const;
    // What a stopped run says about its bank file: the statements it holds, the one not printed.
    void tellStoppedTransfers() const;
    QString notPrintedSentence() const;
    QString companyValue(const QString &field) const;

    OwnerPrintServices m_services;
    OwnerPrintOptions m_options;
    QMap<QString, QString> m_fields;
    std::map<QString, BankData> m_banks;
    std::map<QString, QString> m_ownerNames;
    std::unique_ptr<DTAProject> m_project;
    QStringList m_transferred;
    // The statements of the project that were transferred before and were chosen again.
    QStringList m_retransfers;
    // Each statement's project record and how its transfer stands in the bank file.
    std::map<QString, std::pair<int, DTATransferKey>> m_records;
    // What the last bank file handed over holds, and the statements another workstation
    // transferred or deleted while the wizard was open, left out of it.
    QStringList m_inFile;
    QStringList m_elsewhere;
    // The marks of this run.
    DTATransferMarks m_marks;
    // The user learnt from the hand-over that nothing was marked and what to do.
    bool m_notMarkedTold = false;
    // When the project went to the wizard, civil seconds.
    int64_t m_wizardOpened = 0;
    // Where the bank file with the transfers lies once they are marked.
    QString m_bankFile;
    QStringList m_notPositive;
    // The statement whose print ended the run; empty when none did.
    QString m_notPrinted;
};
