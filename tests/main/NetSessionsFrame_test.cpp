/*
 * Checks the window that lists the network sessions and sends them messages, on a started program
 * with a SQLite database. The fixture registers three sessions through tick(), lets the frame load
 * them and then drives it through its own widgets. What was sent is read back from each
 * NetControl's events, and refusals from the recorded dialogs. A last test, without the fixture,
 * opens the same list through the main form's command.
 */
#include "main/StartUpHarness.h"

#include "main/NetSessionsRow.h"
#include "net/NetSessionsFrame.h"
#include "widgets/DialogFont.h"
#include "widgets/WidgetPictures.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A started program on SQLite, two more workstations on its database and the frame of the first.
class NetSessionsFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.chooseConnection("SQLite");
        // In UTC this is still 19.03.2025 23:30, so the expected 20.03.2025 only appears if the
        // start date is shown in local time.
        harness.clock.setUtcSeconds(1742427000); // 20.03.2025 00:30 in Berlin
        ASSERT_EQ(harness.start().startUpOk(), 1);
        harness.mainForm->net().tick();
        for (const auto &[id, name] : {std::pair{"B0000000000000000000000000000002", "PC2/bert"},
                                       std::pair{"C0000000000000000000000000000003", "PC1/anna"}}) {
            // Each workstation works on its own clone of the connection and has a fixed id, so the
            // tests can name its row.
            others.push_back(std::make_unique<NetControl>(harness.mainForm->SQL().clone(), harness.clock,
                                                          [](int) {}, SessionIdentity{id, name}));
            others.back()->tick();
        }
        frame = std::make_unique<TNetSessionsFrame>(harness.mainForm->SQL(), harness.mainForm->net());
        frame->loadSessions();
        // Drops what the start-up recorded, as AnEmptyTextIsRefused counts exactly one request.
        harness.dialogs.clear();
    }

    QTreeWidget *list() { return frame->findChild<QTreeWidget *>("lvSessions"); }
    QStringList row(int index)
    {
        QStringList texts;
        for (int column = 0; column < 4; ++column)
            texts << list()->topLevelItem(index)->text(column);
        return texts;
    }
    void type(const QString &text) { frame->findChild<QPlainTextEdit *>("mmMessage")->setPlainText(text); }
    void send() { frame->findChild<QPushButton *>("btnSend")->click(); }
    // Receivers of the messages sent, by session.
    QList<int> received()
    {
        // The order is own session, PC2/bert, PC1/anna, which differs from the order of the list's
        // rows.
        return {static_cast<int>(harness.mainForm->net().getEvents().size()),
                static_cast<int>(others[0]->getEvents().size()), static_cast<int>(others[1]->getEvents().size())};
    }

    // Declared first and so destroyed last: others and frame are built from objects it owns.
    StartUpHarness harness;
    std::vector<std::unique_ptr<NetControl>> others;
    std::unique_ptr<TNetSessionsFrame> frame;
};

TEST_F(NetSessionsFrameTest, ListsTheSessionsByNameWithTheLocalStartDateAndTheTimeServer)
{
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    // PC1/anna comes first although it was registered last, so neither the order of arrival nor
    // the id decides.
    EXPECT_EQ(row(0), QStringList({"PC1/anna", "20.03.2025", "C0000000000000000000000000000003", "-"}));
    EXPECT_EQ(row(1), QStringList({"PC2/bert", "20.03.2025", "B0000000000000000000000000000002", "-"}));
    EXPECT_EQ(row(2), QStringList({"TEST/user", "20.03.2025", harness.sessionId, "Ja"}));
    // The dialog host gives its frames the dialog font.
    frame->setFont(dialogFont());
    keepPicture(pictureOf(*frame), "NetSessionsFrame");
}

TEST_F(NetSessionsFrameTest, WithoutASelectionEverySessionGetsTheMessageItselfIncluded)
{
    type("Hallo");
    send();
    EXPECT_EQ(received(), QList<int>({1, 1, 1}));
    const NetEvent event = others[0]->getEvents().first();
    EXPECT_EQ(event.event, "MESSAGE");
    EXPECT_TRUE(event.data.startsWith("Nachicht von "));
    EXPECT_TRUE(event.data.endsWith(" : \r\nHallo"));
    EXPECT_TRUE(event.data.contains('\\'));
    EXPECT_TRUE(frame->findChild<QPlainTextEdit *>("mmMessage")->toPlainText().isEmpty());
}

TEST_F(NetSessionsFrameTest, ASelectionGetsOneMessageAndStopsTheRefresh)
{
    // Row 1 is PC2/bert, which is others[0], hence 0, 1, 0 below.
    list()->topLevelItem(1)->setSelected(true);
    // Blanks count as a text: they are sent untrimmed, while an empty field is refused.
    type("   ");
    send();
    EXPECT_EQ(received(), QList<int>({0, 1, 0}));
    EXPECT_TRUE(others[0]->getEvents().first().data.endsWith(" : \r\n   "));
    // The last element is PC1/anna, whose NetControl goes before its row is deleted.
    others.pop_back();
    ASSERT_TRUE(harness.mainForm->SQL().Execute("DELETE FROM ncs WHERE uniqueid='C0000000000000000000000000000003'"));
    // The timer's handler is called directly. While a row is selected the list keeps its 3 rows,
    // and after clearSelection() the same call brings it to 2.
    frame->Timer1Timer();
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    list()->clearSelection();
    frame->Timer1Timer();
    EXPECT_EQ(list()->topLevelItemCount(), 2);
}

TEST_F(NetSessionsFrameTest, AnEmptyTextIsRefused)
{
    send();
    ASSERT_EQ(harness.dialogs.requests().size(), 1);
    EXPECT_EQ(harness.dialogs.requests().first().text, "Keine Nachricht angegeben.");
    EXPECT_EQ(received(), QList<int>({0, 0, 0}));
}

} // namespace

namespace {

TEST(NetSessionsCommand, NetzwerkverbindungenShowsTheListedSessionsInTheHost)
{
    StartUpHarness harness;
    harness.chooseConnection("SQLite");
    registerNetSessionsFrame(harness.registry);
    ASSERT_EQ(harness.start().startUpOk(), 1);
    harness.mainForm->net().tick();
    // Stays -1 if the host never opens, which the final check tells apart from an empty list.
    int listed = -1;
    // The step runs while the dialog is open, the only time its list can be counted.
    harness.runner.addStep([&](QDialog &host) {
        listed = host.findChild<QTreeWidget *>("lvSessions")->topLevelItemCount();
        return 1;
    });
    harness.mainForm->NetzwerkverbindungenClick();
    EXPECT_EQ(listed, 1);
}

} // namespace
