#pragma once

#include "app/Kxcom.h"
#include "documents/UnoRuntime.h"
#include "support/OfficeProcesses.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

// What the user does with the office the program started, and what the test reads of it.

// A busy machine takes this long to bring an office up or down.
inline constexpr int OfficeLimitMs = 120'000;

inline bool officeEndsWithin(const QString &profile, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!officeProcesses(profile).isEmpty() && !deadline.hasExpired())
        QThread::msleep(200);
    return officeProcesses(profile).isEmpty();
}

// Ends every office of the profile from outside, as a crash or the user's task manager does.
inline void killOffices(const QString &profile)
{
    for (const qint64 pid : officeProcesses(profile).keys())
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

// Where the office of the profile listens ("pipe,name=…"), as its command line says.
inline QString connectionOf(const QString &profile)
{
    for (const QByteArray &commandLine : profileOffices(profile)) {
        const qsizetype start = commandLine.indexOf("pipe,name=");
        if (start >= 0)
            return QString::fromUtf8(commandLine.mid(start, commandLine.indexOf(';', start) - start));
    }
    return {};
}

// The service manager of the office listening at the connection; an office still busy with its
// start is asked again. Null when it does not answer in time.
inline DispatchObject officeAt(const QString &connection)
{
    KXCom com;
    const DispatchObject local = UnoRuntime::shared(UnoRuntime::installationProgramFolder())->serviceManager();
    const DispatchObject resolver =
        com.CallMethodObject(local, "createInstance", {QStringLiteral("com.sun.star.bridge.UnoUrlResolver")});
    DispatchObject office;
    for (QDeadlineTimer deadline(OfficeLimitMs); !office && !deadline.hasExpired(); QThread::msleep(250))
        office = com.CallMethodObject(resolver, "resolve",
                                      {QStringLiteral("uno:%1;urp;StarOffice.ServiceManager").arg(connection)});
    return office;
}

// Closes the document as the user does, by the office's own command on its window, through the
// office listening at the connection.
inline void closeAsTheUser(const DispatchObject &document, const QString &command, const QString &connection)
{
    KXCom com;
    const DispatchObject helper = com.CallMethodObject(officeAt(connection), "createInstance",
                                                       {QStringLiteral("com.sun.star.frame.DispatchHelper")});
    const DispatchObject frame = com.CallGetter(com.CallGetter(document, "getCurrentController"), "getFrame");
    ASSERT_TRUE(helper) << "the office did not answer the test";
    ASSERT_TRUE(frame);
    // The last argument first: no arguments, no search flags, the frame itself.
    com.CallMethod(helper, "executeDispatch", {QVariantList{}, 0, QString(), command, QVariant::fromValue(frame)});
}

// The documents open in the office listening at the connection, as another program left them.
inline QList<DispatchObject> documentsOf(const QString &connection)
{
    KXCom com;
    const DispatchObject desktop =
        com.CallMethodObject(officeAt(connection), "createInstance", {QStringLiteral("com.sun.star.frame.Desktop")});
    const DispatchObject open = com.CallGetter(com.CallGetter(desktop, "getComponents"), "createEnumeration");
    QList<DispatchObject> documents;
    while (com.CallMethodVariant(open, "hasMoreElements").toBool())
        documents << com.CallMethodObject(open, "nextElement", {});
    return documents;
}
