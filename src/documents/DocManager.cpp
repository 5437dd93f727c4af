/*
 * Turns database records into named variables and puts them as user fields into documents that the
 * office loads from templates and prints. Most print methods clear their group in the shared
 * VarManager, add the records, add the default variables and end in produce. The defaults come
 * after the records because the company is read from them. produce connects the office, loads,
 * fills and, for a positive number of copies, prints and closes; otherwise the filled document
 * stays open. A second path opens a document once and merges into it repeatedly through
 * printGroup. All of them share one office link, which is replaced once its office no longer runs.
 */
#include "documents/DocManager.h"

#include "app/AppGlobals.h"
#include "app/InvoicePaymentScope.h"
#include "app/InvoicePrintMark.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "documents/DocumentGroups.h"
#include "documents/KXOpenOffice.h"
#include "documents/NotPrintedMessage.h"
#include "documents/RecordVariables.h"
#include "documents/TemplateCatalog.h"
#include "documents/VarManager.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <optional>

namespace {

using namespace DocumentGroups;

// Variable name and company field, in the order they are set.
const QList<std::pair<QString, QString>> CompanyFields{{"COMPANY", "COMPANY"},
                                                       {"FIRSTNAME", "FIRSTNAME"},
                                                       {"NAME", "LASTNAME"},
                                                       {"STREET", "STREET"},
                                                       {"ZIP", "ZIP"},
                                                       {"CITY", "CITY"},
                                                       {"PHONE", "PHONE"},
                                                       {"FAX", "FAX"},
                                                       {"EMAIL", "EMAIL"},
                                                       {"BANK", "BANK"},
                                                       {"TAXNUMBER", "STEUERNUMMER"},
                                                       {"USTIDNUMBER", "USTIDNR"},
                                                       {"HBR", "HBRNR"},
                                                       {"HRB", "HBRNR"},
                                                       {"ACCOUNTNUMBER", "BANK_ACCOUNT_CODE"},
                                                       {"BANKCODE", "BANK_CODE"}};

// The templates the program ships are catalogued relative to the program folder: every
// workstation opens its own copy. Absolute paths, also those with a drive letter, stay as stored.
QString templateFile(const QString &path)
{
    // The slashes are unified only for the test and for joining with the program folder:
    // "forms\a.ott" becomes "forms/a.ott" below it, while "C:\forms\a.ott" and "\\server\a.ott"
    // are returned unchanged. An empty path stays empty.
    const QString slashed = QString(path).replace(u'\\', u'/');
    const bool withDrive = slashed.size() > 1 && slashed.at(1) == u':';
    if (slashed.isEmpty() || slashed.startsWith(u'/') || withDrive)
        return path;
    return AppPaths::inProgramFolder(slashed);
}

// Not owned here. It must be set before the first getInstance, which dereferences it, and a later
// change takes effect only for an instance created after freeInstance.
KxSQL *mainConnection = nullptr;
DocManager *instance = nullptr;
DocManager::OfficeMaker &officeMaker()
{
    // A local static is built at its first use, so the maker can be set at any point of the
    // program's start.
    static DocManager::OfficeMaker maker;
    return maker;
}

} // namespace

// Only stores its arguments. No office is started until a method first calls connectOffice.
DocManager::DocManager(KxSQL &sql, TAppGlobals &globals, VarManager &vars, OfficeMaker makeOffice)
    : m_sql(sql), m_globals(globals), m_vars(vars), m_makeOffice(std::move(makeOffice))
{
}

DocManager::~DocManager() = default;

void DocManager::setMainConnection(KxSQL *sql)
{
    mainConnection = sql;
}

DocManager &DocManager::getInstance()
{
    if (!instance) {
        // The instance gets the static makeOffice and not the maker stored at that moment, so a
        // maker set later is still used at the next connection.
        instance = new DocManager(*mainConnection, TAppGlobals::getInstance(), VarManager::getInstance(),
                                  &DocManager::makeOffice);
    }
    return *instance;
}

void DocManager::setOfficeMaker(OfficeMaker makeOffice)
{
    officeMaker() = std::move(makeOffice);
}

std::unique_ptr<KXOpenOffice> DocManager::makeOffice()
{
    // Without a maker that was set, a plain KXOpenOffice is made.
    return officeMaker() ? officeMaker()() : std::make_unique<KXOpenOffice>();
}

void DocManager::freeInstance()
{
    delete instance;
    // Reset to null so that the next getInstance builds a new instance instead of returning the
    // deleted one.
    instance = nullptr;
}

void DocManager::addCompanyVariables(const QString &group, const QString &companyId)
{
    // checkCompanyId decides which company is used for the requested id. Called with an empty id,
    // it supplies the DEFAULT_COMPANY_ID variable, so the two variables can differ.
    const QString inUse = m_globals.checkCompanyId(companyId);
    // addValue appends to a variable's list, so clearing first makes this a replacement. Without
    // it a second call for the same group would leave two values.
    const auto set = [&](const QString &name, const QString &value) {
        const QString variable = QStringLiteral("DEFAULT.USER.") + name;
        m_vars.clearList(group, variable);
        m_vars.addValue(group, variable, value);
    };
    set(QStringLiteral("DEFAULT_COMPANY_ID"), m_globals.checkCompanyId(QString()));
    set(QStringLiteral("COMPANY_ID"), inUse);
    // Without a company the variables are still set, with empty texts, so that no value of an
    // earlier company remains in the group. HBR and HRB both read the field HBRNR.
    for (const auto &[name, field] : CompanyFields)
        set(name, inUse.isEmpty() ? QString() : m_globals.getCompanyValue(inUse, field));
}

void DocManager::addDefaultVariables(const QString &group)
{
    QString companyId;
    // The record a group is built around names the company: the invoice, the owner's statement or
    // the booking. Other groups pass an empty id to addCompanyVariables. This is why the records
    // must already be in the group.
    if (group == Invoice || group == InvoiceDetails || group == InvoiceCancel)
        companyId = m_vars.getValue(group, QStringLiteral("AI.COMPANY_ID"));
    else if (group == OwnerInvoice || group == OwnerInvoiceDetails || group == OwnerInvoiceCancel)
        companyId = m_vars.getValue(group, QStringLiteral("OI.COMPANY_ID"));
    else if (group == Booking)
        companyId = m_vars.getValue(group, QStringLiteral("AS.COMPANY_ID"));
    addCompanyVariables(group, companyId);

    const Clock &clock = Clock::instance();
    const QString date = shortDateText(civilDate(clock.civilSeconds()));
    const QChar separator = FormatSettings::current().timeSeparator;
    // The separator of the current format settings becomes part of the pattern: with ":" the time
    // reads "14:05:09".
    const QString time =
        civilDateTime(clock.civilSeconds())
            .time()
            .toString(QStringLiteral("HH") + separator + QStringLiteral("mm") + separator + QStringLiteral("ss"));
    const QString lineFeed(QChar(u'\n'));
    const QList<std::pair<QString, QString>> general{
        {"DEFAULT.VAR.DATE", date},
        {"DEFAULT.VAR.TIME", time},
        {"DEFAULT.GLOBAL.MWST", m_globals.getGlobalTax(civilDayStart(clock.civilSeconds()))},
        {"FORMAT.TEXT.CR", lineFeed},
        {"FORMAT.TEXT.COMMA", ","},
        {"FORMAT.TEXT.SPACE", " "},
        {"FORMAT.END.CR", lineFeed},
        {"FORMAT.END.COMMA", ","},
        {"FORMAT.END.SPACE", " "}};
    // Replaces these values as well, because printList and printCustomerList keep their group and
    // may be called for it again.
    for (const auto &[name, value] : general) {
        m_vars.clearList(group, name);
        m_vars.addValue(group, name, value);
    }
}

void DocManager::addTableVariables(DBTable table, const QString &group)
{
    addTableVariables(table, table, group, QString());
}

void DocManager::addTableVariables(DBTable table, DBTable nameTable, const QString &group, const QString &prefix)
{
    // Works on the rows of the last Select on m_sql, so a caller must run its Select directly
    // before this and no other query in between.
    RecordVariables(m_sql, m_vars, m_globals).add(table, nameTable, group, prefix);
}

// Appends the selected rows to the group and does not replace what is there; repeated calls with
// different ids build up lists with one entry per record.
void DocManager::addRecords(DBTable table, const QString &key, qint64 id, const QString &group, DBTable nameTable,
                            const QString &prefix)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    m_sql.Select(dictionary.getTableName(table), QStringLiteral("*"),
                 QStringLiteral("WHERE %1 = %2").arg(dictionary.getFieldName(table, key)).arg(id));
    // A negative nameTable means that the variables carry the table's own name. Guests read from
    // CU with nameTable AS and the prefix "PASSENGERS." become names such as
    // "AS.PASSENGERS.BIRTHDAY", from which the passenger ages are computed.
    addTableVariables(table, nameTable < 0 ? table : nameTable, group, prefix);
}

qint64 DocManager::idValue(const QString &group, const QString &name)
{
    bool ok = false;
    // An empty or non-numeric value gives 0, which the callers that test for a positive id take as
    // no record.
    const qint64 id = m_vars.getValue(group, name).trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

void DocManager::fillBooking(const QString &group, int bookingId, bool withInvoice)
{
    // The booking has to come first: the ids of passengers, guest, rental object, owner and
    // invoice are all read from its variables.
    addRecords(DBTables::AS, QStringLiteral("ID"), bookingId, group);
    // Ids stand in the booking as decimal texts joined by ","; anything else names nobody.
    for (const QString &passenger : m_vars.getValue(group, QStringLiteral("AS.PASSENGERS")).split(u',')) {
        bool ok = false;
        // "12, x,15" loads the guests 12 and 15: blanks are trimmed and "x" is skipped. An empty
        // field splits into one empty part, which is skipped too.
        const qint64 id = passenger.trimmed().toLongLong(&ok);
        if (ok)
            addRecords(DBTables::CU, QStringLiteral("ID"), id, group, DBTables::AS, QStringLiteral("PASSENGERS."));
    }
    addRecords(DBTables::CU, QStringLiteral("ID"), idValue(group, QStringLiteral("AS.CUSTOMER")), group);
    addRecords(DBTables::RO, QStringLiteral("ID"), idValue(group, QStringLiteral("AS.RENTOBJECT")), group);
    addRecords(DBTables::OW, QStringLiteral("ID"), idValue(group, QStringLiteral("AS.OWNER")), group);
    const qint64 invoiceId = idValue(group, QStringLiteral("AS.INVOICE_ID"));
    addPayments(group, bookingId, invoiceId);
    // fillInvoiceOf passes false because it has already added the invoice; adding it again here
    // would double its values.
    if (withInvoice && invoiceId > 0)
        addRecords(DBTables::AI, QStringLiteral("ID"), invoiceId, group);
}

void DocManager::addPayments(const QString &group, int bookingId, qint64 invoiceId)
{
    // An invoiced booking lists what its invoice's sum of payments counts, each payment once;
    // one without an invoice lists the payments put on it.
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::PA, QString::fromLatin1(key));
    };
    // The invoice takes precedence: with an id above 0 the payments are chosen by the invoice's
    // condition, otherwise by the booking they are assigned to.
    const QString where = invoiceId > 0 ? InvoicePaymentScope::condition(dictionary, invoiceId)
                                        : QStringLiteral("%1 = %2").arg(column("ASSIGNMENT_ID")).arg(bookingId);
    // Ordered by date and then by id, so payments of the same day keep a fixed order in the
    // printed list.
    m_sql.Select(dictionary.getTableName(DBTables::PA), QStringLiteral("*"),
                 QStringLiteral("WHERE ") + where +
                     QStringLiteral(" ORDER BY %1, %2").arg(column("DATE"), column("ID")));
    addTableVariables(DBTables::PA, group);
}

void DocManager::fillInvoiceOf(const QString &group, int invoiceId)
{
    addRecords(DBTables::AI, QStringLiteral("ID"), invoiceId, group);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // Several bookings can carry the same invoice id. They are sorted by their own id and the
    // first is used: of 21 and 17 it is 17.
    m_sql.Select(dictionary.getTableName(DBTables::AS), dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")),
                 QStringLiteral("WHERE %1 = %2 ORDER BY 1")
                     .arg(dictionary.getFieldName(DBTables::AS, QStringLiteral("INVOICE_ID")))
                     .arg(invoiceId));
    // An invoice without a booking is still printed, with the invoice's own values only.
    if (!m_sql.isDataAvailable())
        return;
    m_sql.getDataSet().first();
    // The id is copied out of the data set before fillBooking runs, since that method starts new
    // queries on the same connection.
    const int bookingId = m_sql.getDataSet().field(0).asString().toInt();
    if (bookingId > 0)
        fillBooking(group, bookingId, false);
}

void DocManager::fillStatement(const QString &group, int statementId)
{
    addRecords(DBTables::OI, QStringLiteral("ID"), statementId, group);
}

void DocManager::fillStatementOwner(const QString &group)
{
    // The owner's id comes from the statement's own data, so fillStatement must have run for this
    // group. Without a positive id no owner is added.
    const qint64 ownerId = idValue(group, QStringLiteral("OI.OWNER_DATA.ID"));
    if (ownerId > 0)
        addRecords(DBTables::OW, QStringLiteral("ID"), ownerId, group);
}

void DocManager::printBooking(const QString &templatePath, int bookingId, int copies)
{
    // The group keeps its values between prints, and records are appended. Without this clearing,
    // the previous booking's values would stand in front of the new ones.
    m_vars.clearGroup(Booking);
    fillBooking(Booking, bookingId, true);
    addDefaultVariables(Booking);
    produce(templatePath, Booking, copies);
}

DocumentOutcome DocManager::printInvoice(const QString &templatePath, int bookingId, int copies)
{
    m_vars.clearGroup(Invoice);
    fillBooking(Invoice, bookingId, true);
    addDefaultVariables(Invoice);
    const DocumentOutcome outcome = produce(templatePath, Invoice, copies);
    // The outcome is handed over in all cases, also when nothing was made or printed, and is then
    // returned to the caller unchanged.
    InvoicePrintMark::record(m_sql, bookingId, outcome);
    return outcome;
}

void DocManager::printInvoiceDetails(const QString &templatePath, int bookingId, int copies)
{
    m_vars.clearGroup(InvoiceDetails);
    fillBooking(InvoiceDetails, bookingId, true);
    addDefaultVariables(InvoiceDetails);
    produce(templatePath, InvoiceDetails, copies);
}

void DocManager::printInvoiceCancel(const QString &templatePath, int invoiceId, int copies)
{
    m_vars.clearGroup(InvoiceCancel);
    // Starts from the invoice and not from a booking, because the invoice id is what the caller
    // has; the booking is looked up from it.
    fillInvoiceOf(InvoiceCancel, invoiceId);
    addDefaultVariables(InvoiceCancel);
    produce(templatePath, InvoiceCancel, copies);
}

DocumentOutcome DocManager::printOwnerInvoice(const QMap<QString, QString> &fields, const QString &templatePath,
                                              int statementId, int copies)
{
    m_vars.clearGroup(OwnerInvoice);
    fillStatement(OwnerInvoice, statementId);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // The statement's bookings are read in one query, sorted by id, so each AS variable holds one
    // entry per booking in that order.
    m_sql.Select(dictionary.getTableName(DBTables::AS), QStringLiteral("*"),
                 QStringLiteral("WHERE %1 = %2 ORDER BY %3")
                     .arg(dictionary.getFieldName(DBTables::AS, QStringLiteral("OWNER_INVOICE_ID")))
                     .arg(statementId)
                     .arg(dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"))));
    addTableVariables(DBTables::AS, OwnerInvoice);
    // One rental object per booking, so that the i-th values stay one row.
    const QStringList rentObjects = [&] {
        QStringList ids;
        // getValue gives a single text, so the whole list is fetched by walking the group. It is
        // copied out first because the loop below adds variables to the same group, which must not
        // happen during the walk.
        m_vars.forEachVariable(OwnerInvoice, [&](const QString &name, const QStringList &values) {
            if (name == QLatin1String("AS.RENTOBJECT"))
                ids = values;
        });
        return ids;
    }();
    // Bookings with the rental objects 4, 4 and 7 cause three selects, the second for 4 again.
    // Removing duplicates would shift the later objects against their bookings.
    for (const QString &id : rentObjects)
        addRecords(DBTables::RO, QStringLiteral("ID"), SafeStrToInt(id, 0), OwnerInvoice);
    fillStatementOwner(OwnerInvoice);
    // The caller's fields replace record values of the same name, so they come after the records.
    // The default variables follow and win where the names coincide.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        m_vars.clearList(OwnerInvoice, field.key());
        m_vars.addValue(OwnerInvoice, field.key(), field.value());
    }
    addDefaultVariables(OwnerInvoice);
    return produce(templatePath, OwnerInvoice, copies);
}

DocumentOutcome DocManager::printOwnerInvoiceDetails(const QString &templatePath, int bookingId, int copies)
{
    m_vars.clearGroup(OwnerInvoiceDetails);
    fillBooking(OwnerInvoiceDetails, bookingId, true);
    // A booking that is on no statement yet gives 0 and is printed without the statement's
    // variables.
    const qint64 statementId = idValue(OwnerInvoiceDetails, QStringLiteral("AS.OWNER_INVOICE_ID"));
    if (statementId > 0)
        fillStatement(OwnerInvoiceDetails, statementId);
    addDefaultVariables(OwnerInvoiceDetails);
    return produce(templatePath, OwnerInvoiceDetails, copies);
}

void DocManager::printOwnerInvoiceCancel(const QString &templatePath, int statementId, int copies)
{
    m_vars.clearGroup(OwnerInvoiceCancel);
    fillStatement(OwnerInvoiceCancel, statementId);
    fillStatementOwner(OwnerInvoiceCancel);
    addDefaultVariables(OwnerInvoiceCancel);
    produce(templatePath, OwnerInvoiceCancel, copies);
}

void DocManager::printCustomer(const QString &templatePath, int guestId, int copies)
{
    m_vars.clearGroup(Customer);
    // A single record is enough here; the group has no company of its own, so addDefaultVariables
    // passes an empty company id.
    addRecords(DBTables::CU, QStringLiteral("ID"), guestId, Customer);
    addDefaultVariables(Customer);
    produce(templatePath, Customer, copies);
}

void DocManager::printOwner(const QString &templatePath, int ownerId, int copies)
{
    m_vars.clearGroup(Owner);
    addRecords(DBTables::OW, QStringLiteral("ID"), ownerId, Owner);
    addDefaultVariables(Owner);
    produce(templatePath, Owner, copies);
}

void DocManager::printCustomerList(const QString &templatePath, const QStringList &guestIds, int copies)
{
    // What the caller put into the group stays; the guest variables start afresh.
    QStringList guestVariables;
    // The names are gathered first and cleared afterwards, so the group is not changed while it is
    // being walked.
    m_vars.forEachVariable(Customer, [&](const QString &name, const QStringList &) {
        if (name.startsWith(QLatin1String("CU.")))
            guestVariables << name;
    });
    for (const QString &name : guestVariables)
        m_vars.clearList(Customer, name);
    // One select per guest, in the caller's order, which becomes the order of the rows in the
    // list. A text that is no number becomes -1.
    for (const QString &id : guestIds)
        addRecords(DBTables::CU, QStringLiteral("ID"), SafeStrToInt(id, -1), Customer);
    addDefaultVariables(Customer);
    produce(templatePath, Customer, copies);
}

// The caller must have put the list's values into the group beforehand. The group is deliberately
// not cleared here, as that would empty the list.
void DocManager::printList(const QString &templatePath, const QString &group, int copies)
{
    addDefaultVariables(group);
    produce(templatePath, group, copies);
}

DispatchObject DocManager::openDocument(const QString &templatePath)
{
    if (!connectOffice())
        return {};
    // Loaded visibly and without filling any fields. The caller keeps the returned document and
    // passes it to mergeCustomer or printGroup; an empty object means that it could not be opened.
    return load(templatePath, false);
}

bool DocManager::mergeCustomer(const DispatchObject &document, int guestId, int copies)
{
    m_vars.clearGroup(Customer);
    // Guest id 0 merges without a guest: the group then holds only the default variables.
    if (guestId != 0)
        addRecords(DBTables::CU, QStringLiteral("ID"), guestId, Customer);
    addDefaultVariables(Customer);
    // Without a document the call only prepares the variables and counts as successful.
    return !document || printGroup(document, Customer, copies);
}

bool DocManager::printGroup(const DispatchObject &document, const QString &group, int copies)
{
    // Without its document or an office nothing is printed; connectOffice has told a missing office.
    if (!document || !connectOffice())
        return false;
    fillFields(document, group);
    // With no copies wanted, filling the fields is the whole job. The document is not closed after
    // printing, so the next record can be merged into it; there is no template path to name in a
    // failure message.
    return copies <= 0 || print(document, group, QString(), copies);
}

void DocManager::waitForPrinting(const DispatchObject &document)
{
    // Uses the existing link only. If there is none, there is nothing to wait for, and no office
    // is started for it.
    if (document && m_office)
        m_office->waitForPrinting(document);
}

void DocManager::closeDocument(const DispatchObject &document)
{
    if (document && m_office)
        m_office->closeDocument(document, 0);
}

void DocManager::setNotPrintedNote(const QString &note)
{
    // Stays in force for later print failures until another note replaces it; an empty note
    // removes it from the message.
    m_notPrintedNote = note;
}

void DocManager::addValue(const QString &group, const QString &name, const QString &value)
{
    m_vars.addValue(group, name, value);
}

void DocManager::clearList(const QString &group, const QString &name)
{
    m_vars.clearList(group, name);
}

void DocManager::clearGroup(const QString &group)
{
    m_vars.clearGroup(group);
}

QString DocManager::getValue(const QString &group, const QString &name)
{
    return m_vars.getValue(group, name);
}

// The common end of the template print methods. NotMade means that no document was loaded,
// NotPrinted that a filled one is left open, Done that it was printed and closed or, without
// copies, left open for the user.
DocumentOutcome DocManager::produce(const QString &templatePath, const QString &group, int copies)
{
    if (!connectOffice())
        return DocumentOutcome::NotMade;
    // Has to come before loading: the office is only replaced while it has no document open, and
    // the document made here would prevent that.
    if (copies > 0 && !renewOfficeForNewPrinters())
        return DocumentOutcome::NotMade;
    // Hidden when it goes straight to the printer, visible when no copies are wanted and the user
    // is to work with it.
    const DispatchObject document = load(templatePath, copies > 0);
    if (!document)
        return DocumentOutcome::NotMade;
    fillFields(document, group);
    if (copies <= 0)
        return DocumentOutcome::Done;
    // After a failure the document is not closed, because print has just brought it up for the
    // user.
    if (!print(document, group, templatePath, copies))
        return DocumentOutcome::NotPrinted;
    m_office->closeDocument(document, 0);
    return DocumentOutcome::Done;
}

bool DocManager::print(const DispatchObject &document, const QString &group, const QString &templatePath, int copies)
{
    // Stays empty as long as nothing has failed. The printer is checked first, and printDocument
    // is called only if that check finds no obstacle.
    std::optional<PrintFailure> failure;
    const KXOpenOffice::PrinterCheck printer = m_office->checkPrinter(document);
    if (printer == KXOpenOffice::PrinterCheck::NoPrinter)
        failure = PrintFailure::NoPrinter;
    else if (printer == KXOpenOffice::PrinterCheck::NotLearnt)
        failure = PrintFailure::PrinterAfterOfficeStart;
    else if (!Dispatch::succeeded(m_office->printDocument(document, copies)))
        failure = PrintFailure::Failed;
    if (!failure)
        return true;
    // The document may have been loaded hidden. Showing it before the message lets the user see
    // what was not printed and keeps the filled document at hand.
    m_office->showDocument(document);
    DialogService::instance().messageBox(
        MessageKind::Warning,
        notPrintedMessage(*failure, unprinted(group, templatePath),
                          [&](const QString &name) { return m_vars.getValue(group, name); }) +
            (m_notPrintedNote.isEmpty() ? QString() : u'\n' + m_notPrintedNote),
        buttonBit(MessageButton::Ok));
    return false;
}

UnprintedDocument DocManager::unprinted(const QString &group, const QString &templatePath)
{
    // Only a booking's documents are told apart by their template.
    const QString type =
        group == Booking ? catalogedTemplateType(m_sql, idValue(group, QStringLiteral("AS.RENTOBJECT")), templatePath)
                         : QString();
    return UnprintedDocument{group, templatePath, type};
}

void DocManager::fillFields(const DispatchObject &document, const QString &group)
{
    const DispatchObject masters = m_office->getTextFieldMasters(document);
    // Line i of a field is row i of a list document.
    m_vars.forEachVariable(group, [&](const QString &name, const QStringList &values) {
        // A variable's values are joined into one text, one per line: "A", "B" and "C" become
        // three lines. Two fields side by side therefore show matching rows only if their lists
        // have the same length and order.
        m_office->setUserField(document, masters, name, values.join(u'\n'));
    });
}

DispatchObject DocManager::load(const QString &templatePath, bool hidden)
{
    // AsTemplate true makes the office open an untitled copy, so filling the fields does not touch
    // the template file itself.
    DispatchObject asTemplate = m_office->createPropertyValue();
    m_office->setPropertyText(asTemplate, QStringLiteral("Name"), QStringLiteral("AsTemplate"));
    m_office->setPropertyBool(asTemplate, QStringLiteral("Value"), true);
    // The stored path is resolved only for loading. The error message names it as it is
    // catalogued.
    DispatchObject document = m_office->loadDocument(templateFile(templatePath), asTemplate, hidden);
    if (!document) {
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Die Vorlage %1 konnte nicht geladen werden.").arg(templatePath),
            MessageButton::Ok);
    }
    return document;
}

// Needs a connected m_office, which produce ensures just before. True means that printing can go
// on, also with the old office when its open documents forbid a restart; print then reports a
// printer that office has not learnt.
bool DocManager::renewOfficeForNewPrinters()
{
    // The office reads the print system's printers only at its start; with no document of it
    // open, a new office learns the printers set up since.
    if (m_office->knowsSystemPrinters() || m_office->hasOpenDocuments())
        return true;
    // The old office is retired and its link dropped before connecting, since connectOffice would
    // otherwise find it running and keep it.
    m_office->retireOffice();
    m_office.reset();
    return connectOffice();
}

bool DocManager::connectOffice()
{
    // A link whose office still runs is reused, so printing several documents in a row does not
    // start an office for each.
    if (m_office && m_office->officeRunning())
        return true;
    // The office has gone (ended by the user, crashed, killed): a new link starts a new one.
    m_office.reset();
    // The new link stays local until it is connected. After a failure m_office is empty, and the
    // next call tries again from the start.
    std::unique_ptr<KXOpenOffice> office = m_makeOffice();
    // A maker that returns nothing is treated like a failed connection, with -1 as the result.
    const int result = office ? office->connect() : -1;
    if (!KXOpenOffice::isConnected(result)) {
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("LibreOffice konnte nicht gestartet werden."), MessageButton::Ok);
        return false;
    }
    m_office = std::move(office);
    return true;
}
