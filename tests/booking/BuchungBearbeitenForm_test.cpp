// The edit-booking dialog's own part: header, captions, first-payment notice, the OK warnings,
// the season grid's cells, the owner grids' clicks and the info memo.

#include "widgets/CheckStringGrid.h"
#include "widgets/WidgetPictures.h"

#include "EditBookingTest.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The three times are whole multiples of 86400, so each is a midnight in UTC. Departure lies
// 604800 seconds, or seven days, after Arrival.
constexpr qint64 Arrival = 1750982400;   // 27.06.2025
constexpr qint64 Departure = 1751587200; // 04.07.2025
constexpr qint64 Booked = 1748736000;    // 01.06.2025

// The field count is a parameter because the form accepts a guest snapshot by its shape: 28 fields
// are read, while the caption test passes 27 to have the snapshot ignored.
QString guestSnapshot(int fieldCount = 28)
{
    return snapshotText(fieldCount, {{"NAME", "Berg"}, {"FIRSTNAME", "Anna"}, {"CITY", "Binz"}});
}

QString ownerSnapshot()
{
    return snapshotText(29, {{"NAME", "Ohm"},
                             {"FIRSTNAME", "Olaf"},
                             {"CITY", "Sellin"},
                             {"ACCOUNT_BANK", "Ostseebank"},
                             {"ACCOUNT_NUMBER", "123456"},
                             {"ACCOUNT_BANK_CODE", "13050000"}});
}

class EditBookingForm : public EditBookingTest {
protected:
    // A booking of the given id with its header data and snapshots.
    void addHeaderBooking(const char *id, Columns more = {})
    {
        // The defaults describe a booking without invoice and without company. Extra columns are
        // appended rather than replacing a default, so a caller should pass only columns that are
        // not listed here; to change a default, use setStored() after the insert.
        Columns columns = {{"N:ID", id},
                           {"N:TYPE", "1"},
                           {"N:START_DATE", QString::number(Arrival)},
                           {"N:END_DATE", QString::number(Departure)},
                           {"N:ASSIGNMENT_DATE", QString::number(Booked)},
                           {"GUEST_DATA", guestSnapshot()},
                           {"OWNER_DATA", ownerSnapshot()},
                           {"RENTOBJECT_DATA", snapshotText(13, {{"NAME", "Haus Düne"}})},
                           {"STATUS", "offen"},
                           {"N:NET", "19"}};
        columns += more;
        insertRow(DBTables::AS, columns);
    }

    // The id must be in its field before the form is shown, because showing is what loads the
    // booking. Each call makes a new form, so a loop over cases starts from the untouched layout
    // every time.
    void openForm(const char *id)
    {
        makeForm();
        control<QLineEdit>("EFAS_ID")->setText(QString::fromUtf8(id));
        showForm();
    }

    // Collects warnings only, in the order they were told. The recorder keeps them across forms,
    // so a test that opens several has to clear it between cases.
    QStringList warnings() const
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests()) {
            if (request.kind == MessageKind::Warning)
                texts << request.text;
        }
        return texts;
    }
};

TEST_P(EditBookingForm, HeaderShowsTheBookingFromItsOwnRow)
{
    // The id 4711 and the company 2 are both expected in the group caption, as "4711 - 2".
    addHeaderBooking("4711", {{"COMPANY_ID", "2"}});
    openForm("4711");

    EXPECT_EQ(control<QGroupBox>("GRP_BOOKING")->title(), " -  Buchungnummer: 4711 - 2 ");
    EXPECT_EQ(labelText("LBL_RENTOBJECT"), "Haus Düne");
    EXPECT_EQ(labelText("LBL_GUEST"), "Anna Berg, Binz");
    EXPECT_EQ(labelText("LBL_TIME"), "27.06.2025 - 04.07.2025");
    EXPECT_EQ(labelText("LBL_BOOKINGDATE"), "01.06.2025");
    // Without an invoice the number and the date keep their placeholders.
    EXPECT_EQ(labelText("LBL_INVOICENR"), "__");
    EXPECT_EQ(labelText("LBL_INVOICEDATE"), "__.__.____");
    EXPECT_FALSE(control("lblReadOnly")->isVisible());
    for (const char *name : {"EGT_NAME", "EGT_NAME_COPY"})
        EXPECT_EQ(labelText(name), "Olaf Ohm") << name;
    // Only the first entry names std::pair; the element type is deduced from it and the other
    // braces convert to it.
    for (const auto &[name, text] : {std::pair{"EGT_CITY_COPY", "Sellin"},
                                     {"EGT_BANK", "Ostseebank"},
                                     {"EGT_BANK_NR_COPY", "123456"},
                                     {"EGT_BANK_CODE", "13050000"}})
        EXPECT_EQ(labelText(name), text) << name;
    EXPECT_EQ(control<QComboBox>("EFAS_STATUS")->currentText(), "offen");
    EXPECT_EQ(labelText("EFAS_NET"), "19");
    // The labels alone would not reveal a failed statement, so the recorded SQL errors are checked
    // as well.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(EditBookingForm, WithoutCompanyTheCaptionEndsAfterTheNumber)
{
    addHeaderBooking("4711");
    openForm("4711");
    EXPECT_EQ(control<QGroupBox>("GRP_BOOKING")->title(), " -  Buchungnummer: 4711 ");
}

TEST_P(EditBookingForm, AnIdThatIsNoNumberOrHasNoRowLeavesTheLayout)
{
    addHeaderBooking("1");
    // Booking 1 exists, so "1 OR 1=1" would find it if the text went into the statement unchecked.
    // "99" is a proper number without a row. Both must leave the form's initial texts standing.
    for (const char *id : {"1 OR 1=1", "99"}) {
        openForm(id);
        EXPECT_EQ(form->windowTitle(), "Buchung") << id;
        EXPECT_EQ(control<QGroupBox>("GRP_BOOKING")->title(), "Buchungsnummer: ") << id;
        EXPECT_EQ(labelText("LBL_GUEST"), ".....") << id;
    }
}

TEST_P(EditBookingForm, TheCaptionFollowsTheTypeWhenTheGuestSnapshotHasItsShape)
{
    addHeaderBooking("1");
    // Types 1, 2 and 5 have captions of their own, and type 3 stands for a type without one. The
    // last case has a known type but a snapshot one field short, and there the caption stays
    // neutral too.
    const struct {
        const char *type;
        int guestFields;
        const char *caption;
    } cases[] = {{"1", 28, "Buchung bearbeiten"},
                 {"2", 28, "Reservierung bearbeiten"},
                 {"5", 28, "Stornierung bearbeiten"},
                 {"3", 28, "Buchung"},
                 {"1", 27, "Buchung"}};
    for (const auto &c : cases) {
        // The same row is rewritten for each case, and openForm() then loads it into a new form.
        setStored("TYPE", c.type);
        setStored("GUEST_DATA", guestSnapshot(c.guestFields));
        openForm("1");
        EXPECT_EQ(form->windowTitle(), c.caption) << c.type << " " << c.guestFields;
        // The guest label depends on the snapshot alone: type 3 with 28 fields still shows the
        // guest although its caption is neutral, whereas 27 fields leave the dots.
        EXPECT_EQ(labelText("LBL_GUEST"), c.guestFields == 28 ? "Anna Berg, Binz" : ".....");
    }
}

TEST_P(EditBookingForm, FirstPaymentNotice)
{
    addHeaderBooking("1");
    // Type 1 takes a percentage of the rent, so 30 % of 1000,00 is 300,00. Type 2 takes it of the
    // total, so 10 % of 1234,00 is 123,40. An empty type and "0" both mean a fixed amount. A value
    // of zero, an empty value or the unknown type 3 leaves the bare heading.
    const struct {
        const char *type;
        const char *value;
        const char *notice;
    } cases[] = {{"1", "30", "Zahlungen: Geforderte Anzahlung bei 30,00% des Mietwertes: 300,00 "},
                 {"2", "10", "Zahlungen: Geforderte Anzahlung bei 10,00% des Gesamtpreises: 123,40 "},
                 {"", "50", "Zahlungen: Geforderte Anzahlung bei festem Betrag: 50,00 "},
                 {"0", "50", "Zahlungen: Geforderte Anzahlung bei festem Betrag: 50,00 "},
                 {"1", "0", "Zahlungen "},
                 {"1", "", "Zahlungen "},
                 {"3", "50", "Zahlungen "}};
    for (const auto &c : cases) {
        globals->setGlobalValue("GLOBALFIRSTPAYMENTTYPE", c.type);
        globals->setGlobalValue("GLOBALFIRSTPAYMENTVAL", c.value);
        // Takes the two values just set into the invoice settings, so it has to follow them and
        // come before the form is made.
        globals->loadInvoiceSettings();
        // openForm() is not used here, because the two amounts must be placed between making and
        // showing the form: the notice is worked out from them on showing.
        makeForm();
        control<QLabel>("RENT_VAL")->setText("1000,00");
        control<QLabel>("GROSS_AMOUNT")->setText("1234,00");
        showForm();
        EXPECT_EQ(labelText("lblZahlungen"), c.notice) << c.type << " " << c.value;
    }
}

TEST_P(EditBookingForm, AnInvoicedBookingShowsTheNoticeAndTheInvoiceWithItsCompanyNumber)
{
    addHeaderBooking("1", {{"N:INVOICE_ID", "77"}, {"COMPANY_ID", "2"}});
    // The invoice date is stored as the departure day, which is why 04.07.2025 is expected below,
    // and the company's own number 12 appears in brackets behind the id 77.
    insertRow(DBTables::AI, {{"N:ID", "77"}, {"N:DATE", QString::number(Departure)}, {"N:COMPANY_INVOICE_ID", "12"}});
    openForm("1");

    EXPECT_TRUE(control("lblReadOnly")->isVisible());
    // The invoice was made; whether it came out of a printer the record does not know.
    EXPECT_EQ(labelText("lblReadOnly"), "Es wurde bereits eine Rechnung erstellt, Änderungen werden nicht übernommen!");
    // isVisibleTo() asks whether the panel would show along with the form, so the answer does not
    // hang on the window itself being on screen.
    EXPECT_TRUE(control("pnlPayments")->isVisibleTo(form.get()));
    EXPECT_TRUE(labelText("LblPaymentsInvoiced").startsWith("Es wurde bereits eine Rechnung erstellt! "));
    EXPECT_FALSE(control("INVOICE_PAN1")->isVisibleTo(form.get()));
    EXPECT_FALSE(control("INVOICE_PAN2")->isVisibleTo(form.get()));
    EXPECT_EQ(labelText("LBL_INVOICENR"), "77 / [12]");
    EXPECT_EQ(labelText("LBL_INVOICEDATE"), "04.07.2025");
}

TEST_P(EditBookingForm, InvoiceIdZeroIsNoInvoice)
{
    // The company is set here as well, so a company number alone must not make the booking look
    // invoiced.
    addHeaderBooking("1", {{"N:INVOICE_ID", "0"}, {"COMPANY_ID", "2"}});
    openForm("1");
    EXPECT_FALSE(control("lblReadOnly")->isVisible());
    EXPECT_EQ(labelText("LBL_INVOICENR"), "__");
    EXPECT_EQ(labelText("LBL_INVOICEDATE"), "__.__.____");
}

TEST_P(EditBookingForm, OkWarnsAboutNegativeAmountsAndStillCloses)
{
    addHeaderBooking("1");
    // Both amounts negative give two warnings. An empty total counts as not negative, so only the
    // owner's amount warns, and zero or a positive amount gives none.
    const struct {
        const char *amount;
        const char *ownerAmount;
        int warningCount;
    } cases[] = {{"-12,50", "-1,00", 2}, {"", "-1,00", 1}, {"0,00", "5,00", 0}};
    for (const auto &c : cases) {
        // Drops the warnings of the previous case, which would otherwise be counted again.
        dialogs.clear();
        openForm("1");
        // The amounts are written after the form is shown, so that the click on OK meets these
        // texts and not those left by opening.
        control<QLabel>("AMOUNT")->setText(c.amount);
        control<QLabel>("OW_AMOUNT")->setText(c.ownerAmount);
        QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
        // Lets events posted by the click run before the messages and the closed state are judged.
        QCoreApplication::processEvents();
        ASSERT_EQ(warnings().size(), c.warningCount) << c.amount;
        if (c.warningCount == 2) {
            EXPECT_EQ(warnings(),
                      (QStringList{
                          "Achtung! Der Gesamtbetrag ist negativ. Wurde möglicherweise eine falsche Eingabe getätigt?",
                          "Achtung! Der Eigentümerbetrag ist negativ. Wurde möglicherweise eine falsche Eingabe "
                          "getätigt?"}));
        }
        // The warnings only inform: the dialog ends with Ok in all three cases, the one with two
        // warnings included.
        EXPECT_EQ(form->modalResult(), ModalResult::Ok);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_P(EditBookingForm, TheSeasonGridLetsOnlyThePriceColumnsBecomeCurrent)
{
    addHeaderBooking("1");
    openForm("1");
    auto *seasons = control<StringGrid>("SAISONS");
    for (int col = 0; col < 7; ++col) {
        // Every round starts from column 4, so a refused click shows as the cell staying there.
        // Columns 3 to 5 take the click; 0 to 2 and 6 leave the current cell at 4. The round for
        // column 4 itself cannot tell the two apart.
        seasons->setCurrentCell(4, 1);
        QTest::mouseClick(seasons->viewport(), Qt::LeftButton, {}, seasons->cellRect(col, 1).center());
        const bool allowed = col >= 3 && col <= 5;
        EXPECT_EQ(seasons->currentCell(), (GridCoord{allowed ? col : 4, 1})) << col;
    }
}

TEST_P(EditBookingForm, TheSeasonGridPaintsPriceCellsOnTheWindowColourAndTheRestOnTheButtonFace)
{
    addHeaderBooking("1");
    openForm("1");
    auto *seasons = control<StringGrid>("SAISONS");
    // Every cell gets a text, so the colours are checked on a filled row and not on an empty one.
    seasons->setRowTexts(1, {"27.06.2025", "01.07.2025", "4", "85,00", "0,00", "0,00", "340,00"});
    seasons->clearFocus();
    const QImage picture = seasons->viewport()->grab().toImage();
    for (int col = 0; col < 7; ++col) {
        const QRect cell = seasons->cellRect(col, 1);
        const bool price = col >= 3 && col <= 5;
        // The sample lies one pixel inside the lower left corner, where it should meet the
        // background and neither the text nor the grid line.
        EXPECT_EQ(rgbText(QColor(picture.pixel(cell.left() + 1, cell.bottom() - 1))),
                  rgbOf(price ? clWindow : clBtnFace))
            << col;
    }
}

TEST_P(EditBookingForm, OwnerGridClicksToggleTheCurrentCheckCellAndKeepTheColumnsExclusive)
{
    addHeaderBooking("1");
    openForm("1");
    // The page is made visible and current first, so that the grid is laid out and the clicks land
    // on real cells.
    control<QTabWidget>("Control")->setTabVisible(4, true);
    control<QTabWidget>("Control")->setCurrentIndex(4);
    auto *grid = control<TCheckStringGrid>("OW_EXTRA_CHARGES");
    grid->setRowCount(3);
    grid->setRowTexts(1, {"0", "Haustier", "1"});
    grid->setRowTexts(2, {"0", "Kinderbett", "0"});
    // The current cell starts in the other row, so the first click on row 1 can only move it.
    grid->setCurrentCell(2, 2);
    QSignalSpy changed(grid, &TCheckStringGrid::cellDataChanged);
    const auto click = [grid](int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
    };

    click(0, 1); // not yet current: only selected
    EXPECT_EQ(grid->rowTexts(1), (QStringList{"0", "Haustier", "1"}));
    EXPECT_EQ(changed.size(), 0);
    // The second click on the same cell ticks column 0 and clears column 2, which was ticked
    // before: the row goes from 0/1 to 1/0.
    click(0, 1);
    EXPECT_EQ(grid->rowTexts(1), (QStringList{"1", "Haustier", "0"}));
    ASSERT_EQ(changed.size(), 1);
    // The signal carries column, row and the new text. Clearing the other column sends no signal
    // of its own, hence the single entry.
    EXPECT_EQ(changed[0], (QVariantList{0, 1, "1"}));
    // Unticking does not tick the other column, so a row may have neither set.
    click(0, 1);
    EXPECT_EQ(grid->rowTexts(1), (QStringList{"0", "Haustier", "0"}));
    // Column 2 again needs two clicks, one to become current and one to toggle.
    click(2, 1);
    click(2, 1);
    EXPECT_EQ(grid->rowTexts(1), (QStringList{"0", "Haustier", "1"}));
    // Three of the five clicks changed a cell; the two that only moved the current cell sent
    // nothing.
    EXPECT_EQ(changed.size(), 3);
}

TEST_P(EditBookingForm, TheInfoMemoWidensOnAClickAndNarrowsAgain)
{
    addHeaderBooking("1");
    openForm("1");
    auto *memo = control<QPlainTextEdit>("EFAS_INFORMATION");
    // The click goes to the widget passed in. For the memo that is its viewport, since a scroll
    // area receives mouse events there and not on its frame.
    const auto click = [](QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); };
    EXPECT_EQ(memo->width(), 185);
    click(memo->viewport());
    EXPECT_EQ(memo->width(), 400);
    click(memo->viewport());
    EXPECT_EQ(memo->width(), 185);
    // Widens the memo once more, so that the following click beside it has something to narrow.
    click(memo->viewport());
    click(control("GroupBox2"));
    EXPECT_EQ(memo->width(), 185);
}

TEST_P(EditBookingForm, TheStatusListKeepsWhatIsTyped)
{
    // The file must exist before the form is opened, because its two lines are what the list is
    // expected to hold.
    programFolder().writeFile("data/status.txt", "offen\r\nbezahlt\r\n");
    addHeaderBooking("1");
    openForm("1");
    auto *status = control<QComboBox>("EFAS_STATUS");
    EXPECT_EQ(status->count(), 2);
    // A blank entry must not be stored, while a new word must be. Moving the focus to a button is
    // what ends the typing and triggers the storing.
    for (const char *typed : {" ", "storniert"}) {
        status->setFocus();
        status->setEditText(QString::fromUtf8(typed));
        control<QPushButton>("btnPassengers")->setFocus();
    }
    QFile file(programFolder().filePath("data/status.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(stored.contains("storniert")) << stored.toStdString();
    // Two lines from the file plus "storniert" make three, which also shows that the blank was not
    // added.
    EXPECT_EQ(status->count(), 3);
    // The same QFile object is opened again below, and open() fails on a file that is still open.
    file.close();

    // Ctrl+Space removes the selected status from the list and the file.
    status->setFocus();
    // The entry has to be the selected one, as the key press acts on the selection.
    status->setCurrentIndex(status->findText("offen"));
    QTest::keyClick(status, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(status->findText("offen"), -1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains("offen"));
}

TEST_P(EditBookingForm, ThePassengersButtonDoesNothingWithoutANumericIdOrARow)
{
    addHeaderBooking("1");
    openForm("1");
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    // The count is typed in after loading, so any later change to it would come from the button.
    control<QLineEdit>("EFAS_PASSENGERS")->setText("5");
    for (const char *id : {"x", "99"}) {
        // The id is replaced after booking 1 was loaded, so the button has to judge what the field
        // holds at the click. "x" is no number and "99" has no row.
        control<QLineEdit>("EFAS_ID")->setText(QString::fromUtf8(id));
        QTest::mouseClick(control<QPushButton>("btnPassengers"), Qt::LeftButton);
    }
    // The scripted runner records each dialog it is asked to run, so an empty list proves that no
    // passenger dialog was started.
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    EXPECT_EQ(control<QLineEdit>("EFAS_PASSENGERS")->text(), "5");
}

TEST_P(EditBookingForm, TheServicesPageOffersTheCatalogueByGroup)
{
    addHeaderBooking("1");
    int id = 0;
    // perDay fills both AUTO and MULTIPLICATION, so "1" is expected to appear as "Ja" in two
    // columns of the list.
    const auto addService = [&](const char *group, const char *name, const char *costs, const char *perDay) {
        insertRow(DBTables::SV, {{"N:ID", QString::number(++id)},
                                 {"GROUP", group},
                                 {"NAME", name},
                                 {"CHUNKS", "Stück"},
                                 {"AUTO", perDay},
                                 {"COSTS", costs},
                                 {"TAX", "7"},
                                 {"MULTIPLICATION", perDay}});
    };
    // The group of the first service returns in the third, with another in between, so the page
    // has to collect services by group and not by neighbouring rows. Three rows give two groups.
    addService("Frühstück", "Brötchen", "0,5", "1");
    addService("Sport", "Fahrrad", "12", "0");
    addService("Frühstück", "Kaffee", "2,25", "0");
    openForm("1");

    auto *groups = control<QComboBox>("CBLGruppen");
    auto *items = control<QTreeWidget>("LVItems");
    ASSERT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->currentText(), "Frühstück");
    ASSERT_EQ(items->topLevelItemCount(), 2);
    const QTreeWidgetItem *first = items->topLevelItem(0);
    QStringList cells;
    for (int col = 0; col < 6; ++col)
        cells << first->text(col);
    // The cells follow name, unit, AUTO, costs, tax and MULTIPLICATION. The costs are stored as
    // "0,5" and shown with two decimals as "0,50".
    EXPECT_EQ(cells, (QStringList{"Brötchen", "Stück", "Ja", "0,50", "7", "Ja"}));
    EXPECT_EQ(items->topLevelItem(1)->text(0), "Kaffee");

    // Choosing another group refills the list, so only the one service of "Sport" is left, and its
    // "0" reads "Nein".
    groups->setCurrentIndex(1);
    ASSERT_EQ(items->topLevelItemCount(), 1);
    EXPECT_EQ(items->topLevelItem(0)->text(0), "Fahrrad");
    EXPECT_EQ(items->topLevelItem(0)->text(5), "Nein");
}

// TEST_P bodies run only once their suite is instantiated; without this line none of the tests
// above would be executed.
BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingForm);

} // namespace
