#include "platform/WorkWindows.h"

#include "platform/DialogService.h"
#include "platform/HeldMessages.h"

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

} // namespace
