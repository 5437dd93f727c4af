#include "platform/WorkWindows.h"

#include "platform/DialogService.h"
#include "platform/HeldMessages.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Notes, at each request, which of the watched windows were still shown.
class SeeingDialogs : public RecordingDialogService {
public:
    explicit SeeingDialogs(QList<QWidget *> watched) : m_watched(std::move(watched)) {}

    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        see();
        return RecordingDialogService::showDiag(title, header, comment, text, icon, buttonMask);
    }
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override
    {
        see();
        return RecordingDialogService::simpleInput(title, header, comment, preset);
    }
    void simpleDiag(const QString &comment, const QString &text) override
    {
        see();
        RecordingDialogService::simpleDiag(comment, text);
    }
    // A plain message box comes here too.
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override
    {
        see();
        return RecordingDialogService::captionedMessageBox(kind, caption, text, buttons);
    }

    QList<QStringList> seen;

private:
    void see()
    {
        QStringList shown;
        for (const QWidget *window : m_watched) {
            if (window->isVisible())
                shown << window->objectName();
        }
        seen << shown;
    }

    QList<QWidget *> m_watched;
};

// Whatever the program asks or tells, a wait window shown beside the work has stepped aside
// before the request is taken (a held message, once it is shown), and is back once it is
// answered, as the work goes on; a window not enlisted and an enlisted one shown modally (an
// answer itself) stay.
TEST(WorkWindows, StepAsideForEveryRequestButAWindowShownModallyStays)
{
    QDialog wait;
    wait.setObjectName("wait");
    WorkWindows::enlist(wait);
    QDialog answer;
    answer.setObjectName("answer");
    WorkWindows::enlist(answer);
    QDialog list;
    list.setObjectName("list");
    const std::pair<const char *, std::function<void()>> requests[] = {
        {"showDiag", [] { DialogService::instance().showDiag("T", "H", "C", "Text", 0, 1); }},
        {"simpleInput", [] { DialogService::instance().simpleInput("T", "H", "C", "alt"); }},
        {"checkedInput",
         [] { DialogService::instance().checkedInput("T", "H", "C", "alt", [](const QString &) { return true; }); }},
        {"simpleDiag", [] { DialogService::instance().simpleDiag("C", "Text"); }},
        {"messageBox",
         [] { DialogService::instance().messageBox(MessageKind::Information, "Text", buttonBit(MessageButton::Ok)); }},
        {"captionedMessageBox",
         [] {
             DialogService::instance().captionedMessageBox(MessageKind::Error, "Titel", "Text",
                                                           buttonBit(MessageButton::Ok));
         }},
        {"held message",
         [&wait] {
             HeldMessages held;
             DialogService::instance().messageBox(MessageKind::Information, "Text", buttonBit(MessageButton::Ok));
             // Held, the message is not on the screen yet: the work goes on in view.
             EXPECT_TRUE(wait.isVisible());
             held.show();
         }},
    };
    SeeingDialogs dialogs({&wait, &answer, &list});
    DialogService::setInstance(&dialogs);
    for (const auto &[name, request] : requests) {
        SCOPED_TRACE(name);
        dialogs.seen.clear();
        wait.show();
        answer.setModal(true);
        answer.show();
        list.show();
        request();
        EXPECT_EQ(dialogs.seen, QList<QStringList>{QStringList({"answer", "list"})});
        EXPECT_TRUE(wait.isVisible());
        answer.hide();
    }
    DialogService::setInstance(nullptr);
}

// A wait window its work closed or deleted while the user read the message stays gone.
TEST(WorkWindows, AWindowItsWorkEndedDuringTheRequestStaysGone)
{
    QDialog closed;
    WorkWindows::enlist(closed);
    auto *deleted = new QDialog;
    WorkWindows::enlist(*deleted);
    const QPointer<QDialog> watched(deleted);
    closed.show();
    deleted->show();
    {
        const WorkWindows::Aside aside;
        EXPECT_FALSE(closed.isVisible());
        closed.close();
        delete deleted;
    }
    EXPECT_FALSE(closed.isVisible());
    EXPECT_TRUE(watched.isNull());
}

// Notes, at each message, where a wait beneath it would be shown; a message may ask another.
class NotingUnderMessages : public RecordingDialogService {
public:
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override
    {
        noted << std::pair(WorkWindows::messageOpen(), WorkWindows::underMessages());
        if (nested) {
            nested = false;
            DialogService::instance().messageBox(MessageKind::Information, "Innen", buttonBit(MessageButton::Ok));
        }
        return RecordingDialogService::captionedMessageBox(kind, caption, text, buttons);
    }

    bool nested = true;
    QList<std::pair<bool, QWidget *>> noted;
};

// While messages are open, a wait beneath them belongs on the window the first of them came over,
// never on a message nor on the wait window that stepped aside; with none open, nowhere.
TEST(WorkWindows, OpenMessagesKnowTheWindowTheyCameOver)
{
    QWidget window;
    window.show();
    QDialog wait(&window);
    WorkWindows::enlist(wait);
    wait.show();
    QApplication::setActiveWindow(&wait);
    NotingUnderMessages dialogs;
    DialogService::setInstance(&dialogs);
    EXPECT_FALSE(WorkWindows::messageOpen());
    DialogService::instance().messageBox(MessageKind::Warning, "Aussen", buttonBit(MessageButton::Ok));
    const QList<std::pair<bool, QWidget *>> expected{{true, &window}, {true, &window}};
    EXPECT_EQ(dialogs.noted, expected);
    EXPECT_FALSE(WorkWindows::messageOpen());
    EXPECT_EQ(WorkWindows::underMessages(), nullptr);
    DialogService::setInstance(nullptr);
}

} // namespace
