/*
 * Checks which calls printing a serial letter or a guest list makes on the document service, in
 * which order and with which values. Each test hands the print functions the fixture's recording
 * service, which notes calls in printed and list values in groups, and then compares that record.
 * A letter needs an opened document, so the constructor sets one; a test that wants a failure
 * changes the service before the call.
 */
#include "masterdata/GuestDocuments.h"

#include "masterdata/OwnerList.h"
#include "support/RecordingDispatch.h"
#include "support/RecordingDocumentService.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Printed = RecordingDocumentService::Printed;

const QString Letter = QStringLiteral("/vorlagen/brief.sxw");

class GuestDocuments : public ::testing::Test {
protected:
    GuestDocuments() { documents.openedDocument = RecordingDispatch::create(); }

    // Copies reach the print functions as a callable, so a test can see when they are read and
    // what a throwing reader does. The count is captured by value, because the lambda outlives
    // this call.
    static CopiesReader copiesOf(int count)
    {
        return [count] { return count; };
    }

    // Gives one text per recorded call, with the subject after a blank only if there is one:
    // merging guest 4 becomes "mergeCustomer 4", while "openDocument" stays bare.
    QStringList operations() const
    {
        QStringList names;
        for (const Printed &printed : documents.printed)
            names << printed.operation + (printed.subject.isEmpty() ? QString() : u' ' + printed.subject);
        return names;
    }

    RecordingDocumentService documents;
};

TEST_F(GuestDocuments, ASerialLetterWithoutCopiesStaysOpen)
{
    printSerialLetter(documents, Letter, {"4", "9"}, copiesOf(0));
    EXPECT_THAT(operations(), ElementsAre("openDocument", "mergeCustomer 4", "waitForPrinting", "mergeCustomer 9",
                                          "waitForPrinting"));
    EXPECT_EQ(documents.printed[0].templatePath, Letter);
    // Entry 0 is the opening, so entry 1 is the merge of guest 4.
    EXPECT_EQ(documents.printed[1].copies, 0);
}

TEST_F(GuestDocuments, ASerialLetterWithCopiesIsClosedAtTheEnd)
{
    printSerialLetter(documents, Letter, {"4", "9"}, copiesOf(1));
    EXPECT_THAT(operations(), ElementsAre("openDocument", "mergeCustomer 4", "waitForPrinting", "mergeCustomer 9",
                                          "waitForPrinting", "closeDocument"));
    // Entry 3 is the second letter, after the opening, guest 4 and the wait for it.
    EXPECT_EQ(documents.printed[3].copies, 1);
}

TEST_F(GuestDocuments, ASerialLetterThatCouldNotBePrintedStopsAndStaysOpen)
{
    // The failing merge is still recorded, but no wait, no guest 9 and no closing follow, although
    // one copy would otherwise close the document.
    documents.officeFails = true;
    printSerialLetter(documents, Letter, {"4", "9"}, copiesOf(1));
    EXPECT_THAT(operations(), ElementsAre("openDocument", "mergeCustomer 4"));
}

// The message about the letter not printed says how many were printed before it and names the
// guests whose letters are left, a sentence left out when none is left.
TEST_F(GuestDocuments, ASerialLetterStoppedLaterTellsHowManyLettersWerePrinted)
{
    struct Case {
        int printable;
        QStringList operations;
        const char *note;
    };
    const Case cases[] = {
        {0,
         {"openDocument", "mergeCustomer 4"},
         "Davor wurde kein Brief gedruckt. Die Briefe an die folgenden Gäste wurden nicht gedruckt: 9, 5, 6."},
        {1,
         {"openDocument", "mergeCustomer 4", "waitForPrinting", "mergeCustomer 9"},
         "Davor wurde 1 Brief gedruckt. Die Briefe an die folgenden Gäste wurden nicht gedruckt: 5, 6."},
        {2,
         {"openDocument", "mergeCustomer 4", "waitForPrinting", "mergeCustomer 9", "waitForPrinting",
          "mergeCustomer 5"},
         "Davor wurden 2 Briefe gedruckt. Die Briefe an die folgenden Gäste wurden nicht gedruckt: 6."},
        {3,
         {"openDocument", "mergeCustomer 4", "waitForPrinting", "mergeCustomer 9", "waitForPrinting", "mergeCustomer 5",
          "waitForPrinting", "mergeCustomer 6"},
         "Davor wurden 3 Briefe gedruckt."},
    };
    // The letter after the printable ones fails. With printable 1, guest 4 is printed and 9 fails;
    // the note counts one letter and names only 5 and 6, so the failed guest is not among those
    // left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printable);
        // Starts each case with an empty record. This also replaces the opened document set by the
        // constructor, so it has to be set again.
        documents = RecordingDocumentService();
        documents.openedDocument = RecordingDispatch::create();
        documents.printable = c.printable;
        printSerialLetter(documents, Letter, {"4", "9", "5", "6"}, copiesOf(1));
        EXPECT_EQ(operations(), c.operations);
        EXPECT_EQ(documents.noteWhenNotPrinted, QString::fromUtf8(c.note));
        // Nothing is said about a run that has ended.
        EXPECT_EQ(documents.notPrintedNote, QString());
    }
}

TEST_F(GuestDocuments, ASerialLetterWithoutGuestsOpensAndClosesAndANumberlessGuestIsMinusOne)
{
    printSerialLetter(documents, Letter, {}, copiesOf(2));
    EXPECT_THAT(operations(), ElementsAre("openDocument", "closeDocument"));
    documents.printed.clear();
    printSerialLetter(documents, Letter, {"x"}, copiesOf(0));
    EXPECT_THAT(operations(), ElementsAre("openDocument", "mergeCustomer -1", "waitForPrinting"));
}

TEST_F(GuestDocuments, ASerialLetterEndsWithoutPathOrDocument)
{
    printSerialLetter(documents, QString(), {"4"}, copiesOf(1));
    EXPECT_THAT(documents.printed, IsEmpty());
    // Opening is then tried and recorded but yields no document, so neither a merge nor a closing
    // follows.
    documents.openedDocument.reset();
    printSerialLetter(documents, Letter, {"4"}, copiesOf(1));
    EXPECT_THAT(operations(), ElementsAre("openDocument"));
}

TEST_F(GuestDocuments, CopiesThatAreNoNumberStopTheLetterAtTheFirstGuest)
{
    // The reader throws only when it is called. A record ending at "openDocument" shows that this
    // happens after opening and before the first merge, and that the exception leaves without
    // closing the document.
    const CopiesReader copies = [] { return strictStrToInt(QStringLiteral("eins")); };
    EXPECT_THROW(printSerialLetter(documents, Letter, {"4", "9"}, copies), IntegerConversionError);
    EXPECT_THAT(operations(), ElementsAre("openDocument"));
}

TEST_F(GuestDocuments, AGuestListPassesTheGuestsInOrder)
{
    printGuestList(documents, Letter, {"9", "4"}, copiesOf(2), std::nullopt);
    EXPECT_THAT(documents.printed, ElementsAre(Printed{"printCustomerList", Letter, "9,4", 2, {}}));
    EXPECT_TRUE(documents.groups.empty());
}

TEST_F(GuestDocuments, TheBirthdayListPassesBothShortDates)
{
    // A value left in the group from before. It has to be gone afterwards, so the list does not
    // mix old values with its dates.
    documents.addValue("Customer", "CU.NAME", "alt");
    printGuestList(documents, Letter, {"4"}, copiesOf(1), BirthdayListDates{"28.12.2026", "03.01.2027"});
    EXPECT_THAT(documents.groups["Customer"]["SEARCH.FROM"], ElementsAre("28.12.2026"));
    EXPECT_THAT(documents.groups["Customer"]["SEARCH.TO"], ElementsAre("03.01.2027"));
    EXPECT_EQ(documents.groups["Customer"].count("CU.NAME"), 0U);
    EXPECT_THAT(documents.printed, ElementsAre(Printed{"printCustomerList", Letter, "4", 1, {}}));
}

TEST_F(GuestDocuments, AListWithoutGuestsOrPathPrintsNothing)
{
    // Dates alone are not enough: without guests they must not reach groups either.
    printGuestList(documents, Letter, {}, copiesOf(1), BirthdayListDates{"1", "2"});
    printGuestList(documents, QString(), {"4"}, copiesOf(1), std::nullopt);
    EXPECT_THAT(documents.printed, IsEmpty());
    EXPECT_TRUE(documents.groups.empty());
}

} // namespace
