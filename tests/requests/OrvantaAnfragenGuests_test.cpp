/*
 * Checks how a request's sender becomes a row in the guest table: by the button, by addGuest()
 * with a row number, or through the questions of askAddGuest(). The requests go into the database
 * before makeFrame(), which loads the list once. Afterwards guests() reads the table back, so
 * stored rows can be compared with what the panel and the dialogs showed.
 */
#include "OrvantaAnfragenTest.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// These keys form the maps that guests() returns. COUNTRY and FAX are read although adding a guest
// leaves them empty, so a value that slips in is noticed. The first case compares whole maps, so a
// key added here needs an entry in its expected map too.
const QStringList GuestKeys{"ID",
                            "TITLE",
                            "NAME",
                            "FIRSTNAME",
                            "STREET",
                            "STREET_NUMBER",
                            "ZIP_CODE",
                            "CITY",
                            "TYPE",
                            "PHONE_BUSINESS",
                            "PHONE_BUSINESS_PREFIX",
                            "PHONE_PRIVATE",
                            "PHONE_PRIVATE_PREFIX",
                            "EMAIL",
                            "COUNTRY",
                            "FAX"};

// QString counts each umlaut as one character; left(30) gives "Sankt Peter-Ording Bad Ölmühle".
const QString FortyCharacters = QStringLiteral("Sankt Peter-Ording Bad Ölmühlenhausen 40");

} // namespace

class OrvantaAnfragenGuestsTest : public OrvantaAnfragenTest {
protected:
    QList<QMap<QString, QString>> guests() { return rowsOf(DBTables::CU, GuestKeys); }
};

// The default request supplies the rest: "Hauptstraße 12a" splits into street and number,
// "0431-999" and "0431/12345" into prefix and number at either separator. The request's SURNAME
// holds the first name and lands in FIRSTNAME. The quote in O'Brien has to survive both the insert
// and the search after it.
TEST_P(OrvantaAnfragenGuestsTest, AufnehmenInsertsTheGuestWithSplitStreetAndPhonesButNoCountryOrFax)
{
    addRequest(1, {{"TITLE", "Herr"}, {"NAME", "O'Brien"}, {"SURNAME", "Seán"}});
    makeFrame();
    select("1");
    EXPECT_EQ(control<QLabel>("lblKartei")->text(), "Nein");

    control<QPushButton>("btnAufnehmen")->click();

    const auto stored = guests();
    ASSERT_EQ(stored.size(), 1);
    // The new id isn't known beforehand, so it is copied from the row to keep it out of this
    // comparison and checked on its own below.
    const QMap<QString, QString> expected{{"ID", stored[0]["ID"]},
                                          {"TITLE", "Herr"},
                                          {"NAME", "O'Brien"},
                                          {"FIRSTNAME", "Seán"},
                                          {"STREET", "Hauptstraße"},
                                          {"STREET_NUMBER", "12a"},
                                          {"ZIP_CODE", "24103"},
                                          {"CITY", "Kiel"},
                                          {"TYPE", "0"},
                                          {"PHONE_BUSINESS", "999"},
                                          {"PHONE_BUSINESS_PREFIX", "0431"},
                                          {"PHONE_PRIVATE", "12345"},
                                          {"PHONE_PRIVATE_PREFIX", "0431"},
                                          {"EMAIL", "eva@example.org"},
                                          {"COUNTRY", ""},
                                          {"FAX", ""}};
    EXPECT_EQ(stored[0], expected);
    EXPECT_GT(stored[0]["ID"].toInt(), 0);
    // Found again, name with its quote: the panel says so and the button is off.
    EXPECT_EQ(control<QLabel>("lblKartei")->text(), "Ja");
    EXPECT_FALSE(control<QPushButton>("btnAufnehmen")->isEnabled());
    int guestId = 0;
    EXPECT_TRUE(frame->findGuest("O'Brien", "Seán", "Kiel", "24103", guestId));
    EXPECT_EQ(guestId, stored[0]["ID"].toInt());
    // guestId still holds the id found before, so the -1 proves that a failed search overwrites
    // it.
    EXPECT_FALSE(frame->findGuest("O'Brien", "Seamus", "Kiel", "24103", guestId));
    EXPECT_EQ(guestId, -1);
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

// addGuest() takes a list row, so no selection is involved. A street without a number keeps its
// inner space and gets an empty STREET_NUMBER. "+49 431 12345" is split at its last space into
// "+49 431" and "12345", and a phone without a separator gets an empty prefix.
TEST_P(OrvantaAnfragenGuestsTest, StreetsAndPhonesAreSplitAsTheGuestFileKeepsThem)
{
    const struct {
        const char *street;
        const char *phone;
        QStringList stored; // STREET, STREET_NUMBER, PHONE_PRIVATE_PREFIX, PHONE_PRIVATE
    } cases[] = {
        {"Hauptstraße 12a", "0431/12345", {"Hauptstraße", "12a", "0431", "12345"}},
        {"Am Markt", "+49 431 12345", {"Am Markt", "", "+49 431", "12345"}},
        {"Am Markt", "12345", {"Am Markt", "", "", "12345"}},
    };
    int id = 0;
    for (const auto &row : cases) {
        ++id;
        // The name carries the case number, so a stored guest finds its case again in whatever
        // order the list or the table returns the rows.
        addRequest(id, {{"STREET", row.street}, {"PHONE_PRIVATE", row.phone}, {"NAME", QString::number(id)}});
    }
    makeFrame();
    for (int row = 0; row < 3; ++row)
        frame->addGuest(row);
    QMap<QString, QStringList> stored;
    for (const auto &guest : guests())
        stored[guest["NAME"]] = {guest["STREET"], guest["STREET_NUMBER"], guest["PHONE_PRIVATE_PREFIX"],
                                 guest["PHONE_PRIVATE"]};
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(stored[QString::number(index + 1)], cases[index].stored) << cases[index].street << cases[index].phone;
}

// The stored city keeps 30 of the 40 characters. The search after the insert has to allow for the
// cut, or the panel would say "Nein" for a guest just stored. The city label still shows the
// request's full text.
TEST_P(OrvantaAnfragenGuestsTest, ALongCityIsStoredCutAndFoundAgain)
{
    ASSERT_EQ(FortyCharacters.size(), 40);
    addRequest(1, {{"CITY", FortyCharacters}});
    makeFrame();
    select("1");
    control<QPushButton>("btnAufnehmen")->click();

    const auto stored = guests();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CITY"], FortyCharacters.left(30));
    EXPECT_EQ(control<QLabel>("lblKartei")->text(), "Ja");
    EXPECT_EQ(control<QLabel>("lblOrt")->text(), FortyCharacters);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(OrvantaAnfragenGuestsTest, WithoutAnIdNothingIsStored)
{
    addRequest(1);
    makeFrame();
    select("1");
    // The refusal starts after the list is loaded and before the click, so it meets the id wanted
    // for the new guest.
    ids->refuse();
    control<QPushButton>("btnAufnehmen")->click();
    EXPECT_TRUE(guests().isEmpty());
    EXPECT_EQ(control<QLabel>("lblKartei")->text(), "Nein");
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(OrvantaAnfragenGuestsTest, AufnehmenWithoutASelectionWarns)
{
    // A request is listed but not selected, so the warning comes from the missing selection and
    // not from an empty list.
    addRequest(1);
    makeFrame();
    control<QPushButton>("btnAufnehmen")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Keine Anfrage ausgewählt");
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Warning);
    EXPECT_TRUE(guests().isEmpty());
}

TEST_P(OrvantaAnfragenGuestsTest, VorherBearbeitenOpensTheEditorPrefilledWithCutValues)
{
    addRequest(1, {{"CITY", FortyCharacters}, {"PHONE_BUSINESS", "+49 431 999"}});
    makeFrame();
    select("1");
    control<QCheckBox>("cbGastBearbeiten")->setChecked(true);
    control<QPushButton>("btnAufnehmen")->click();

    ASSERT_EQ(editorsShown.size(), 1);
    const QMap<QString, QString> expected{{"caption", "Gast / Intressenten hinzufügen"},
                                          {"EFCU_TITLE", "Frau"},
                                          {"EFCU_NAME", "Schmidt"},
                                          {"EFCU_FIRSTNAME", "Eva"},
                                          {"EFCU_STREET", "Hauptstraße"},
                                          {"EFCU_STREET_NUMBER", "12a"},
                                          {"EFCU_ZIP_CODE", "24103"},
                                          {"EFCU_CITY", FortyCharacters.left(30)},
                                          {"EFCU_PHONE_BUSINESS", "999"},
                                          {"EFCU_PHONE_BUSINESS_PREFIX", "+49 431"},
                                          {"EFCU_PHONE_PRIVATE", "12345"},
                                          {"EFCU_PHONE_PRIVATE_PREFIX", "0431"},
                                          {"EFCU_EMAIL", "eva@example.org"},
                                          {"EFCU_FAX", ""},
                                          {"EFCU_COUNTRY", ""}};
    EXPECT_EQ(editorsShown[0], expected);
    // The editor stored the guest; the panel now finds it.
    EXPECT_EQ(control<QLabel>("lblKartei")->text(), "Ja");
}

// Answer 1 means yes and 2 means no. The first question decides whether the guest is taken in, the
// second whether the editor comes first. In the last round it is the editor's OK that stores the
// guest, so one row results there too.
TEST_P(OrvantaAnfragenGuestsTest, AskAddGuestAnswersAsTheUserDid)
{
    const struct {
        const char *name;
        QList<int> answers;
        bool asked;
        int editors;
        bool stored;
    } cases[] = {
        {"Nein", {2}, false, 0, false},
        {"Ja then Nein", {1, 2}, true, 0, true},
        {"Ja then Ja", {1, 1}, true, 1, true},
    };
    addRequest(1);
    makeFrame();
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Without this, the guest stored in one round would still be counted in the next.
        mainSql->Delete(DBAdapter::getInstance().getTableName(DBTables::CU), QString());
        dialogs.clear();
        editorsShown.clear();
        for (int answer : row.answers)
            dialogs.scriptResult(answer);

        EXPECT_EQ(frame->askAddGuest(0), row.asked);

        ASSERT_EQ(dialogs.requests().size(), row.answers.size());
        const DialogRequest &first = dialogs.requests()[0];
        EXPECT_EQ(
            (QStringList{first.title, first.header, first.comment, first.text}),
            (QStringList{"Brelvo Vurizizara", "Gast / Interessent nicht gefunden...", "...nicht in Kartei vorhanden.",
                         "Um buchen zu können, muss der Gast / Interessent in der Kartei sein!\r\n"
                         "Gast / Interessenten in Kartei aufnehmen?"}));
        EXPECT_EQ(first.icon, 6);
        EXPECT_EQ(first.buttons, 3);
        if (row.answers.size() > 1) {
            const DialogRequest &second = dialogs.requests()[1];
            EXPECT_EQ((QStringList{second.header, second.comment, second.text}),
                      (QStringList{"Gast / Interessent bearbeiten ?", " ", "Gast / Interessent vorher bearbeiten ?"}));
        }
        EXPECT_EQ(editorsShown.size(), row.editors);
        EXPECT_EQ(guests().size(), row.stored ? 1 : 0);
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OrvantaAnfragenGuestsTest);
