#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The program's application object. Every command catches its own failures at its edge; an
// exception that still reaches the event loop is written to the trace, shown as an information
// message, and the loop goes on, the handler in which it arose having been left at that point.
class BrelvoApplication : public QApplication {
    Q_OBJECT
public:
    BrelvoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Has the program's failures told by ApplicationEvents1Exception wherever a command's edge catches them.
void installProgramFailureTeller();

// Runs the delivery of an event as a command's edge; when it throws, shows the exception and reports
// the event as not handled.
bool deliverShowingExceptions(const std::function<bool()> &delivery);

// The application's exception handler: the program's own exception's text in an information box;
// for any other exception a German text saying that an unexpected error occurred. A statement the
// engine refused is told as the program's connection tells it, and the program then ends.
void ApplicationEvents1Exception(const std::exception &exception);
