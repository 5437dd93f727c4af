/*
 * Settles the chosen bookings into owner statements, prints them and, if wanted, collects their
 * payouts in a DTA project for the bank. The bookings are split into batches, and a batch is
 * settled and printed before the next is touched, so a stop leaves the later ones unsettled.
 * Printed statements with an amount above 0 become transfer records, which are saved to a project
 * file and given to the wizard. The wizard calls back with the finished bank file; the statements
 * are marked in the database first, and only then does the file move to its place. What happened
 * on the way is kept in members, from which the closing messages are chosen.
 */
#include "owners/OwnerStatementPrint.h"

#include "app/CompanyRecords.h"
#include "app/IDocumentService.h"
#include "app/Lookups.h"
#include "app/PrintRun.h"
#include "app/UniqueId.h"
#include "billing/BillingTables.h"
#include "booking/AmountText.h"
#include "db/Kxsql.h"
#include "owners/DTAChecks.h"
#include "owners/DTADisc.h"
#include "owners/DTAProject.h"
#include "owners/DTASatz.h"
#include "owners/OwnerInvoice.h"
#include "owners/SettlementReport.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <utility>

using namespace DBTables;
using BillingTables::column;
using BillingTables::rowId;
using BillingTables::table;

const QString OwnerStatementPrint::NoTransfersMessage = QStringLiteral(
    "Es wurden keine DTA-Daten übergeben. Die Buchungen \nwurden warscheinlich bereits vorher abgerechnet.");
const QString OwnerStatementPrint::ProjectNotSavedMessage =
    QStringLiteral("DTA-Projektdatei konnte nicht korrekt erstellt werden. Es \nscheint, als würden Bankdaten des "
                   "Vermieters oder des \nEigentümers fehlen.");

namespace {

// "die Abrechnung 1 ist noch nicht per DTA übertragen. Ihre Buchungen findet …": settled, they are
// found only under that choice of the search.
QString pendingSentence(const QStringList &pending)
{
    // The list must hold at least one number, since an empty one would fall into the plural text.
    // The callers test for that or have at least one transfer record.
    const QString statements =
        pending.size() == 1 ? QStringLiteral("die Abrechnung %1 ist noch nicht per DTA übertragen").arg(pending.first())
                            : QStringLiteral("die Abrechnungen %1 sind noch nicht per DTA übertragen")
                                  .arg(pending.join(QStringLiteral(", ")));
    return statements +
           QStringLiteral(". Ihre Buchungen findet die Suche mit \"mit Egt. abgerechnete Rechnungen\"; ein neuer Druck "
                          "von dort mit \"DTA Diskette erstellen\" überträgt sie.");
}

} // namespace

QString OwnerStatementPrint::projectNotWrittenMessage(const QString &file, const QString &reason,
                                                      const QStringList &pending)
{
    // The three values are filled in by one call, so a percent sign in the path or in the reason
    // is not taken for a placeholder.
    return QStringLiteral("Die DTA-Projektdatei %1 konnte nicht geschrieben werden (%2). Es wurde keine DTA-Datei "
                          "erstellt; %3")
        .arg(file, reason, pendingSentence(pending));
}

namespace {

const QString StatementType = QStringLiteral("Eigentümerabrechnung");
const QString DetailsType = QStringLiteral("Eigentümerabrechnung-Details");
// The two purpose lines of a transfer record.
constexpr qsizetype PurposeLength = 54;
const PrintRunNames StatementNames{
    QStringLiteral("keine Eigentümerabrechnung"), QStringLiteral("1 Eigentümerabrechnung"),
    QStringLiteral("%1 Eigentümerabrechnungen"),
    QStringLiteral("Die Buchungen der folgenden Eigentümer wurden nicht abgerechnet: %1.")};

void showMessage(MessageKind kind, const QString &text)
{
    DialogService::instance().messageBox(kind, text, buttonBit(MessageButton::Ok));
}

// "ID=1 OR ID=2" over the ids of the column.
QString orCondition(const QString &idColumn, const QStringList &ids)
{
    // The ids go into the condition unquoted, so callers pass numbers that went through rowId(),
    // and they leave before calling when the list is empty. A caller that adds an AND has to put
    // the result in parentheses.
    QStringList terms;
    for (const QString &id : ids)
        terms << idColumn + u'=' + id;
    return terms.join(QStringLiteral(" OR "));
}

// The whole numbers among the texts, as they reach a statement.
QStringList wholeNumbers(const QStringList &texts)
{
    // Texts that are no number, and 0, are dropped. The rest is written anew from the parsed
    // value, so the typed form does not reach the SQL text.
    QStringList numbers;
    for (const QString &text : texts) {
        const std::optional<qint64> id = rowId(text);
        if (id && *id != 0)
            numbers << QString::number(*id);
    }
    return numbers;
}

// "1", "1 und 2", "1, 2 und 3".
QString enumeration(const QStringList &items)
{
    // Covers the empty list and the single item, for which there is no last item to set apart with
    // "und".
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + items.last();
}

// The singular text for one statement, the plural one for more, with the statements enumerated.
QString forStatements(const QStringList &statements, const QString &one, const QString &more)
{
    return (statements.size() == 1 ? one : more).arg(enumeration(statements));
}

// The failure's own text stands below the message: a database's carries its detail line.
QString reasonBelow(const QString &reason)
{
    return reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason;
}

// What happened and both ways on: the wizard tries again, or a later print transfers them.
QString notMarkedMessage(const QStringList &statements, const QString &reason)
{
    // The reason is attached after the numbers were filled in, so a percent sign in a database
    // message stays as it is. The same holds for the messages below.
    return forStatements(statements,
                         QStringLiteral("Die Abrechnung %1 konnte nicht als per DTA übertragen markiert werden"),
                         QStringLiteral("Die Abrechnungen %1 konnten nicht als per DTA übertragen markiert werden")) +
           QStringLiteral(". Es wurde keine DTA-Datei erstellt; mit \"Fertigstellen\" versuchen Sie es erneut. "
                          "Brechen Sie ab, findet die Suche ihre Buchungen mit \"mit Egt. abgerechnete "
                          "Rechnungen\"; ein neuer Druck von dort mit \"DTA Diskette erstellen\" überträgt sie.") +
           reasonBelow(reason);
}

QString notInPlaceMessage(const QStringList &statements, const QString &place, const QString &reason,
                          const QString &aside)
{
    // The marks already stand at this point, so trying again would not be right: the user has to
    // take the file that was left aside. The arg() call belongs to the second text alone, as the
    // first one was completed by forStatements().
    return forStatements(statements, QStringLiteral("Die Abrechnung %1 ist als per DTA übertragen markiert"),
                         QStringLiteral("Die Abrechnungen %1 sind als per DTA übertragen markiert")) +
           QStringLiteral(", ihre DTA-Datei konnte aber nicht nach \"%1\" gebracht werden. Sie liegt unter \"%2\"; "
                          "geben Sie diese Datei der Bank.")
               .arg(QDir::toNativeSeparators(place), QDir::toNativeSeparators(aside)) +
           reasonBelow(reason);
}

QString unknownMarkMessage(const QStringList &statements, const QString &reason, const QString &aside)
{
    return forStatements(
               statements,
               QStringLiteral("Ob die Abrechnung %1 als per DTA übertragen markiert wurde, ist nicht bekannt"),
               QStringLiteral("Ob die Abrechnungen %1 als per DTA übertragen markiert wurden, ist nicht "
                              "bekannt")) +
           QStringLiteral(". Ihre DTA-Datei liegt unter \"%1\"; geben Sie sie der Bank nur, wenn die Markierung in der "
                          "Datenbank steht.")
               .arg(QDir::toNativeSeparators(aside)) +
           reasonBelow(reason);
}

// The commit's answer was lost, yet every mark stands: the file goes to its place.
QString standingMessage(const QStringList &statements, const QString &reason)
{
    return QStringLiteral("Die Datenbank hat das Markieren nicht bestätigt") +
           forStatements(statements, QStringLiteral(", die Abrechnung %1 steht aber als per DTA übertragen markiert"),
                         QStringLiteral(", die Abrechnungen %1 stehen aber als per DTA übertragen markiert")) +
           QStringLiteral(". Die DTA-Datei wurde erstellt.") + reasonBelow(reason);
}

// The commit's answer was lost and only some marks stand: no file goes to its place.
QString partlyMarkedMessage(const QStringList &statements, const QStringList &standing, const QString &reason,
                            const QString &aside)
{
    // What is not standing is worked out here. With statements 1, 2, 3 and only 2 standing, the
    // text names 2 as marked and "1 und 3" as not marked.
    QStringList unmarked = statements;
    unmarked.removeIf([&standing](const QString &id) { return standing.contains(id); });
    return QStringLiteral("Die Datenbank hat das Markieren nicht bestätigt.") +
           forStatements(standing, QStringLiteral(" Als per DTA übertragen markiert steht die Abrechnung %1"),
                         QStringLiteral(" Als per DTA übertragen markiert stehen die Abrechnungen %1")) +
           forStatements(unmarked, QStringLiteral(", nicht markiert ist die Abrechnung %1"),
                         QStringLiteral(", nicht markiert sind die Abrechnungen %1")) +
           QStringLiteral(". Die DTA-Datei wurde nicht an ihren Platz gebracht; sie liegt unter \"%1\" und bezahlt "
                          "alle diese Abrechnungen. Geben Sie sie der Bank erst, wenn alle markiert sind.")
               .arg(QDir::toNativeSeparators(aside)) +
           reasonBelow(reason);
}

// A document not printed ends the run. The document manager told what became of a statement it
// showed; when the office itself failed, the user learns here how far the run got.
RecordPrint stopped(DocumentOutcome outcome, const PrintRun &printRun)
{
    if (outcome == DocumentOutcome::NotMade)
        showMessage(MessageKind::Error, printRun.progress());
    return RecordPrint::NotPrinted;
}

} // namespace

// The marks are built from the member m_services, because the parameter has been moved from by
// then. This needs m_services to be declared before m_marks in the class, as members are
// initialised in the order of declaration. The unique id is made once, so all attempts at marking
// in this run share it.
OwnerStatementPrint::OwnerStatementPrint(OwnerPrintServices services, OwnerPrintOptions options,
                                         QMap<QString, QString> fields)
    : m_services(std::move(services)), m_options(std::move(options)), m_fields(std::move(fields)),
      m_marks(m_services.sql, makeUniqueId(m_services.clock.civilSeconds()))
{
}

// Defined here, where DTAProject is a complete type, because destroying the owned project needs
// its full definition.
OwnerStatementPrint::~OwnerStatementPrint() = default;

void OwnerStatementPrint::run(const QStringList &bookingIds)
{
    const QStringList numbers = wholeNumbers(bookingIds);
    if (numbers.isEmpty())
        return;
    SettlementReport report;
    PrintRun printRun(m_services.documents, StatementNames);
    // The split is fixed before anything is settled, so that after a stop the owners still waiting
    // can be named from the remaining batches.
    const std::vector<Batch> batches = settlementBatches(numbers);
    readOwnerNames(batches);
    for (size_t index = 0; index < batches.size(); ++index) {
        settle(batches[index].bookings, report);
        // When settling has stopped, the batch is not printed and no later batch is begun.
        // Statements from earlier batches still go on to the transfer below.
        if (report.stopped())
            break;
        // The owners handed over are those of the later batches, whose bookings are still
        // unsettled if printing stops here.
        if (!printStatements(batches[index].bookings, printRun, ownersAfter(batches, index)))
            break;
    }
    report.tell();
    if (!m_notPositive.isEmpty())
        showMessage(MessageKind::Information,
                    QStringLiteral("Die Abrechnungen %1 haben keinen Betrag über 0 und werden nicht per DTA "
                                   "übertragen.")
                        .arg(m_notPositive.join(QStringLiteral(", "))));
    // The statements printed before a stop are paid out all the same; the one not printed is
    // transferred by the run that prints it.
    if (m_project)
        writeProject();
    else if (m_options.dataDisk && !m_notPrinted.isEmpty())
        showMessage(MessageKind::Warning, QStringLiteral("Es wurde keine DTA-Datei erstellt; ") + notPrintedSentence());
}

// Without the collective option a booking forms its own batch, in the order given; with it, the
// bookings of an owner are taken together. Bookings 4, 5, 6 of owners 2, 1, 2 give {4}, {5}, {6}
// in the first case and {5}, {4, 6} in the second.
std::vector<OwnerStatementPrint::Batch> OwnerStatementPrint::settlementBatches(const QStringList &bookingIds)
{
    // The bookings' owners in the order of their numbers.
    std::vector<std::pair<QString, QString>> owners;
    const QString fields = column(AS, "ID") + u',' + column(AS, "OWNER");
    if (m_services.sql.Select(table(AS), fields,
                              QStringLiteral("WHERE ") + orCondition(column(AS, "ID"), bookingIds) +
                                  QStringLiteral(" ORDER BY ") + column(AS, "ID"))) {
        KxDataSet &rows = m_services.sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            owners.emplace_back(rows.fieldByName(column(AS, "ID")).asString(),
                                rows.fieldByName(column(AS, "OWNER")).asString());
    }
    std::vector<Batch> batches;
    if (!m_options.collective) {
        for (const QString &id : bookingIds) {
            // A booking whose row was not read still gets a batch, with an empty owner. In the
            // collective case it drops out, because that case is built from the rows alone.
            const auto found = std::ranges::find(owners, id, &std::pair<QString, QString>::first);
            batches.push_back({{id}, found == owners.end() ? QString() : found->second});
        }
        return batches;
    }
    // By owner in the order the settlement numbers its statements.
    std::map<QString, QStringList, ByteOrderLess> byOwner;
    for (const auto &[id, owner] : owners)
        byOwner[owner] << id;
    // The id lists can be moved out, since the map is local and not used again; the owner is a
    // constant key and is copied.
    for (auto &[owner, ids] : byOwner)
        batches.push_back({std::move(ids), owner});
    return batches;
}

// Reads the names of all owners of the run in one query before the first settlement. They serve
// only the text about owners left unsettled, so a failed query is no reason to stop: ownersAfter()
// then uses the number.
void OwnerStatementPrint::readOwnerNames(const std::vector<Batch> &batches)
{
    QStringList owners;
    for (const Batch &batch : batches) {
        const std::optional<qint64> owner = rowId(batch.owner);
        if (owner && !owners.contains(QString::number(*owner)))
            owners << QString::number(*owner);
    }
    if (owners.isEmpty())
        return;
    const QString fields = QStringList{column(OW, "ID"), column(OW, "FIRSTNAME"), column(OW, "NAME")}.join(u',');
    if (!m_services.sql.Select(table(OW), fields, QStringLiteral("WHERE ") + orCondition(column(OW, "ID"), owners)))
        return;
    KxDataSet &rows = m_services.sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto text = [&rows](const char *key) { return rows.fieldByName(column(OW, key)).asString(); };
        // Trimming removes the joining space when one part is missing. If both are missing the
        // name is empty, which ownersAfter() treats like an unknown owner.
        m_ownerNames[text("ID")] = (text("FIRSTNAME") + u' ' + text("NAME")).trimmed();
    }
}

QStringList OwnerStatementPrint::ownersAfter(const std::vector<Batch> &batches, size_t index) const
{
    QStringList names;
    // Starts behind the current batch, whose bookings have been settled already. For the last
    // batch the list is therefore empty.
    for (size_t after = index + 1; after < batches.size(); ++after) {
        const std::optional<qint64> owner = rowId(batches[after].owner);
        // Brought to the same written form as the numbers readOwnerNames() asked for, so that the
        // lookup by text matches.
        const QString id = owner ? QString::number(*owner) : batches[after].owner;
        const auto named = m_ownerNames.find(id);
        const QString name = named != m_ownerNames.end() && !named->second.isEmpty()
                                 ? named->second
                                 : QStringLiteral("Eigentümer %1").arg(id);
        // Without the collective option an owner can have several batches. For owners 3, 3, 5 and
        // index 0 the result names owner 3, who still has a booking waiting, and owner 5, each
        // once.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

void OwnerStatementPrint::settle(const QStringList &bookingIds, SettlementReport &report)
{
    // A new builder is made for the batch, so the report receives the result of this batch only.
    // The date and type have to be set before the statements are created.
    OwnerInvoice builder(m_services.sql, m_services.counters, m_services.companies, m_services.clock,
                         m_services.converter);
    builder.setSettlement(m_options.settlementDate, m_options.settlementType);
    builder.createOwnerInvoice(bookingIds);
    report.add(builder);
}

bool OwnerStatementPrint::printStatements(const QStringList &bookingIds, PrintRun &printRun,
                                          const QStringList &ownersLeft)
{
    QStringList owners;
    // The numbers are read from the bookings after settling instead of being taken from the
    // builder. A booking settled in an earlier run is thus found too, and its old statement is
    // printed again.
    const Statements statements = readBack(bookingIds, owners);
    readOwners(owners);
    for (const auto &[statementId, statement] : statements) {
        const auto printStatement = [&, &id = statementId, &bookings = statement] {
            return print(id, bookings, printRun);
        };
        // When printing is switched off, the print run is not asked at all and the statements go
        // straight on to the transfer. Otherwise a stop leaves this statement settled but out of
        // the bank file, and its number is kept for the messages.
        if (!m_options.noPrint && !printRun.next(printStatement, ownersLeft)) {
            m_notPrinted = statementId;
            return false;
        }
        // Created with the first statement that gets this far and kept for all later batches, so
        // the whole run ends in one file.
        if (m_options.dataDisk && !m_project)
            startProject();
        if (m_project)
            addTransfer(statementId, statement);
    }
    return true;
}

OwnerStatementPrint::Statements OwnerStatementPrint::readBack(const QStringList &bookingIds, QStringList &owners)
{
    Statements statements;
    const QString fields =
        QStringList{column(AS, "ID"), column(AS, "OWNER"), column(AS, "OWNER_INVOICE_ID")}.join(u',');
    const QString where = QStringLiteral("WHERE (") + orCondition(column(AS, "ID"), bookingIds) +
                          QStringLiteral(") ORDER BY ") + column(AS, "ID");
    if (!m_services.sql.Select(table(AS), fields, where))
        return statements;
    KxDataSet &rows = m_services.sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString statementId = rows.fieldByName(column(AS, "OWNER_INVOICE_ID")).asString();
        // An empty number or 0 means the booking belongs to no statement, as after a cancellation
        // or when settling passed it over.
        if (statementId.isEmpty() || statementId == u"0")
            continue;
        // The first booking of a statement creates the entry and the others join it. Bookings 7
        // and 8 on statement 3 give one entry holding both ids.
        Statement &statement = statements[statementId];
        statement.bookings << rows.fieldByName(column(AS, "ID")).asString();
        statement.owner = rows.fieldByName(column(AS, "OWNER")).asString();
        const std::optional<qint64> owner = rowId(statement.owner);
        if (owner && !owners.contains(QString::number(*owner)))
            owners << QString::number(*owner);
    }
    return statements;
}

// Loads the bank details that addTransfer() looks up later, so it has to run before the statements
// of the batch are handled.
void OwnerStatementPrint::readOwners(const QStringList &owners)
{
    if (owners.isEmpty())
        return;
    if (!m_services.sql.Select(table(OW), QStringLiteral("*"),
                               QStringLiteral("WHERE ") + orCondition(column(OW, "ID"), owners)))
        return;
    KxDataSet &rows = m_services.sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto text = [&rows](const char *key) { return rows.fieldByName(column(OW, key)).asString(); };
        BankData bank{text("ACCOUNT_BANK_CODE"), text("ACCOUNT_NUMBER"), text("ACCOUNT_RECEIVER")};
        // Without a separate account holder, the owner's own name is used as the receiver of the
        // transfer.
        if (bank.receiver.isEmpty())
            bank.receiver = text("FIRSTNAME") + u' ' + text("NAME");
        m_banks[text("ID")] = bank;
    }
}

QString OwnerStatementPrint::companyValue(const QString &field) const
{
    const std::vector<CompanyRecord> &records = m_services.companies.records();
    // Only the first company record counts. A missing record or field gives an empty text.
    if (records.empty())
        return {};
    const auto found = records.front().find(field);
    return found == records.front().end() ? QString() : found->second;
}

// Fills in the data that hold for the whole file. The company's bank code, account and name are
// set again as the sender in the single records by addTransfer().
void OwnerStatementPrint::startProject()
{
    m_project = std::make_unique<DTAProject>();
    m_project->setBLZDiskReceiver(companyValue(QStringLiteral("BANK_CODE")));
    m_project->setKdName(companyValue(QStringLiteral("COMPANY")));
    m_project->setKdKto(companyValue(QStringLiteral("BANK_ACCOUNT_CODE")));
    m_project->setBankName(companyValue(QStringLiteral("BANK")));
    m_project->setWohnort(companyValue(QStringLiteral("CITY")));
}

std::optional<DocumentOutcome>
OwnerStatementPrint::printDocument(const QString &type,
                                   const std::function<DocumentOutcome(const QString &, int)> &output)
{
    const QString path = Lookups::getDocumentPath(m_services.sql, type);
    const int copies = Lookups::getDocumentCopies(m_services.sql, type);
    if (path.isEmpty()) {
        showMessage(MessageKind::Error, QStringLiteral("Dokument-Typ \"%1\" konnte nicht gefunden werden!").arg(type));
        // No value means that the document type has no template, which the user has just been
        // told. It is kept apart from the outcomes of an attempted print, because the callers do
        // not stop the run for it.
        return std::nullopt;
    }
    return output(path, copies);
}

RecordPrint OwnerStatementPrint::print(const QString &statementId, const Statement &statement, const PrintRun &printRun)
{
    IDocumentService &documents = m_services.documents;
    const std::optional<DocumentOutcome> made = printDocument(StatementType, [&](const QString &path, int copies) {
        return documents.printOwnerInvoice(m_fields, path, statementId.toInt(), copies);
    });
    // A missing statement template does not end the method: the details may still be printed, and
    // the result is then Passed.
    if (made && *made != DocumentOutcome::Done)
        return stopped(*made, printRun);
    if (m_options.detailed) {
        const std::optional<DocumentOutcome> details = printDocument(DetailsType, [&](const QString &path, int copies) {
            // The first booking that cannot be printed ends the loop, and its outcome ends the run
            // through stopped().
            for (const QString &booking : statement.bookings) {
                const DocumentOutcome outcome = documents.printOwnerInvoiceDetails(path, booking.toInt(), copies);
                if (outcome != DocumentOutcome::Done)
                    return outcome;
            }
            return DocumentOutcome::Done;
        });
        if (details && *details != DocumentOutcome::Done)
            return stopped(*details, printRun);
    }
    // Depends on the statement alone. A missing template for the details leaves the result at
    // Printed.
    return made ? RecordPrint::Printed : RecordPrint::Passed;
}

void OwnerStatementPrint::addTransfer(const QString &statementId, const Statement &statement)
{
    QString where = QStringLiteral("WHERE %1=%2").arg(column(OI, "ID"), statementId);
    // Without the option to repeat transfers, a statement already marked gives no row and is left
    // out by the check below. With it, the row is read and the statement is noted as a repeat.
    if (!m_options.dataDiskOwner)
        where += QStringLiteral(" AND ") + DTATransferMarks::untransferred();
    if (!m_services.sql.Select(
            table(OI), QStringList{column(OI, "AMOUNT"), column(OI, "ID"), column(OI, "DTA")}.join(u','), where))
        return;
    KxDataSet &rows = m_services.sql.getDataSet();
    rows.first();
    if (rows.eof())
        return;
    const QString amount = rows.fieldByName(column(OI, "AMOUNT")).asString();
    const QString mark = rows.fieldByName(column(OI, "DTA")).asString();
    // An empty mark and 0 both stand for not transferred.
    const bool transferredBefore = !mark.isEmpty() && mark != u"0";
    // A bank file pays out; a statement that pays nothing or that the owner owes stays out.
    if (AmountText::read(amount) <= 0) {
        // Collected instead of reported at once, so that run() can name all such statements in one
        // message.
        m_notPositive << statementId;
        return;
    }
    // An owner whose details were not read gets empty bank fields. The record is made all the
    // same, so the statement is not dropped silently.
    const BankData bank = m_banks.count(statement.owner) ? m_banks.at(statement.owner) : BankData{};
    const int record = m_project->currentRecord();
    // The statement's number tells the owner, and this run, which statement a transfer pays.
    const QString number = QStringLiteral(" Nr. ") + statementId;
    // The purpose text is shortened and the number is not. For statement 123 the ending " Nr. 123"
    // takes 8 of the 54 characters, which leaves 46 for the text.
    m_project->setNote(record, m_options.useFor.left(PurposeLength - number.size()) + number);
    m_project->setRBlz(record, bank.bankCode);
    m_project->setRKtnr(record, bank.account);
    m_project->setRName(record, bank.receiver);
    m_project->setSBlz(record, companyValue(QStringLiteral("BANK_CODE")));
    m_project->setSKtnr(record, companyValue(QStringLiteral("BANK_ACCOUNT_CODE")));
    m_project->setSName(record, companyValue(QStringLiteral("COMPANY")));
    m_project->setAmount(record, amount);
    // From here on the statement counts as part of the file. The list and the entry in m_records
    // must be filled together, because projectTransfers() looks up the record of each listed
    // statement without testing for it.
    m_transferred << statementId;
    if (transferredBefore)
        m_retransfers << statementId;
    // The key holds the receiver's bank code and account and the amount in cents, made from the
    // same values as the record. An amount that cannot be turned into cents leaves that part
    // empty.
    m_records[statementId] = {record,
                              DTATransferKey{TDTASatz::StripZeros(bank.bankCode), TDTASatz::StripZeros(bank.account),
                                             DTAChecks::amountCents(amount).value_or(QString())}};
    // Comes after the last setter, since the next statement asks for the current record anew and
    // must not write into this one.
    m_project->newRecord();
}

void OwnerStatementPrint::writeProject()
{
    // The project can exist without a record, when the statements had been transferred before or
    // had no amount above 0. A stop is reported instead of the general message, because it is what
    // the user has to act on.
    if (m_project->getRecordCount() < 1) {
        if (m_notPrinted.isEmpty())
            showMessage(MessageKind::Information, NoTransfersMessage);
        else
            showMessage(MessageKind::Warning,
                        QStringLiteral("Es wurde keine DTA-Datei erstellt; ") + notPrintedSentence());
        return;
    }
    // Day, month, hour and minute name the file: on 5 March at 14:07 it is tmp/DTA05031407.dtc.
    const QString stamp = civilDateTime(m_services.clock.civilSeconds()).toString(QStringLiteral("ddMMhhmm"));
    const QString file =
        QDir(m_services.programFolder).filePath(QStringLiteral("tmp/DTA") + stamp + QStringLiteral(".dtc"));
    if (!saveProject(file))
        return;
    // Has to be taken before the wizard starts, because leftOutMessage() names it as the beginning
    // of the time in which others could change the statements.
    m_wizardOpened = m_services.clock.civilSeconds();
    // The callback works on this object, so the object has to live as long as the wizard. If no
    // wizard is set, nothing is handed over and the statements are reported as pending.
    if (m_services.runWizard)
        m_services.runWizard(
            file, [this](const QString &writtenAside, const QString &place) { return handOver(writtenAside, place); });
    // Reads the members that handOver() filled, so it belongs after the wizard's return.
    tellWizardOutcome();
}

bool OwnerStatementPrint::saveProject(const QString &file)
{
    // Added to each error below, so that a failed save does not hide that the run had also stopped
    // at a statement.
    const QString stop = m_notPrinted.isEmpty() ? QString() : u'\n' + notPrintedSentence();
    // mkpath() also succeeds when the folder is already there, so only a real failure to create it
    // ends the save.
    if (!QDir(m_services.programFolder).mkpath(QStringLiteral("tmp"))) {
        showMessage(MessageKind::Error,
                    projectNotWrittenMessage(file, QStringLiteral("der Ordner tmp konnte nicht angelegt werden"),
                                             m_transferred) +
                        stop);
        return false;
    }
    const DTAProjectSave save = m_project->saveToFile(file);
    switch (save.result) {
    case DTAProjectSave::Result::Saved:
        return true;
    case DTAProjectSave::Result::Incomplete:
        showMessage(MessageKind::Error, ProjectNotSavedMessage + stop);
        return false;
    case DTAProjectSave::Result::NotWritten:
        showMessage(MessageKind::Error, projectNotWrittenMessage(file, save.writeError, m_transferred) + stop);
        return false;
    }
    return false;
}

void OwnerStatementPrint::tellWizardOutcome() const
{
    // A set bank file means that handOver() got as far as a file and told what was needed about
    // it. Only the statement at which printing stopped remains to be mentioned.
    if (!m_bankFile.isEmpty()) {
        if (!m_notPrinted.isEmpty())
            tellStoppedTransfers();
        return;
    }
    // Reached when the wizard was cancelled, did not run, found nothing left to transfer or could
    // not mark the statements. In the last two cases the user has had a message, and repeating the
    // pending statements would contradict or double it.
    const QStringList untransferred = pending();
    if (untransferred.isEmpty() || m_notMarkedTold) {
        // Every statement of the file went to the bank with another workstation's, or the failed
        // marking told what became of them; the user was told.
        if (!m_notPrinted.isEmpty())
            showMessage(MessageKind::Warning, notPrintedSentence());
        return;
    }
    const QString stop = m_notPrinted.isEmpty() ? QString() : u' ' + notPrintedSentence();
    showMessage(MessageKind::Warning,
                QStringLiteral("Es wurde keine DTA-Datei erstellt; ") + pendingSentence(untransferred) + stop);
}

void OwnerStatementPrint::tellStoppedTransfers() const
{
    // Uses the statements that are really in the file, not all that were collected, since some may
    // have been left out during the marking.
    const QString holds = m_inFile.size() == 1
                              ? QStringLiteral("Für die Abrechnung %1 wurde die DTA-Datei erstellt; ")
                              : QStringLiteral("Für die Abrechnungen %1 wurde die DTA-Datei erstellt; ");
    showMessage(MessageKind::Information, holds.arg(enumeration(m_inFile)) + notPrintedSentence());
}

QString OwnerStatementPrint::notPrintedSentence() const
{
    // Callers test that a statement was left unprinted, as the sentence would otherwise have no
    // number.
    return QStringLiteral("Abrechnung %1 wurde nicht gedruckt und erhält ihre Überweisung, wenn sie mit \"DTA "
                          "Diskette erstellen\" erneut gedruckt wird.")
        .arg(m_notPrinted);
}

// Marks the statements and then moves the file, in this order: a file in its final place could
// otherwise be paid while its statements still look untransferred and enter another file. After a
// rollback the wizard can call again, so the method has to cope with repeated calls.
DTAHandedOver OwnerStatementPrint::handOver(const QString &writtenAside, const QString &place)
{
    const DTAMarkingResult marked = m_marks.mark(writtenAside, projectTransfers());
    m_inFile = marked.inFile;
    for (const QString &statement : marked.elsewhere + marked.deleted) {
        // Kept over several attempts, because a statement found transferred or deleted once must
        // not be reported as pending later.
        if (!m_elsewhere.contains(statement))
            m_elsewhere << statement;
    }
    // Set anew on each attempt, so an earlier rollback no longer counts once a later attempt ends
    // differently.
    m_notMarkedTold = marked.marking == DTAMarking::RolledBack;
    auto [kind, text] = markingMessage(marked, writtenAside);
    switch (marked.marking) {
    case DTAMarking::NothingLeft:
    case DTAMarking::RolledBack:
        showMessage(kind, text);
        // No file is returned in either case. The second value is true only when no statement was
        // left to transfer, which sets that end apart from a rollback that can be tried again.
        return {{}, marked.marking == DTAMarking::NothingLeft};
    case DTAMarking::Unknown:
    case DTAMarking::PartlyStanding:
        // The file stays aside: whether it may go to the bank is for the user to find out.
        showMessage(kind, text);
        m_bankFile = writtenAside;
        return {m_bankFile};
    case DTAMarking::Standing:
    case DTAMarking::Committed:
        break;
    }
    const QString failure = TDTADisc::PutInPlace(writtenAside, place);
    // If the move fails, the file that was written aside remains the bank file, because its
    // statements are already marked.
    m_bankFile = failure.isEmpty() ? place : writtenAside;
    if (!failure.isEmpty()) {
        // Raises the kind even when the marking itself had only a warning or a piece of
        // information, and puts the new text below the earlier one.
        kind = MessageKind::Error;
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                notInPlaceMessage(m_inFile, place, failure, writtenAside);
    }
    // The text is empty when all marks were committed, no statement was left out and the file is
    // in place. No message is shown then.
    if (!text.isEmpty())
        showMessage(kind, text);
    return {m_bankFile};
}

std::vector<DTAStatementTransfer> OwnerStatementPrint::projectTransfers() const
{
    std::vector<DTAStatementTransfer> transfers;
    for (const QString &statementId : m_transferred) {
        const auto &[record, key] = m_records.at(statementId);
        // The place in the file is asked for at this moment, from the record number that
        // addTransfer() kept. The last value says whether the statement had been transferred
        // before and is repeated on purpose.
        transfers.push_back({statementId, {m_project->placeInFile(record), key}, m_retransfers.contains(statementId)});
    }
    return transfers;
}

std::pair<MessageKind, QString> OwnerStatementPrint::markingMessage(const DTAMarkingResult &marked,
                                                                    const QString &writtenAside) const
{
    // Statements left out are named first in every case, since the result that follows speaks only
    // of those that remained.
    const QString leftOut = leftOutMessage(marked);
    const auto after = [&leftOut](const QString &text) {
        return leftOut.isEmpty() ? text : leftOut + QStringLiteral("\n\n") + text;
    };
    switch (marked.marking) {
    case DTAMarking::NothingLeft:
        // The left-out sentences are the whole explanation here, and the closing words are joined
        // to them directly.
        return {MessageKind::Warning, leftOut + QStringLiteral(" Es wurde keine DTA-Datei erstellt.")};
    case DTAMarking::RolledBack:
        return {MessageKind::Error, after(notMarkedMessage(marked.inFile, marked.reason))};
    case DTAMarking::Unknown:
        return {MessageKind::Error, after(unknownMarkMessage(marked.inFile, marked.reason, writtenAside))};
    case DTAMarking::PartlyStanding:
        return {MessageKind::Error,
                after(partlyMarkedMessage(marked.inFile, marked.standing, marked.reason, writtenAside))};
    case DTAMarking::Standing:
        return {MessageKind::Information, after(standingMessage(marked.inFile, marked.reason))};
    case DTAMarking::Committed:
        break;
    }
    // After a commit only the statements left out are worth a message. If there are none the text
    // is empty, and handOver() stays silent unless moving the file fails.
    return {MessageKind::Warning, leftOut};
}

QString OwnerStatementPrint::leftOutMessage(const DTAMarkingResult &marked) const
{
    if (marked.elsewhere.isEmpty() && marked.deleted.isEmpty())
        return {};
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm");
    // The time span runs from the opening of the wizard to now. It is a limit for when the other
    // change took place, not its exact time.
    const QString during = QStringLiteral(", während dieser DTA-Assistent geöffnet war (zwischen %1 und %2 Uhr)")
                               .arg(civilDateTime(m_wizardOpened).toString(format),
                                    civilDateTime(m_services.clock.civilSeconds()).toString(format));
    // The words for what was done become part of the pattern before the numbers are filled in, so
    // they must not contain a placeholder. Statements 4 and 7 give "Die Abrechnungen 4 und 7
    // wurden …", followed by the time span and the plural ending.
    const auto sentence = [&during](const QStringList &statements, const QString &done) {
        return forStatements(statements, QStringLiteral("Die Abrechnung %1 wurde ") + done,
                             QStringLiteral("Die Abrechnungen %1 wurden ") + done) +
               during +
               (statements.size() == 1 ? QStringLiteral("; sie ist nicht in dieser DTA-Datei enthalten.")
                                       : QStringLiteral("; sie sind nicht in dieser DTA-Datei enthalten."));
    };
    // Transferred and deleted statements get separate sentences, because only the deleted ones no
    // longer exist. Both may appear in one message.
    QStringList sentences;
    if (!marked.elsewhere.isEmpty())
        sentences << sentence(marked.elsewhere, QStringLiteral("an einem anderen Arbeitsplatz per DTA übertragen"));
    if (!marked.deleted.isEmpty())
        sentences << sentence(marked.deleted, QStringLiteral("an einem anderen Arbeitsplatz gelöscht"));
    return sentences.join(u' ');
}

QStringList OwnerStatementPrint::pending() const
{
    QStringList statements = m_transferred;
    // Statements handled elsewhere are taken out, as a new print is not needed or not possible for
    // them. With 1, 2, 3 collected and 2 deleted on another workstation, 1 and 3 remain.
    statements.removeIf([this](const QString &id) { return m_elsewhere.contains(id); });
    return statements;
}
