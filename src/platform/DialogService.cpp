/*
 * Shows the program's messages and input questions, or records them and answers from a script.
 * Callers reach a front object through instance(); it sets the work's windows aside and passes
 * each request to the service held in an atomic pointer, or to the standard one when that is null.
 * The standard service builds Qt dialogs and maps the pressed button to a result. The recording
 * service notes each request and takes the next scripted answer, falling back to the result of a
 * closed dialog when the script is empty.
 */
#include "platform/DialogService.h"

#include "platform/DiagButtons.h"
#include "platform/MenuPathText.h"
#include "platform/MessageKindIcon.h"
#include "platform/ModalRunner.h"
#include "platform/SentenceLines.h"
#include "platform/WorkWindows.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>
#include <optional>

namespace {
std::atomic<DialogService *> installedService{nullptr};

// The picture the program's dialog shows when it asks for a line of text.
constexpr int InputIcon = 5;

// The button number serves twice: buttonBit makes the mask bit from it, and the box returns it as
// the result.
struct ButtonCaption {
    int button;
    const char *caption;
    QMessageBox::ButtonRole role;
};

// German captions of the standard buttons, in the order they stand in the dialog.
const ButtonCaption standardButtons[] = {
    {MessageButton::Yes, "Ja", QMessageBox::YesRole},
    {MessageButton::No, "Nein", QMessageBox::NoRole},
    {MessageButton::Ok, "OK", QMessageBox::AcceptRole},
    {MessageButton::Cancel, "Abbrechen", QMessageBox::RejectRole},
    {MessageButton::Abort, "Abbrechen", QMessageBox::RejectRole},
    {MessageButton::Retry, "Wiederholen", QMessageBox::AcceptRole},
    {MessageButton::Ignore, "Ignorieren", QMessageBox::AcceptRole},
};

using ButtonResults = QList<std::pair<QAbstractButton *, int>>;

// Runs the box modally; the result of the button pressed, or the fallback when it was closed
// without one.
int answerOf(QMessageBox &box, const ButtonResults &results, int fallback)
{
    // Buttons added with a caption of their own have no standard button value, so the pressed one
    // is found by its pointer after the box has run.
    ModalRunner::exec(box);
    for (const auto &[button, result] : results) {
        if (box.clickedButton() == button)
            return result;
    }
    return fallback;
}

// Hands the request to the installed service with the work's windows aside. A service that holds
// its requests shows nothing yet: the work goes on in view.
template <typename Request> auto ask(const Request &request)
{
    // This must be installed() and not instance(): instance() returns the front that called here,
    // and the request would recurse without end.
    DialogService &installed = DialogService::installed();
    // Being a local, the aside lasts until the request has returned its answer, and it also ends
    // if the request throws.
    std::optional<WorkWindows::Aside> aside;
    if (!installed.holdsRequests())
        aside.emplace();
    return request(installed);
}

// Clears the screen for each request before the installed service takes it, and brings the work's
// windows back once it is answered.
class MessageFront : public DialogService {
public:
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        return ask(
            [&](DialogService &service) { return service.showDiag(title, header, comment, text, icon, buttonMask); });
    }
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override
    {
        return ask([&](DialogService &service) { return service.simpleInput(title, header, comment, preset); });
    }
    QString checkedInput(const QString &title, const QString &header, const QString &comment, const QString &preset,
                         const InputCheck &check) override
    {
        // The check is passed on whole, so the windows stay aside through all repeats of the
        // question. The inherited loop would go through ask again for each try.
        return ask([&](DialogService &service) { return service.checkedInput(title, header, comment, preset, check); });
    }
    void simpleDiag(const QString &comment, const QString &text) override
    {
        ask([&](DialogService &service) { service.simpleDiag(comment, text); });
    }
    int messageBox(MessageKind kind, const QString &text, int buttons) override
    {
        // Passed on without a caption, so the installed service decides which one belongs to the
        // kind.
        return ask([&](DialogService &service) { return service.messageBox(kind, text, buttons); });
    }
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override
    {
        return ask([&](DialogService &service) { return service.captionedMessageBox(kind, caption, text, buttons); });
    }
};

} // namespace

QString messageKindCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Warnung");
    case MessageKind::Error:
        return QStringLiteral("Fehler");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirmation:
        return QStringLiteral("Bestätigung");
    case MessageKind::Plain:
        break;
    }
    // Reached by plain messages, which carry the program's name instead of a kind.
    return QApplication::applicationName();
}

DialogService &DialogService::installed()
{
    static StandardDialogService standard;
    // The pointer is read once, so a change by another thread cannot fall between the test and the
    // use.
    DialogService *service = installedService.load();
    return service ? *service : standard;
}

DialogService &DialogService::instance()
{
    // The front stays the same object whatever is installed, so a reference from here remains
    // valid after setInstance.
    static MessageFront front;
    return front;
}

void DialogService::setInstance(DialogService *service)
{
    // The service is not owned and must outlive its installation; nullptr brings the standard one
    // back.
    installedService.store(service);
}

QString DialogService::checkedInput(const QString &title, const QString &header, const QString &comment,
                                    const QString &preset, const InputCheck &check)
{
    // The same mark that simpleInput returns on cancelling; it ends the loop without being
    // checked.
    const QString cancelled = QStringLiteral("-1");
    QString answer = simpleInput(title, header, comment, preset);
    // A rejected answer becomes the next preset, so the user corrects it instead of starting over:
    // if "1x" fails the check, the question returns with "1x" filled in.
    while (answer != cancelled && !check(answer))
        answer = simpleInput(title, header, comment, answer);
    return answer;
}

// The icon number is not used here; the box shows no picture.
int StandardDialogService::showDiag(const QString &title, const QString &header, const QString &comment,
                                    const QString &text, int, int buttonMask)
{
    QMessageBox box(QMessageBox::NoIcon, title, header, QMessageBox::NoButton);
    box.setInformativeText(comment + QStringLiteral("\n\n") + withSentencesJoined(text));
    ButtonResults results;
    // The result comes from the table and not from the bit: mask 4 shows "Ok" and returns 5. The
    // shared role gives no button precedence over another.
    for (const DiagButton &button : DiagButtons::ofMask(buttonMask))
        results.append({box.addButton(button.caption, QMessageBox::ActionRole), button.result});
    return answerOf(box, results, ShowDiagClosedResult);
}

QString StandardDialogService::simpleInput(const QString &title, const QString &header, const QString &comment,
                                           const QString &preset)
{
    QInputDialog input;
    input.setWindowTitle(title);
    input.setLabelText(header + u'\n' + comment);
    input.setTextValue(preset);
    // An accepted empty line returns an empty text, so it stays distinct from cancelling, which
    // returns "-1".
    return ModalRunner::exec(input) == QDialog::Accepted ? input.textValue() : QStringLiteral("-1");
}

void StandardDialogService::simpleDiag(const QString &, const QString &text)
{
    // The comment is not shown, and the answer is dropped because Ok is the only choice.
    messageBox(MessageKind::Information, text, buttonBit(MessageButton::Ok));
}

int StandardDialogService::messageBox(MessageKind kind, const QString &text, int buttons)
{
    return captionedMessageBox(kind, messageKindCaption(kind), text, buttons);
}

int StandardDialogService::captionedMessageBox(MessageKind kind, const QString &caption, const QString &text,
                                               int buttons)
{
    QMessageBox box(messageKindIcon(kind), caption, withWholeMenuPaths(withSentencesJoined(text)),
                    QMessageBox::NoButton);
    ButtonResults results;
    for (const ButtonCaption &button : standardButtons) {
        // Cancel and Abort share a caption, but each returns its own number, so callers can still
        // tell them apart.
        if (buttons & buttonBit(button.button))
            results.append({box.addButton(QString::fromUtf8(button.caption), button.role), button.button});
    }
    // Closing the box without a button counts as Cancel, even when the mask did not offer it.
    return answerOf(box, results, MessageButton::Cancel);
}

QStringList RecordingDialogService::texts() const
{
    QStringList texts;
    for (const DialogRequest &request : m_requests)
        texts << request.text;
    return texts;
}

std::optional<RecordingDialogService::Answer> RecordingDialogService::nextAnswer()
{
    if (m_script.isEmpty())
        return std::nullopt;
    // Answers are used up from the front, one for each request whatever its type, so the script
    // must follow the order in which the dialogs appear.
    return m_script.takeFirst();
}

int RecordingDialogService::showDiag(const QString &title, const QString &header, const QString &comment,
                                     const QString &text, int icon, int buttonMask)
{
    // The request is noted before an answer is sought, so it is listed even when the script has
    // run out.
    m_requests.append(
        {DialogRequest::Type::ShowDiag, title, header, comment, text, icon, buttonMask, MessageKind::Plain});
    const auto answer = nextAnswer();
    // A scripted result is returned as it stands, without comparing it with the mask.
    return answer ? answer->result : ShowDiagClosedResult;
}

QString RecordingDialogService::simpleInput(const QString &title, const QString &header, const QString &comment,
                                            const QString &preset)
{
    // The preset is stored as the request's text, so texts() lists it among the messages. The mask
    // is 256 + 16 = 272.
    m_requests.append({DialogRequest::Type::SimpleInput, title, header, comment, preset, InputIcon,
                       DiagButtons::Uebernehmen | DiagButtons::Abbruch, MessageKind::Plain});
    const auto answer = nextAnswer();
    return answer ? answer->text : QStringLiteral("-1");
}

void RecordingDialogService::simpleDiag(const QString &comment, const QString &text)
{
    m_requests.append({DialogRequest::Type::SimpleDiag, {}, {}, comment, text, 0, 0, MessageKind::Information});
    // Nothing is returned, yet an answer is taken so that the script stays in step with the
    // requests.
    nextAnswer();
}

int RecordingDialogService::messageBox(MessageKind kind, const QString &text, int buttons)
{
    // The empty caption is recorded as it is; the standard service would fill in the one for the
    // kind.
    return captionedMessageBox(kind, QString(), text, buttons);
}

int RecordingDialogService::captionedMessageBox(MessageKind kind, const QString &caption, const QString &text,
                                                int buttons)
{
    m_requests.append({DialogRequest::Type::MessageBox, caption, {}, {}, text, 0, buttons, kind});
    if (const auto answer = nextAnswer())
        return answer->result;
    // Without a scripted answer, the result depends on the buttons offered.
    return closedMessageBoxResult(buttons);
}
