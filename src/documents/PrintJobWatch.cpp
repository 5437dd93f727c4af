#include "documents/PrintJobWatch.h"

#include "app/Kxcom.h"

namespace {

enum Member : Dispatch::MemberId {
    JobEvent = 1,
    Disposing,
    ImplementedInterfaces,
};

const QString ListenerInterface = QStringLiteral("com.sun.star.view.XPrintJobListener");

} // namespace

std::optional<PrintJobEnd> PrintJobWatch::end() const
{
    switch (m_state.load()) {
    case Completed:
    case Spooled:
        return PrintJobEnd::Printed;
    case Aborted:
    case JobFailed:
    case SpoolingFailed:
        return PrintJobEnd::Failed;
    default:
        return std::nullopt;
    }
}

Dispatch::HResult PrintJobWatch::resolveName(const QString &name, MemberId &id)
{
    if (name == QLatin1String("printJobEvent"))
        id = JobEvent;
    else if (name == QLatin1String("disposing"))
        id = Disposing;
    else if (name == QLatin1String("Bridge_implementedInterfaces"))
        id = ImplementedInterfaces;
    else
        return UnknownName;
    return Ok;
}

Dispatch::Outcome PrintJobWatch::invoke(MemberId id, Call call, const QVariantList &arguments)
{
    switch (id) {
    case JobEvent: {
        QVariant state;
        KXCom reader;
        if (call == Call::Method &&
            Dispatch::succeeded(reader.GetProperty(arguments.value(0).value<DispatchObject>(), QStringLiteral("State"),
                                                   state)))
            report(state.toInt());
        return Outcome{};
    }
    case Disposing:
        return Outcome{};
    case ImplementedInterfaces:
        return Outcome{Ok, QVariantList{ListenerInterface}, {}, {}};
    default:
        return Outcome{UnknownName, {}, {}, {}};
    }
}
