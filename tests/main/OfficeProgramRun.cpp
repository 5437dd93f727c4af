// office_program_run <program folder>: one run of the program, in a process of its own, on a
// program folder another run uses too, with the program's real office and office watch. A test
// drives it through its standard input, one command a line, and reads one answer a line on its
// standard output, beginning with AnswerPrefix:
//   open      a filled document, left open for the user
//   document  a filled document, made and closed again
//   print     a filled document printed in one copy
//   end       the program's end, as the user ends it ("Beenden", "Ja")
// Each answers "ok", or what the program told the user instead; "end" answers "ended", and the
// process then ends.
#include "main/StartUpHarness.h"

#include "documents/DocManager.h"
#include "documents/OfficeWatch.h"
#include "main/DocumentCommands.h"
#include "main/OfficeProgramRun.h"
#include "main/ProgramEnd.h"
#include "platform/DiagButtons.h"

#include <QApplication>
#include <QLocale>
#include <iostream>
#include <string>

namespace {

const QString BookingTemplate = QStringLiteral("Vorlagen/Buchungsbestaetigung.fodt");

QString answerOf(const RecordingDialogService &dialogs, bool done)
{
    if (done && dialogs.texts().isEmpty())
        return QStringLiteral("ok");
    const QString told = dialogs.texts().join(QStringLiteral(" | "));
    return told.isEmpty() ? QStringLiteral("failed") : told;
}

QString run(const std::string &command, StartUpHarness &harness)
{
    harness.dialogs.clear();
    DocManager &documents = DocManager::getInstance();
    if (command == "open")
        return answerOf(harness.dialogs, static_cast<bool>(documents.openDocument(BookingTemplate)));
    if (command == "document") {
        const DispatchObject document = documents.openDocument(BookingTemplate);
        documents.closeDocument(document);
        return answerOf(harness.dialogs, static_cast<bool>(document));
    }
    if (command == "print") {
        documents.printCustomer(BookingTemplate, 0, 1);
        return answerOf(harness.dialogs, true);
    }
    if (command == "end") {
        harness.dialogs.scriptResult(DiagButtons::Ja);
        harness.mainForm->Beenden1Click();
        if (!ModalRunner::endRequested())
            return answerOf(harness.dialogs, false);
        // As the program does once its event loop has returned.
        runProgramEnd();
        return QStringLiteral("ended");
    }
    return QStringLiteral("unknown command");
}

void answer(const QString &text)
{
    std::cout << AnswerPrefix << text.simplified().toStdString() << std::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (argc != 2)
        return 2;
    OfficeWatch::setProgram(QStringLiteral(BRELVO_OFFICE_WATCH));
    StartUpHarness harness(StartUpHarness::Installation::Existing, QString::fromLocal8Bit(argv[1]));
    // Another run of the program works on the same database: a session of its own.
    harness.sessionId = QStringLiteral("00000000000000000000000000000002");
    registerDocumentCommands(harness.registry);
    if (harness.start().startUpOk() != 1) {
        answer(QStringLiteral("the program did not start: ") + harness.shownDialogs().join(QStringLiteral(" | ")));
        return 1;
    }
    answer(QStringLiteral("started"));
    for (std::string command; std::getline(std::cin, command);) {
        const QString result = run(command, harness);
        answer(result);
        if (result == QStringLiteral("ended"))
            break;
    }
    return 0;
}
