/*
 * Checks the search frame for free rental objects, alone and inside its host window. The first
 * test builds the frame through makeFrame and reads its starting values; the others type into the
 * persons list or run a whole search. The hosted tests follow one order: get the HostedFrame, give
 * its widget to the host, then call prepare(), after which the dates and person rows are expected
 * to be filled. Rows for seasons, prices, objects and bookings are inserted before the search that
 * has to find them.
 */
#include "FreeObjectsTest.h"

#include "dialogs/SystemMainForm.h"
#include "requests/FreeObjectsHostedFrame.h"
#include "support/PersonTyping.h"
#include "widgets/LabeledEdit.h"
#include "widgets/WidgetPictures.h"

#include <QHeaderView>
#include <QPushButton>
#include <gtest/gtest.h>

class FreieObjekteFrameTest : public FreeObjectsTest {};

TEST_P(FreieObjekteFrameTest, StartsWithAWeekFromTodayTheCategoriesAndOneRowPerPersonType)
{
    // The same two categories are written once in each encoding: ä is the two bytes C3 A4 in UTF-8
    // and the single byte E4 in Windows-1252. Both must come out as the same text, so the frame
    // may not assume one encoding.
    for (const auto &[name, bytes] : {std::pair<const char *, QByteArray>{"UTF-8", "Strand\xc3\xa4hnlich\r\nBerg\r\n"},
                                      {"Windows-1252", "Strand\xe4hnlich\r\nBerg\r\n"}}) {
        SCOPED_TRACE(name);
        // Written before makeFrame, so that the frame built in this pass finds this version of the
        // file.
        connection->folder().writeFile("data/kategorie.txt", bytes);
        makeFrame();

        EXPECT_EQ(frame->size(), QSize(625, 476));
        EXPECT_EQ(control<QDateEdit>("Startdate")->date(), QDate(2025, 3, 1));
        // The week counts both ends: 1 March to 7 March are seven days.
        EXPECT_EQ(control<QDateEdit>("Enddate")->date(), QDate(2025, 3, 7));
        const auto *category = control<QComboBox>("Category");
        ASSERT_EQ(category->count(), 2);
        EXPECT_EQ(category->itemText(0), QString::fromUtf8("Strandähnlich"));
        // The categories are offered but none is preselected.
        EXPECT_EQ(category->currentText(), "");
        EXPECT_EQ(control<ValueListEditor>("Persons")->strings(), (QStringList{"Erwachsene=0", "Kinder=0"}));
    }
    // From here on the checks don't depend on the encoding, so they run once, on the frame of the
    // last pass.
    const auto *list = control<QTreeWidget>("ListView1");
    QStringList titles;
    QList<int> widths;
    for (int column = 0; column < list->columnCount(); ++column) {
        titles << list->headerItem()->text(column);
        widths << list->columnWidth(column);
    }
    EXPECT_EQ(titles, (QStringList{"Appartment", "<- frei", "Anreise", "Abreise", "frei ->", "Pers."}));
    EXPECT_EQ(widths, (QList<int>{150, 80, 100, 100, 80, 60}));
    EXPECT_FALSE(list->header()->sectionsClickable());
    const auto *prices = control<QTreeWidget>("ListView2");
    EXPECT_EQ(prices->headerItem()->text(3), QString::fromUtf8("à"));
    EXPECT_EQ(control<LabeledEdit>("edMietwert")->labelText(), "Mietwert:");
}

TEST_P(FreieObjekteFrameTest, TheHostedFrameTakesThePresetPeriodOrKeepsItsOwn)
{
    // An empty preset must leave the frame's own week, 1 to 7 March; a given one must replace both
    // dates, here with 10 and 11 March.
    for (const std::optional<StayDays> &preset :
         {std::optional<StayDays>{}, std::optional<StayDays>{StayDays{QDate(2025, 3, 10), QDate(2025, 3, 11)}}}) {
        TSystemMainForm host;
        const HostedFrame hosted = freeObjectsHostedFrame(services(), preset);
        host.setFrame(hosted.widget);
        hosted.prepare();
        auto *shown = host.findChild<TFreieObjekteFrame *>();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->findChild<QDateEdit *>("Startdate")->date(), preset ? preset->arrival : QDate(2025, 3, 1));
        EXPECT_EQ(shown->findChild<QDateEdit *>("Enddate")->date(), preset ? preset->departure : QDate(2025, 3, 7));
        EXPECT_EQ(shown->findChild<ValueListEditor *>("Persons")->entryCount(), 2);
    }
}

// A count of persons is typed as a whole number or refused: the cell keeps its count.
TEST_P(FreieObjekteFrameTest, APersonsCountIsTakenOnlyAsAWholeNumber)
{
    makeFrame();
    frame->show();
    frame->activateWindow();
    // Typed keys need the keyboard focus, which a widget gets only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    auto *persons = control<ValueListEditor>("Persons");
    const auto typeCount = [persons](const QString &typed) {
        persons->setFocus();
        // Cell (1, 1) holds the count of Erwachsene: the 3 accepted at the end of the test lands
        // there.
        persons->setCurrentCell(1, 1);
        typeIntoCurrentCell(typed);
    };
    // The second value is what the message adds after its fixed part. For "1,0" the whole text is
    // "'1,0' ist kein gültiger Integerwert: erlaubt sind nur ganze Zahlen"; "1.5" gets the fixed
    // part alone.
    for (const auto &[typed, rule] :
         {std::pair{"1.5", ""}, std::pair{"2 Pers.", ""}, std::pair{"", ""},
          std::pair{"1,0", ": erlaubt sind nur ganze Zahlen"}, std::pair{"-2", ": ein Vorzeichen ist nicht erlaubt"}}) {
        dialogs.clear();
        typeCount(QString::fromUtf8(typed));
        ASSERT_EQ(dialogs.requests().size(), 1) << typed;
        EXPECT_EQ(dialogs.requests().at(0).title, "Anzahl");
        EXPECT_EQ(dialogs.requests().at(0).text,
                  QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString::fromUtf8(typed)) +
                      QString::fromUtf8(rule));
        // Lets queued events run first, so that a late change to the cell or the current position
        // would still be caught.
        QCoreApplication::processEvents();
        EXPECT_EQ(persons->strings(), (QStringList{"Erwachsene=0", "Kinder=0"})) << typed;
        EXPECT_EQ(persons->currentCell(), (GridCoord{1, 1})) << typed;
    }
    dialogs.clear();
    // Blanks around the number are accepted and dropped: " 3 " is stored as 3.
    typeCount(" 3 ");
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(persons->strings(), (QStringList{"Erwachsene=3", "Kinder=0"}));
}

TEST_P(FreieObjekteFrameTest, APictureOfTheFrameWithResultsInItsHost)
{
    // Season 1, price class 7 and the price 80,00 belong together through SAISON_IDX and
    // PRICECLASS_IDX; the object's own list then names class 7 as active and standard.
    insertRow(
        DBTables::SA,
        {{"N:ID", "1"}, {"NAME", "März"}, {"N:START", QString::number(day(1))}, {"N:END", QString::number(day(31))}});
    insertRow(DBTables::PCD,
              {{"N:ID", "11"}, {"N:SAISON_IDX", "1"}, {"N:PRICECLASS_IDX", "7"}, {"DEFAULT_PRICE", "80,00"}});
    insertRow(DBTables::PC, {{"N:ID", "7"}, {"NAME", "Sommer"}, {"PRICECLASS_TYPE", "0"}});
    TMiniDB priceClasses;
    priceClasses.CreateDBText({"Name", "Aktiv", "Standard", "ID"});
    priceClasses.NewRecordText({"7", "1", "1", "7"});
    addObject(1, "Haus Möwe", "2-4", QString(), priceClasses.RawText());
    // This booking ends on day 5 and the one of object 2 starts on day 20, both outside the
    // searched 10 to 17 March. Object 3 has no booking, so the search must list all three.
    addBooking(1, 1, day(1), day(5));
    addObject(2, "Strandvilla", "6");
    addBooking(2, 1, day(20), day(27));
    addObject(3, "Dünenblick", "4");
    TSystemMainForm host;
    host.setWindowTitle("Freie Objekte");
    host.setHeader("Suche nach...", "...freien Objekten");
    const HostedFrame hosted = freeObjectsHostedFrame(services(), StayDays{QDate(2025, 3, 10), QDate(2025, 3, 17)});
    host.setFrame(hosted.widget);
    host.Button1()->setText("Schließen");
    host.Button2()->hide();
    hosted.prepare();
    auto *shown = host.findChild<TFreieObjekteFrame *>();
    shown->findChild<ValueListEditor *>("Persons")->setCell(1, 1, "1");
    shown->findChild<ValueListEditor *>("Persons")->setCell(1, 2, "1");
    host.show();
    shown->btnSucheClick();
    auto *list = shown->findChild<QTreeWidget *>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The slot is called directly, so the row has to be selected by hand first.
    list->topLevelItem(0)->setSelected(true);
    shown->ListView1Click();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(shown->findChild<QTreeWidget *>("ListView2")->topLevelItemCount(), 1);
    keepPicture(pictureOf(host), "TFreieObjekteFrame");
    host.hide();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(FreieObjekteFrameTest, QStringLiteral("SQLite"));
