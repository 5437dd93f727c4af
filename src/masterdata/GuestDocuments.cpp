#include "masterdata/GuestDocuments.h"

#include "app/IDocumentService.h"
#include "platform/StrToInt.h"

namespace {

const QString CustomerGroup = QStringLiteral("Customer");

} // namespace

void printSerialLetter(IDocumentService &documents, const QString &templatePath, const QStringList &guestIds,
                       const CopiesReader &copies)
{
    if (templatePath.isEmpty())
        return;
    const DispatchObject document = documents.openDocument(templatePath);
    if (!document)
        return;
    for (const QString &id : guestIds) {
        const int count = copies();
        // Without a printer no later letter would be printed either: the user reads the letter
        // that was not printed, told once.
        if (!documents.mergeCustomer(document, SafeStrToInt(id, -1), count))
            return;
        documents.waitForPrinting(document);
    }
    if (copies() > 0)
        documents.closeDocument(document);
}

void printGuestList(IDocumentService &documents, const QString &templatePath, const QStringList &guestIds,
                    const CopiesReader &copies, const std::optional<BirthdayListDates> &birthdays)
{
    if (guestIds.isEmpty() || templatePath.isEmpty())
        return;
    if (birthdays) {
        documents.clearGroup(CustomerGroup);
        documents.addValue(CustomerGroup, QStringLiteral("SEARCH.FROM"), birthdays->from);
        documents.addValue(CustomerGroup, QStringLiteral("SEARCH.TO"), birthdays->to);
    }
    documents.printCustomerList(templatePath, guestIds, copies());
}
