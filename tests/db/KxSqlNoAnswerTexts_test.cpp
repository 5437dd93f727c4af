// What the user reads for each kind of failure that kept a statement from its answer: a German
// sentence that ends with what to do; the database's own, English words only in the detail line.
#include "db/DatabaseWait.h"
#include "db/KxSqlNoAnswer.h"

#include <gtest/gtest.h>

namespace {

// One failure as the driver words it, beside the sentence the user should read for it.
struct FailureText {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    // Given to the error directly, not worked out from the driver's text. It picks the sentence:
    // the two Busy rows without own work have different driver texts and the same sentence.
    SqlFailureKind kind;
    // UTF-8, and possibly several lines, as in the row for the Conflict kind.
    const char *driverText;
    // True while the program itself is building indexes. It changes the sentence for Busy: the
    // same "database is locked" then points to the status line and not to another workstation.
    bool ownWorkBeside;
    // The German part alone; the test adds the detail line, so a change of that line's heading
    // does not touch the table.
    const char *sentence;
};

// clang-format off
const FailureText failureTexts[] = {
    {"AnotherWorkstationWrites", SqlFailureKind::Busy, "database is locked", false,
     "Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben. Bitte versuchen Sie es erneut, sobald er "
     "damit fertig ist."},
    {"TheProgramsOwnIndexBuild", SqlFailureKind::Busy, "database is locked", true,
     "Der Brelvo legt gerade die Suchindizes der Datenbank an. Bitte versuchen Sie es erneut, sobald die Statuszeile "
     "dies nicht mehr meldet."},
    {"ARowLockHeldPastTheWait", SqlFailureKind::Busy,
     "Lock wait timeout exceeded; try restarting transaction QMYSQL: Unable to execute query", false,
     "Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben. Bitte versuchen Sie es erneut, sobald er "
     "damit fertig ist."},
    {"ChangedAtAnotherWorkstation", SqlFailureKind::Conflict,
     "deadlock\nupdate conflicts with concurrent update\nISC ERROR CODE:335544336", false,
     "Die Daten wurden gerade an einem anderen Arbeitsplatz geändert. Bitte versuchen Sie es erneut."},
    {"TheConnectionWasLost", SqlFailureKind::ConnectionLost,
     "Lost connection to server during query QMYSQL: Unable to execute query", false,
     "Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen. Bitte prüfen Sie das Netzwerk und den "
     "Datenbankserver und versuchen Sie es dann erneut."},
    {"TheServerCouldNotBeReached", SqlFailureKind::ConnectionLost,
     "Can't connect to server on '127.0.0.1' (115) QMYSQL: Unable to connect", false,
     "Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen. Bitte prüfen Sie das Netzwerk und den "
     "Datenbankserver und versuchen Sie es dann erneut."},
    {"EveryConnectionTaken", SqlFailureKind::ServerFull, "Too many connections", false,
     "Der Datenbankserver nimmt keine weitere Verbindung an: alle Verbindungen, die er zulässt, sind belegt. Bitte "
     "versuchen Sie es erneut, sobald andere Programme oder Arbeitsplätze ihre Verbindungen beendet haben. Der "
     "Administrator des Servers kann die Höchstzahl der Verbindungen (max_connections) heraufsetzen."},
    {"AStatementOverThePacketLimit", SqlFailureKind::TooLarge,
     "The statement of 100133 bytes is larger than the server's max_allowed_packet of 65536 bytes", false,
     "Die Daten sind größer, als der Datenbankserver in einer Anweisung annimmt (max_allowed_packet); es wurde nichts "
     "gespeichert. Bitte kürzen Sie den Text, oder lassen Sie den Administrator des Servers max_allowed_packet "
     "heraufsetzen."},
    {"AUserWithoutTheRight", SqlFailureKind::NoRights,
     "INSERT command denied to user 'clerk'@'127.0.0.1' for table `agentur`.`cu`", false,
     "Der Benutzer, mit dem der Brelvo an der Datenbank angemeldet ist, hat nicht die Rechte für diese Anweisung; es "
     "wurde nichts gespeichert. Der Administrator des Servers kann ihm die Rechte an der Datenbank geben (GRANT ALL "
     "PRIVILEGES ON <Datenbank>.*)."},
    {"ATextTheColumnCannotHold", SqlFailureKind::TextNotHeld,
     "Incorrect string value: '\\xC5\\x81' for column `agentur`.`cu`.`NAME` at row 1", false,
     "Ein Text enthält Zeichen, die die Tabelle der Datenbank nicht speichern kann, da sie einen anderen Zeichensatz "
     "als utf8mb4 hat; es wurde nichts gespeichert. Der Administrator des Servers kann die Tabellen nach utf8mb4 "
     "umstellen, wie es der Brelvo beim Start nennt; bis dahin lassen Sie diese Zeichen bitte weg."},
    // Told so only where a refusal is not ended by the command's edge, as every refusal is.
    {"TheServerRefused", SqlFailureKind::Refused, "Unknown column 'X' in 'field list'", false,
     "Die Datenbank hat die Anweisung abgelehnt."},
};
// clang-format on

class KxSqlNoAnswerTexts : public ::testing::TestWithParam<FailureText> {};

TEST_P(KxSqlNoAnswerTexts, AGermanSentenceEndingWithWhatToDoAndTheDriversTextAsADetailLine)
{
    const FailureText &c = GetParam();
    // Made before the failure and kept to the end of the test, so that it is there both when the
    // failure is built and when its text is read. In the other rows the optional stays empty.
    std::optional<DatabaseWait::OwnWorkBeside> ownWork;
    if (c.ownWorkBeside)
        ownWork.emplace();
    const KxSqlNoAnswer failure(KxSqlError(QString::fromUtf8(c.driverText), c.kind));

    // Several lines of the driver's come as one.
    const QString detail = QString::fromUtf8(c.driverText).simplified();
    // Compares the whole text, so a missing blank line or a stray word fails too. For the Conflict
    // row the detail reads "deadlock update conflicts with concurrent update ISC ERROR
    // CODE:335544336".
    EXPECT_EQ(failure.userText(),
              QString::fromUtf8(c.sentence) + QStringLiteral("\n\nMeldung der Datenbank: ") + detail);
    // A handler that knows only what() shows the same text, umlauts included, as long as it reads
    // the bytes as UTF-8.
    EXPECT_EQ(QString::fromUtf8(failure.what()), failure.userText());
    // The kind must outlive the wrapping, so that callers can still tell the failures apart
    // without parsing the text.
    EXPECT_EQ(failure.kind(), c.kind);
}

// The driver's text here is a blank and a line break, which is not empty as it stands but has
// nothing left once simplified.
TEST(KxSqlNoAnswerText, ADriverWithoutWordsLeavesNoEmptyDetailLine)
{
    const KxSqlNoAnswer failure(KxSqlError(QStringLiteral(" \n"), SqlFailureKind::ConnectionLost));

    EXPECT_FALSE(failure.userText().contains(QStringLiteral("Meldung der Datenbank")));
    // Ending with the sentence itself also rules out line breaks left over from the omitted
    // detail.
    EXPECT_TRUE(failure.userText().endsWith(QStringLiteral("versuchen Sie es dann erneut.")));
}

// Names each test after its row, such as Kinds/TheConnectionWasLost, where the default would be a
// bare index. The names are read when the tests are registered, before any of them runs.
INSTANTIATE_TEST_SUITE_P(Kinds, KxSqlNoAnswerTexts, ::testing::ValuesIn(failureTexts),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
