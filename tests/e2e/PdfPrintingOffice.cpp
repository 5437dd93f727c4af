/*
 * Puts a layer between the office link and the real office that turns printing into PDF export. A
 * link made here gets a ForwardingSession, whose service manager is wrapped; whatever objects
 * calls on it return are wrapped in turn, so a document reached by any such chain is covered.
 * Wrapped arguments are unwrapped before they reach the office. The session, the export link and
 * the list of PDFs sit in one State shared by the wrappers and links.
 */
#include "PdfPrintingOffice.h"

#include "documents/UnoOfficeSession.h"
#include "platform/AppPaths.h"
#include "support/OfficePrinter.h"

#include <QDir>
#include <QHash>
#include <QThread>

struct PdfPrintingOffice::State {
    QString folder;
    QStringList printed;
    std::shared_ptr<OfficeSession> office;
    // A link of its own over the real office, which stores the documents.
    std::unique_ptr<KXOpenOffice> storing;
};

namespace {

using State = PdfPrintingOffice::State;

QVariant wrapped(const QVariant &value, const std::shared_ptr<State> &state);
QVariant unwrapped(const QVariant &value);

// An office object as the link sees it: every call goes on to the real object, but "print".
class Forwarding : public Dispatch {
public:
    Forwarding(DispatchObject inner, std::shared_ptr<State> state)
        : m_inner(std::move(inner)), m_state(std::move(state))
    {
    }

    const DispatchObject &inner() const { return m_inner; }

    HResult resolveName(const QString &name, MemberId &id) override
    {
        const HResult status = m_inner->resolveName(name, id);
        // invoke receives only the id, so the name is kept here for recognising print later. The
        // table belongs to this one object; an id it has not resolved itself is simply forwarded.
        if (succeeded(status))
            m_names.insert(id, name);
        return status;
    }

    Outcome invoke(MemberId id, Call call, const QVariantList &arguments) override
    {
        if (call == Call::Method && m_names.value(id) == QLatin1String("print"))
            return storeAsPdf();
        // The office must get its own objects back, not the wrappers the link holds.
        QVariantList passed;
        for (const QVariant &argument : arguments)
            passed << unwrapped(argument);
        Outcome outcome = m_inner->invoke(id, call, passed);
        outcome.result = wrapped(outcome.result, m_state);
        return outcome;
    }

private:
    Outcome storeAsPdf()
    {
        // Padded to two digits: 01.pdf, then 02.pdf, and 100.pdf after 99.pdf. The number comes
        // from the PDFs stored so far, so a failed export does not use one up.
        const QString path =
            QDir(m_state->folder)
                .filePath(QStringLiteral("%1.pdf").arg(m_state->printed.size() + 1, 2, 10, QChar(u'0')));
        // Goes through the separate link with the real object, so the export calls do not pass
        // through the forwarding layer.
        const HResult status = m_state->storing->storeDocument(m_inner, path, QStringLiteral("writer_pdf_Export"));
        if (Dispatch::succeeded(status))
            m_state->printed << path;
        // The caller sees the export's status as the result of its print call, so a failed export
        // looks like a failed print.
        return Outcome{status, {}, {}, {}};
    }

    DispatchObject m_inner;
    std::shared_ptr<State> m_state;
    QHash<MemberId, QString> m_names;
};

// Wraps objects, also inside nested lists, and leaves other values alone. A null object stays
// null, so the link's own checks for a missing object still work.
QVariant wrapped(const QVariant &value, const std::shared_ptr<State> &state)
{
    if (value.metaType() == QMetaType::fromType<DispatchObject>()) {
        const DispatchObject object = value.value<DispatchObject>();
        return object ? QVariant::fromValue(DispatchObject(std::make_shared<Forwarding>(object, state))) : value;
    }
    if (value.metaType().id() == QMetaType::QVariantList) {
        QVariantList items;
        for (const QVariant &item : value.toList())
            items << wrapped(item, state);
        return items;
    }
    return value;
}

// The reverse of wrapped(). An object that did not come from this layer, or a null one, passes
// unchanged.
QVariant unwrapped(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<DispatchObject>()) {
        const DispatchObject object = value.value<DispatchObject>();
        if (const auto *forwarding = dynamic_cast<const Forwarding *>(object.get()))
            return QVariant::fromValue(forwarding->inner());
        return value;
    }
    if (value.metaType().id() == QMetaType::QVariantList) {
        QVariantList items;
        for (const QVariant &item : value.toList())
            items << unwrapped(item);
        return items;
    }
    return value;
}

// The real office's session, its service manager seen through a forwarding object.
class ForwardingSession : public OfficeSession {
public:
    explicit ForwardingSession(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    DispatchObject serviceManager() override
    {
        const DispatchObject real = m_state->office->serviceManager();
        return real ? DispatchObject(std::make_shared<Forwarding>(real, m_state)) : real;
    }
    QString connection() const override { return m_state->office->connection(); }

private:
    std::shared_ptr<State> m_state;
};

// Blocks the calling thread; the value must not be negative, since the cast would turn it into a
// very long sleep.
void waitFor(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace

PdfPrintingOffice::PdfPrintingOffice(QString folder) : m_state(std::make_shared<State>())
{
    m_state->folder = std::move(folder);
}

PdfPrintingOffice::~PdfPrintingOffice()
{
    // The export link goes before the session it uses. Both are dropped explicitly because links
    // and wrappers may still hold the State. Links must no longer be used after this, as their
    // sessions reach the office through it.
    m_state->storing.reset();
    m_state->office.reset();
}

std::unique_ptr<KXOpenOffice> PdfPrintingOffice::link()
{
    // Set up on the first call only. If no session can be had, office stays null and the next call
    // tries again.
    if (!m_state->office) {
        // The office asks for a printer before it prints; what it would print is stored as PDF.
        giveOfficeAPrinter(AppPaths::tmpFolder() + QStringLiteral("/OfficeProfile"), QStringLiteral("/dev/null"));
        m_state->office = UnoOfficeSession::shared();
        if (!m_state->office)
            return nullptr;
        // Captures the session, not the State: the State owns this link, and a reference back to
        // it would keep both alive for good.
        const std::shared_ptr<OfficeSession> real = m_state->office;
        m_state->storing = std::make_unique<KXOpenOffice>([real] { return real; }, waitFor);
        m_state->storing->connect();
    }
    const std::shared_ptr<State> state = m_state;
    return std::make_unique<KXOpenOffice>([state] { return std::make_shared<ForwardingSession>(state); }, waitFor);
}

QStringList PdfPrintingOffice::printed() const
{
    return m_state->printed;
}
