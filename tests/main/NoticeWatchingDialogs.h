#pragma once

#include "platform/DialogService.h"
#include "widgets/ImmediateNotice.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <functional>

// Records, with each message, whether a wait notice was still on a window; runs what the user
// does while the message is open.
class NoticeWatchingDialogs : public RecordingDialogService {
public:
    void simpleDiag(const QString &comment, const QString &text) override
    {
        noticeShownWithMessage << noticeShown();
        RecordingDialogService::simpleDiag(comment, text);
        if (whileOpen)
            whileOpen();
    }

    static bool noticeShown()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const auto *notice = window->findChild<QLabel *>(QLatin1String(ImmediateNotice::ObjectName));
            if (notice && notice->isVisible())
                return true;
        }
        return false;
    }

    QList<bool> noticeShownWithMessage;
    std::function<void()> whileOpen;
};
