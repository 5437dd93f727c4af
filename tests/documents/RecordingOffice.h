#pragma once

#include "documents/KXOpenOffice.h"
#include "documents/OfficeSession.h"
#include "support/RecordingDispatch.h"

#include <functional>
#include <map>
#include <memory>

// The office's connection as a fake's session gives it: the service manager handed in.
class RecordingOfficeSession : public OfficeSession {
public:
    explicit RecordingOfficeSession(
        DispatchObject serviceManager, std::function<bool()> running = [] { return true; })
        : m_serviceManager(std::move(serviceManager)), m_running(std::move(running))
    {
    }
    DispatchObject serviceManager() override { return m_serviceManager; }
    QString connection() const override { return QStringLiteral("pipe,name=brelvo-test"); }
    bool isRunning() const override { return m_running(); }

private:
    DispatchObject m_serviceManager;
    std::function<bool()> m_running;
};

// The office as the document manager reaches it, every object a recording fake: the document a
// template is loaded as records its user fields, its print, its showing and its close; its
// printer is one the office knows. A test may take any
// answer away again (an office that fails to load, say).
class RecordingOffice {
public:
    using Fake = std::shared_ptr<RecordingDispatch>;
    using Invocation = RecordingDispatch::Invocation;

    static QVariant handle(const DispatchObject &object) { return QVariant::fromValue(object); }
    static Dispatch::Outcome gives(const QVariant &value) { return Dispatch::Outcome{Dispatch::Ok, value, {}, {}}; }
    static Dispatch::Outcome failed()
    {
        return Dispatch::Outcome{Dispatch::Exception, {}, Dispatch::ExcepInfo{"office", "kaputt"}, {}};
    }

    // A structure that keeps what is put into it and gives it back.
    static Fake structure()
    {
        Fake made = RecordingDispatch::create();
        auto values = std::make_shared<std::map<QString, QVariant>>();
        for (const QString &member : {QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Content")}) {
            made->answerWith(member, [values](const Invocation &call) {
                if (call.call == Dispatch::Call::PropertyPut)
                    (*values)[call.member] = call.arguments.value(0);
                return gives((*values)[call.member]);
            });
        }
        return made;
    }

    // The last value put into the structure's property.
    static QVariant putValue(const Fake &structure, const QString &member)
    {
        QVariant value;
        for (const Invocation &call : structure->invocations()) {
            if (call.call == Dispatch::Call::PropertyPut && call.member == member)
                value = call.arguments.value(0);
        }
        return value;
    }

    RecordingOffice()
    {
        serviceManager->answerWith("createInstance", [this](const Invocation &call) {
            if (call.arguments.value(0).toString() == "com.sun.star.bridge.UnoUrlResolver")
                return gives(handle(resolver));
            // The program's runtime makes no desktop of its own; the office's serves.
            return failed();
        });
        serviceManager->answerWith("Bridge_GetStruct", [this](const Invocation &) {
            structures.append(structure());
            return gives(handle(structures.constLast()));
        });
        resolver->answerResult("resolve", handle(remote));
        remote->answerResult("getPropertyValue", handle(context));
        context->answerResult("getServiceManager", handle(remoteServiceManager));
        remoteServiceManager->answerWith("createInstanceWithContext", [this](const Invocation &call) {
            // The context comes first, the service's name last.
            if (call.arguments.value(1).toString() == "com.sun.star.awt.PrinterServer")
                return gives(handle(printerServer));
            return gives(handle(desktop));
        });
        printerServer->answerWith("getPrinterNames",
                                  [this](const Invocation &) { return gives(QVariant(printers).toList()); });
        desktop->answerResult("loadComponentFromURL", handle(document));
        document->answerResult("getTextFieldMasters", handle(masters));
        masters->answer("getByName", failed());
        document->answerWith("createInstance", [this](const Invocation &) {
            fieldMasters.append(structure());
            return gives(handle(fieldMasters.constLast()));
        });
        document->answerWith("addPrintJobListener", [this](const Invocation &call) {
            jobListener = call.arguments.value(0).value<DispatchObject>();
            return gives({});
        });
        document->answerResult("removePrintJobListener", {});
        document->answerWith("print", [this](const Invocation &) {
            tellJob();
            return gives({});
        });
        document->answerResult("close", {});
        document->answerWith("getPrinter", [this](const Invocation &) {
            Fake name = structure();
            name->answerResult("Name", "Name");
            name->answerResult("Value", documentPrinter);
            Fake busy = structure();
            busy->answerResult("Name", "IsBusy");
            busy->answerResult("Value", false);
            return gives(QVariantList{handle(name), handle(busy)});
        });
        document->answerWith("setPrinter", [this](const Invocation &call) {
            const QVariantList description = call.arguments.value(0).toList();
            for (const QVariant &entry : description) {
                const auto property = std::static_pointer_cast<RecordingDispatch>(entry.value<DispatchObject>());
                if (putValue(property, "Name") == "Name")
                    documentPrinter = putValue(property, "Value").toString();
            }
            return gives({});
        });
        document->answerResult("getCurrentController", handle(controller));
        controller->answerResult("getFrame", handle(frame));
        frame->answerResult("getContainerWindow", handle(window));
        frame->answerResult("activate", {});
        window->answerResult("setVisible", {});
    }

    // Whether the document's window was made visible.
    bool shown() const
    {
        for (const Invocation &call : window->invocations()) {
            if (call.member == "setVisible" && call.arguments.value(0).toBool())
                return true;
        }
        return false;
    }

    // An office link on these fakes; waiting passes through the given function.
    std::unique_ptr<KXOpenOffice> link(std::function<void(int)> wait = [](int) {})
    {
        return std::make_unique<KXOpenOffice>(
            [this] { return std::make_shared<RecordingOfficeSession>(serviceManager, [this] { return running; }); },
            std::move(wait), [this] { return systemPrinters; });
    }

    // Tells the print's listener the job's states, as the office does once it has the job.
    void tellJob()
    {
        KXCom caller;
        for (int state : jobStates) {
            Fake event = RecordingDispatch::create();
            event->answerResult("State", state);
            caller.CallMethod(jobListener, "printJobEvent", {handle(event)});
        }
    }

    // The URLs the office was asked to load, in order.
    QStringList loaded() const
    {
        QStringList urls;
        for (const Invocation &call : desktop->invocations()) {
            // The arguments come last to first, as the office's late binding takes them.
            if (call.member == "loadComponentFromURL" && !call.arguments.isEmpty())
                urls << call.arguments.constLast().toString();
        }
        return urls;
    }
    // The names of the properties the documents were loaded with.
    QStringList loadProperties() const
    {
        QStringList found;
        for (const Invocation &call : desktop->invocations()) {
            if (call.member != "loadComponentFromURL")
                continue;
            for (const QVariant &property : call.arguments.value(0).toList())
                found << putValue(std::static_pointer_cast<RecordingDispatch>(property.value<DispatchObject>()), "Name")
                             .toString();
        }
        return found;
    }
    // The document's user fields: name to content.
    std::map<QString, QString> fields() const
    {
        std::map<QString, QString> all;
        for (const Fake &master : fieldMasters)
            all[putValue(master, "Name").toString()] = putValue(master, "Content").toString();
        return all;
    }
    // The document's own calls among the members, in order.
    QStringList documentCalls(const QStringList &members) const
    {
        QStringList calls;
        for (const Invocation &call : document->invocations()) {
            if (members.contains(call.member))
                calls << call.member;
        }
        return calls;
    }
    QVariantList printArguments() const
    {
        for (const Invocation &call : document->invocations()) {
            if (call.member == "print")
                return call.arguments.value(0).toList();
        }
        return {};
    }

    Fake serviceManager = RecordingDispatch::create();
    Fake resolver = RecordingDispatch::create();
    Fake remote = RecordingDispatch::create();
    Fake context = RecordingDispatch::create();
    Fake remoteServiceManager = RecordingDispatch::create();
    Fake desktop = RecordingDispatch::create();
    Fake document = RecordingDispatch::create();
    Fake masters = RecordingDispatch::create();
    Fake printerServer = RecordingDispatch::create();
    Fake controller = RecordingDispatch::create();
    Fake frame = RecordingDispatch::create();
    Fake window = RecordingDispatch::create();
    // The office with no printer but its own stand-in, as on a machine without one.
    void leaveOnlyTheStandInPrinter()
    {
        printers = {"Generic Printer"};
        documentPrinter = "Generic Printer";
        systemPrinters.clear();
    }

    // The printers the office knows, and the one the document's description names.
    QStringList printers{"Testdrucker", "Generic Printer"};
    QString documentPrinter = "Testdrucker";
    // The printers the print system offers now.
    QStringList systemPrinters{"Testdrucker"};
    // Whether the office still runs; one ended by the user, crashed or killed does not.
    bool running = true;
    // The states of a print job the office reports, in order: started, then completed.
    QList<int> jobStates{0, 1};
    DispatchObject jobListener;
    QList<Fake> structures;
    QList<Fake> fieldMasters;
};
