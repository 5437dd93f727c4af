#pragma once

#include "platform/DialogService.h"
#include "platform/MessageKindIcon.h"
#include "support/WindowsOnScreen.h"

#include <QMessageBox>
#include <QPainter>
#include <functional>

// Records the messages and looks at the screen at the moment each is asked for: the windows then
// shown, and a picture of the screen with a message box standing where the program's would, in
// front of the windows of the run and behind the windows kept on top.
class MessageMoments : public RecordingDialogService {
public:
    struct Moment {
        QString text;
        QStringList shownWindows; // the classes of the windows shown
        QImage screen;
    };

    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        look(MessageKind::Plain, text);
        return RecordingDialogService::showDiag(title, header, comment, text, icon, buttonMask);
    }
    // A plain message box comes here too.
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override
    {
        look(kind, text);
        return RecordingDialogService::captionedMessageBox(kind, caption, text, buttons);
    }

    QList<Moment> moments;

private:
    static bool keptOnTop(const QWidget &window) { return window.windowFlags() & Qt::WindowStaysOnTopHint; }

    static QList<QWidget *> shownWindows()
    {
        QList<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                shown << window;
        }
        return shown;
    }

    static QImage contents(QWidget &window)
    {
        const QImage shown = onScreen(window);
        return shown.isNull() ? window.grab().toImage() : shown;
    }

    void look(MessageKind kind, const QString &text)
    {
        Moment moment{text, {}, {}};
        const QList<QWidget *> shown = shownWindows();
        QRect area;
        QWidget *largest = nullptr;
        for (QWidget *window : shown) {
            moment.shownWindows << QString::fromLatin1(window->metaObject()->className());
            area |= window->geometry();
            if (!keptOnTop(*window) &&
                (!largest || window->width() * window->height() > largest->width() * largest->height()))
                largest = window;
        }
        QMessageBox box(messageKindIcon(kind), messageKindCaption(kind), text, QMessageBox::Ok);
        box.adjustSize();
        box.move((largest ? largest->geometry() : area).center() - box.rect().center());
        box.show();
        QCoreApplication::processEvents();
        area |= box.geometry();
        moment.screen = QImage(area.size(), QImage::Format_RGB32);
        moment.screen.fill(Qt::darkCyan);
        QPainter painter(&moment.screen);
        const auto paint = [&](QWidget &window) {
            painter.drawImage(window.geometry().topLeft() - area.topLeft(), contents(window));
        };
        for (QWidget *window : shown) {
            if (!keptOnTop(*window))
                paint(*window);
        }
        paint(box);
        for (QWidget *window : shown) {
            if (keptOnTop(*window))
                paint(*window);
        }
        box.hide();
        moments << moment;
    }
};
