/*
 * Drives the database tab of the settings frame, where named connections are entered, chosen,
 * saved and deleted. Entries live as sections in data/connections.ini, while the name of the
 * active one is a key in the config. A test writes these files first, opens the frame, works its
 * controls and then compares the exact file text, the config key, the editor fields and the
 * recorded messages. Files have to be written before open() when the frame is to show them.
 */
#include "SettingsFrameFixture.h"

#include "app/ConnectionEntries.h"
#include "dialogs/SystemMainForm.h"
#include "support/FileMode.h"

#include <QFile>

namespace {

class ConnectionTabTest : public SettingsFrameTest {
public:
    QString connectionsPath() const { return folder.filePath(QStringLiteral("data/connections.ini")); }

    void writeConnections(const QByteArray &text) { folder.writeFile(QStringLiteral("data/connections.ini"), text); }

    static QByteArray fileText(const QString &path)
    {
        // An absent file gives "<missing>", so a test can tell that nothing was written from an
        // empty file having been written.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

    QByteArray connectionsText() const { return fileText(connectionsPath()); }
    // The same marker for an absent key: "" means that the key was written without a value,
    // "<missing>" that it was not written.
    QString activeConnection() const { return config->readString("DATABASE", "DatabaseConnection", "<missing>"); }

    // A type of -1 clears the choice in the box, for the case where no type was picked. The
    // password holds a semicolon and a double quote, characters that an ini file may treat
    // specially.
    void fillEditor(const QString &name, int type, const QString &host = QStringLiteral("db.local"))
    {
        type_("ConnectionName", name);
        control<QComboBox>("DatabaseType")->setCurrentIndex(type);
        type_("Hostname", host);
        type_("Username", QStringLiteral("brelvo"));
        type_("Password", QStringLiteral("ge;he\"im"));
        type_("Database", QStringLiteral("/var/db/brelvo.fdb"));
    }

    // fillEditor() has a parameter named type that hides the inherited type(), so it reaches that
    // method through this one.
    void type_(const char *name, const QString &value) const { type(name, value); }

    void press(const char *button) const { control<QAbstractButton>(button)->click(); }

    // Chooses an entry of the active-connection list as the user does.
    void choose(int index) const
    {
        auto *list = control<QComboBox>("Connection");
        list->setCurrentIndex(index);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user, so it is sent by hand.
        emit list->activated(index);
    }

    // Name, type, host, user, password, database: expected lists have to keep this order. An unset
    // type reads as "".
    QStringList editor() const
    {
        return {text("ConnectionName"), control<QComboBox>("DatabaseType")->currentText(),
                text("Hostname"),       text("Username"),
                text("Password"),       text("Database")};
    }

    // The frame in the settings host, shown as the user sees it.
    const TSystemMainForm &openInHost()
    {
        host = std::make_unique<TSystemMainForm>();
        host->setFrame(&open());
        host->show();
        return *host;
    }

    QStringList messages() const { return dialogs.texts(); }

    // Outlives the frame, which the base fixture destroys first.
    std::unique_ptr<TSystemMainForm> host;
};

// Positions in the DatabaseType box, not values from the file.
constexpr int Firebird = 0;
constexpr int MySql = 1;

// Charset has no control in the editor. It stands in the first entry to show that saving keeps
// keys the editor does not know.
const QByteArray TwoEntries = "[Haupt]\nType=FIREBIRD\nHost=fb.local\nUsername=sysdba\nPassword=masterkey\n"
                              "Database=/srv/haupt.fdb\nCharset=UTF8\n\n[Test]\nType=MYSQL\nHost=my.local\n"
                              "Username=root\nPassword=pw\nDatabase=brelvo\n";

} // namespace

TEST_F(ConnectionTabTest, TheFirstEntryOfAnEmptyFileLeavesTheActiveConnectionEmpty)
{
    open();
    fillEditor(QStringLiteral("Haupt"), MySql);
    press("saveDB");
    EXPECT_EQ(connectionsText(), "[Haupt]\nType=MYSQL\nHost=db.local\nUsername=brelvo\nPassword=ge;he\"im\n"
                                 "Database=/var/db/brelvo.fdb\n");
    // The key now exists but is empty: saving the first entry does not make it the active one,
    // although the list shows it.
    EXPECT_EQ(activeConnection(), "");
    EXPECT_EQ(control<QComboBox>("Connection")->currentText(), "Haupt");
    EXPECT_EQ(editor(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(unixMode(connectionsPath()), 0600);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ConnectionTabTest, TheActiveEntryIsShownAndOverwrittenKeepingForeignKeys)
{
    writeConnections(TwoEntries);
    // Sets the mode before the save, so that the check at the end shows that rewriting the file
    // did not widen it.
    QFile::setPermissions(connectionsPath(), QFile::ReadOwner | QFile::WriteOwner);
    writeConfig("[DATABASE]\nDatabaseConnection=Test\n");
    open();
    EXPECT_EQ(control<QComboBox>("Connection")->currentText(), "Test");
    EXPECT_EQ(editor(), QStringList({"Test", "MYSQL", "my.local", "root", "pw", "brelvo"}));

    choose(0);
    EXPECT_EQ(editor(), QStringList({"Haupt", "FIREBIRD", "fb.local", "sysdba", "masterkey", "/srv/haupt.fdb"}));
    type("Hostname", QStringLiteral("fb2.local"));
    press("saveDB");
    // The host is the one difference in the whole file. The Charset line and the second entry are
    // as before.
    EXPECT_EQ(connectionsText(), QByteArray(TwoEntries).replace("fb.local", "fb2.local"));
    EXPECT_EQ(activeConnection(), "Haupt");
    EXPECT_EQ(unixMode(connectionsPath()), 0600);
}

TEST_F(ConnectionTabTest, MissingNameOrTypeWritesNothing)
{
    open();
    fillEditor(QString(), MySql);
    press("saveDB");
    // The second attempt has a name but no type, so each of the two checks gives its own message,
    // in this order.
    fillEditor(QStringLiteral("Haupt"), -1);
    press("saveDB");
    EXPECT_EQ(messages(), QStringList({"Verbindungsname wurde nicht angegeben!\r\nEintrag wurde nicht angelegt.",
                                       "Verbindungstyp wurde nicht angegeben!\r\nEintrag wird nicht angelegt."}));
    EXPECT_EQ(connectionsText(), "<missing>");
    EXPECT_EQ(activeConnection(), "<missing>");
}

TEST_F(ConnectionTabTest, ANameTheFileCannotHoldIsRefused)
{
    open();
    // The bracket would end the section header early, and the line break would split it over two
    // lines.
    for (const QString &name : {QStringLiteral("Haupt]"), QStringLiteral("Zwei\nZeilen")}) {
        fillEditor(name, Firebird);
        press("saveDB");
    }
    EXPECT_EQ(messages(), QStringList(2, "Verbindungsname ist ungültig!\r\nEintrag wurde nicht angelegt."));
    EXPECT_EQ(connectionsText(), "<missing>");
    EXPECT_EQ(activeConnection(), "<missing>");
}

TEST_F(ConnectionTabTest, APasswordReadsBackAsItWasTyped)
{
    open();
    // Outer blanks, a leading tab, enclosing quotes, an equals sign and a semicolon are what
    // reading an ini value could trim, strip or cut off.
    const QString passwords[] = {" geheim ", "'geheim'", "\"ge\"heim\"", "\tge=heim;"};
    for (const QString &password : passwords) {
        SCOPED_TRACE(password.toStdString());
        fillEditor(QStringLiteral("Haupt"), MySql);
        type("Password", password);
        press("saveDB");
        EXPECT_EQ(ConnectionEntries::read("Haupt").password, password);
        // Saving empties the editor, so choosing the entry again fills it from the file, and the
        // password compared next has made the full round trip.
        choose(0);
        EXPECT_EQ(text("Password"), password);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ConnectionTabTest, AValueWithALineBreakIsRefusedAndTheHostStaysOpenWithTheEntryAsTyped)
{
    writeConnections(TwoEntries);
    writeConfig("[DATABASE]\nDatabaseConnection=Test\n");
    const TSystemMainForm &host = openInHost();
    const struct {
        const char *control;
        QString value;
    } cases[] = {
        {"Hostname", "db\n.local"},
        {"Username", "brelvo\r"},
        {"Username", "\nbrelvo"},
        {"Password", "zwei\r\nZeilen"},
        {"Database", "/var/db\n/brelvo.fdb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        dialogs.clear();
        // Fills all fields anew, so that the line break of the previous case is gone and one field
        // alone is at fault.
        fillEditor(QStringLiteral("Test"), MySql);
        type(c.control, c.value);
        // Read back from the controls after the bad value is set, so the comparison rests on what
        // the fields really hold.
        const QStringList typed = editor();
        press("saveDB");
        EXPECT_EQ(messages(), QStringList{"Verbindungsdaten dürfen keinen Zeilenumbruch enthalten!\r\n"
                                          "Eintrag wurde nicht angelegt."});
        EXPECT_TRUE(host.isVisible());
        EXPECT_EQ(editor(), typed);
    }
    EXPECT_EQ(connectionsText(), TwoEntries);
    EXPECT_EQ(activeConnection(), "Test");
}

TEST_F(ConnectionTabTest, AnEntryIsDeletedOnlyAfterYes)
{
    writeConnections(TwoEntries);
    writeConfig("[DATABASE]\nDatabaseConnection=Test\n");
    open();
    press("delDB"); // no answer: "Nein"
    EXPECT_EQ(connectionsText(), TwoEntries);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &question = dialogs.requests().constFirst();
    EXPECT_EQ(question.header, "Verbindung...");
    EXPECT_EQ(question.comment, "...löschen?");
    EXPECT_EQ(question.text, "Soll die Verbindung wirklich gelöscht werden?");
    EXPECT_EQ(question.icon, 6);
    EXPECT_EQ(question.buttons, 3);

    // Answers the next question with yes. It is set again before the second deletion.
    dialogs.scriptResult(1);
    press("delDB");
    // What remains is the text before the [Test] section, including the blank line that ends the
    // first entry.
    EXPECT_EQ(connectionsText(), TwoEntries.left(TwoEntries.indexOf("[Test]")));
    EXPECT_EQ(activeConnection(), "Test");
    EXPECT_EQ(control<QComboBox>("Connection")->currentText(), "Haupt");
    EXPECT_EQ(editor(), QStringList({"", "", "", "", "", ""}));

    dialogs.scriptResult(1);
    press("delDB");
    EXPECT_EQ(control<QComboBox>("Connection")->count(), 0);
    press("delDB"); // nothing left: no question
    // One question refused and two accepted make three. The last press adds none because the list
    // is empty.
    EXPECT_EQ(dialogs.requests().size(), 3);
}

TEST_F(ConnectionTabTest, AChoiceInTheListIsWrittenAtOnceAndKeptWhenTheHostIsCancelled)
{
    writeConnections(TwoEntries);
    writeConfig("[DATABASE]\nDatabaseConnection=Haupt\n");
    open();
    // No press of saveDB follows: the choice alone writes the config key, and connections.ini
    // stays as it was.
    choose(1);
    EXPECT_EQ(activeConnection(), "Test");
    frame.reset(); // the host closed without "Ok"
    EXPECT_EQ(activeConnection(), "Test");
    EXPECT_EQ(connectionsText(), TwoEntries);
}

TEST_F(ConnectionTabTest, AnSqliteEntryIsShownAndSavedWithItsType)
{
    writeConnections("[Lokal]\nType=SQLITE\nHost=\nUsername=\nPassword=\nDatabase=data/brelvo.db\n");
    writeConfig("[DATABASE]\nDatabaseConnection=Lokal\n");
    open();
    EXPECT_EQ(editor(), QStringList({"Lokal", "SQLITE", "", "", "", "data/brelvo.db"}));
    type("Database", QStringLiteral("data/neu.db"));
    press("saveDB");
    // Fields without a value keep their keys in the file, and only the database path differs.
    EXPECT_EQ(connectionsText(), "[Lokal]\nType=SQLITE\nHost=\nUsername=\nPassword=\nDatabase=data/neu.db\n");
    EXPECT_EQ(activeConnection(), "Lokal");
}

TEST_F(ConnectionTabTest, AnUnknownTypeShowsNoType)
{
    writeConnections("[Alt]\nType=ORACLE\nHost=h\n");
    writeConfig("[DATABASE]\nDatabaseConnection=Alt\n");
    open();
    // A type the box does not offer leaves it without a choice. The host is still shown, and keys
    // absent from the entry read as empty.
    EXPECT_EQ(editor(), QStringList({"Alt", "", "h", "", "", ""}));
}

TEST_F(ConnectionTabTest, NewEmptiesTheEditorAndWritesNothing)
{
    writeConnections(TwoEntries);
    writeConfig("[DATABASE]\nDatabaseConnection=Haupt\n");
    open();
    // Empties the controls only: the entry that was shown stays in the file.
    press("newDB");
    EXPECT_EQ(editor(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(connectionsText(), TwoEntries);
}

TEST_F(ConnectionTabTest, DatabaseToolsOpenThroughTheirSeam)
{
    open();
    press("transferDBbtn");
    // The fixture counts the calls, so the test sees the button's effect without a real tool
    // window opening.
    EXPECT_EQ(databaseToolCalls, 1);
}
