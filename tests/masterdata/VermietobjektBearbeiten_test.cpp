/*
 * Exercises the list in which rental objects are searched, sorted, edited and deleted. The frame
 * is shown in a host, fills its grid some time after being shown, and is then driven through its
 * fields, titles and buttons, while recorded statements, messages and dialogs show what it did.
 * Two network sessions share the database: the frame works with the first, and the second shows
 * what other workstations are told. Most tests begin with loaded(), which waits for that late
 * first fill.
 */
#include "RentObjectEditorTest.h"
#include "SearchListTest.h"

#include "masterdata/OwnerList.h"
#include "masterdata/VermietobjektBearbeiten.h"
#include "net/NetControl.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

constexpr const char *Grid = "ObjectsCell";

// The rental-object list with this workstation and another one on the database.
class RentObjectList : public SearchListTest {
protected:
    // The owners are crossed on purpose for the checks: object 1 belongs to owner 2, and object 3
    // has owner 0, which matches no stored owner. Ordering by owner, by id and by name therefore
    // give different lists.
    void SetUp() override
    {
        SearchListTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::PC, DBTables::TG, DBTables::EN, DBTables::SV, DBTables::AI, DBTables::NC,
                              DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        // A fixed time, set before the workstations are made, because workstation() already runs a
        // first tick on this clock.
        clock.setUtcSeconds(1749713400);
        net = workstation("A0000000000000000000000000000001");
        other = workstation("B0000000000000000000000000000002");
        addOwner(1, "Abel", "Anna");
        addOwner(2, "Zorn", "Zeno");
        addRentObject(1, "Haus Möwe", 2);
        addRentObject(2, "Strandkorb", 1);
        addRentObject(3, "Dünenblick", 0);
        addRentObject(4, "Haus O'Neil", 1);
    }

    // Both sessions were built from the fixture's connection and clock, so they must be gone
    // before the base class takes those down.
    void TearDown() override
    {
        net.reset();
        other.reset();
        SearchListTest::TearDown();
    }

    // Runs one tick before handing the session over, so both are running before a test sends
    // events between them. The callback passed in does nothing.
    std::unique_ptr<NetControl> workstation(const QString &sessionId)
    {
        auto control = std::make_unique<NetControl>(
            connection->connect(), clock, [](int) {}, SessionIdentity{sessionId, "PC/" + sessionId.left(1)});
        control->tick();
        return control;
    }

    RentObjectEditorServices services() { return {*mainSql, *globals, groups, &chart, QStringLiteral("./Bilder/")}; }

    // Waits up to two seconds for an id in the first data row, then forgets the statements
    // recorded so far, so that takeSelects() in a test returns only what the test itself caused.
    // The caller owns the frame; the host gets a plain pointer to it. On a timeout the test is
    // marked as failed but still gets the frame.
    std::unique_ptr<TVermietobjektBearbeiten> loaded()
    {
        auto frame = std::make_unique<TVermietobjektBearbeiten>(services(), *net, settings);
        host.setFrame(frame.get());
        frame->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid(*frame, Grid).cell(4, 1).isEmpty(); }, 2000));
        selects.clear();
        return frame;
    }

    static QStringList names(TVermietobjektBearbeiten &frame) { return column(frame, Grid, 0); }

    void select(TVermietobjektBearbeiten &frame, const QString &id)
    {
        // indexOf gives -1 for an unknown id and row 0 is the heading, so only a value above 0 is
        // a data row. The ASSERT leaves just this helper; the calling test goes on.
        const int row = static_cast<int>(grid(frame, Grid).colTexts(4).indexOf(id));
        ASSERT_GT(row, 0);
        grid(frame, Grid).setCurrentCell(0, row);
    }

    void addBookingOf(int id, int rentObject, const QString &type = QStringLiteral("0"))
    {
        insertRow(DBTables::AS,
                  {{"N:ID", QString::number(id)}, {"N:RENTOBJECT", QString::number(rentObject)}, {"TYPE", type}});
    }

    // Reads the ids from the database and not from the grid, so the deletion tests see what is
    // really stored.
    QStringList objects() { return MasterDataTest::column("ro", field(DBTables::RO, "ID"), "ORDER BY 1"); }
    QString roTable() const { return DBAdapter::getInstance().getTableName(DBTables::RO); }

    TAppSortGroups groups;
    RecordingChart chart;
    std::unique_ptr<NetControl> net;
    std::unique_ptr<NetControl> other;
};

TEST_P(RentObjectList, OpensWithItsControlsAndLoadsEveryObjectWithItsOwnerByName)
{
    // Built by hand instead of with loaded(), because the test must look at the grid while it is
    // still empty.
    auto frame = std::make_unique<TVermietobjektBearbeiten>(services(), *net, settings);
    host.setFrame(frame.get());
    frame->show();
    for (const char *name : {"KFSuchenach", "Label2", "CBSMethode", "Label1", "CBSOrder", "btnSort", Grid, "SCB", "PB1",
                             "cbEditMore", "Button1", "Button2", "PM1", "Bearbeiten1", "Lschen1", "T1"})
        EXPECT_TRUE(frame->findChild<QObject *>(name)) << name;
    EXPECT_EQ(combo(*frame, "CBSMethode").count(), 6);
    EXPECT_EQ(combo(*frame, "CBSMethode").currentText(), "Name");
    // The load is delayed: 100 ms after show() the grid must still have no data.
    QTest::qWait(100);
    EXPECT_TRUE(grid(*frame, Grid).cell(4, 1).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid(*frame, Grid).cell(4, 1).isEmpty(); }, 2000));
    EXPECT_EQ(grid(*frame, Grid).rowTexts(0),
              (QStringList{"Name", "Grösse", "Personen", "Eigentümer", "Vermietobjekt--Nummer"}));
    EXPECT_EQ(names(*frame), (QStringList{"Dünenblick", "Haus Möwe", "Haus O'Neil", "Strandkorb"}));
    // Object 3 has no matching owner. The left join keeps it in the list, and the owner column
    // shows just the separator between two empty name parts.
    EXPECT_EQ(grid(*frame, Grid).rowTexts(1), (QStringList{"Dünenblick", "30 qm", "3", ", ", "3"}));
    EXPECT_EQ(grid(*frame, Grid).rowTexts(2), (QStringList{"Haus Möwe", "10 qm", "1", "Zorn, Zeno", "1"}));
    keepPicture(pictureOf(host), "TVermietobjektBearbeiten");
}

TEST_P(RentObjectList, TheSearchFormsAsStatementsTheOwnerSearchedByNameAndOrderedById)
{
    auto frame = loaded();
    const QString join = QStringLiteral("LEFT JOIN %1 ON %2 = %3 ")
                             .arg(DBAdapter::getInstance().getTableName(DBTables::OW),
                                  qualified(DBTables::RO, "OWNER_ID"), qualified(DBTables::OW, "ID"));
    const QString byName = "ORDER BY " + qualified(DBTables::RO, "NAME") + " ASC;";
    // Two keys start two searches, so the second statement is the one for "Ha". Only its end is
    // compared, which leaves the selected columns free to change.
    type(search(*frame), "Ha");
    QStringList run = takeSelects(roTable());
    ASSERT_EQ(run.size(), 2);
    EXPECT_TRUE(run[1].endsWith(join + startsWith(qualified(DBTables::RO, "NAME"), "Ha") + byName))
        << run[1].toStdString();

    settings.exactSearch = false;
    combo(*frame, "CBSMethode").setCurrentIndex(4);
    QComboBox &order = combo(*frame, "CBSOrder");
    order.setCurrentIndex(4);
    // setCurrentIndex doesn't emit activated, which Qt sends only for a choice by the user, so the
    // test emits it itself.
    emit order.activated(4);
    // setText changes the text in one go and so gives a single statement, unlike the two typed
    // keys above. "or" occurs in "Zorn", the owner of "Haus Möwe", and not in "Abel".
    search(*frame).setText("or");
    run = takeSelects(roTable());
    ASSERT_EQ(run.size(), 1);
    EXPECT_TRUE(run[0].endsWith(join + anywhere(qualified(DBTables::OW, "NAME"), "or") + "ORDER BY " +
                                qualified(DBTables::RO, "OWNER_ID") + " ASC;"))
        << run[0].toStdString();
    EXPECT_EQ(names(*frame), QStringList{"Haus Möwe"});
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(RentObjectList, FindsAtTheStartAnywhereWithApostropheAndPercentAsTypedAndEmptyListsAllNotNull)
{
    // Stored without a NAME, which stays NULL. It counts among the seven rows of the first load,
    // which has no search condition.
    insertRow(DBTables::RO, {{"N:ID", "9"}, {"SIZE", "90 qm"}});
    addRentObject(5, "Haus 50%", 1);
    addRentObject(6, "Haus 500", 1);
    auto frame = loaded();
    EXPECT_EQ(names(*frame).size(), 7);
    type(search(*frame), "Haus O'");
    EXPECT_EQ(names(*frame), QStringList{"Haus O'Neil"});
    // The typed "%" must be taken literally, or "Haus 500" would be found as well.
    search(*frame).setText("Haus 50%");
    EXPECT_EQ(names(*frame), QStringList{"Haus 50%"});
    settings.exactSearch = false;
    search(*frame).setText("üne");
    EXPECT_EQ(names(*frame), QStringList{"Dünenblick"});
    search(*frame).setText("0%");
    EXPECT_EQ(names(*frame), QStringList{"Haus 50%"});
    // An emptied field still searches, with a pattern that fits every name. NULL matches no LIKE,
    // so the nameless object 9 drops out and six of the seven remain.
    search(*frame).clear();
    EXPECT_EQ(names(*frame),
              (QStringList{"Dünenblick", "Haus 50%", "Haus 500", "Haus Möwe", "Haus O'Neil", "Strandkorb"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(RentObjectList, ASearchWithoutHitsShowsItsMessageOnceAndEmptiesTheFieldOnAFurtherLetter)
{
    auto frame = loaded();
    // "S" and "St" still find "Strandkorb"; only the third key has no hits, hence exactly one
    // message.
    type(search(*frame), "Stx");
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Es sind keine Einträge zum bearbeiten vorhanden !");
    EXPECT_EQ(dialogs.requests()[0].title, "Information");
    EXPECT_TRUE(frame->noHits());
    // With no hits showing, a further letter clears the field instead of searching, and the
    // message isn't repeated.
    type(search(*frame), "z");
    EXPECT_EQ(search(*frame).text(), "");
    EXPECT_EQ(dialogs.requests().size(), 1);
    frame->Bearbeiten1Click(); // nothing while there are no hits
    frame->Lschen1Click();
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    type(search(*frame), "S");
    EXPECT_EQ(names(*frame), QStringList{"Strandkorb"});
    EXPECT_FALSE(frame->noHits());
}

TEST_P(RentObjectList, OrderWaitsForTheNextLoadAndTitlesChooseTheSearchColumn)
{
    auto frame = loaded();
    QComboBox &order = combo(*frame, "CBSOrder");
    order.setCurrentIndex(5);
    emit order.activated(5);
    // Choosing an order changes nothing on the screen until something reloads the list.
    EXPECT_EQ(names(*frame).first(), "Dünenblick");
    auto *sort = frame->findChild<QPushButton *>("btnSort");
    sort->click();
    EXPECT_EQ(sort->text(), "Aufsteigend");
    // The click on the sort button reloads, and only now does the chosen order apply. By name
    // downwards the ids would run 2, 4, 1, 3, so 4, 3, 2, 1 proves that the list is ordered by id.
    EXPECT_EQ(column(*frame, Grid, 4), (QStringList{"4", "3", "2", "1"}));
    sort->click();
    EXPECT_EQ(sort->text(), "Absteigend");
    // Titles and search entries don't share their numbers: title 4 is the object's number and
    // chooses "Idx", whereas entry 4 of the search box is the owner's name.
    pressTitle(grid(*frame, Grid), 4);
    EXPECT_EQ(combo(*frame, "CBSMethode").currentText(), "Idx");
    pressTitle(grid(*frame, Grid), 2);
    EXPECT_EQ(combo(*frame, "CBSMethode").currentText(), "Personen");
}

TEST_P(RentObjectList, EditingClosesBothDialogsOnOkAndCancelLeavesTheListAsItWas)
{
    auto frame = loaded();
    select(*frame, "2");
    QString editedName;
    // The step is queued before the click, because the editor runs inside it; the step stands in
    // for the user and returns the dialog's result.
    runner.addStep([&](QDialog &dialog) {
        editedName = dialog.findChild<QLineEdit *>("EFRO_NAME")->text();
        return ModalResult::Abort;
    });
    frame->findChild<QPushButton *>("Button1")->click();
    EXPECT_EQ(editedName, "Strandkorb");
    EXPECT_EQ(host.modalResult(), ModalResult::None);
    // The join with the owners marks the list's own statement, so other reads of the same table,
    // such as the editor's, don't count as a reload.
    EXPECT_TRUE(takeSelects(roTable()).filter(" LEFT JOIN ").isEmpty()); // not reloaded

    // While this box is ticked, OK closes only the editor and the host stays open for the next
    // object. Without it, the same OK also ends the host with Ok, as the last step shows.
    frame->findChild<QCheckBox *>("cbEditMore")->setChecked(true);
    runner.addStep([](QDialog &) { return ModalResult::Ok; });
    frame->Bearbeiten1Click();
    EXPECT_EQ(host.modalResult(), ModalResult::None);

    frame->findChild<QCheckBox *>("cbEditMore")->setChecked(false);
    runner.addStep([](QDialog &) { return ModalResult::Ok; });
    frame->Bearbeiten1Click();
    EXPECT_EQ(host.modalResult(), ModalResult::Ok);
}

TEST_P(RentObjectList, DeletesOnlyAnUnbookedObjectAndTellsTheOtherWorkstations)
{
    // A cancelled booking blocks deletion like a current one.
    addBookingOf(1, 2, "4"); // the Strandkorb's only booking is cancelled
    auto frame = loaded();
    select(*frame, "2");
    frame->findChild<QPushButton *>("Button2")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, "Löschung nicht möglich");
    EXPECT_EQ(dialogs.requests()[0].comment, "Vermietobjekt kann nicht gelöscht werden.");
    EXPECT_EQ(dialogs.requests()[0].text,
              "Vermietobjekt kann nicht gelöscht werden, da noch Buchungen vorhanden sind!");
    EXPECT_EQ(dialogs.requests()[0].icon, 3);
    EXPECT_EQ(dialogs.requests()[0].buttons, 4);

    // Another workstation books the Dünenblick after the list was loaded.
    ErrorRecorder otherErrors;
    auto second = secondConnection(otherErrors);
    ASSERT_TRUE(second->Execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (2, 3)")
                                    .arg(DBAdapter::getInstance().getTableName(DBTables::AS), field(DBTables::AS, "ID"),
                                         field(DBTables::AS, "RENTOBJECT"))));
    // The grid still shows the object as it was before the booking. The refusal therefore depends
    // on asking the database at the moment of deletion, not on what was loaded.
    select(*frame, "3");
    frame->Lschen1Click();
    EXPECT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(objects(), (QStringList{"1", "2", "3", "4"}));
    // Refused deletions must not send the others an event.
    EXPECT_TRUE(other->getEvents().isEmpty());

    select(*frame, "4");
    frame->Lschen1Click();
    EXPECT_EQ(objects(), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(names(*frame).contains("Haus O'Neil"));
    // Exactly one event comes from the one deletion that succeeded. The deleting session doesn't
    // get its own event back.
    const auto events = other->getEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].event, "RELOADAPPS");
    EXPECT_TRUE(net->getEvents().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(RentObjectList, AnIdThatIsNoNumberRaisesTheConversionError)
{
    auto frame = loaded();
    // Column 4 holds the id that editing and deleting work with. "x" can't be converted, so both
    // calls throw, and the four stored objects are still there afterwards.
    grid(*frame, Grid).setCell(4, 1, "x");
    grid(*frame, Grid).setCurrentCell(0, 1);
    EXPECT_THROW(frame->Bearbeiten1Click(), IntegerConversionError);
    EXPECT_THROW(frame->Lschen1Click(), IntegerConversionError);
    EXPECT_EQ(objects().size(), 4);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectList);

} // namespace
