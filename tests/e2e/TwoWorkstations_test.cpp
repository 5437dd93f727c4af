// Two computers of one agency on one database server: the program runs on both, each main window
// with its own connection and coordination session. They race for the same nights of one object
// (either one's dialog open while the other books), the second chart learns of the first one's
// booking through its poll, and both invoice at once. Like the road, each case needs a process of
// its own (ctest runs them apart): the program's global services live as long as the process.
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
const QString PeriodLocked = QStringLiteral("Zeitraum schon belegt von anderem Brelvo!");
const QString PeriodTaken = QStringLiteral("Zeitraum schon besetzt! Buchung kann nicht ausgeführt werden!");
const QString NoInvoiceTemplate =
    QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"Rechnung\" gefunden!");

// What one workstation's "Buchen" dialog showed and what came of the press on "Buchen".
struct Attempt {
    std::pair<QDate, QDate> period;
    QStringList messages;
    int result = -1;
};

// The number the database server gives the window's connection.
QString connectionOf(const TMainForm &window, const QString &engine)
{
    KxSQL &read = window.SQL();
    const QString statement = engine == TestDatabase::MySQL
                                  ? QStringLiteral("SELECT CONNECTION_ID()")
                                  : QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    if (!read.Query(statement) || read.getDataSet().isEmpty())
        return QStringLiteral("<none>");
    read.getDataSet().first();
    return read.getDataSet().field(0).asString();
}

class TwoWorkstations : public AgencyRoad {
public:
    void TearDown() override
    {
        second.reset();
        AgencyRoad::TearDown();
    }

    // The program started on the second computer, on the database the first one set up.
    void startTheSecondWorkstation();
    // Step 1: A drags seven nights; while its "Buchen" dialog is open, B books three of them
    // from its popup menu.
    void raceForTheSameNights();
    // Step 2: B's chart learns of A's booking through B's own poll.
    void seeTheBookingAfterThePoll();
    // Step 3: B books a stay of its own; both invoice their booking at once.
    void invoiceAtOnce();
    // The other way round: B's "Buchen" dialog is open while A drags and books the nights.
    void bookWhileTheOtherDialogIsOpen();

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

    // In an open "Buchen" dialog: the guest chosen, two adults, "Buchen".
    void enterGuestAndBook(QDialog &dialog, const QString &step, Attempt &attempt)
    {
        attempt.period = {control<QDateEdit>(dialog, "Ankunft").date(), control<QDateEdit>(dialog, "Abreise").date()};
        scriptGuestSearch(step + QStringLiteral("_GuestSearch"));
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        control<ValueListEditor>(dialog, "Persons").setValue(QStringLiteral("Erwachsene"), QStringLiteral("2"));
        dialogPicture(dialog, step);
        const qsizetype shown = harness->dialogs.requests().size();
        QTest::mouseClick(&control<QPushButton>(dialog, "btnBuchen"), Qt::LeftButton);
        attempt.messages = messagesFrom(shown);
        attempt.result = static_cast<ModalDialog &>(dialog).modalResult();
    }

    // "Buchen..." from B's popup menu on the day, the stay made three nights long in the dialog;
    // meanwhile, what happens elsewhere while the dialog is open and not yet confirmed.
    void bookOnTheSecondWorkstation(int column, const QString &step, Attempt &attempt,
                                    const std::function<void()> &meanwhile = {})
    {
        harness->runner.addStep([this, step, &attempt, meanwhile](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            auto &departure = control<QDateEdit>(dialog, "Abreise");
            departure.setDate(control<QDateEdit>(dialog, "Ankunft").date().addDays(3));
            if (meanwhile)
                meanwhile();
            enterGuestAndBook(dialog, step, attempt);
            dialogPicture(dialog, step + QStringLiteral("_After"));
            // Refused, the dialog stays open: the person closes it.
            return attempt.result == ModalResult::None ? int{ModalResult::Cancel} : attempt.result;
        });
        station::choosePopupEntry(second->mainForm(), BookEntry, column, 0);
        EXPECT_EQ(harness->runner.stepsLeft(), 0);
    }

    QDate storedDate(const char *column, int booking)
    {
        const QString seconds =
            cell(QStringLiteral("SELECT %1 FROM a WHERE assignment_id=%2").arg(QLatin1String(column)).arg(booking));
        return QDateTime::fromSecsSinceEpoch(seconds.toLongLong(), QTimeZone::utc()).date();
    }

    QString invoiceOf(int booking)
    {
        return cell(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id=%1").arg(booking));
    }

    std::unique_ptr<Workstation> second;
    // A's booking and the chart column of a night B wanted too.
    int firstBooking = -1;
    int overlapColumn = -1;
};

void TwoWorkstations::startTheSecondWorkstation()
{
    second = std::make_unique<Workstation>(*this, SecondName, SecondSession);
    ASSERT_FALSE(HasFailure());
    // Its start says only what the agency's basic data still lack.
    for (const QString &shown : second->harness().shownDialogs())
        EXPECT_TRUE(StartUpHarness::basicDataNotices().contains(shown)) << shown.toStdString();
    const TMainForm &secondWindow = second->mainForm();
    EXPECT_NE(connectionOf(secondWindow, GetParam()), connectionOf(*mainForm, GetParam()));
    EXPECT_EQ(secondWindow.net().getSessionId(), SecondSession);
    EXPECT_NE(mainForm->net().getSessionId(), SecondSession);
    // Each program enters its session at the first beat of its keep-alive.
    EXPECT_TRUE(QTest::qWaitFor([this] { return cell("SELECT COUNT(*) FROM ncs") == "2"; }, 5000));
    EXPECT_EQ(cell("SELECT name FROM ncs WHERE uniqueid='" + SecondSession + "'"), SecondName);
    EXPECT_EQ(cell("SELECT name FROM ncs WHERE uniqueid='" + mainForm->net().getSessionId() + "'"), "TEST/user");
    harness->dialogs.clear();
    pictures("0_Started");
}

void TwoWorkstations::raceForTheSameNights()
{
    Attempt first;
    Attempt other;
    overlapColumn = bookedColumn + 2;
    harness->runner.addStep([&](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        pictures("1a_ADragged");
        // The dragged nights are held for A's session while its dialog is open.
        EXPECT_EQ(cell("SELECT lck FROM nca"), mainForm->net().getSessionId());
        bookOnTheSecondWorkstation(overlapColumn, "1b_B_Buchen", other);
        pictures("1b_BRefused");
        enterGuestAndBook(dialog, "1c_A_Buchen", first);
        return first.result;
    });
    drag(bookedColumn, bookedColumn + 7, 0);
    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    pictures("1c_ABooked");

    EXPECT_EQ(first.period.first.daysTo(first.period.second), 7);
    EXPECT_EQ(first.period.first.daysTo(other.period.first), 2);
    EXPECT_EQ(other.period.first.daysTo(other.period.second), 3);
    EXPECT_EQ(other.messages, QStringList{PeriodLocked});
    EXPECT_EQ(other.result, ModalResult::None) << "the refused dialog stays open";
    EXPECT_FALSE(first.messages.contains(PeriodLocked)) << first.messages.join(" | ").toStdString();
    EXPECT_EQ(first.result, ModalResult::Ok);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM a"), "1");
    firstBooking = cell("SELECT assignment_id FROM a").toInt();
    EXPECT_EQ(storedDate("start_date", firstBooking), first.period.first);
    EXPECT_EQ(storedDate("end_date", firstBooking), first.period.second);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM nca"), "0") << "both period locks given back";
}

void TwoWorkstations::seeTheBookingAfterThePoll()
{
    TMainForm &secondWindow = second->mainForm();
    TBelegungsPlan &secondChart = station::chartOf(secondWindow);
    EXPECT_EQ(station::bookingShownAt(secondChart, overlapColumn, 0), -1) << "not before B's poll";
    const int64_t lastPoll = secondWindow.lastPoll();
    second->passSeconds(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondWindow.lastPoll() != lastPoll; }, 5000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return station::bookingShownAt(secondChart, overlapColumn, 0) == firstBooking; }, 2000));
    pictures("2_BPolled");
}

void TwoWorkstations::invoiceAtOnce()
{
    const int otherColumn = bookedColumn + 14;
    Attempt other;
    bookOnTheSecondWorkstation(otherColumn, "3a_B_Buchen", other);
    EXPECT_EQ(other.result, ModalResult::Ok);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM a"), "2");
    const int secondBooking =
        cell(QStringLiteral("SELECT assignment_id FROM a WHERE assignment_id<>%1").arg(firstBooking)).toInt();
    pictures("3a_BBooked");

    // While A's command shows that no invoice template is there, B asks for its own: without a
    // template neither workstation gives an invoice number.
    harness->dialogs.clear();
    QStringList whileOpen;
    second->messages().whileOpen("Rechnung", [&] {
        whileOpen << invoiceOf(firstBooking) << invoiceOf(secondBooking);
        pictures("3b_AInvoicing");
        station::choosePopupEntry(second->mainForm(), InvoiceEntry, otherColumn + 1, 0);
    });
    station::choosePopupEntry(*mainForm, InvoiceEntry, bookedColumn + 3, 0);
    EXPECT_FALSE(second->messages().actionPending());
    pictures("3c_NeitherInvoiced");

    ASSERT_EQ(whileOpen.size(), 2);
    EXPECT_TRUE(whileOpen.at(0).isEmpty()) << whileOpen.at(0).toStdString();
    EXPECT_TRUE(whileOpen.at(1).isEmpty()) << whileOpen.at(1).toStdString();
    EXPECT_TRUE(invoiceOf(firstBooking).isEmpty());
    EXPECT_TRUE(invoiceOf(secondBooking).isEmpty());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM ai"), "0");
    EXPECT_EQ(messagesFrom(0), QStringList({NoInvoiceTemplate, NoInvoiceTemplate}));
}

void TwoWorkstations::bookWhileTheOtherDialogIsOpen()
{
    Attempt first;
    Attempt other;
    overlapColumn = bookedColumn + 2;
    bookOnTheSecondWorkstation(overlapColumn, "Taken_2_B_Buchen", other, [&] {
        pictures("Taken_1_BBuchenOpen");
        harness->runner.addStep([&](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            enterGuestAndBook(dialog, "Taken_1_A_Buchen", first);
            return first.result;
        });
        drag(bookedColumn, bookedColumn + 7, 0);
        pictures("Taken_1_ABooked");
    });
    pictures("Taken_2_BRefused");

    EXPECT_EQ(first.result, ModalResult::Ok);
    EXPECT_EQ(first.period.first.daysTo(other.period.first), 2);
    EXPECT_EQ(other.messages, QStringList{PeriodTaken});
    EXPECT_EQ(other.result, ModalResult::None) << "the refused dialog stays open";
    EXPECT_EQ(cell("SELECT COUNT(*) FROM a"), "1");
    const int booking = cell("SELECT assignment_id FROM a").toInt();
    EXPECT_EQ(storedDate("start_date", booking), first.period.first);
    EXPECT_EQ(storedDate("end_date", booking), first.period.second);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM nca"), "0") << "both period locks given back";
    // B's chart is drawn afresh when its dialog closes.
    EXPECT_EQ(station::bookingShownAt(station::chartOf(second->mainForm()), overlapColumn, 0), booking);
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkstations, ::testing::Values(TestDatabase::MySQL, TestDatabase::Firebird),
                         engineTestName);

TEST_P(TwoWorkstations, RaceForAStayAndInvoiceAtOnce)
{
    enterMasterData();
    enterGuest();
    startTheSecondWorkstation();
    raceForTheSameNights();
    seeTheBookingAfterThePoll();
    invoiceAtOnce();
}

TEST_P(TwoWorkstations, ABookingStoredWhileTheOtherDialogIsOpenTakesThePeriod)
{
    enterMasterData();
    enterGuest();
    startTheSecondWorkstation();
    bookWhileTheOtherDialogIsOpen();
}

} // namespace
