#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Every message, question and one-line input of the program goes through the installed
// DialogService, so tests can record what would be shown and script the answers.

// The platform's standard message dialogs and its plain message box.
enum class MessageKind { Plain, Warning, Error, Information, Confirmation };

// The window caption of a standard dialog of that kind ("Fehler", "Warnung" …).
QString messageKindCaption(MessageKind kind);

// Standard dialog buttons and results, numbered as the modal results that stored settings use.
namespace MessageButton {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MessageButton

struct DialogRequest {
    enum class Type { ShowDiag, SimpleInput, SimpleDiag, MessageBox };

    Type type = Type::MessageBox;
    QString title;
    QString header;
    QString comment;
    QString text;    // the message; the preset text of an input
    int icon = 0;    // ShowDiag: icon index
    int buttons = 0; // ShowDiag: button mask; MessageBox: list of MessageButton values as bits (1 << value)
    MessageKind kind = MessageKind::Plain;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // The program's own message dialog; returns the value of the button pressed.
    virtual int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text,
                         int icon, int buttonMask) = 0;
    // A one-line input; returns the text entered, or "-1" when cancelled.
    virtual QString simpleInput(const QString &title, const QString &header, const QString &comment,
                                const QString &preset) = 0;
    // What a checked input does with an answer: true takes it; false refuses it, after telling
    // why, and the input stays open with the text as typed.
    using InputCheck = std::function<bool(const QString &answer)>;
    // A one-line input that checks every answer but the cancel before it closes; returns the
    // answer taken, or "-1" when cancelled. Without a dialog that stays open, the input is asked
    // again with the refused text.
    virtual QString checkedInput(const QString &title, const QString &header, const QString &comment,
                                 const QString &preset, const InputCheck &check);
    // The platform's information box.
    virtual void simpleDiag(const QString &comment, const QString &text) = 0;
    // A standard dialog of the given kind with the given buttons (bits 1 << MessageButton);
    // returns the MessageButton chosen.
    virtual int messageBox(MessageKind kind, const QString &text, int buttons) = 0;
    // The same box under the caller's own caption; a service that shows no captions ignores it.
    virtual int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons)
    {
        Q_UNUSED(caption);
        return messageBox(kind, text, buttons);
    }
    // Whether the service keeps its requests to show them later rather than now.
    virtual bool holdsRequests() const { return false; }

    // The way in for every request: it has the work windows step aside (see WorkWindows) unless
    // the request is held, then asks the installed service.
    static DialogService &instance();
    // Installs a service (not owned); nullptr restores the standard one.
    static void setInstance(DialogService *service);
    // The service installed, or the standard one: what instance() asks.
    static DialogService &installed();
};

constexpr int buttonBit(int messageButton)
{
    return 1 << messageButton;
}

// What a dialog closed without pressing a button answers: ShowDiag 2; a message box Cancel
// when it offers Cancel, else OK.
constexpr int ShowDiagClosedResult = 2;
constexpr int closedMessageBoxResult(int buttons)
{
    return (buttons & buttonBit(MessageButton::Cancel)) ? MessageButton::Cancel : MessageButton::Ok;
}

// Plain Qt message boxes with German captions, run through the ModalRunner; the program installs
// its own dialogs on top.
class StandardDialogService : public DialogService {
public:
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override;
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override;
    void simpleDiag(const QString &comment, const QString &text) override;
    int messageBox(MessageKind kind, const QString &text, int buttons) override;
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override;
};

// Records every request and answers from a script; without a scripted answer it gives the
// cancel answer of the dialog (ShowDiag 2, input "-1", message box Cancel when offered, else OK).
class RecordingDialogService : public DialogService {
public:
    struct Answer {
        int result = 0;
        QString text;
    };

    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override;
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override;
    void simpleDiag(const QString &comment, const QString &text) override;
    int messageBox(MessageKind kind, const QString &text, int buttons) override;
    // Recorded as a message box with the caption as its title.
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override;

    void scriptResult(int result) { m_script.append(Answer{result, {}}); }
    void scriptText(const QString &text) { m_script.append(Answer{0, text}); }

    const QList<DialogRequest> &requests() const { return m_requests; }
    // The text of every request, in order.
    QStringList texts() const;
    void clear()
    {
        m_requests.clear();
        m_script.clear();
    }

private:
    std::optional<Answer> nextAnswer();

    QList<DialogRequest> m_requests;
    QList<Answer> m_script;
};
