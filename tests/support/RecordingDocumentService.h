#pragma once

#include "app/IDocumentService.h"

#include <QList>
#include <functional>
#include <map>
#include <ostream>

// Records every document asked for, in order, and keeps the variable store in memory.
class RecordingDocumentService : public IDocumentService {
public:
    struct Printed {
        QString operation; // "printBooking", "printList", ...
        QString templatePath;
        QString subject; // the record id, the group, or the ids joined by ","
        int copies = 0;
        QMap<QString, QString> fields;
        bool operator==(const Printed &) const = default;
    };

    void printBooking(const QString &path, int id, int copies) override { record("printBooking", path, id, copies); }
    DocumentOutcome printInvoice(const QString &path, int id, int copies) override
    {
        record("printInvoice", path, id, copies);
        return outcome();
    }
    void printInvoiceDetails(const QString &path, int id, int copies) override
    {
        record("printInvoiceDetails", path, id, copies);
    }
    void printInvoiceCancel(const QString &path, int id, int copies) override
    {
        record("printInvoiceCancel", path, id, copies);
    }
    DocumentOutcome printOwnerInvoice(const QMap<QString, QString> &fields, const QString &path, int id,
                                      int copies) override
    {
        printed.append({"printOwnerInvoice", path, QString::number(id), copies, fields});
        return outcome();
    }
    DocumentOutcome printOwnerInvoiceDetails(const QString &path, int id, int copies) override
    {
        record("printOwnerInvoiceDetails", path, id, copies);
        return outcome();
    }
    void printOwnerInvoiceCancel(const QString &path, int id, int copies) override
    {
        record("printOwnerInvoiceCancel", path, id, copies);
    }
    void printCustomer(const QString &path, int id, int copies) override { record("printCustomer", path, id, copies); }
    void printOwner(const QString &path, int id, int copies) override { record("printOwner", path, id, copies); }
    void printCustomerList(const QString &path, const QStringList &ids, int copies) override
    {
        printed.append({"printCustomerList", path, ids.join(u','), copies, {}});
    }
    void printList(const QString &path, const QString &group, int copies) override
    {
        printed.append({"printList", path, group, copies, {}});
    }

    DispatchObject openDocument(const QString &path) override
    {
        printed.append({"openDocument", path, {}, 0, {}});
        return openedDocument;
    }
    bool mergeCustomer(const DispatchObject &, int guestId, int copies) override
    {
        printed.append({"mergeCustomer", {}, QString::number(guestId), copies, {}});
        return outcome() == DocumentOutcome::Done;
    }
    void waitForPrinting(const DispatchObject &) override { printed.append({"waitForPrinting", {}, {}, 0, {}}); }
    void closeDocument(const DispatchObject &) override { printed.append({"closeDocument", {}, {}, 0, {}}); }
    void setNotPrintedNote(const QString &note) override { notPrintedNote = note; }

    void addValue(const QString &group, const QString &name, const QString &value) override
    {
        groups[group][name].append(value);
    }
    void clearList(const QString &group, const QString &name) override { groups[group][name].clear(); }
    void clearGroup(const QString &group) override { groups[group].clear(); }
    QString getValue(const QString &group, const QString &name) override { return groups[group][name].value(0); }

    QList<Printed> printed;
    // What openDocument gives; empty by default, as when the template cannot be opened.
    DispatchObject openedDocument;
    bool officeFails = false; // an invoice or a letter is recorded as asked for, but reported not produced
    // How many documents print before the printer is gone; -1 for all.
    int printable = -1;
    // What the caller had said about its run when the first document was not printed.
    QString notPrintedNote;
    QString noteWhenNotPrinted;
    std::map<QString, std::map<QString, QStringList>> groups;
    // Runs while a document of an outcome is made, as the office takes its time.
    std::function<void()> whileMaking;

private:
    DocumentOutcome outcome()
    {
        if (whileMaking)
            whileMaking();
        if (officeFails)
            return DocumentOutcome::NotMade;
        if (printable < 0 || printable-- > 0)
            return DocumentOutcome::Done;
        printable = 0;
        if (noteWhenNotPrinted.isEmpty())
            noteWhenNotPrinted = notPrintedNote;
        return DocumentOutcome::NotPrinted;
    }
    void record(const char *operation, const QString &path, int id, int copies)
    {
        printed.append({QString::fromLatin1(operation), path, QString::number(id), copies, {}});
    }
};

inline void PrintTo(const RecordingDocumentService::Printed &printed, std::ostream *out)
{
    *out << printed.operation.toStdString() << "(" << printed.templatePath.toStdString() << ", "
         << printed.subject.toStdString() << ", x" << printed.copies << ")";
}
