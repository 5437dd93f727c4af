#pragma once

#include "app/Kxcom.h"
#include "documents/OfficeSession.h"
#include "documents/PrintJobWatch.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// The program's only link to the office suite: connects to the office the program runs, loads
// documents and templates, creates and fills user text fields and inserts them at the cursor,
// prints, waits until a document has finished printing, stores and closes documents. Every call
// goes by member name through KXCom; failures show in the results and the kept last result.
// It also enters the UNO connection into the suite's settings file Setup.xcu.
class KXOpenOffice : public KXCom {
public:
    // Waits the given milliseconds between two attempts.
    using Pause = std::function<void(int milliseconds)>;
    // The names of the printers the print system offers now.
    using SystemPrinters = std::function<QStringList()>;
    // Shows what the link waits for while it waits: called with the text when a wait begins and
    // with an empty text when it ends.
    using WaitNotice = std::function<void(const QString &awaited)>;

    // The installation found through the suite's program on the search path.
    KXOpenOffice();
    // The installation in the given folder (an empty text: none known); connects to the
    // program's own office.
    explicit KXOpenOffice(QString installFolder);
    // Connects through the given session source; waits through the pause; asks the print system
    // through the printer list.
    KXOpenOffice(OfficeSessionSource sessions, Pause pause, SystemPrinters systemPrinters = printSystemPrinters,
                 WaitNotice notice = {});

    // The print system's printers as the program sees them.
    static QStringList printSystemPrinters();
    // The program's pause: the window repaints and the program's timers run meanwhile; what the
    // user types or clicks waits until the office has answered.
    static void pauseWithEvents(int milliseconds);

    // Whether the office the link connected to still runs.
    bool officeRunning() const;

    const QString &host() const { return m_host; }
    const QString &port() const { return m_port; }

    // The seven connection steps, each run even after an earlier one failed: 0 when none failed,
    // else the code of the last that failed (-1, -2, -4, -8, -16, -32, -64).
    int connect();
    // Whether documents can be made after connect gave the code: when only the program's own
    // desktop failed (-2), the office's desktop serves.
    static bool isConnected(int connectResult) { return connectResult == 0 || connectResult == -2; }
    int createServiceManager();
    int createDesktop();
    int createUrlResolver();
    // Asks until the office answers, for at most a minute.
    int resolve();
    int getDefaultContext();
    int getRemoteServiceManager();
    int createRemoteDesktop();

    // A new, empty "com.sun.star.beans.PropertyValue"; null without a service manager.
    DispatchObject createPropertyValue();
    HResult setPropertyText(const DispatchObject &object, const QString &name, const QString &text);
    HResult setPropertyShort(const DispatchObject &object, const QString &name, qint16 value);
    HResult setPropertyBool(const DispatchObject &object, const QString &name, bool value);
    // Integers and booleans read as the signed value of their lower 16 bits (true is -1), texts
    // as they are; any other value leaves text unchanged, as does a failed read.
    HResult getPropertyText(const DispatchObject &object, const QString &name, QString &text);

    // A path as a file URL: "\" becomes "/", blanks, "#" and umlauts are escaped.
    static QString toFileUrl(const QString &path);
    // Opens the path (a new Writer document for an empty one) in a new frame; a hidden document
    // gets no window even when the office shows documents.
    DispatchObject loadDocument(const QString &path, DispatchObject property = {}, bool hidden = false);
    // Waits until the document is no longer printing: true when it ended, false when it gave up
    // after two minutes (after telling the user once).
    bool waitForPrinting(const DispatchObject &document);
    // Waits for printing, then closes the document; a document still printing stays open and is
    // shown.
    HResult closeDocument(const DispatchObject &document, int option = 0);
    // Prints the document in that many copies and follows the office's print job to its end:
    // failed when the office refused the print or reported the job failed, aborted or not
    // spooled.
    HResult printDocument(const DispatchObject &document, int copies);
    // What the print system offers now to print the document on.
    enum class PrinterCheck {
        // The document's printer is one the office knows, other than the stand-in the office
        // names when the system has no printer at all, and one the print system has not dropped
        // since the link connected; or the document was given such a printer of the system's.
        Ready,
        // The print system has no printer, and the office none of its own.
        NoPrinter,
        // The print system has printers, but none the office learnt at its start.
        NotLearnt,
    };
    // Asks the print system for its printers now; a document whose printer is no longer there,
    // or the stand-in, is set to the first of them the office knows (the system's default first).
    PrinterCheck checkPrinter(const DispatchObject &document);
    // Whether the office knows a printer of those the print system offers now; true when the
    // system offers none. The office reads the system's printers only at its start.
    bool knowsSystemPrinters();
    // Whether a document is open in the office, the user's or the program's.
    bool hasOpenDocuments();
    // Lets go of the office for good: the next link starts a new one, and this one ends once no
    // link holds it any more.
    void retireOffice();
    // Shows the window of a document that was loaded hidden.
    HResult showDocument(const DispatchObject &document);
    // Stores a copy at the path, through the named export filter when one is given.
    HResult storeDocument(const DispatchObject &document, const QString &path, const QString &filter = {});

    DispatchObject getCurrentComponent();
    QVariant getPrinter(const DispatchObject &document);
    DispatchObject getText(const DispatchObject &document);
    DispatchObject getCurrentController(const DispatchObject &document);
    DispatchObject getTextFieldMasters(const DispatchObject &document);
    DispatchObject getViewCursor(const DispatchObject &controller);

    DispatchObject getUserFieldMaster(const DispatchObject &masters, const QString &name);
    DispatchObject createUserFieldMaster(const DispatchObject &document, const QString &name, const QString &content);
    // The master of the name with the content, made when the document has none.
    DispatchObject setUserField(const DispatchObject &document, const DispatchObject &masters, const QString &name,
                                const QString &content);
    DispatchObject createUserField(const DispatchObject &document);
    bool attachFieldMaster(const DispatchObject &master, const DispatchObject &field);
    // Inserts the field at the range without replacing the range's content.
    HResult insertTextContent(const DispatchObject &text, const DispatchObject &field, const DispatchObject &range);

    // The installation folder of the suite ("soffice" lies in its "program" folder); empty when
    // the suite is not installed.
    static QString getInstallPath();

    // 1 when the settings file holds the UNO connection property, 0 when it does not or no
    // installation is known, -1 when the settings file does not exist.
    int isSocketConfigured() const;
    // Enters the UNO connection property after the settings' Office node when it is missing;
    // leaves a file without that node, or one it cannot read, unchanged. Shows nothing; true when
    // the file holds the property afterwards.
    bool configureSocket() const;

private:
    QString settingsFile() const;
    // How the job ended, waiting for at most the print limit once the office has told of it.
    std::optional<PrintJobEnd> waitForJobEnd(const PrintJobWatch &watch);
    // Pauses while the condition holds, for at most limitMs, telling the user what is awaited;
    // true when it stopped holding in time. Counted in pauses, not read from the program's
    // clock, which a test may hold still while the office is a real one.
    bool pauseWhile(const std::function<bool()> &holds, int64_t limitMs, int pauseMs, const QString &awaited);
    DispatchObject newProperty(const QString &name, const QVariant &value);
    // One pass over the printer description: whether it tells, and whether it is busy.
    enum class PrinterState { Unknown, Busy, Idle };
    PrinterState printerState(const DispatchObject &document, bool &failureReported);
    // Gives each entry of the document's printer description that can be read, by name and
    // value; calls readFailed at once for each entry that cannot.
    using PrinterEntry = std::function<void(const QString &name, const QString &value)>;
    void readPrinterDescription(const DispatchObject &document, const PrinterEntry &entry,
                                const std::function<void()> &readFailed);
    // The names of the printers the office can print on.
    QStringList printerNames();
    // The document's printer as its description names it; empty when it names none.
    QString documentPrinter(const DispatchObject &document);

    QString m_installFolder;
    OfficeSessionSource m_sessions;
    Pause m_pause;
    SystemPrinters m_systemPrinters;
    WaitNotice m_notice;
    // The office reads the print system's printers once, at its start.
    QStringList m_systemPrintersAtConnect;
    // Held before the office's objects and so released after them.
    std::shared_ptr<OfficeSession> m_session;

    DispatchObject m_serviceManager;
    DispatchObject m_localDesktop;
    DispatchObject m_urlResolver;
    DispatchObject m_remoteObject;
    DispatchObject m_defaultContext;
    DispatchObject m_remoteServiceManager;
    DispatchObject m_remoteDesktop;
    DispatchObject m_currentDesktop;

    QString m_host;
    QString m_port;
};
