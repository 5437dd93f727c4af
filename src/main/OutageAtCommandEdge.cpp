#include "main/OutageAtCommandEdge.h"

#include "db/KxSqlNoAnswer.h"
#include "db/SqlTrace.h"
#include "dialogs/Kxdialogclass.h"
#include "widgets/ImmediateNotice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopeGuard>
#include <optional>

namespace {

// Counts the user's input, but not the answer to an outage's message, which ends no command.
class UserInputCount : public QObject {
public:
    static UserInputCount &instance()
    {
        static UserInputCount *count = nullptr;
        if (!count) {
            count = new UserInputCount;
            if (QCoreApplication *application = QCoreApplication::instance()) {
                count->setParent(application);
                application->installEventFilter(count);
            }
        }
        return *count;
    }

    quint64 inputs() const { return m_inputs; }
    bool telling = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!telling && isUserInput(event->type()))
            ++m_inputs;
        return false;
    }

private:
    static bool isUserInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
        }
    }

    quint64 m_inputs = 0;
};

// The last outage told, and the user's input count then.
struct Told {
    SqlFailureKind kind;
    quint64 atInput;
};
std::optional<Told> lastTold;

} // namespace

void tellOutageAtCommandEdge(const KxSqlNoAnswer &outage)
{
    // The statements that led to it are in the trace before the user reads the message.
    SqlTrace::flushAll();
    UserInputCount &input = UserInputCount::instance();
    if (input.telling || (lastTold && lastTold->kind == outage.kind() && lastTold->atInput == input.inputs()))
        return;
    ImmediateNotice::hide();
    input.telling = true;
    const auto told = qScopeGuard([&input, &outage] {
        input.telling = false;
        lastTold = Told{outage.kind(), input.inputs()};
    });
    SimpleDiag(QStringLiteral("Fehler"), outage.userText());
}

void forgetOutagesTold()
{
    lastTold.reset();
}
