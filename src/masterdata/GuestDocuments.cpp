/*
 * Prints guests through a document service, either as one letter per guest from a template opened
 * once or as one list over the guests together. The copies come from a callback that
 * printSerialLetter asks again for each guest and once more at the end.
 */
#include "masterdata/GuestDocuments.h"

#include "app/IDocumentService.h"
#include "app/PrintRun.h"
#include "platform/StrToInt.h"

namespace {

const QString CustomerGroup = QStringLiteral("Customer");
const PrintRunNames LetterNames{QStringLiteral("kein Brief"), QStringLiteral("1 Brief"), QStringLiteral("%1 Briefe"),
                                QStringLiteral("Die Briefe an die folgenden Gäste wurden nicht gedruckt: %1.")};

} // namespace

void printSerialLetter(IDocumentService &documents, const QString &templatePath, const QStringList &guestIds,
                       const CopiesReader &copies)
{
    if (templatePath.isEmpty())
        return;
    const DispatchObject document = documents.openDocument(templatePath);
    if (!document)
        return;
    {
        // The inner block ends the run before the document is closed below.
        PrintRun run(documents, LetterNames);
        for (qsizetype index = 0; index < guestIds.size(); ++index) {
            const QString &id = guestIds[index];
            const bool goesOn = run.next(
                [&] {
                    // An id that is no number is passed on as -1.
                    if (!documents.mergeCustomer(document, SafeStrToInt(id, -1), copies()))
                        return RecordPrint::NotPrinted;
                    documents.waitForPrinting(document);
                    return RecordPrint::Printed;
                },
                guestIds.mid(index + 1));
            // Stopping early skips the closing, so the document stays open.
            if (!goesOn)
                return;
        }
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
        // Cleared first, so that no earlier values of the group mix with the two dates.
        documents.clearGroup(CustomerGroup);
        documents.addValue(CustomerGroup, QStringLiteral("SEARCH.FROM"), birthdays->from);
        documents.addValue(CustomerGroup, QStringLiteral("SEARCH.TO"), birthdays->to);
    }
    documents.printCustomerList(templatePath, guestIds, copies());
}
