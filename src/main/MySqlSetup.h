#pragma once

#include <QString>

class DBAdapter;
class IniFile;
class KxSQL;

// What "/SETUPMYSQL" creates, and as whom: section SETUPMYSQL of config.ini, read and never
// written, with the defaults of a local server whose administrator has no password.
struct MySqlSetupSettings {
    QString host = QStringLiteral("localhost");
    QString adminUser = QStringLiteral("root");
    QString adminPassword;
    QString database = QStringLiteral("brelvo");
    QString user = QStringLiteral("brelvo");
    QString password = QStringLiteral("qedlux");

    static MySqlSetupSettings read(const IniFile &config);
};

// Prepares a MySQL server for the program: as its administrator creates the program's user unless
// it exists, grants it every right on the program's database and creates that database (utf8mb4),
// then, as the new user, creates the complete schema, marked as current. Failures are counted, not
// shown: the first one stops everything after it (only the schema creation sends all its
// statements), and one message at the end tells the outcome. No message and no trace line
// carries a password.
class MySqlSetup {
public:
    MySqlSetup(KxSQL &sql, const DBAdapter &dictionary);

    // Runs the set-up and shows its outcome; true when nothing failed. The component keeps the
    // error handler that counts, as the program ends afterwards.
    bool run(const MySqlSetupSettings &settings);

    // The number of failed statements of the last run.
    int sqlErrorCount() const { return m_sqlErrorCount; }

    // Names go into statements unquoted, so only letters, digits and "_" are taken.
    static bool isPlainIdentifier(const QString &name);

private:
    void connectAs(const MySqlSetupSettings &settings, const QString &user, const QString &password,
                   const QString &database);
    // Runs the statement only while nothing has failed.
    void execute(const QString &statement);
    QString createUserStatement(const MySqlSetupSettings &settings, const QString &host) const;
    QString grantStatement(const MySqlSetupSettings &settings, const QString &host) const;
    void createSchema(const MySqlSetupSettings &settings);
    void showOutcome(const MySqlSetupSettings &settings) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    int m_sqlErrorCount = 0;
};
