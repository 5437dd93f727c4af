/*
 * Configures the component and routes its calls to one of two back ends. Both are built with the
 * component, and m_useZeos decides at each call which one backend() returns, so a switch takes
 * effect with the next call. setDBConnectionMode() turns a named entry into a connection file and
 * loads it through SetConnectionFile(), which sets the signs, type and dialect before the back end
 * receives its parameters.
 */
#include "db/Kxsql.h"

#include "db/ConnectionFile.h"
#include "db/ConnectionList.h"
#include "db/SqlDialect.h"
#include "platform/AppPaths.h"

#include <atomic>

namespace {

const QString DefaultTraceFile = QStringLiteral("C:\\sqldebug.log");

// Every component counts: its number names its connections. Components are made in threads of
// their own too (the program's work beside the user's), at the same moment.
int nextSerial()
{
    static std::atomic<int> serial = 0;
    return serial++;
}

QString connectionName(int serial, const char *backend)
{
    // Serial 3 with "Zeos" gives "KxSQL#3/Zeos", so the two back ends of one component have
    // different connection names.
    return QStringLiteral("KxSQL#%1/%2").arg(serial).arg(QLatin1String(backend));
}

} // namespace

// m_serial is declared ahead of both back ends, so it has its value when their connection names
// are built from it.
KxSQL::KxSQL(QObject *owner)
    : QObject(owner), m_serial(nextSerial()), m_dbExpress(connectionName(m_serial, "dbExpress")),
      m_zeos(connectionName(m_serial, "Zeos")), m_connectionPath(AppPaths::connectionsFolder() + u'/'),
      m_sqlDebugPath(DefaultTraceFile), m_dialect(&SqlDialect::forConnectionType(QString()))
{
    m_zeos.monitor().setFileName(m_sqlDebugPath);
    m_dbExpress.monitor().setFileName(m_sqlDebugPath);
    SetFilePath(AppPaths::programFolder() + u'/');
}

KxSQL::~KxSQL() = default;

void KxSQL::cutConnection()
{
    backend().session().cutConnection();
}

std::unique_ptr<KxSQL> KxSQL::clone() const
{
    auto copy = std::make_unique<KxSQL>();
    // The back end choice and the folder must be copied before SetConnectionFile(), which joins
    // its path from the folder and loads into the chosen back end.
    copy->m_useZeos = m_useZeos;
    copy->SetConnectionPath(m_connectionPath);
    copy->SetConnectionFile(m_connectionFile);
    copy->m_useAddSlashes = m_useAddSlashes;
    copy->OnError = OnError;
    copy->m_useTransactions = m_useTransactions;
    copy->m_zeos.setSettings(m_zeos.settings());
    return copy;
}

int KxSQL::setDBConnectionMode(const QString &connectionName)
{
    if (connectionName.isEmpty())
        return 1;
    const ConnectionKind *kind = ConnectionList::kindOf(connectionName);
    if (!kind)
        return 0;
    // A Firebird entry means the dbExpress back end, also when the entry turns out unusable.
    if (kind->usesDbExpress)
        m_useZeos = false;
    const std::optional<ConnectionEntry> entry = ConnectionList::read(connectionName, *kind);
    if (!entry)
        return 0;
    entry->writeIntoConnectionFile();
    // Checked after the switch above, so the Zeos settings stay untouched once dbExpress is
    // chosen.
    if (kind->presetsZeos && m_useZeos) {
        const QString protocol = SqlDialect::forConnectionType(kind->connectionType).zeosProtocol();
        m_zeos.setSettings({entry->database, entry->host, entry->password, entry->user, protocol});
    }
    SetConnectionFile(kind->loadedName);
    return 1;
}

void KxSQL::SetConnectionFile(const QString &name)
{
    m_connectionFile = name;
    // The leading :: reaches the type; inside the class the bare name finds the member function
    // ConnectionFile().
    const ::ConnectionFile file =
        ::ConnectionFile::load(AppPaths::resolve(m_connectionPath + name + QStringLiteral(".con")));
    m_valueSign = file.valueSign;
    m_tableSign = file.tableSign;
    m_connectionType = file.driverName;
    m_dialect = &SqlDialect::forConnectionType(m_connectionType);
    backend().loadConnection(file.parameters, *m_dialect);
}

void KxSQL::overwriteConnectionParams(QMap<QString, QString> parameters)
{
    // An empty map returns early because overwriteParameters() would close the connection even
    // with nothing to replace.
    if (parameters.isEmpty())
        return;
    backend().overwriteParameters(ConnectionParameters::fromMap(parameters));
}

void KxSQL::SetFilePath(const QString &folder)
{
    m_filePath = folder;
    // Both sessions get the folder, so it still holds after a later change of back end.
    m_zeos.session().setWorkingFolder(folder);
    m_dbExpress.session().setWorkingFolder(folder);
}

void KxSQL::SetConnectionType(const QString &) {}

bool KxSQL::SetConnectionActive(bool active)
{
    if (!active) {
        backend().session().close();
        return true;
    }
    // A KxSqlError from opening becomes a plain false here, without a call to OnError.
    try {
        backend().session().open();
        return true;
    } catch (const KxSqlError &) {
        return false;
    }
}

bool KxSQL::GetConnectionActive() const
{
    return backend().session().isOpen();
}

QString KxSQL::databaseName() const
{
    return backend().session().databaseName();
}

void KxSQL::SetSQLMonActive(bool active)
{
    backend().monitor().setActive(active);
}

bool KxSQL::GetSQLMonActive() const
{
    return backend().monitor().isActive();
}

void KxSQL::traceError(const QString &text)
{
    SqlTrace &trace = backend().monitor();
    trace.record(QStringLiteral("error"), text);
    trace.flush();
}

void KxSQL::setSQLDebugPath(const QString &fileName)
{
    m_sqlDebugPath = fileName;
    backend().monitor().setFileName(fileName);
}

void KxSQL::setUseClientDataSet(bool on)
{
    m_dbExpress.setUseClientDataSet(on);
    // With Zeos chosen, the current result belongs to the other back end and stays open.
    if (!m_useZeos)
        m_dbExpress.result().close();
}

KxSqlBackend &KxSQL::backend()
{
    if (m_useZeos)
        return m_zeos;
    return m_dbExpress;
}

const KxSqlBackend &KxSQL::backend() const
{
    if (m_useZeos)
        return m_zeos;
    return m_dbExpress;
}
