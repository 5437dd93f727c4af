// Two computers of one agency on one database server: the program runs on both, each main window
// with its own connection and coordination session. They race for the same nights of one object,
// the second chart learns of the first one's booking through its poll, and both invoice at once.
#include "AgencyRoad.h"
#include "Workstation.h"

#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

using road::control;

namespace {

const QString SecondSession = QStringLiteral("00000000000000000000000000000002");
const QString SecondName = QStringLiteral("TEST/B");
const QString BookEntry = QStringLiteral("Buchen...");
const QString InvoiceEntry = QStringLiteral("Rechnung drucken");

// What each workstation's "Buchen" dialog showed and what came of it.
struct Race {
    std::pair<QDate, QDate> firstPeriod;
    std::pair<QDate, QDate> secondPeriod;
    QStringList secondMessages;
    int secondResult = -1;
    int firstResult = -1;
};

class TwoWorkstations : public AgencyRoad {
public:
    void TearDown() override
    {
        second.reset();
        AgencyRoad::TearDown();
    }

    // Both main windows as Two_<step>_<A or B>_<engine>.png.
    void pictures(const QString &step)
    {
        QApplication::processEvents();
        keepPicture(pictureOf(*mainForm), QStringLiteral("Two_%1_A_%2").arg(step, GetParam()));
        if (second)
            keepPicture(pictureOf(second->mainForm()), QStringLiteral("Two_%1_B_%2").arg(step, GetParam()));
    }

    void dialogPicture(QWidget &dialog, const QString &step)
    {
        keepPicture(pictureOf(dialog), QStringLiteral("Two_%1_%2").arg(step, GetParam()));
    }

    // The texts of the messages shown from the given one on.
    QStringList messagesFrom(qsizetype first) const
    {
        QStringList texts;
        const QList<DialogRequest> &requests = harness->dialogs.requests();
        for (qsizetype i = first; i < requests.size(); ++i)
            texts << requests.at(i).text;
        return texts;
    }

    // The guest search the "Buchen" dialog opens: the name typed, the first row chosen.
    void scriptGuestSearch(const QString &step)
    {
        harness->runner.addStep([this, step](QDialog &dialog) {
            dialog.show();
            QTest::keyClicks(&control<LabeledEdit>(dialog, "KFSuchenach"), QStringLiteral("Brandt"));
            dialogPicture(dialog, step);
            control<StringGrid>(dialog, "CustomersCell").setCurrentCell(0, 1);
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            QTest::qWait(0);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
    }

    // In an open "Buchen" dialog: the guest chosen, two adults, "Buchen". Gives the messages the
    // press showed.
    QStringList enterGuestAndBook(QDialog &dialog, const QString &step)
    {
        scriptGuestSearch(step + QStringLiteral("_GuestSearch"));
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        control<ValueListEditor>(dialog, "Persons").setValue(QStringLiteral("Erwachsene"), QStringLiteral("2"));
        dialogPicture(dialog, step);
        const qsizetype shown = harness->dialogs.requests().size();
        QTest::mouseClick(&control<QPushButton>(dialog, "btnBuchen"), Qt::LeftButton);
        return messagesFrom(shown);
    }

    // "Buchen..." from the second workstation's popup menu on the day, the stay made three nights
    // long in the dialog.
    void scriptSecondBooking(Race &race, const QString &step)
    {
        harness->runner.addStep([this, &race, step](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            const QDate arrival = control<QDateEdit>(dialog, "Ankunft").date();
            control<QDateEdit>(dialog, "Abreise").setDate(arrival.addDays(3));
            race.secondPeriod = {arrival, control<QDateEdit>(dialog, "Abreise").date()};
            race.secondMessages = enterGuestAndBook(dialog, step);
            race.secondResult = static_cast<ModalDialog &>(dialog).modalResult();
            dialogPicture(dialog, step + QStringLiteral("_After"));
            // Refused, the dialog stays open: the person closes it.
            return race.secondResult == ModalResult::None ? int{ModalResult::Cancel} : race.secondResult;
        });
    }

    QDate storedDate(const QString &column, const QString &where)
    {
        const QString seconds = cell(QStringLiteral("SELECT %1 FROM a WHERE %2").arg(column, where));
        return QDateTime::fromSecsSinceEpoch(seconds.toLongLong(), QTimeZone::utc()).date();
    }

    std::unique_ptr<Workstation> second;
};

INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkstations, ::testing::Values(TestDatabase::MySQL, TestDatabase::Firebird),
                         engineTestName);

TEST_P(TwoWorkstations, BookAndInvoiceAtOnceOnOneDatabase)
{
    enterMasterData();
    enterGuest();
    second = std::make_unique<Workstation>(*this, SecondName, SecondSession);
    ASSERT_FALSE(HasFailure());
    TMainForm &secondWindow = second->mainForm();
    TBelegungsPlan &secondChart = station::chartOf(secondWindow);
    EXPECT_NE(&secondWindow.SQL(), &mainForm->SQL());
    EXPECT_NE(&secondWindow.net(), &mainForm->net());
    EXPECT_EQ(secondWindow.net().getSessionId(), SecondSession);
    EXPECT_NE(mainForm->net().getSessionId(), SecondSession);
    // Each program enters its session at the first beat of its keep-alive.
    EXPECT_TRUE(QTest::qWaitFor([this] { return cell("SELECT COUNT(*) FROM ncs") == "2"; }, 5000));
    EXPECT_EQ(cell("SELECT name FROM ncs WHERE uniqueid='" + SecondSession + "'"), SecondName);
    harness->dialogs.clear();
    pictures("0_Started");

    // 1. A drags seven nights; while its "Buchen" dialog is open, B books three of them from its
    // popup menu.
    Race race;
    const int overlapColumn = bookedColumn + 2;
    harness->runner.addStep([&](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        race.firstPeriod = {control<QDateEdit>(dialog, "Ankunft").date(), control<QDateEdit>(dialog, "Abreise").date()};
        pictures("1a_ADragged");
        scriptSecondBooking(race, "1b_B_Buchen");
        station::choosePopupEntry(secondWindow, BookEntry, overlapColumn, 0);
        EXPECT_EQ(harness->runner.stepsLeft(), 0);
        pictures("1b_BRefused");
        const QStringList firstMessages = enterGuestAndBook(dialog, "1c_A_Buchen");
        EXPECT_FALSE(firstMessages.join(' ').contains("Zeitraum")) << firstMessages.join(" | ").toStdString();
        race.firstResult = static_cast<ModalDialog &>(dialog).modalResult();
        return race.firstResult;
    });
    drag(bookedColumn, bookedColumn + 7, 0);
    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    pictures("1c_ABooked");

    EXPECT_EQ(race.firstPeriod.first.daysTo(race.firstPeriod.second), 7);
    EXPECT_EQ(race.firstPeriod.first.daysTo(race.secondPeriod.first), 2);
    EXPECT_EQ(race.secondPeriod.first.daysTo(race.secondPeriod.second), 3);
    EXPECT_EQ(race.secondMessages, QStringList{"Zeitraum schon belegt von anderem Brelvo!"});
    EXPECT_EQ(race.secondResult, ModalResult::None) << "the refused dialog stays open";
    EXPECT_EQ(race.firstResult, ModalResult::Ok);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM a"), "1");
    EXPECT_EQ(storedDate("start_date", "1=1"), race.firstPeriod.first);
    EXPECT_EQ(storedDate("end_date", "1=1"), race.firstPeriod.second);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM nca"), "0") << "both period locks given back";
    const int firstBooking = cell("SELECT assignment_id FROM a").toInt();

    // 2. B's chart learns of A's booking through its own poll.
    EXPECT_EQ(station::bookingShownAt(secondChart, overlapColumn, 0), -1) << "not before B's poll";
    const int64_t lastPoll = secondWindow.lastPoll();
    second->passSeconds(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondWindow.lastPoll() != lastPoll; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return station::bookingShownAt(secondChart, overlapColumn, 0) == firstBooking; }, 2000));
    pictures("2_BPolled");

    // 3. B books another stay; then both invoice their own booking at once: while A's invoice
    // command is still open, B's runs.
    const int otherColumn = bookedColumn + 14;
    Race later;
    scriptSecondBooking(later, "3a_B_Buchen");
    station::choosePopupEntry(secondWindow, BookEntry, otherColumn, 0);
    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    EXPECT_EQ(later.secondResult, ModalResult::Ok);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM a"), "2");
    const int secondBooking =
        cell(QStringLiteral("SELECT assignment_id FROM a WHERE assignment_id<>%1").arg(firstBooking)).toInt();
    pictures("3a_BBooked");

    const auto invoiceOf = [this](int booking) {
        return cell(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id=%1").arg(booking));
    };
    harness->dialogs.clear();
    QStringList whileOpen;
    second->messages().whileOpen("Rechnung", [&] {
        whileOpen << invoiceOf(firstBooking) << invoiceOf(secondBooking);
        pictures("3b_AInvoicing");
        station::choosePopupEntry(secondWindow, InvoiceEntry, otherColumn + 1, 0);
    });
    station::choosePopupEntry(*mainForm, InvoiceEntry, bookedColumn + 3, 0);
    EXPECT_FALSE(second->messages().actionPending());
    pictures("3c_BothInvoiced");

    const QString firstInvoice = invoiceOf(firstBooking);
    const QString secondInvoice = invoiceOf(secondBooking);
    // B invoices while A's command is still open, after A's invoice is stored.
    ASSERT_EQ(whileOpen.size(), 2);
    EXPECT_EQ(whileOpen.at(0), firstInvoice);
    EXPECT_TRUE(whileOpen.at(1).isEmpty()) << whileOpen.at(1).toStdString();
    EXPECT_NE(firstInvoice, "0");
    EXPECT_NE(secondInvoice, "0");
    EXPECT_NE(firstInvoice, secondInvoice);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM ai"), "2");
    EXPECT_EQ(cell("SELECT COUNT(DISTINCT company_invoice_id) FROM ai"), "2");
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM ai WHERE invoice_id IN (%1,%2)").arg(firstInvoice, secondInvoice)),
              "2");
    const QString noTemplate = QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"Rechnung\" gefunden!");
    EXPECT_EQ(harness->shownDialogs(), QStringList({"ShowDiag: Druck nicht möglich...", "ShowDiag: Druck nicht möglich..."}));
    EXPECT_EQ(messagesFrom(0), QStringList({noTemplate, noTemplate}));
}

} // namespace
