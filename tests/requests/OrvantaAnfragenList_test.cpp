/*
 * Checks the list that the frame builds from the request table: its columns, row order, type
 * icons, the filter for processed requests, and the detail panel that follows the selection. The
 * cases put rows in the table, load the frame and read the widgets back, mostly through rows() and
 * headers(). Two cases run the frame inside its host window, once for a picture and once through
 * the function that opens the dialog.
 */
#include "OrvantaAnfragenTest.h"

#include "requests/OrvantaAnfragenHost.h"
#include "widgets/AnfragenImageList.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// The order is the column order; passenger columns follow from index 6.
const QStringList FixedHeaders{"ID", "Anfragedatum", "Bearbeitet", "Vermietobjekt", "Anreise", "Abreise"};
const QString BadCount = QStringLiteral("Die Personenanzahl wurde nicht ordnungsgemäß übergeben, es existieren "
                                        "fehlerhafte Zeichen im Datensatz!\r\nAnfrage ID: '%1'");

// Kept in the order of the expected texts in the panel case, which pairs the two by index.
const char *const ValueLabels[] = {"lblKartei",      "lblAnrede",       "lblVorname", "lblName",
                                   "lblStrasse",     "lblPlz",          "lblOrt",     "lblLand",
                                   "lblTelefonPriv", "lblTelefonGesch", "lblFax",     "lblEmail"};

// Both pictures are brought to ARGB32 first, because QImage's comparison also looks at the format
// and would call equal pixels in two formats different.
bool samePicture(const QIcon &icon, int index)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
           AnfragenImageList().at(index).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class OrvantaAnfragenListTest : public OrvantaAnfragenTest {};

// The table does hold a row, but it is a processed request, which a fresh frame leaves out. Its
// four passenger descriptions add no column either, so the extra columns come from listed requests
// alone.
TEST_P(OrvantaAnfragenListTest, AnEmptyTableListsTheSixFixedColumnsOnly)
{
    addRequest(1, {{"N:PROCESSED", "1"}});
    makeFrame();

    EXPECT_EQ(frame->size(), QSize(658, 423));
    EXPECT_EQ(headers(), FixedHeaders);
    QList<int> widths;
    for (int column = 0; column < 6; ++column)
        widths << list().columnWidth(column);
    EXPECT_EQ(widths, (QList<int>{70, 100, 80, 150, 100, 100}));
    EXPECT_TRUE(rows().isEmpty());
    for (const char *label : ValueLabels)
        EXPECT_EQ(control<QLabel>(label)->text(), "") << label;
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// START is ordered as text: "01.02.2007", "15.01.2007", "24.12.2006" gives the requests 2, 3, 1,
// where the calendar would give 1, 3, 2. The passenger columns are the sorted union of the
// descriptions, and a request lacking one shows 0. The count "zwei" isn't a number, so it becomes
// 0 and one message names request 2.
TEST_P(OrvantaAnfragenListTest, RowsFollowTheStartTextsAndEveryDescriptionHasItsColumn)
{
    addRequest(1, {{"START", "24.12.2006"}, {"END", "31.12.2006"}, {"TYPE", "R"}});
    addRequest(2, {{"START", "01.02.2007"},
                   {"END", "08.02.2007"},
                   {"TYPE", "b"},
                   {"PASSENGERS", passengers({{"Erwachsene", "2"}, {"Kinder", "zwei"}, {"Babybett", "1"}})}});
    addRequest(3, {{"START", "15.01.2007"}, {"TYPE", "I"}, {"PASSENGERS", ""}});
    makeFrame();

    EXPECT_EQ(headers(), FixedHeaders + QStringList({"Babybett", "Erwachsene", "Haustiere", "Kinder", "Kleinkinder"}));
    EXPECT_EQ(list().columnWidth(6), 100);
    EXPECT_EQ(rows(), (QList<QStringList>{
                          {"2", "20.02.2025", "Nein", "Haus Möwe", "01.02.2007", "08.02.2007", "1", "2", "0", "0", "0"},
                          {"3", "20.02.2025", "Nein", "Haus Möwe", "15.01.2007", "17.03.2025", "0", "0", "0", "0", "0"},
                          {"1", "20.02.2025", "Nein", "Haus Möwe", "24.12.2006", "31.12.2006", "0", "2", "0", "1", "0"},
                      }));
    EXPECT_EQ(texts(), QStringList{BadCount.arg(2)});
    EXPECT_EQ(dialogs.requests()[0].type, DialogRequest::Type::MessageBox);
    // Row 0 is request 2 with the type "b". The letter's case matters, so it gets no icon, unlike
    // "B".
    EXPECT_TRUE(list().topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(samePicture(list().topLevelItem(1)->icon(0), AnfragenImage::Information));
    EXPECT_TRUE(samePicture(list().topLevelItem(2)->icon(0), AnfragenImage::Reservation));
    // The records stand in the order of the rows, so index 0 is request 2 here as well.
    EXPECT_EQ(frame->records()[0].passengers.at("Kinder"), 0);
    EXPECT_TRUE(samePicture(list().headerItem()->icon(3), AnfragenImage::RentObject));
    EXPECT_TRUE(samePicture(list().headerItem()->icon(4), AnfragenImage::ArrivalDate));
    EXPECT_TRUE(samePicture(list().headerItem()->icon(5), AnfragenImage::DepartureDate));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list().topLevelItem(row)->checkState(0), Qt::Unchecked);

    // Every load asks again, and a narrower list drops the extra columns.
    dialogs.clear();
    // Request 2 was the one with "Babybett" and with the bad count, so the reload goes from 11
    // columns to 10 and brings no message.
    mainSql->Delete(DBAdapter::getInstance().getTableName(DBTables::RE),
                    "WHERE " + DBAdapter::getInstance().getFieldName(DBTables::RE, "ID") + " = 2");
    frame->loadAnfragen();
    EXPECT_EQ(headers(), FixedHeaders + QStringList({"Erwachsene", "Haustiere", "Kinder", "Kleinkinder"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(OrvantaAnfragenListTest, ABookingRequestShowsTheCheckMark)
{
    addRequest(1, {{"TYPE", "B"}});
    makeFrame();
    EXPECT_TRUE(samePicture(list().topLevelItem(0)->icon(0), AnfragenImage::Booking));
}

TEST_P(OrvantaAnfragenListTest, AllRequestsShowsTheProcessedOnesUntilUnchecked)
{
    addRequest(1, {{"N:PROCESSED", "1"}});
    // The later start text puts this request below request 1, which keeps the default 10.03.2025,
    // once both are listed.
    addRequest(2, {{"N:PROCESSED", "0"}, {"START", "11.03.2025"}});
    makeFrame();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].mid(0, 3), (QStringList{"2", "20.02.2025", "Nein"}));

    control<QCheckBox>("cbAlleAnfragen")->click();
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[0].mid(0, 3), (QStringList{"1", "20.02.2025", "Ja"}));

    control<QCheckBox>("cbAlleAnfragen")->click();
    EXPECT_EQ(rows().size(), 1);
}

// Request 1 carries markup in its name and message to prove that it is shown literally. Request 2
// keeps the default name, city and zip code, which match guest 7, so the panel says "Ja" and the
// button for adding goes off.
TEST_P(OrvantaAnfragenListTest, ThePanelShowsTheSelectedRequestAsPlainTextAndWhetherItsGuestIsKnown)
{
    addRequest(1, {{"NAME", "<b>Fett</b>"}, {"MESSAGE", "<i>Hallo</i>\r\nzweite Zeile"}});
    addRequest(2, {{"START", "11.03.2025"}});
    addGuestRow(7, "Schmidt", "Eva", "Kiel", "24103");
    makeFrame();

    select("1");
    const QStringList expected{"Nein",     "Frau",           "Eva",         "<b>Fett</b>", "Hauptstraße 12a",
                               "24103",    "Kiel",           "Deutschland", "0431/12345",  "0431-999",
                               "0431/555", "eva@example.org"};
    for (int index = 0; index < 12; ++index) {
        const auto *label = control<QLabel>(ValueLabels[index]);
        EXPECT_EQ(label->text(), expected[index]) << ValueLabels[index];
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << ValueLabels[index];
    }
    // The stored line break is "\r\n", but toPlainText() gives back a single "\n".
    EXPECT_EQ(control<QPlainTextEdit>("mmBemerkung")->toPlainText(), "<i>Hallo</i>\nzweite Zeile");
    EXPECT_TRUE(control<QPushButton>("btnAufnehmen")->isEnabled());

    select("2");
    EXPECT_EQ(control<QLabel>("lblKartei")->text(), "Ja");
    EXPECT_EQ(control<QLabel>("lblName")->text(), "Schmidt");
    EXPECT_FALSE(control<QPushButton>("btnAufnehmen")->isEnabled());

    // A click into the empty area keeps what the panel shows.
    list().clearSelection();
    EXPECT_EQ(control<QLabel>("lblName")->text(), "Schmidt");
}

// The picture is handed to keepPicture() and not compared with anything; the assertions cover the
// row count and the name label. The starts on 10, 11 and 12 March put request 2 in row 1, so
// selecting that row brings the name with markup into the panel.
TEST_P(OrvantaAnfragenListTest, APictureOfTheFrameInItsHost)
{
    addRequest(1, {{"TYPE", "B"}, {"PASSENGERS", passengers({{"Erwachsene", "2"}, {"Kinder", "1"}})}});
    addRequest(2, {{"TYPE", "R"}, {"NAME", "<b>Fett</b>"}, {"START", "11.03.2025"}});
    addRequest(3, {{"TYPE", "I"}, {"START", "12.03.2025"}});
    TSystemMainForm host;
    host.setWindowTitle("Orvanta");
    host.setHeader("Anfragen bearbeiten", "Hier können Sie die Orvanta-Anfragen bearbeiten.");
    const HostedFrame hosted = orvantaAnfragenHostedFrame(services());
    host.setFrame(hosted.widget);
    host.Button1()->setText("Schließen");
    host.Button2()->hide();
    hosted.prepare();
    auto *shown = host.findChild<TOrvantaAnfragenFrame *>();
    ASSERT_TRUE(shown);
    auto *requests = shown->findChild<QTreeWidget *>("lvAnfragen");
    ASSERT_EQ(requests->topLevelItemCount(), 3);
    requests->topLevelItem(0)->setCheckState(0, Qt::Checked);
    requests->topLevelItem(1)->setSelected(true);
    host.show();
    const QImage picture = pictureOf(host);
    keepPicture(picture, "OrvantaAnfragenFrame");
    EXPECT_EQ(shown->findChild<QLabel *>("lblName")->text(), "<b>Fett</b>");
    host.hide();
}

TEST_P(OrvantaAnfragenListTest, TheHostFunctionShowsTheLoadedFrameWithOneCloseButton)
{
    addRequest(1);
    QStringList seen;
    // The step is queued before the call that opens the dialog, because that call returns only
    // when the dialog is done. It reads the open host and then closes it with its own button.
    runner.addStep([&seen](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        const auto *frame = host.findChild<TOrvantaAnfragenFrame *>();
        seen << host.windowTitle() << host.Button1()->text() << QString::number(frame->records().size())
             << (host.Button2()->isHidden() ? "hidden" : "shown")
             << (host.cancelButton() == host.Button1() ? "escape" : "no escape");
        host.Button1()->click();
        return host.modalResult();
    });
    showOrvantaAnfragen(nullptr, services());
    EXPECT_EQ(seen, (QStringList{"Orvanta", "Schließen", "1", "hidden", "escape"}));
    // A step left over would mean that the dialog never ran.
    EXPECT_EQ(runner.stepsLeft(), 0);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OrvantaAnfragenListTest);
