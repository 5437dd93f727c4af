#include "MasterDataFixture.h"

#include "masterdata/GastWaehlenForm.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class GuestPicker : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        addGuest(1, "O'Neil", "Sean");
        addGuest(2, "Müller", "Anna", "0", "4,5");
        addGuest(3, "Thomüs", "Karl");
        addGuest(4, "Müller", "Lena", "1");
        addGuest(5, "Abel", "Kai", "0", "3");
    }

    std::unique_ptr<TGastWaehlenForm> shown()
    {
        auto form = std::make_unique<TGastWaehlenForm>(*mainSql, *globals, editors, settings);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->loadCustomers();
        return form;
    }

    static StringGrid &grid(TGastWaehlenForm &form) { return *form.findChild<StringGrid *>("CustomersCell"); }

    static QStringList names(TGastWaehlenForm &form)
    {
        QStringList texts = grid(form).colTexts(1);
        texts.removeFirst();
        return texts;
    }

    static void type(TGastWaehlenForm &form, const QString &text)
    {
        QTest::keyClicks(form.findChild<LabeledEdit *>("KFSuchenach"), text);
    }
};

TEST_P(GuestPicker, OpensWithItsControlsAndEveryGuest)
{
    auto form = shown();
    EXPECT_EQ(form->windowTitle(), "Gast suchen...");
    EXPECT_EQ(form->size(), QSize(625, 466));
    for (const char *name : {"CustomersCell", "SCB", "Label1", "KFSuchenach", "Button1", "Button2", "CBSMethode",
                             "Label2", "PB1", "Panel", "Button3", "btnSort", "cbMitreisende"})
        EXPECT_TRUE(form->findChild<QWidget *>(name)) << name;
    EXPECT_EQ(grid(*form).rowTexts(0), (QStringList{"", "Name", "Vorname", "Plz", "Ort", "Strasse", "Kundennummer"}));
    EXPECT_EQ(form->findChild<QComboBox *>("CBSMethode")->currentText(), "Name");
    EXPECT_EQ(names(*form), (QStringList{"Abel", "Müller", "Müller", "O'Neil", "Thomüs"}));
    EXPECT_EQ(grid(*form).colTexts(0).count(" M "), 1);
    EXPECT_EQ(grid(*form).rowTexts(1), (QStringList{" G ", "Abel", "Kai", "12345", "Ort 5", "Weg 5", "5"}));
    EXPECT_EQ(form->findChild<QScrollBar *>("SCB")->maximum(), 5);
    keepPicture(pictureOf(*form), "TGastWaehlenForm");
}

TEST_P(GuestPicker, FindsOApostropheNAndMueAtTheStartOrAnywhere)
{
    auto form = shown();
    type(*form, "O'N");
    EXPECT_EQ(names(*form), QStringList{"O'Neil"});
    form->findChild<LabeledEdit *>("KFSuchenach")->setText("Mü");
    EXPECT_EQ(names(*form), (QStringList{"Müller", "Müller"}));
    form->close();

    settings.exactSearch = false;
    auto anywhere = shown();
    anywhere->findChild<LabeledEdit *>("KFSuchenach")->setText("Mü");
    EXPECT_EQ(names(*anywhere), (QStringList{"Müller", "Müller", "Thomüs"}));
    anywhere->findChild<QCheckBox *>("cbMitreisende")->click();
    EXPECT_EQ(names(*anywhere), (QStringList{"Müller", "Thomüs"}));
    anywhere->findChild<LabeledEdit *>("KFSuchenach")->setText("zz");
    EXPECT_EQ(names(*anywhere), QStringList{""});
    EXPECT_TRUE(anywhere->findChild<QLabel *>("Panel")->isVisible());
    EXPECT_FALSE(anywhere->findChild<QPushButton *>("Button1")->isEnabled());
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(GuestPicker, SortButtonRelabelsAndReverses)
{
    auto form = shown();
    auto *sort = form->findChild<QPushButton *>("btnSort");
    EXPECT_EQ(sort->text(), "Absteigend");
    sort->click();
    EXPECT_EQ(sort->text(), "Aufsteigend");
    EXPECT_EQ(names(*form), (QStringList{"Thomüs", "O'Neil", "Müller", "Müller", "Abel"}));
    sort->click();
    EXPECT_EQ(sort->text(), "Absteigend");
    EXPECT_EQ(names(*form).first(), "Abel");
}

TEST_P(GuestPicker, AColumnTitleChoosesTheSearchColumnWithoutReloading)
{
    auto form = shown();
    StringGrid &cells = grid(*form);
    auto *method = form->findChild<QComboBox *>("CBSMethode");
    addGuest(6, "Zander", "Zoe");
    auto pressTitle = [&](int col) {
        QHeaderView *titles = cells.horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(col) + 5, titles->height() / 2));
    };
    pressTitle(3);
    EXPECT_EQ(method->currentText(), "Plz");
    pressTitle(0);
    EXPECT_EQ(method->currentText(), "Name");
    EXPECT_EQ(names(*form).size(), 5); // Zander is not listed yet
    pressTitle(2);
    type(*form, "Zo");
    EXPECT_EQ(names(*form), QStringList{"Zander"});
}

TEST_P(GuestPicker, OkAndADoubleClickReturnTheGuestOfTheCurrentRow)
{
    auto form = shown();
    StringGrid &cells = grid(*form);
    cells.setCurrentCell(0, 4);
    EXPECT_EQ(form->GuestId, "1");
    EXPECT_EQ(form->GuestFirstName, "Sean");
    const QRect row2 = cells.cellRect(1, 2);
    QTest::mouseClick(cells.viewport(), Qt::LeftButton, {}, row2.center());
    QTest::mouseDClick(cells.viewport(), Qt::LeftButton, {}, row2.center());
    QTest::qWait(0);
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(form->GuestName, "Müller");
    EXPECT_EQ(form->GuestId, "2");
}

TEST_P(GuestPicker, GastAnlegenClosesThePickerWithTheNewGuest)
{
    auto form = shown();
    type(*form, "Ab");
    editors.storeGuest = [this] { addGuest(50, "Neumann", "Nina"); };
    runner.addStep([](QDialog &host) {
        EXPECT_EQ(host.windowTitle(), "Neuen Gast anlegen");
        static_cast<TSystemMainForm &>(host).Button1()->click();
        return 1;
    });
    form->findChild<QPushButton *>("Button3")->click();
    QTest::qWait(0);
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_TRUE(form->findChild<LabeledEdit *>("KFSuchenach")->text().isEmpty());
    EXPECT_EQ(names(*form).size(), 6); // every guest again
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(form->GuestName, "Neumann");
    EXPECT_EQ(form->GuestId, "50");
}

TEST_P(GuestPicker, InTheChartsModeTheBookingGetsTheGuestOfTheCurrentRow)
{
    insertRow(DBTables::AS, {{"N:ID", "7"}, {"N:CUSTOMER", "0"}});
    auto form = shown();
    form->BookingId = 7;
    form->useAssignGuestToBooking();
    grid(*form).setCurrentCell(0, 2); // Anna Müller, guest 2
    form->findChild<QPushButton *>("Button1")->click();
    QTest::qWait(0);
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(column("a", "customer", "WHERE assignment_id = 7"), QStringList{"2"});
    EXPECT_EQ(column("a", "passengers", "WHERE assignment_id = 7"), QStringList{"4,5"});
    EXPECT_FALSE(globals->getCustomerData(2).isEmpty());
    EXPECT_EQ(column("a", "guest_data", "WHERE assignment_id = 7"), QStringList{globals->getCustomerData(2)});
}

TEST_P(GuestPicker, WithBookingZeroItSaysSoAndStillReturnsOne)
{
    insertRow(DBTables::AS, {{"N:ID", "0"}, {"N:CUSTOMER", "9"}});
    auto form = shown();
    form->BookingId = 0;
    form->useAssignGuestToBooking();
    grid(*form).setCurrentCell(0, 1);
    form->findChild<QPushButton *>("Button1")->click();
    QTest::qWait(0);
    EXPECT_EQ(form->modalResult(), 1);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &message = dialogs.requests().first();
    EXPECT_EQ(message.header, "Fehler...");
    EXPECT_EQ(message.comment, "...Zuweisung nicht erfolgreich!");
    EXPECT_EQ(message.text, "Der Gast konnte NICHT zugewiesen werden!");
    EXPECT_EQ(message.icon, 0);
    EXPECT_EQ(message.buttons, 4);
    EXPECT_EQ(column("a", "customer", "WHERE assignment_id = 0"), QStringList{"9"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GuestPicker);

} // namespace
