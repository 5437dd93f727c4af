#include "main/DatabaseUpgrade.h"

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/DBField.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SharedLongWork.h"
#include "db/SqlDialect.h"
#include "db/TableColumns.h"
#include "main/DBVersion.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include <algorithm>
#include <utility>

const QString DatabaseUpgrade::OwnerExpensesPending = QStringLiteral("OWNER_EXPENSES_1.0.5");

namespace {

const QString Version105 = QStringLiteral("1.0.5");
const QString Version1051 = QStringLiteral("1.0.5.1");
const QString ProcessingText = QStringLiteral("Daten werden verarbeitet, NICHT ABBRECHEN!");
const QString WideningText = QStringLiteral("Felder werden in der DB erweitert, NICHT ABBRECHEN!");
const QString CancelTextTmp = QStringLiteral("cancel_text_tmp");

} // namespace

DatabaseUpgrade::DatabaseUpgrade(Services services) : m_services(std::move(services)) {}

bool DatabaseUpgrade::isKnownVersion(const QString &version)
{
    static const QStringList known = {QString(),
                                      QStringLiteral("1.0.3"),
                                      QStringLiteral("1.0.4"),
                                      Version105,
                                      Version1051,
                                      QStringLiteral("1.0.7.3"),
                                      QStringLiteral("1.0.8.1"),
                                      QStringLiteral("1.0.8.2"),
                                      QStringLiteral("1.0.8.3"),
                                      CurrentDBVersion};
    return version.isEmpty() || known.contains(version);
}

bool DatabaseUpgrade::run()
{
    QString working = m_services.globals->getDBVersion();
    if (!isKnownVersion(working)) {
        showUnknownVersion(working);
        return false;
    }
    bool askedBefore = false;
    for (const Step &step : steps()) {
        if (step.target == Version1051 && working == Version105 && !runPendingConversion())
            return false;
        if (!step.from.contains(working))
            continue;
        if (!confirmed(step.target) || !runStep(step, working))
            return false;
        askedBefore = true;
        working = step.target;
    }
    return completeCurrentSchema(askedBefore);
}

QList<DatabaseUpgrade::Change> DatabaseUpgrade::addedWithinCurrentVersion()
{
    // The mark of an invoice's completed print, which the search for unprinted invoices reads;
    // the bank-file run that marked an owner statement as transferred, which tells a run its own
    // marks from another workstation's; the dates and times after 19.01.2038, which 32 bits do not
    // hold.
    QList<Change> changes{{Change::Kind::Add, DBTables::AI, "printed", "printed"},
                          {Change::Kind::Add, DBTables::OI, "dta_run", "dta_run"}};
    for (DBTable table = 0; table < DBTables::Count; ++table)
        changes.append({Change::Kind::Widen, table, QString(), QString()});
    return changes;
}

bool DatabaseUpgrade::completeCurrentSchema(bool askedBefore)
{
    // Weighed once, every table's integers in one read of the catalogue: every start of a
    // current database passes here.
    m_narrowIntegers = TableColumns::narrowIntegers(*m_services.sql);
    QStringList statements;
    for (const Change &change : addedWithinCurrentVersion())
        statements << statementsFor(change);
    if (statements.isEmpty())
        return true;
    if (!askedBefore && !confirmed(CurrentDBVersion))
        return false;
    showWait(ProcessingText);
    showWait(WideningText);
    const bool done =
        std::ranges::all_of(statements, [this](const QString &statement) { return runStatement(statement); });
    showWait(QString());
    return done;
}

QList<DatabaseUpgrade::Step> DatabaseUpgrade::steps() const
{
    using Kind = Change::Kind;
    const DBTable oi = DBTables::OI;
    return {
        {{QString(), QStringLiteral("1.0.3")}, QStringLiteral("1.0.4"), QString(), changesTo104()},
        {{QStringLiteral("1.0.4")},
         Version105,
         QStringLiteral("Daten werden gesendet, NICHT ABBRECHEN!"),
         changesTo105()},
        {{Version105},
         Version1051,
         QStringLiteral("OI-Felder werden in der DB erweitert, NICHT ABBRECHEN!"),
         {{Kind::Add, oi, "cancel_bookings", "cancel_bookings"},
          {Kind::Add, oi, "cancel_date", "cancel_date"},
          {Kind::Add, oi, "cancel_text", "cancel_text"}}},
        {{Version1051},
         QStringLiteral("1.0.7.3"),
         QStringLiteral("DB-Felder werden in der DB erweitert, NICHT ABBRECHEN!"),
         {{Kind::Add, DBTables::RO, "company_id", "company_id"},
          {Kind::Add, DBTables::AS, "company_id", "company_id"},
          {Kind::Add, DBTables::ASR, "company_id", "company_id"},
          {Kind::Add, DBTables::AI, "company_id", "company_id"},
          {Kind::Add, DBTables::AI, "company_invoice_id", "company_invoice_id"},
          {Kind::Add, oi, "company_id", "company_id"},
          {Kind::Add, oi, "company_owner_invoice_id", "company_owner_invoice_id"},
          {Kind::Add, DBTables::PC, "sgroup_idx", "sgroup_idx"}}},
        {{QStringLiteral("1.0.7.3")},
         QStringLiteral("1.0.8.1"),
         WideningText,
         {{Kind::Add, DBTables::PC, "addcharge_occup_from_val", "addcharge_occup_from_val"},
          {Kind::Add, DBTables::PC, "discount_occup_from_val", "discount_occup_from_val"},
          {Kind::Add, DBTables::PC, "addcharge_occup_use_from", "addcharge_occup_use_from"},
          {Kind::Add, DBTables::PC, "discount_occup_use_from", "discount_occup_use_from"}}},
        {{QStringLiteral("1.0.8.1"), QStringLiteral("1.0.8.2"), QStringLiteral("1.0.8.3")},
         CurrentDBVersion,
         WideningText,
         changesTo1090()},
    };
}

QList<DatabaseUpgrade::Change> DatabaseUpgrade::changesTo104() const
{
    // The invoices' cancellation texts move through a second column while their own is made
    // anew. Only texts the old column still holds are saved, so a rerun after a stop neither
    // drops the old column before its texts are saved nor overwrites them from the new, empty one.
    using Kind = Change::Kind;
    const DBTable ai = DBTables::AI;
    const QString cancelText = m_services.dictionary->getFieldName(ai, QStringLiteral("CANCEL_TEXT"));
    return {{Kind::Add, ai, CancelTextTmp, cancelText},  {Kind::Copy, ai, CancelTextTmp, cancelText, true},
            {Kind::Drop, ai, cancelText, QString()},     {Kind::Add, ai, cancelText, cancelText},
            {Kind::Copy, ai, cancelText, CancelTextTmp}, {Kind::Drop, ai, CancelTextTmp, QString()}};
}

QList<DatabaseUpgrade::Change> DatabaseUpgrade::changesTo105()
{
    // The owner expenses of bookings, removed bookings and owner statements move from the old
    // single amount into the columns of the expense list; statements get no list column.
    using Kind = Change::Kind;
    QList<Change> changes;
    for (const DBTable table : {DBTables::AS, DBTables::ASR, DBTables::OI}) {
        if (table != DBTables::OI)
            changes.append({Kind::Add, table, "owner_expenses", "owner_expenses"});
        changes.append({{Kind::Add, table, "owner_expenses_val", "owner_expenses_val"},
                        {Kind::Add, table, "owner_expenses_val_vat", "owner_expenses_val_vat"},
                        {Kind::Add, table, "owner_expenses_val_net", "owner_expenses_val_net"},
                        {Kind::Copy, table, "owner_expenses_val", "expenses"},
                        {Kind::Copy, table, "owner_expenses_val_net", "expenses_net"},
                        {Kind::Copy, table, "owner_expenses_val_vat", "expenses_vat"},
                        {Kind::Drop, table, "expenses", QString()},
                        {Kind::Drop, table, "expenses_vat", QString()},
                        {Kind::Drop, table, "expenses_net", QString()}});
    }
    return changes;
}

QList<DatabaseUpgrade::Change> DatabaseUpgrade::changesTo1090()
{
    // Databases of 1.0.8.2 and 1.0.8.3 have the defaults of rental objects and services already.
    using Kind = Change::Kind;
    const QStringList haveDefaults = {QStringLiteral("1.0.8.2"), QStringLiteral("1.0.8.3")};
    return {{Kind::Add, DBTables::RO, "addcharge_defaults", "addcharge_defaults", false, haveDefaults},
            {Kind::Add, DBTables::RO, "discount_defaults", "discount_defaults", false, haveDefaults},
            {Kind::Add, DBTables::RO, "services_defaults", "services_defaults", false, haveDefaults},
            {Kind::Add, DBTables::AS, "passengers", "passengers"},
            {Kind::Add, DBTables::ASR, "passengers", "passengers"},
            {Kind::Add, DBTables::SV, "multiplication", "multiplication", false, haveDefaults}};
}

bool DatabaseUpgrade::confirmed(const QString &target) const
{
    // Once the program is to end, the question counts as answered with Abbrechen.
    if (ModalRunner::endRequested())
        return false;
    const QString text = QStringLiteral("Achtung! Die Datenbankstruktur muss für das Update ") + target +
                         QStringLiteral(" angepasst werden!\nFalls Sie sich im Netzwerk befinden, schließen Sie "
                                        "bitte auf anderen Rechnern den\nBrelvo Vurizizara, damit die Änderung "
                                        "fehlerfrei durchgeführt werden kann.");
    return DialogService::instance().messageBox(MessageKind::Error, text,
                                                buttonBit(MessageButton::Ok) | buttonBit(MessageButton::Cancel)) ==
           MessageButton::Ok;
}

void DatabaseUpgrade::showUnknownVersion(const QString &version) const
{
    DialogService::instance().messageBox(
        MessageKind::Error,
        QStringLiteral("Achtung! Sie haben eine alte Brelvo-Installation gestartet, ihre Datenbank ist jedoch "
                       "DB-Version ") +
            version + QStringLiteral("! Der Brelvo wird nun beendet."),
        buttonBit(MessageButton::Ok));
}

bool DatabaseUpgrade::runStep(const Step &step, const QString &workingVersion)
{
    const bool withWindow = !step.secondText.isEmpty();
    if (withWindow) {
        showWait(ProcessingText);
        showWait(step.secondText);
    }
    const bool done = runChanges(step.changes, workingVersion);
    if (withWindow)
        showWait(QString());
    if (!done)
        return false;
    // The pending conversion is marked before the version, so a stop between the two repeats
    // the step (which finds its columns done) rather than skip the conversion.
    if (step.target == Version105)
        m_services.globals->setNeedUpdate(OwnerExpensesPending);
    m_services.globals->setDBVersion(step.target);
    return true;
}

bool DatabaseUpgrade::runChanges(const QList<Change> &changes, const QString &workingVersion)
{
    for (const Change &change : changes) {
        if (change.skippedFrom.contains(workingVersion))
            continue;
        for (const QString &statement : statementsFor(change)) {
            if (!runStatement(statement))
                return false;
        }
    }
    return true;
}

QStringList DatabaseUpgrade::statementsFor(const Change &change) const
{
    KxSQL &sql = *m_services.sql;
    const QString table = m_services.dictionary->getTableName(change.table);
    if (change.kind == Change::Kind::Widen)
        return wideningStatements(change.table, table);
    const QStringList columns = TableColumns::of(sql, table);
    const bool present = columns.contains(change.column);
    const auto only = [](const QString &statement) {
        return statement.isEmpty() ? QStringList() : QStringList{statement};
    };
    switch (change.kind) {
    case Change::Kind::Add:
        return present ? QStringList() : only(addStatement(change, table));
    case Change::Kind::Drop:
        // The search indexes on the column go first; the search-index step after the version
        // steps builds them again.
        if (!present)
            return {};
        return SearchIndexes::releasing(sql, *m_services.dictionary, table, change.column) +
               QStringList{sql.dialect().dropColumnStatement(table, change.column)};
    case Change::Kind::Copy:
        if (!present || !columns.contains(change.other))
            return {};
        return {QStringLiteral("UPDATE %1 SET %2=%3").arg(table, change.column, change.other) +
                (change.onlyFilled ? QStringLiteral(" WHERE %1 IS NOT NULL;").arg(change.other) : QStringLiteral(";"))};
    case Change::Kind::Widen:
        // Answered before the table's columns are read.
        break;
    }
    return {};
}

QStringList DatabaseUpgrade::wideningStatements(DBTable table, const QString &name) const
{
    // One statement per table, which the engine runs whole or not at all: a widening stopped
    // between two tables leaves the rest narrow for the next start, every value kept. The indexes,
    // the columns that hold an indexed value and their triggers stay, as both servers change a
    // column's type beneath them: the period reads of a workstation already running go on.
    const QStringList narrow = m_narrowIntegers.value(name.toLower());
    QList<DBField> widened;
    for (const auto &[key, field] : m_services.dictionary->getTableFields(table)) {
        if (field.isWideInteger() && narrow.contains(field.column.toLower()))
            widened << field;
    }
    if (widened.isEmpty())
        return {};
    return {m_services.sql->dialect().changeColumnTypesStatement(name, widened)};
}

QString DatabaseUpgrade::addStatement(const Change &change, const QString &table) const
{
    // The column gets the type this program's schema gives it on the engine.
    for (const auto &[key, field] : m_services.dictionary->getTableFields(change.table)) {
        if (field.column == change.other)
            return m_services.sql->dialect().addColumnStatement(table, change.column, field);
    }
    return QString();
}

bool DatabaseUpgrade::runStatement(const QString &statement)
{
    // A column changed or filled in every row of a large table.
    const ServerAnswerLimit::LongWork changingTheSchema;
    // The other workstations' writes to the table wait for it meanwhile.
    const SharedLongWork::Running told;
    if (m_services.runStatement)
        return m_services.runStatement(statement);
    return m_services.sql->Execute(statement);
}

bool DatabaseUpgrade::runPendingConversion()
{
    if (m_services.globals->getNeedUpdate() != OwnerExpensesPending)
        return true;
    // Cleared only once every booking has its list; a stopped run goes on at the next start.
    if (!m_services.convertOwnerExpenses())
        return false;
    m_services.globals->setNeedUpdate(QString());
    m_services.globals->setDBVersion(Version105);
    return true;
}

void DatabaseUpgrade::showWait(const QString &text) const
{
    if (m_services.showWaitText)
        m_services.showWaitText(text);
}
