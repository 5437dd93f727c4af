// A new agency's road through the whole program: the real main window, started as the program
// starts on a fresh database of each engine, driven only through menus, buttons and the chart.
// Like the program, each run needs a process of its own (ctest runs every engine's road apart):
// the program's global services live as long as the process.
#include "main/StartUpHarness.h"

#include "app/GlKeys.h"
#include "chart/BelegungsPlan.h"
#include "main/NewDatabase.h"
#include "main/StartUpEnvironment.h"
#include "platform/KeyState.h"
#include "support/TestDatabase.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/ModalResult.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"
#include "widgets/WidgetPictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString EntryName = QStringLiteral("Agentur");

template <typename T> T &control(const QObject &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    if (!found) {
        ADD_FAILURE() << "no control " << name;
        static T placeholder;
        return placeholder;
    }
    return *found;
}

void fill(const QObject &form, const QList<std::pair<const char *, QString>> &fields)
{
    for (const auto &[name, text] : fields)
        control<QLineEdit>(form, name).setText(text);
}

class AgencyRoad : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        harness = std::make_unique<StartUpHarness>();
        harness->programChart = true;
        harness->programServices = true;
        registerProgramCommands(harness->registry);
        harness->chooseConnection(EntryName);
        harness->writeConnectionEntry(EntryName, entryOf(*db));
        if (db->engine() != TestDatabase::SQLite) {
            KxSQL sql;
            ASSERT_EQ(sql.setDBConnectionMode(EntryName), 1);
            ASSERT_TRUE(NewDatabase::createCurrentSchema(sql, DBAdapter::getInstance()));
        }
        TMainForm &started = harness->start();
        ASSERT_EQ(started.startUpOk(), 1);
        started.resize(1000, 640);
        started.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
        harness->dialogs.clear();
        mainForm = &started;
    }

    void TearDown() override
    {
        harness.reset();
        EngineTest::TearDown();
    }

    static QList<std::pair<QString, QString>> entryOf(const TestDatabase &database)
    {
        if (database.engine() == TestDatabase::SQLite)
            return {{"Type", "SQLITE"}, {"Database", database.databaseName()}};
        return {{"Type", database.engine().toUpper()},
                {"Host", QStringLiteral("%1:%2").arg(database.host()).arg(database.port())},
                {"Username", database.user()},
                {"Password", database.password()},
                {"Database", database.databaseName()}};
    }

    // Keeps the window as <step>_<engine>.png.
    void picture(QWidget &window, const QString &step)
    {
        keepPicture(pictureOf(window), QStringLiteral("Road_%1_%2").arg(step, db->engine()));
    }

    // Chooses the menu item; the window it opens is answered by the step.
    void choose(const char *item, std::function<int(QDialog &)> step)
    {
        harness->runner.addStep([step = std::move(step)](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            return step(dialog);
        });
        auto *action = mainForm->findChild<QAction *>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        EXPECT_EQ(harness->runner.stepsLeft(), 0) << item;
    }

    // The host's OK, as a click; the host's result, which is 1 only when the editor stored.
    int confirm(QDialog &dialog, const QString &step)
    {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        picture(host, step);
        QTest::mouseClick(host.Button1(), Qt::LeftButton);
        return host.modalResult();
    }

    QString cell(const QString &sql)
    {
        KxSQL &read = mainForm->SQL();
        if (!read.Query(sql) || read.getDataSet().isEmpty())
            return QStringLiteral("<none>");
        read.getDataSet().first();
        return read.getDataSet().field(0).asString();
    }

    TBelegungsPlan &chart() { return *mainForm->findChild<TBelegungsPlan *>(); }

    QPoint cellCentre(int column, int row)
    {
        const TRect rect = chart().model().grid().at(static_cast<size_t>(column)).at(static_cast<size_t>(row)).rect;
        return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    }

    // A press on the first day, the pointer held down across the days, released on the last.
    void drag(int fromColumn, int toColumn, int row)
    {
        TBelegungsPlan &plan = chart();
        const auto send = [&plan](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, at, plan.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(&plan, &event);
            // The chart places the outline it paints: the screen follows each step.
            plan.repaint();
        };
        send(QEvent::MouseButtonPress, cellCentre(fromColumn, row), Qt::LeftButton);
        for (int column = fromColumn + 1; column <= toColumn; ++column)
            send(QEvent::MouseMove, cellCentre(column, row), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, cellCentre(toColumn, row), Qt::NoButton);
    }

    // Step 1: the owner, then the rental object that names the owner.
    void enterOwnerAndRentalObject()
    {
        choose("Neu3", [this](QDialog &dialog) {
            control<QComboBox>(dialog, "EFOW_TITLE").setCurrentText("Frau");
            fill(dialog, {{"EFOW_FIRSTNAME", "Greta"},
                          {"EFOW_NAME", "Ostwald"},
                          {"EFOW_STREET", "Strandweg"},
                          {"EFOW_STREET_NUMBER", "4"},
                          {"EFOW_ZIP_CODE", "25980"},
                          {"EFOW_CITY", "Westerland"}});
            return confirm(dialog, "1a_Owner");
        });
        choose("Neu2", [this](QDialog &dialog) {
            fill(dialog, {{"EFRO_NAME", "Haus Düne"},
                          {"EFRO_SIZE", "60 qm"},
                          {"EFRO_PERSONS", "4"},
                          {"EFRO_FLOOR", "1"},
                          {"EFRO_NUMBER", "2"},
                          {"EFRO_HOUSE_NAME", "Dünenhaus"},
                          {"EFRO_STREET", "Deich"},
                          {"EFRO_STREET_NUMBER", "7"},
                          {"EFRO_ZIP_CODE", "25980"},
                          {"EFRO_CITY", "Westerland"}});
            auto &owners = control<QComboBox>(dialog, "edOwner");
            owners.setCurrentIndex(owners.findText("Ostwald", Qt::MatchContains));
            return confirm(dialog, "1b_RentalObject");
        });
    }

    // The agency's kinds of traveller, the first one the main guest's; on a fresh database the
    // booking dialog has no one to count without them.
    void enterPersonTypes()
    {
        // The command opens only while Shift and Ctrl are held.
        ManualKeyState keys;
        keys.hold(true, true);
        KeyState::setInstance(&keys);
        choose("Belegung1", [this](QDialog &dialog) {
            auto &grid = control<TCheckStringGrid>(dialog, "sg");
            for (const QString &name : {QStringLiteral("Erwachsene"), QStringLiteral("Kinder")}) {
                // A fresh list opens with one empty row to type into.
                if (!grid.cell(0, grid.rowCount() - 1).isEmpty())
                    QTest::mouseClick(&control<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
                grid.setCurrentCell(0, grid.rowCount() - 1);
                QTest::keyClick(&grid, Qt::Key_F2);
                QTest::keyClicks(grid.cellEditor(), name);
                QTest::keyClick(grid.cellEditor(), Qt::Key_Return);
            }
            control<QComboBox>(dialog, "GuestPersontype").setCurrentText("Erwachsene");
            picture(dialog, "1c_PersonTypes");
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        KeyState::setInstance(nullptr);
    }

    // Step 2: the guest.
    void enterGuest()
    {
        choose("Neu1", [this](QDialog &dialog) {
            control<QComboBox>(dialog, "EFCU_TITLE").setCurrentText("Herr");
            fill(dialog, {{"EFCU_FIRSTNAME", "Jonas"},
                          {"EFCU_NAME", "Brandt"},
                          {"EFCU_STREET", "Lindenallee"},
                          {"EFCU_STREET_NUMBER", "12"},
                          {"EFCU_ZIP_CODE", "50667"},
                          {"EFCU_CITY", "Köln"}});
            return confirm(dialog, "2_Guest");
        });
    }

    // Step 3: a drag over seven nights of the object's row; the guest chosen in the guest search
    // the dialog opens; "Buchen". Gives the period the dialog showed.
    std::pair<QDate, QDate> bookByDrag(int fromColumn)
    {
        std::pair<QDate, QDate> shown;
        harness->runner.addStep([this, &shown](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            shown = {control<QDateEdit>(dialog, "Ankunft").date(), control<QDateEdit>(dialog, "Abreise").date()};
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            control<ValueListEditor>(dialog, "Persons").setValue(QStringLiteral("Erwachsene"), QStringLiteral("2"));
            picture(dialog, "3b_Buchen");
            QTest::mouseClick(&control<QPushButton>(dialog, "btnBuchen"), Qt::LeftButton);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        harness->runner.addStep([this](QDialog &dialog) {
            dialog.show();
            QTest::keyClicks(&control<LabeledEdit>(dialog, "KFSuchenach"), QStringLiteral("Brandt"));
            picture(dialog, "3b_GuestSearch");
            control<StringGrid>(dialog, "CustomersCell").setCurrentCell(0, 1);
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            QTest::qWait(0);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        drag(fromColumn, fromColumn + 7, 0);
        EXPECT_EQ(harness->runner.stepsLeft(), 0);
        return shown;
    }

    // Step 4: a double click on the booking opens the edit dialog; a final cleaning typed in;
    // the dialog's figures as it shows them, then OK.
    QStringList editByDoubleClick(int column, const QString &cleaning)
    {
        QStringList figures;
        harness->runner.addStep([this, &figures, cleaning](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            auto &field = control<QLineEdit>(dialog, "CLEANING");
            field.selectAll();
            QTest::keyClicks(&field, cleaning);
            QTest::keyClick(&field, Qt::Key_Tab);
            QApplication::processEvents();
            for (const char *name : {"RENT_VAL", "CLEANING", "GROSS_AMOUNT", "CURE_CHARGE_VAL", "AMOUNT"}) {
                const auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
                figures << (label ? label->text() : control<QLineEdit>(dialog, name).text());
            }
            picture(dialog, "4_EditBooking");
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        TBelegungsPlan &plan = chart();
        const QPoint at = cellCentre(column, 0);
        QTest::mouseClick(&plan, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&plan, Qt::LeftButton, {}, at);
        EXPECT_EQ(harness->runner.stepsLeft(), 0);
        return figures;
    }

    // Step 5, the payment: the booking opened again, its guest tab, "add payment", the amount
    // typed into the payment dialog; the remaining amount the dialog then shows.
    QString payByDoubleClick(int column, const QString &amount)
    {
        QString remaining;
        harness->runner.addStep([this, &remaining](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            auto &tabs = control<QTabWidget>(dialog, "Control");
            tabs.setCurrentWidget(&control<QWidget>(dialog, "TabGuestInvoice"));
            QTest::mouseClick(&control<QPushButton>(dialog, "PAYMENT_ADD"), Qt::LeftButton);
            QApplication::processEvents();
            // The new payment is ticked and given to this booking.
            auto &payments = control<QTreeWidget>(dialog, "PAYMENTS");
            if (payments.topLevelItemCount() > 0)
                payments.topLevelItem(0)->setCheckState(0, Qt::Checked);
            QTest::mouseClick(&control<QPushButton>(dialog, "PAYMENT_ASSIGN_BOOKING"), Qt::LeftButton);
            QApplication::processEvents();
            picture(dialog, "5a_Payments");
            tabs.setCurrentIndex(0);
            remaining = control<QLabel>(dialog, "TEMP_REM_AMOUNT").text();
            picture(dialog, "5b_Remaining");
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        harness->runner.addStep([this, amount](QDialog &dialog) {
            dialog.show();
            auto &field = control<QLineEdit>(dialog, "AMOUNT");
            field.selectAll();
            QTest::keyClicks(&field, amount);
            picture(dialog, "5_PaymentDialog");
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        const QPoint at = cellCentre(column, 0);
        QTest::mouseClick(&chart(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(&chart(), Qt::LeftButton, {}, at);
        EXPECT_EQ(harness->runner.stepsLeft(), 0);
        return remaining;
    }

    std::unique_ptr<StartUpHarness> harness;
    TMainForm *mainForm = nullptr;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(AgencyRoad);

TEST_P(AgencyRoad, FromMasterDataToABookingOnTheChart)
{
    enterOwnerAndRentalObject();
    EXPECT_EQ(cell("SELECT name FROM ow"), "Ostwald");
    EXPECT_EQ(cell("SELECT name FROM ro"), "Haus Düne");
    EXPECT_EQ(cell("SELECT owner_id FROM ro"), cell("SELECT owner_id FROM ow"));
    enterPersonTypes();
    EXPECT_EQ(TAppGlobals::getInstance().getGlobalValue(GlKeys::DefaultTravelerType), "Erwachsene");
    enterGuest();
    EXPECT_EQ(cell("SELECT name FROM cu"), "Brandt");
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    QApplication::processEvents();
    picture(*mainForm, "3a_Chart");

    const auto [arrival, departure] = bookByDrag(3);
    EXPECT_EQ(arrival.daysTo(departure), 7);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM a"), "1");
    EXPECT_EQ(cell("SELECT customer FROM a"), cell("SELECT guest_id FROM cu"));
    EXPECT_EQ(cell("SELECT rentobject FROM a"), cell("SELECT rentobject_id FROM ro"));
    const QDateTime storedArrival =
        QDateTime::fromSecsSinceEpoch(cell("SELECT start_date FROM a").toLongLong(), QTimeZone::utc());
    const QDateTime storedDeparture =
        QDateTime::fromSecsSinceEpoch(cell("SELECT end_date FROM a").toLongLong(), QTimeZone::utc());
    EXPECT_EQ(storedArrival.date(), arrival);
    EXPECT_EQ(storedDeparture.date(), departure);
    // No price class has been entered yet: the stay is booked without rent, and the price
    // engine says so.
    EXPECT_EQ(harness->shownDialogs(), QStringList{"Information: Keine passende Preisklasse gefunden!"});
    QApplication::processEvents();
    picture(*mainForm, "3c_ChartBooked");

    // By hand: no price class, so no rent and no tourist tax; the cleaning alone is due.
    harness->dialogs.clear();
    EXPECT_EQ(editByDoubleClick(6, "45"), QStringList({"0,00", "45", "45,00", "0,00", "45,00"}));
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT amount FROM a"), "45,00");

    EXPECT_EQ(payByDoubleClick(6, "45"), "0,00");
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM pa"), "1");
}

} // namespace
