/*
 * Sets up a MySQL server in two logins: first as administrator on the server's own database, to
 * create accounts, rights and the empty database, then as the new user to create the tables. The
 * failure count is the state that ties the steps together. The error handler raises it, execute()
 * and the later steps test it, and the final message and the return value are taken from it.
 */
#include "main/MySqlSetup.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "main/NewDatabase.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"

#include <QMap>
#include <QRegularExpression>

namespace {

const QString Section = QStringLiteral("SETUPMYSQL");
const QString MySqlEntry = QStringLiteral("MySQL");
const QString MySqlConnectionFile = QStringLiteral("MySQLConnection");
const QString AdministrationDatabase = QStringLiteral("mysql");

} // namespace

MySqlSetupSettings MySqlSetupSettings::read(const IniFile &config)
{
    // The struct starts with its defaults, and each one is passed as the fallback for its key, so
    // a missing entry keeps it.
    MySqlSetupSettings settings;
    settings.host = config.readString(Section, QStringLiteral("HOST"), settings.host);
    settings.adminUser = config.readString(Section, QStringLiteral("ADMINUSER"), settings.adminUser);
    settings.adminPassword = config.readString(Section, QStringLiteral("ADMINPASSWORD"), settings.adminPassword);
    settings.database = config.readString(Section, QStringLiteral("DATABASE"), settings.database);
    settings.user = config.readString(Section, QStringLiteral("USER"), settings.user);
    settings.password = config.readString(Section, QStringLiteral("PASSWORD"), settings.password);
    return settings;
}

MySqlSetup::MySqlSetup(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

bool MySqlSetup::isPlainIdentifier(const QString &name)
{
    // The first character may not be a digit: "brelvo_2" is taken, while "2brelvo", "my-db" and an
    // empty name are refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

bool MySqlSetup::run(const MySqlSetupSettings &settings)
{
    // The handler captures this object, which therefore has to exist as long as the component can
    // report an error.
    m_sql.OnError = [this](KxSQL *, const KxSqlError &, const QString &) { ++m_sqlErrorCount; };
    m_sqlErrorCount = 0;
    if (!isPlainIdentifier(settings.database) || !isPlainIdentifier(settings.user)) {
        // A refused name counts like a failed statement, so the outcome is an error although no
        // connection was set up.
        ++m_sqlErrorCount;
    } else {
        m_sql.setDBConnectionMode(MySqlEntry);
        // Without an entry of that name the MySQL driver's own connection file serves.
        if (m_sql.GetConnectionType() != MySqlEntry)
            m_sql.SetConnectionFile(MySqlConnectionFile);
        // The program's database does not exist yet, so the administrator connects to the one that
        // every MySQL server has.
        connectAs(settings, settings.adminUser, settings.adminPassword, AdministrationDatabase);
        // MySQL treats the same user name at '%' and at 'localhost' as two accounts, so both are
        // created and given rights. The quotes are part of the host text because it is inserted as
        // it stands.
        for (const QString &host : {QStringLiteral("'%'"), QStringLiteral("'localhost'")}) {
            execute(createUserStatement(settings, host));
            // MySQL accepts rights on a database that has yet to be created, so the grant can
            // precede CREATE DATABASE.
            execute(grantStatement(settings, host));
        }
        execute(QStringLiteral("FLUSH PRIVILEGES"));
        // Named, as the server's own may be latin1; compared as the program's tables compare.
        execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                    .arg(settings.database));
        // CREATE DATABASE also fails when the name is already taken, so the schema is never
        // created in a database that was there before.
        if (m_sqlErrorCount == 0)
            createSchema(settings);
    }
    showOutcome(settings);
    return m_sqlErrorCount == 0;
}

void MySqlSetup::connectAs(const MySqlSetupSettings &settings, const QString &user, const QString &password,
                           const QString &database)
{
    QMap<QString, QString> parameters;
    parameters.insert(QStringLiteral("User_Name"), user);
    parameters.insert(QStringLiteral("Password"), password);
    parameters.insert(QStringLiteral("Database"), database);
    parameters.insert(QStringLiteral("HostName"), settings.host);
    m_sql.overwriteConnectionParams(parameters);
}

void MySqlSetup::execute(const QString &statement)
{
    // Success is judged by the count that the error handler keeps, not by what Execute returns.
    // Once it is above 0, the remaining statements are skipped.
    if (m_sqlErrorCount == 0)
        m_sql.Execute(statement);
}

// The user is created apart from the grant: MySQL 8 no longer takes a password in GRANT.
QString MySqlSetup::createUserStatement(const MySqlSetupSettings &settings, const QString &host) const
{
    // The three values are filled in by one call, so a password that itself contains "%1" is not
    // taken for a placeholder. An existing account keeps its old password, and createSchema() then
    // logs in with the configured one.
    return QStringLiteral("CREATE USER IF NOT EXISTS %1@%2 IDENTIFIED BY %3")
        .arg(settings.user, host, m_sql.quotedValue(settings.password));
}

QString MySqlSetup::grantStatement(const MySqlSetupSettings &settings, const QString &host) const
{
    // The rights cover just this database, and the grant option lets the user pass them on to
    // others.
    return QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2@%3 WITH GRANT OPTION")
        .arg(settings.database, settings.user, host);
}

void MySqlSetup::createSchema(const MySqlSetupSettings &settings)
{
    // Logging in as the new user also proves that the account and its rights work before the
    // program depends on them.
    connectAs(settings, settings.user, settings.password, settings.database);
    // Every statement of the schema is sent, failed ones counted; only a complete schema is
    // marked as current, else the first start would skip the upgrade it may need.
    m_dictionary.createTables(&m_sql, QString(), m_sql.dialect());
    if (m_sqlErrorCount == 0)
        NewDatabase::markCurrent(m_sql, m_dictionary);
}

void MySqlSetup::showOutcome(const MySqlSetupSettings &settings) const
{
    if (m_sqlErrorCount != 0) {
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Fehler beim Einrichten der MySQL-Einstellungen sowie der Datenbank."),
            buttonBit(MessageButton::Ok));
        return;
    }
    DialogService::instance().messageBox(MessageKind::Information,
                                         QStringLiteral("Der Standardbenutzer '") + settings.user +
                                             QStringLiteral("' wurde erstellt, die leere Datenbank wurde angelegt."),
                                         buttonBit(MessageButton::Ok));
}
