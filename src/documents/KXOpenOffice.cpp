/*
 * Drives a LibreOffice process over its UNO automation objects: connects to it, loads, fills,
 * prints, stores and closes documents, and sets up the office's socket in its settings file.
 * connect() comes first and builds a chain from the session's service manager through the URL
 * resolver to the remote desktop; later calls work on the objects that chain left in the members.
 * Loading uses the current desktop, which is the local one until the remote one replaces it. Waits
 * for the office, the printer and the print job share one polling loop that keeps the program's
 * events running and shows a notice. Failures come back as null objects, status values or negative
 * codes.
 */
#include "documents/KXOpenOffice.h"

#include "documents/OfficeWaitNotice.h"
#include "documents/UnoOfficeSession.h"
#include "platform/AppPaths.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

const QString SettingsFileBelowInstallation = QStringLiteral("/share/registry/data/org/openoffice/Setup.xcu");
const QByteArray ConnectionProperty = QByteArrayLiteral("ooSetupConnectionURL");
const QByteArray OfficeNodeTag = QByteArrayLiteral("<node oor:name=\"Office\">");
const QByteArray SocketSetting = QByteArrayLiteral("\n<prop oor:name=\"ooSetupConnectionURL\" oor:type=\"xs:string\">\n"
                                                   "<value>socket,host=localhost,port=8100;urp;</value>\n"
                                                   "</prop>");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The file's lines, whichever line ends it uses.
QByteArrayList linesOf(QByteArray text)
{
    // The pair goes first: replacing single carriage returns before it would turn one CRLF into
    // two line ends.
    text.replace(LineEnd, "\n");
    text.replace('\r', '\n');
    QByteArrayList lines = text.split('\n');
    // A text ending in a line end splits into a last empty piece. Keeping it would add a blank
    // line when the lines are written back, so "a\r\nb\n" gives just "a" and "b".
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

const QString PropertyValueType = QStringLiteral("com.sun.star.beans.PropertyValue");
const QString DesktopService = QStringLiteral("com.sun.star.frame.Desktop");
const QString PrinterServerService = QStringLiteral("com.sun.star.awt.PrinterServer");
// The printer the office describes when the system offers none: printing to it ends nowhere.
const QString StandInPrinter = QStringLiteral("Generic Printer");
const QString UserFieldMasterPrefix = QStringLiteral("com.sun.star.text.FieldMaster.User.");
const QString PrintNotEnded =
    QStringLiteral("Der Druck wurde nach 120 Sekunden nicht beendet. Das Dokument bleibt geöffnet.");
const QString JobEndNotReported =
    QStringLiteral("Das Ende des Drucks wurde nicht gemeldet; bitte prüfen Sie den Ausdruck.");
const QString AwaitingOffice = QStringLiteral("Warten auf LibreOffice …");
const QString AwaitingPrinter = QStringLiteral("Warten, bis der Drucker frei ist …");
const QString AwaitingJobEnd = QStringLiteral("Warten auf das Ende des Drucks …");

// The office answers within five minutes of its start, or not at all: a first start on a busy
// machine builds its profile and can take minutes.
constexpr int64_t ResolveLimitMs = 300'000;
// 300000 / 250 allows 1200 pauses before resolve() gives up.
constexpr int ResolvePauseMs = 250;
// The text of PrintNotEnded names these 120 seconds, so the two have to change together.
constexpr int64_t PrintLimitMs = 120'000;
constexpr int PrintPollMs = 200;

// Wraps an object for an argument or property list. The parameter type makes the variant hold a
// DispatchObject even when a derived pointer such as the print job watch is passed in.
QVariant handle(const DispatchObject &object)
{
    return QVariant::fromValue(object);
}

// Integers and booleans as the signed value of their lower 16 bits; true is the automation
// world's -1.
std::optional<QString> integerText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return QString::number(value.toBool() ? -1 : 0);
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Values that fit 16 signed bits stay as they are; 65535 becomes -1, and 70000 keeps its
        // lower bits and becomes 4464.
        return QString::number(static_cast<qint16>(value.toULongLong() & 0xFFFFu));
    default:
        return std::nullopt;
    }
}

} // namespace

KXOpenOffice::KXOpenOffice() : KXOpenOffice(getInstallPath()) {}

KXOpenOffice::KXOpenOffice(QString installFolder)
    : m_installFolder(std::move(installFolder)), m_sessions(UnoOfficeSession::shared), m_pause(pauseWithEvents),
      m_systemPrinters(printSystemPrinters), m_notice(OfficeWaitNotice::show), m_host(QStringLiteral("localhost")),
      m_port(QStringLiteral("8100"))
{
}

// Takes every outside dependency from the caller and leaves the installation folder empty, so
// isSocketConfigured() gives 0 and configureSocket() gives false on such an object.
KXOpenOffice::KXOpenOffice(OfficeSessionSource sessions, Pause pause, SystemPrinters systemPrinters, WaitNotice notice)
    : m_sessions(std::move(sessions)), m_pause(std::move(pause)), m_systemPrinters(std::move(systemPrinters)),
      m_notice(std::move(notice)), m_host(QStringLiteral("localhost")), m_port(QStringLiteral("8100"))
{
}

QStringList KXOpenOffice::printSystemPrinters()
{
    QStringList printers = QPrinterInfo::availablePrinterNames();
    // The system's default first: a document without a printer of its own goes there.
    const QString standard = QPrinterInfo::defaultPrinterName();
    // The default is moved to the front only if it was in the list, so an empty or unavailable
    // default name never becomes a printer. checkPrinter() relies on this order when it picks a
    // replacement.
    if (printers.removeOne(standard))
        printers.prepend(standard);
    return printers;
}

void KXOpenOffice::pauseWithEvents(int milliseconds)
{
    // Not an event loop of its own: one would not run at all once the program's end was asked for.
    QTimer end;
    end.setSingleShot(true);
    // The timer is also what wakes the last wait: WaitForMoreEvents blocks until something
    // arrives, and without other events that is the timer's own end.
    end.start(milliseconds);
    // A click would start a second command in the middle of this one.
    while (end.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

bool KXOpenOffice::officeRunning() const
{
    return m_session && m_session->isRunning();
}

// Runs all seven steps even after a failure; a step whose input is missing returns its own code
// without calling the office. The braces evaluate the steps from left to right, which the chain
// needs. The last failing code wins: when the resolver cannot reach the office, -8 is followed by
// -16, -32 and -64, and the result is -64. A result of -2 means that the local desktop alone
// failed.
int KXOpenOffice::connect()
{
    // Remembered so that checkPrinter() can tell a printer the system has since dropped from one
    // that exists only in the office's settings.
    m_systemPrintersAtConnect = m_systemPrinters();
    int result = 0;
    for (int code : {createServiceManager(), createDesktop(), createUrlResolver(), resolve(), getDefaultContext(),
                     getRemoteServiceManager(), createRemoteDesktop()}) {
        if (code != 0)
            result = code;
    }
    return result;
}

int KXOpenOffice::createServiceManager()
{
    // The session is fetched once and kept, so a repeated connect() works with the same one.
    if (!m_session && m_sessions)
        m_session = m_sessions();
    m_serviceManager = m_session ? m_session->serviceManager() : nullptr;
    return m_serviceManager ? 0 : -1;
}

int KXOpenOffice::createDesktop()
{
    if (!m_serviceManager)
        return -2;
    m_localDesktop = CallMethodObject(m_serviceManager, QStringLiteral("createInstance"), {DesktopService});
    // Serves as the current desktop until createRemoteDesktop() succeeds in being reached; without
    // a remote service manager it stays in place.
    m_currentDesktop = m_localDesktop;
    return m_localDesktop ? 0 : -2;
}

int KXOpenOffice::createUrlResolver()
{
    if (!m_serviceManager)
        return -4;
    m_urlResolver = CallMethodObject(m_serviceManager, QStringLiteral("createInstance"),
                                     {QStringLiteral("com.sun.star.bridge.UnoUrlResolver")});
    return m_urlResolver ? 0 : -4;
}

int KXOpenOffice::resolve()
{
    if (!m_urlResolver || !m_session)
        return -8;
    // The address is the session's own connection text between the protocol name and the name of
    // the object asked for.
    const QString url =
        QStringLiteral("uno:") + m_session->connection() + QStringLiteral(";urp;StarOffice.ServiceManager");
    // An office started a moment ago does not listen yet; one that has ended never will.
    pauseWhile(
        [&] {
            m_remoteObject = CallMethodObject(m_urlResolver, QStringLiteral("resolve"), {url});
            // Goes on only while there is no answer and the process still runs. The first attempt
            // is made before any pause, so an office that already listens is reached without a
            // notice.
            return !m_remoteObject && m_session->isRunning();
        },
        ResolveLimitMs, ResolvePauseMs, AwaitingOffice);
    return m_remoteObject ? 0 : -8;
}

int KXOpenOffice::getDefaultContext()
{
    if (!m_remoteObject)
        return -16;
    m_defaultContext =
        CallMethodObject(m_remoteObject, QStringLiteral("getPropertyValue"), {QStringLiteral("DefaultContext")});
    return m_defaultContext ? 0 : -16;
}

int KXOpenOffice::getRemoteServiceManager()
{
    if (!m_defaultContext)
        return -32;
    m_remoteServiceManager = CallGetter(m_defaultContext, QStringLiteral("getServiceManager"));
    return m_remoteServiceManager ? 0 : -32;
}

int KXOpenOffice::createRemoteDesktop()
{
    if (!m_remoteServiceManager)
        return -64;
    // The last argument first: the context, then the service name.
    m_remoteDesktop = CallMethodObject(m_remoteServiceManager, QStringLiteral("createInstanceWithContext"),
                                       {handle(m_defaultContext), DesktopService});
    m_currentDesktop = m_remoteDesktop;
    return m_remoteDesktop ? 0 : -64;
}

// A PropertyValue is a plain UNO structure, not a service, so it comes from the bridge's
// Bridge_GetStruct and not from createInstance.
DispatchObject KXOpenOffice::createPropertyValue()
{
    if (!m_serviceManager)
        return nullptr;
    return CallMethodObject(m_serviceManager, QStringLiteral("Bridge_GetStruct"), {PropertyValueType});
}

// This setter and the two after it report success for a null object although nothing was written.
// A caller to whom the difference matters checks the object first, as createUserFieldMaster()
// does.
KXCom::HResult KXOpenOffice::setPropertyText(const DispatchObject &object, const QString &name, const QString &text)
{
    return object ? PutPropertyString(object, name, text) : Dispatch::Ok;
}

KXCom::HResult KXOpenOffice::setPropertyShort(const DispatchObject &object, const QString &name, qint16 value)
{
    return object ? PutPropertyShort(object, name, value) : Dispatch::Ok;
}

KXCom::HResult KXOpenOffice::setPropertyBool(const DispatchObject &object, const QString &name, bool value)
{
    return object ? PutPropertyBool(object, name, value) : Dispatch::Ok;
}

// The text is left untouched for a null object, a failed read and a value that is neither a string
// nor an integer or boolean, and the first and last of these still report success. Callers
// therefore start with a text of their own.
KXCom::HResult KXOpenOffice::getPropertyText(const DispatchObject &object, const QString &name, QString &text)
{
    if (!object)
        return Dispatch::Ok;
    QVariant value;
    const HResult status = GetProperty(object, name, value);
    if (!Dispatch::succeeded(status))
        return status;
    if (const std::optional<QString> number = integerText(value))
        text = *number;
    else if (value.metaType().id() == QMetaType::QString)
        text = value.toString();
    return status;
}

QString KXOpenOffice::toFileUrl(const QString &path)
{
    QString local = path;
    local.replace(u'\\', u'/');
    // A path with a drive letter still starts at the root of the URL.
    if (!local.startsWith(u'/'))
        local.prepend(u'/');
    return QUrl::fromLocalFile(local).toString(QUrl::FullyEncoded);
}

// The variant's exact type decides how the value is written: a bool as boolean, a qint16 as short,
// anything else as text. A plain int would therefore arrive as a string. If either part cannot be
// written the result is null, so no half-filled property is handed on.
DispatchObject KXOpenOffice::newProperty(const QString &name, const QVariant &value)
{
    const DispatchObject property = createPropertyValue();
    if (!property || !Dispatch::succeeded(PutPropertyString(property, QStringLiteral("Name"), name)))
        return nullptr;
    HResult status = Dispatch::Ok;
    if (value.metaType().id() == QMetaType::Bool)
        status = PutPropertyBool(property, QStringLiteral("Value"), value.toBool());
    else if (value.metaType().id() == QMetaType::Short)
        status = PutPropertyShort(property, QStringLiteral("Value"), value.value<qint16>());
    else
        status = PutPropertyString(property, QStringLiteral("Value"), value.toString());
    return Dispatch::succeeded(status) ? property : nullptr;
}

DispatchObject KXOpenOffice::loadDocument(const QString &path, DispatchObject property, bool hidden)
{
    if (!property)
        property = createPropertyValue();
    if (!m_currentDesktop)
        return nullptr;
    QString url = QStringLiteral("private:factory/swriter");
    if (path.contains(QStringLiteral("file://")))
        url = path;
    else if (!path.isEmpty())
        url = toFileUrl(path);
    QVariantList properties{handle(property)};
    if (hidden)
        properties.append(handle(newProperty(QStringLiteral("Hidden"), true)));
    // The last argument first.
    return CallMethodObject(m_currentDesktop, QStringLiteral("loadComponentFromURL"),
                            {properties, false, QStringLiteral("_blank"), url});
}

// Walks the name and value pairs of the document's printer and hands each readable one to the
// entry callback. An element that holds no object is skipped; a pair with an unreadable half calls
// readFailed and the walk goes on. An empty description calls neither.
void KXOpenOffice::readPrinterDescription(const DispatchObject &document, const PrinterEntry &entry,
                                          const std::function<void()> &readFailed)
{
    for (const QVariant &element : getPrinter(document).toList()) {
        const DispatchObject item = element.value<DispatchObject>();
        if (!item)
            continue;
        QString name;
        QString value;
        if (Dispatch::succeeded(getPropertyText(item, QStringLiteral("Name"), name)) &&
            Dispatch::succeeded(getPropertyText(item, QStringLiteral("Value"), value)))
            entry(name, value);
        else
            readFailed();
    }
}

KXOpenOffice::PrinterState KXOpenOffice::printerState(const DispatchObject &document, bool &failureReported)
{
    PrinterState state = PrinterState::Unknown;
    readPrinterDescription(
        document,
        [&](const QString &name, const QString &value) {
            // The flag arrives through getPropertyText(), where a boolean true reads "-1" and
            // false reads "0"; anything but zero means busy. Without this entry the state stays
            // Unknown, which ends the wait.
            if (name == QStringLiteral("IsBusy"))
                state = SafeStrToInt(value, 0) != 0 ? PrinterState::Busy : PrinterState::Idle;
        },
        [&] {
            // The flag belongs to the caller and lasts for a whole wait, so a description that
            // keeps failing is reported once and not again at every poll 200 milliseconds later.
            if (!failureReported)
                DialogService::instance().messageBox(
                    MessageKind::Error, getLastErrorText() + QStringLiteral(": ") + getExcepInfo().description,
                    buttonBit(MessageButton::Ok));
            failureReported = true;
        });
    return state;
}

// True when the printer is not, or no longer, reported busy, also for a null document. False only
// after 120000 / 200 = 600 pauses, once the user has been told that the document stays open;
// closeDocument() must not close it then.
bool KXOpenOffice::waitForPrinting(const DispatchObject &document)
{
    if (!document)
        return true;
    bool failureReported = false;
    // An office that no longer describes its printer, or says nothing of being busy, has ended
    // the print or will never end it: waiting on would only hold the program.
    if (pauseWhile([&] { return printerState(document, failureReported) == PrinterState::Busy; }, PrintLimitMs,
                   PrintPollMs, AwaitingPrinter))
        return true;
    DialogService::instance().messageBox(MessageKind::Warning, PrintNotEnded, buttonBit(MessageButton::Ok));
    return false;
}

KXCom::HResult KXOpenOffice::closeDocument(const DispatchObject &document, int option)
{
    if (!document)
        return Dispatch::Ok;
    if (!waitForPrinting(document)) {
        // The user was told the document stays open: it has to be seen.
        showDocument(document);
        return Dispatch::Failed;
    }
    // Option 1 passes false to close, every other value true. In UNO, true hands the ownership to
    // whoever objects to the closing, who then has to close the document later.
    return CallMethod(document, QStringLiteral("close"), {option != 1});
}

// Prints and, where the document accepts a listener, waits for the job's reported end. Without a
// listener the status of the print call is all there is to go by.
KXCom::HResult KXOpenOffice::printDocument(const DispatchObject &document, int copies)
{
    if (!document)
        return Dispatch::Ok;
    // CopyCount is a short in UNO, and newProperty() writes a short only for a qint16, hence the
    // cast.
    const DispatchObject copyCount =
        newProperty(QStringLiteral("CopyCount"), QVariant::fromValue(static_cast<qint16>(copies)));
    const DispatchObject wait = newProperty(QStringLiteral("Wait"), true);
    if (!copyCount || !wait)
        return Dispatch::Failed;
    const auto watch = std::make_shared<PrintJobWatch>();
    const QVariant listener = handle(watch);
    // The listener is added before the print call, because a short job could otherwise end before
    // anyone listens. The same variant is used later to remove it.
    const bool watching = Dispatch::succeeded(CallMethod(document, QStringLiteral("addPrintJobListener"), {listener}));
    // Both properties form one sequence argument. The explicit QVariant around the list keeps them
    // from being taken as two separate arguments.
    const HResult status =
        CallMethod(document, QStringLiteral("print"), {QVariant(QVariantList{handle(copyCount), handle(wait)})});
    if (!watching)
        return status;
    const std::optional<PrintJobEnd> end = Dispatch::succeeded(status) ? waitForJobEnd(*watch) : std::nullopt;
    // Removed on every path once it was added, also after a failed print.
    CallMethod(document, QStringLiteral("removePrintJobListener"), {listener});
    if (!Dispatch::succeeded(status))
        return status;
    // Only a reported failure counts as one. An end that was never reported is taken as printed,
    // so that the caller does not treat the document as unprinted; waitForJobEnd() has already
    // asked the user to check if its limit ran out.
    return end == PrintJobEnd::Failed ? Dispatch::Failed : Dispatch::Ok;
}

// Repeats the check with pauses between until it no longer holds (true) or the limit is used up
// (false). The limit counts pauses, not the time spent inside the check: 120000 and 200 give up to
// 600 pauses and 601 checks. The check runs before the first pause, so nothing is shown when there
// is nothing to wait for.
bool KXOpenOffice::pauseWhile(const std::function<bool()> &holds, int64_t limitMs, int pauseMs, const QString &awaited)
{
    bool noticed = false;
    // An empty text ends the notice. The guard does this on both returns, and only if a pause had
    // begun.
    const auto endNotice = qScopeGuard([&] {
        if (noticed && m_notice)
            m_notice(QString());
    });
    for (int64_t pauses = 0; holds(); ++pauses) {
        if (pauses >= limitMs / pauseMs)
            return false;
        if (!noticed && m_notice)
            m_notice(awaited);
        noticed = true;
        m_pause(pauseMs);
    }
    return true;
}

// Stops at once when the watch has heard nothing, as there is then no end to wait for. The result
// is empty in that case and also when the limit runs out, but only the latter is told to the user.
std::optional<PrintJobEnd> KXOpenOffice::waitForJobEnd(const PrintJobWatch &watch)
{
    // The office tells the job's end after the print call has returned, from another thread.
    if (!pauseWhile([&] { return watch.heard() && !watch.end(); }, PrintLimitMs, PrintPollMs, AwaitingJobEnd))
        DialogService::instance().messageBox(MessageKind::Warning, JobEndNotReported, buttonBit(MessageButton::Ok));
    return watch.end();
}

QStringList KXOpenOffice::printerNames()
{
    // Asks the connected office when there is one, since its printers are the ones that count for
    // the documents; the local service manager is the fallback before that.
    const DispatchObject server =
        m_remoteServiceManager
            ? CallMethodObject(m_remoteServiceManager, QStringLiteral("createInstanceWithContext"),
                               {handle(m_defaultContext), PrinterServerService})
            : CallMethodObject(m_serviceManager, QStringLiteral("createInstance"), {PrinterServerService});
    QStringList names;
    for (const QVariant &name : CallMethodVariant(server, QStringLiteral("getPrinterNames")).toList())
        names << name.toString();
    return names;
}

// Empty when the description names no printer. Unlike printerState(), unreadable entries pass
// without a message.
QString KXOpenOffice::documentPrinter(const DispatchObject &document)
{
    QString printer;
    readPrinterDescription(
        document,
        [&](const QString &name, const QString &value) {
            if (name == QStringLiteral("Name"))
                printer = value;
        },
        [] {});
    return printer;
}

// Leaves a usable printer alone and otherwise gives the document another one. Ready means that the
// document can be printed now, NoPrinter that the system offers none, and NotLearnt that it offers
// some but none could be set on the document.
KXOpenOffice::PrinterCheck KXOpenOffice::checkPrinter(const DispatchObject &document)
{
    const QStringList systemPrinters = m_systemPrinters();
    const QStringList known = printerNames();
    const QString printer = documentPrinter(document);
    // A printer of the office's own settings was never the print system's.
    const bool stillThere = !m_systemPrintersAtConnect.contains(printer) || systemPrinters.contains(printer);
    if (!printer.isEmpty() && printer != StandInPrinter && known.contains(printer) && stillThere)
        return PrinterCheck::Ready;
    // The first printer that the office knows and the document accepts wins, so the system's
    // default is tried before the others when the list comes from printSystemPrinters().
    for (const QString &systemPrinter : systemPrinters) {
        if (known.contains(systemPrinter) &&
            Dispatch::succeeded(
                CallMethod(document, QStringLiteral("setPrinter"),
                           {QVariant(QVariantList{handle(newProperty(QStringLiteral("Name"), systemPrinter))})})))
            return PrinterCheck::Ready;
    }
    return systemPrinters.isEmpty() ? PrinterCheck::NoPrinter : PrinterCheck::NotLearnt;
}

// One common printer is enough, because checkPrinter() can then move a document to it. With no
// system printers there is nothing the office could have missed, so the answer is true.
bool KXOpenOffice::knowsSystemPrinters()
{
    const QStringList systemPrinters = m_systemPrinters();
    if (systemPrinters.isEmpty())
        return true;
    const QStringList known = printerNames();
    return std::any_of(systemPrinters.cbegin(), systemPrinters.cend(),
                       [&known](const QString &printer) { return known.contains(printer); });
}

bool KXOpenOffice::hasOpenDocuments()
{
    const DispatchObject components = CallGetter(m_currentDesktop, QStringLiteral("getComponents"));
    const DispatchObject open = CallGetter(components, QStringLiteral("createEnumeration"));
    // A call that yields no value reads as false, which is the same answer as no open document.
    return CallMethodVariant(open, QStringLiteral("hasMoreElements")).toBool();
}

// The session pointer stays set, so a later connect() on this object would go on with the same
// session; a fresh one needs a new KXOpenOffice.
void KXOpenOffice::retireOffice()
{
    if (m_session)
        m_session->retire();
}

// Makes the window of a document visible, which one loaded as hidden needs before the user can
// work with it. The status is that of setVisible; a failed activation does not change it.
KXCom::HResult KXOpenOffice::showDocument(const DispatchObject &document)
{
    const DispatchObject frame = CallGetter(getCurrentController(document), QStringLiteral("getFrame"));
    const DispatchObject window = CallGetter(frame, QStringLiteral("getContainerWindow"));
    if (!window)
        return Dispatch::Failed;
    const HResult shown = CallMethod(window, QStringLiteral("setVisible"), {true});
    // The document the user has to see is the one in front.
    CallMethod(frame, QStringLiteral("activate"), {});
    return shown;
}

// Writes a copy to the path: storeToURL leaves the document's own location as it was. An empty
// filter name leaves the format to the office.
KXCom::HResult KXOpenOffice::storeDocument(const DispatchObject &document, const QString &path, const QString &filter)
{
    if (!document)
        return Dispatch::Ok;
    QVariantList properties;
    if (!filter.isEmpty()) {
        const DispatchObject filterName = newProperty(QStringLiteral("FilterName"), filter);
        // Storing without the requested filter could write another format under the expected name,
        // so this fails instead.
        if (!filterName)
            return Dispatch::Failed;
        properties.append(handle(filterName));
    }
    return CallMethod(document, QStringLiteral("storeToURL"), {properties, toFileUrl(path)});
}

DispatchObject KXOpenOffice::getCurrentComponent()
{
    return CallGetter(m_currentDesktop, QStringLiteral("getCurrentComponent"));
}

QVariant KXOpenOffice::getPrinter(const DispatchObject &document)
{
    return CallMethodVariant(document, QStringLiteral("getPrinter"));
}

DispatchObject KXOpenOffice::getText(const DispatchObject &document)
{
    return CallGetter(document, QStringLiteral("getText"));
}

DispatchObject KXOpenOffice::getCurrentController(const DispatchObject &document)
{
    return CallGetter(document, QStringLiteral("getCurrentController"));
}

DispatchObject KXOpenOffice::getTextFieldMasters(const DispatchObject &document)
{
    return CallGetter(document, QStringLiteral("getTextFieldMasters"));
}

DispatchObject KXOpenOffice::getViewCursor(const DispatchObject &controller)
{
    return CallGetter(controller, QStringLiteral("getViewCursor"));
}

// The masters are kept under their full service name: for "Total" the lookup is
// "com.sun.star.text.FieldMaster.User.Total". A null result is what makes setUserField() create
// the master.
DispatchObject KXOpenOffice::getUserFieldMaster(const DispatchObject &masters, const QString &name)
{
    if (!masters)
        return nullptr;
    return CallMethodObject(masters, QStringLiteral("getByName"), {UserFieldMasterPrefix + name});
}

DispatchObject KXOpenOffice::createUserFieldMaster(const DispatchObject &document, const QString &name,
                                                   const QString &content)
{
    if (!document)
        return nullptr;
    const DispatchObject master = CallMethodObject(document, QStringLiteral("createInstance"),
                                                   {QStringLiteral("com.sun.star.text.FieldMaster.User")});
    if (!master || !Dispatch::succeeded(setPropertyText(master, QStringLiteral("Name"), name)) ||
        !Dispatch::succeeded(setPropertyText(master, QStringLiteral("Content"), content)))
        return nullptr;
    return master;
}

// Gives the named variable its content, reusing the document's master when there is one, so that
// fields already attached to it take part in the change. Null means that the content was not set.
DispatchObject KXOpenOffice::setUserField(const DispatchObject &document, const DispatchObject &masters,
                                          const QString &name, const QString &content)
{
    if (!masters)
        return nullptr;
    DispatchObject master = getUserFieldMaster(masters, name);
    if (!master)
        master = createUserFieldMaster(document, name, content);
    if (!master || !Dispatch::succeeded(setPropertyText(master, QStringLiteral("Content"), content)))
        return nullptr;
    return master;
}

// The new field belongs to no text yet. It needs attachFieldMaster() first and insertTextContent()
// after that, since UNO expects a user field to have its master when it is inserted.
DispatchObject KXOpenOffice::createUserField(const DispatchObject &document)
{
    if (!document)
        return nullptr;
    return CallMethodObject(document, QStringLiteral("createInstance"),
                            {QStringLiteral("com.sun.star.text.TextField.User")});
}

bool KXOpenOffice::attachFieldMaster(const DispatchObject &master, const DispatchObject &field)
{
    if (!master || !field)
        return false;
    // Compares with Ok itself, so another success code also counts as not attached.
    return CallMethod(field, QStringLiteral("attachTextFieldMaster"), {handle(master)}) == Dispatch::Ok;
}

// A missing text, field or range inserts nothing and still reports Ok.
KXCom::HResult KXOpenOffice::insertTextContent(const DispatchObject &text, const DispatchObject &field,
                                               const DispatchObject &range)
{
    if (!text || !field || !range)
        return Dispatch::Ok;
    // The last argument first: the range, the field, and no replacing of the range.
    return CallMethod(text, QStringLiteral("insertTextContent"), {false, handle(field), handle(range)});
}

QString KXOpenOffice::getInstallPath()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty())
        return {};
    // The search path usually holds a link to installation/program/soffice.
    QDir folder = QFileInfo(QFileInfo(program).canonicalFilePath()).dir();
    return folder.cdUp() ? folder.path() : QString();
}

QString KXOpenOffice::settingsFile() const
{
    return AppPaths::resolve(m_installFolder + SettingsFileBelowInstallation);
}

// 1 when the settings mention the connection property, -1 when the file does not exist, and 0
// otherwise, which includes an unknown installation folder and a file that cannot be opened.
int KXOpenOffice::isSocketConfigured() const
{
    if (m_installFolder.isEmpty())
        return 0;
    QFile file(settingsFile());
    if (!file.exists())
        return -1;
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().contains(ConnectionProperty) ? 1 : 0;
}

// Adds the socket property to the settings file. True also when the property is already there,
// whatever its value, and the file is then left as it is; false when the Office node is missing or
// the file cannot be read or written.
bool KXOpenOffice::configureSocket() const
{
    if (m_installFolder.isEmpty())
        return false;
    QFile file(settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    file.close();
    const qsizetype tag = text.indexOf(OfficeNodeTag);
    if (text.contains(ConnectionProperty))
        return true;
    if (tag < 0)
        return false;
    // Goes directly behind the opening tag, so the property becomes a child of the Office node.
    text.insert(tag + OfficeNodeTag.size(), SocketSetting);

    // QSaveFile writes to a temporary file and replaces the settings at commit(), so a failed
    // write leaves the old ones intact.
    QSaveFile changed(file.fileName());
    if (!changed.open(QIODevice::WriteOnly))
        return false;
    // The line ends are made uniform only here, once the property is in.
    for (const QByteArray &line : linesOf(text))
        changed.write(line + LineEnd);
    return changed.commit();
}
