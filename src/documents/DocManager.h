#pragma once

#include "app/IDocumentService.h"
#include "db/DBTable.h"
#include "documents/NotPrintedMessage.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class KXOpenOffice;
class KxSQL;
class TAppGlobals;
class VarManager;

// The program's single entry point for filled documents: turns a record and the records that
// belong to it into the document variables of a group, adds the agency company's data and a few
// general values, and fills an office template's user fields with them. Reports a failure to
// reach the office or to load a template to the user; callers look at no result.
class DocManager : public IDocumentService {
public:
    // Makes the office link when the first document needs it.
    using OfficeMaker = std::function<std::unique_ptr<KXOpenOffice>()>;

    DocManager(KxSQL &sql, TAppGlobals &globals, VarManager &vars, OfficeMaker makeOffice);
    ~DocManager() override;

    // The program's manager on the main connection that setMainConnection names, made on first use.
    static DocManager &getInstance();
    // Deletes the manager with its office link; the next getInstance makes a new one.
    static void freeInstance();
    static void setMainConnection(KxSQL *sql);
    // The office link the program's manager makes when it first needs one; an empty maker gives
    // the real office again. A link the manager holds already stays until the manager is freed.
    static void setOfficeMaker(OfficeMaker makeOffice);
    // A new office link as the program makes it: from the maker given, else the real office.
    static std::unique_ptr<KXOpenOffice> makeOffice();

    // The 17 company variables, each emptied and then given one value; an empty id stands for
    // the first company, an unknown one gives empty values.
    void addCompanyVariables(const QString &group, const QString &companyId);
    // The company of the group's record, then the date, time, VAT and format variables. Runs after
    // the record variables, whose company id it reads.
    void addDefaultVariables(const QString &group);
    void addTableVariables(DBTable table, const QString &group);
    void addTableVariables(DBTable table, DBTable nameTable, const QString &group, const QString &prefix);

    void printBooking(const QString &templatePath, int bookingId, int copies) override;
    DocumentOutcome printInvoice(const QString &templatePath, int bookingId, int copies) override;
    void printInvoiceDetails(const QString &templatePath, int bookingId, int copies) override;
    void printInvoiceCancel(const QString &templatePath, int invoiceId, int copies) override;
    DocumentOutcome printOwnerInvoice(const QMap<QString, QString> &fields, const QString &templatePath,
                                      int statementId, int copies) override;
    DocumentOutcome printOwnerInvoiceDetails(const QString &templatePath, int bookingId, int copies) override;
    void printOwnerInvoiceCancel(const QString &templatePath, int statementId, int copies) override;
    void printCustomer(const QString &templatePath, int guestId, int copies) override;
    void printOwner(const QString &templatePath, int ownerId, int copies) override;
    void printCustomerList(const QString &templatePath, const QStringList &guestIds, int copies) override;
    void printList(const QString &templatePath, const QString &group, int copies) override;

    DispatchObject openDocument(const QString &templatePath) override;
    // Fills the group "Customer" with the guest (none for id 0) and, with a document, puts it in
    // and prints it.
    bool mergeCustomer(const DispatchObject &document, int guestId, int copies) override;
    // Puts the group's variables into the open document and prints it, without closing it. False
    // when it was not printed: without a document, or with no office to be reached or a failed
    // print, both told to the user.
    bool printGroup(const DispatchObject &document, const QString &group, int copies);
    void waitForPrinting(const DispatchObject &document) override;
    void closeDocument(const DispatchObject &document) override;
    void setNotPrintedNote(const QString &note) override;

    void addValue(const QString &group, const QString &name, const QString &value) override;
    void clearList(const QString &group, const QString &name) override;
    void clearGroup(const QString &group) override;
    QString getValue(const QString &group, const QString &name) override;

private:
    // Selects the rows of the table whose column key holds the id and adds their variables.
    void addRecords(DBTable table, const QString &key, qint64 id, const QString &group, DBTable nameTable = -1,
                    const QString &prefix = QString());
    // The booking's row, fellow travellers, guest, rental object, owner, payments and, when asked
    // and invoiced, its invoice.
    void fillBooking(const QString &group, int bookingId, bool withInvoice);
    // The payments still on the booking and those on its invoice.
    void addPayments(const QString &group, int bookingId, qint64 invoiceId);
    void fillInvoiceOf(const QString &group, int invoiceId);
    void fillStatement(const QString &group, int statementId);
    void fillStatementOwner(const QString &group);
    qint64 idValue(const QString &group, const QString &name);
    // Fills a new, untitled document made from the template with the group, and prints and
    // closes it or leaves it open. A document that could not be printed stays open.
    DocumentOutcome produce(const QString &templatePath, const QString &group, int copies);
    // Prints the document when the office has a printer for it; else, or when the print fails,
    // shows the document and tells the user which document it was and what became of the
    // group's record.
    bool print(const DispatchObject &document, const QString &group, const QString &templatePath, int copies);
    UnprintedDocument unprinted(const QString &group, const QString &templatePath);
    void fillFields(const DispatchObject &document, const QString &group);
    DispatchObject load(const QString &templatePath, bool hidden);
    bool connectOffice();
    // Starts a new office when the print system offers a printer the running one has not learnt
    // and no document of it is open; false when the new office could not be started.
    bool renewOfficeForNewPrinters();

    KxSQL &m_sql;
    TAppGlobals &m_globals;
    VarManager &m_vars;
    OfficeMaker m_makeOffice;
    std::unique_ptr<KXOpenOffice> m_office;
    QString m_notPrintedNote;
};
