// The chart's dialogs that store on OK, their save failing as it fails between workstations: the
// engine refusing the write, the database not answering, another workstation holding the row.
// The failure is told, nothing is stored, and the dialog stays open with what was typed; its
// caller never sees OK.
#include "db/DatabaseWait.h"
#include "db/SqliteDialect.h"
#include "main/BrelvoApplication.h"
#include "main/PopupChart.h"
#include "requests/Fr_orvantaanfragenbearbeiten.h"
#include "support/DatabaseOutage.h"
#include "support/HeldRowChange.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr int June12Column = 2;
constexpr auto TestBusyWait = 300ms;
// Longer than the program's wait for a held row, so the save meets it still held.
constexpr auto RowHold = 2500ms;

enum class Failure { Nothing, Refused, Outage, Conflict };

const char *nameOf(Failure failure)
{
    switch (failure) {
    case Failure::Nothing:
        return "nothing fails";
    case Failure::Refused:
        return "refused";
    case Failure::Outage:
        return "outage";
    case Failure::Conflict:
        return "conflict";
    }
    return "";
}

// While it lives, the engine refuses every insert into and update of the table, as it refuses a
// statement that breaks a rule of the database.
class RefusedWrites {
public:
    RefusedWrites(const TestDatabase &database, const QString &table)
        : m_database(database), m_other(database.open(QStringLiteral("refusing")))
    {
        if (database.engine() == TestDatabase::Firebird)
            run(QStringLiteral("CREATE EXCEPTION refused 'Schreiben abgelehnt'"));
        for (const QString &event : {QStringLiteral("UPDATE"), QStringLiteral("INSERT")})
            run(triggerOn(table, event));
    }
    ~RefusedWrites()
    {
        for (const QString &event : {QStringLiteral("UPDATE"), QStringLiteral("INSERT")})
            run(QStringLiteral("DROP TRIGGER refuse_") + event.toLower());
        if (m_database.engine() == TestDatabase::Firebird)
            run(QStringLiteral("DROP EXCEPTION refused"));
        m_other.close();
        m_other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
    }
    RefusedWrites(const RefusedWrites &) = delete;
    RefusedWrites &operator=(const RefusedWrites &) = delete;

private:
    QString triggerOn(const QString &table, const QString &event) const
    {
        const QString name = QStringLiteral("refuse_") + event.toLower();
        if (m_database.engine() == TestDatabase::SQLite)
            return QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, "
                                  "'Schreiben abgelehnt'); END")
                .arg(name, event, table);
        if (m_database.engine() == TestDatabase::MySQL)
            return QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                                  "MESSAGE_TEXT = 'Schreiben abgelehnt'")
                .arg(name, event, table);
        return QStringLiteral("CREATE TRIGGER %1 FOR %3 BEFORE %2 AS BEGIN EXCEPTION refused; END")
            .arg(name, event, table);
    }

    void run(const QString &statement)
    {
        QSqlQuery query(m_other);
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
    }

    const TestDatabase &m_database;
    QSqlDatabase m_other;
};

// What the user enters into a dialog, the button that confirms it, and what it shows of the input.
struct DialogInput {
    const char *confirm;
    std::function<void(QDialog &)> enter;
    std::function<QStringList(QDialog &)> shown;
};

// One dialog of the chart: the entry the other workstation makes the booking with (none for a
// new booking), the path through the popup menu that opens the dialog, the table its save writes.
struct DialogCase {
    const char *made;
    QStringList opened;
    DBTable written;
    DialogInput input;
    QStringList shown;
    bool asksAboutAChangeElsewhere = false;
};

const DialogInput NewBookingInput{
    "btnBuchen",
    [](QDialog &dialog) {
        auto &form = static_cast<TBuchenForm &>(dialog);
        form.setGuest(3, QStringLiteral("Müller, Anna"));
        control<ValueListEditor>(dialog, "Persons").setValue(QStringLiteral("Erwachsene"), QStringLiteral("2"));
        form.setInformation(QStringLiteral("Hund"));
    },
    [](QDialog &dialog) -> QStringList {
        return {control<QLineEdit>(dialog, "EDTGast").text(),
                control<ValueListEditor>(dialog, "Persons").value(QStringLiteral("Erwachsene")),
                control<QPlainTextEdit>(dialog, "Information").toPlainText()};
    }};

const DialogInput BookingInput{
    "Button1",
    [](QDialog &dialog) {
        control<QComboBox>(dialog, "EFAS_STATUS").setEditText(QStringLiteral("bezahlt"));
        control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").setPlainText(QStringLiteral("Hund"));
    },
    [](QDialog &dialog) -> QStringList {
        return {control<QComboBox>(dialog, "EFAS_STATUS").currentText(),
                control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").toPlainText()};
    }};

const DialogInput ReleaseDayInput{
    "Button1", [](QDialog &dialog) { control<QDateTimeEdit>(dialog, "dtNewFreedate").setDate(QDate(2026, 6, 20)); },
    [](QDialog &dialog) -> QStringList {
        return {control<QDateTimeEdit>(dialog, "dtNewFreedate").date().toString(Qt::ISODate)};
    }};

const DialogInput AllotmentInput{
    "Ok", [](QDialog &dialog) { control<QLineEdit>(dialog, "EDTKontingent").setText(QStringLiteral("Tagung")); },
    [](QDialog &dialog) -> QStringList { return {control<QLineEdit>(dialog, "EDTKontingent").text()}; }};

// A chooser's list with its first row chosen.
DialogInput chosenFirstRow(const char *confirm, const char *list)
{
    return {confirm,
            [list](QDialog &dialog) {
                auto &tree = control<QTreeWidget>(dialog, list);
                ASSERT_GT(tree.topLevelItemCount(), 0);
                tree.setCurrentItem(tree.topLevelItem(0));
            },
            [list](QDialog &dialog) -> QStringList {
                const QTreeWidgetItem *chosen = control<QTreeWidget>(dialog, list).currentItem();
                return {chosen ? chosen->text(1) : QString()};
            }};
}

const DialogInput GuestChoiceInput{"Button1",
                                   [](QDialog &dialog) {
                                       control<QLineEdit>(dialog, "KFSuchenach").setText(QStringLiteral("Müller"));
                                       control<StringGrid>(dialog, "CustomersCell").setCurrentCell(1, 1);
                                   },
                                   [](QDialog &dialog) -> QStringList {
                                       const auto &grid = control<StringGrid>(dialog, "CustomersCell");
                                       return {grid.cell(1, grid.row()), grid.cell(6, grid.row())};
                                   }};

const DialogInput OwnerEditInput{
    "Button1", [](QDialog &dialog) { control<QLineEdit>(dialog, "EFOW_NAME").setText(QStringLiteral("Besitzer")); },
    [](QDialog &dialog) -> QStringList { return {control<QLineEdit>(dialog, "EFOW_NAME").text()}; }};

const DialogInput GuestEditInput{
    "Button1", [](QDialog &dialog) { control<QLineEdit>(dialog, "EFCU_NAME").setText(QStringLiteral("Schulze")); },
    [](QDialog &dialog) -> QStringList { return {control<QLineEdit>(dialog, "EFCU_NAME").text()}; }};

class DialogSaveFailures : public PopupChartTest {
protected:
    void SetUp() override
    {
        // Every connection of the workstations waits only briefly for a file another one holds.
        busyWaitBefore = SqliteDialect::busyWait();
        SqliteDialect::setBusyWait(TestBusyWait);
        PopupChartTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        insertRow(DBTables::TG, {{"N:ID", "5"}, {"NAME", "Ostseebad"}});
    }

    void TearDown() override
    {
        PopupChartTest::TearDown();
        SqliteDialect::setBusyWait(busyWaitBefore);
        ModalRunner::setEndRequested(false);
    }

    // B makes the entry on 12 June from its chart; A's chart then shows it.
    void enterOnTheOtherWorkstation(PopupChart &chartA, PopupChart &chartB, const QString &entry)
    {
        enterThroughPopup(runner, chartB, entry, June12Column);
        chartA.reload();
        EXPECT_EQ(count(tableOf(DBTables::AS)), 1) << entry.toStdString();
        dialogs.clear();
    }

    // A right click on the day, then the entry, through its submenu where it has one.
    static void choose(PopupChart &chart, const QStringList &path, int column)
    {
        QTest::mouseClick(&chart.chart, Qt::RightButton, {}, chart.cellCentre(column));
        QList<QAction *> actions = chart.menu.actions();
        for (const QString &caption : path) {
            const auto found = std::find_if(actions.begin(), actions.end(),
                                            [&](const QAction *action) { return action->text() == caption; });
            if (found == actions.end()) {
                ADD_FAILURE() << "no entry " << caption.toStdString();
                chart.menu.hide();
                return;
            }
            if (caption != path.last()) {
                actions = QMenu::menuInAction(*found)->actions();
                continue;
            }
            chart.menu.hide();
            (*found)->trigger();
        }
    }

    // Whatever the table holds, in a fixed order.
    QStringList rowsOf(DBTable table)
    {
        const DBAdapter &d = DBAdapter::getInstance();
        const QString id = d.getFieldName(table, QStringLiteral("ID"));
        QStringList rows;
        EXPECT_TRUE(mainSql->Select(d.getTableName(table), QStringLiteral("*"), QStringLiteral("ORDER BY ") + id));
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next()) {
            QStringList fields;
            for (int field = 0; field < data.fieldCount(); ++field)
                fields << data.field(field).asString();
            rows << fields.join(u'|');
        }
        return rows;
    }

    static QString tableOf(DBTable table) { return DBAdapter::getInstance().getTableName(table); }

    // The update another workstation holds of the last row of the table.
    QString heldChange(DBTable table)
    {
        const DBAdapter &d = DBAdapter::getInstance();
        const QString id = d.getFieldName(table, QStringLiteral("ID"));
        const QString name =
            d.getFieldName(table, table == DBTables::AS ? QStringLiteral("DESCRIPTION") : QStringLiteral("NAME"));
        const QString row = column(QStringLiteral("SELECT MAX(%1) FROM %2").arg(id, tableOf(table))).value(0);
        return QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 = %4").arg(tableOf(table), name, id, row);
    }

    // The failure brought about while the work runs. A conflict holds a row of the table written,
    // or with none there yet, the rental object's row.
    void failing(Failure failure, BookingStation &station, DBTable written, const std::function<void()> &work)
    {
        switch (failure) {
        case Failure::Nothing:
            work();
            return;
        case Failure::Refused: {
            const RefusedWrites refused(*db, tableOf(written));
            work();
            return;
        }
        case Failure::Outage: {
            DatabaseOutage outage(*db, *station.sql);
            if (!outage.begin())
                return;
            work();
            outage.end();
            return;
        }
        case Failure::Conflict: {
            const DBTable held = count(tableOf(written)) > 0 ? written : DBTables::RO;
            const HeldRowChange other(*db, heldChange(held), RowHold, HeldRowChange::End::Commit);
            EXPECT_TRUE(other.error().isEmpty()) << other.error().toStdString();
            // MariaDB's save waits for the row, telling the wait, until the other workstation is
            // done: here it gives up as a background step does, before the row is free.
            std::optional<DatabaseWait::ShortWait> givingUp;
            if (db->engine() == TestDatabase::MySQL)
                givingUp.emplace();
            work();
            return;
        }
        }
    }

    // The events due, each delivered as the program delivers it: a failure ends at its edge.
    static void settle()
    {
        deliverShowingExceptions([] {
            QTest::qWait(20);
            return true;
        });
    }

    // A click on the dialog's confirm button, and the events it leaves due: the close an OK asks for.
    static void confirm(QWidget &dialog, const char *button)
    {
        deliverShowingExceptions([&] {
            QTest::mouseClick(&control<QPushButton>(dialog, button), Qt::LeftButton);
            return true;
        });
        settle();
    }

    std::chrono::milliseconds busyWaitBefore{};
};

// What a dialog showed after its OK failed, and what its caller got.
struct AfterFailedOk {
    bool open = false;
    int result = -1;
    QStringList input;
    QStringList told;
};

TEST_P(DialogSaveFailures, AFailedSaveLeavesTheDialogOpenWithItsInputAndItsCallerWithoutOk)
{
    const DialogCase cases[] = {
        {nullptr, {"Buchen..."}, DBTables::AS, NewBookingInput, {"Müller, Anna", "2", "Hund"}},
        {"Buchen...", {"Buchung bearbeiten..."}, DBTables::AS, BookingInput, {"bezahlt", "Hund"}, true},
        {"Reservieren...", {"Freigabedatum ändern..."}, DBTables::AS, ReleaseDayInput, {"2026-06-20"}},
        {"Kontingent...", {"Kontingent bearbeiten..."}, DBTables::AS, AllotmentInput, {"Tagung"}},
        {"Buchen...",
         {"Zuweisen", "Kurtaxe..."},
         DBTables::AS,
         chosenFirstRow("btnZuweisen", "LVTaxGroups"),
         {"Ostseebad"}},
        {"Buchen...",
         {"Zuweisen", "Preisklasse..."},
         DBTables::AS,
         chosenFirstRow("Button2", "LVPreisklassen"),
         {"Neben'saison"}},
        {"Buchen...", {"Zuweisen", "Gast..."}, DBTables::AS, GuestChoiceInput, {"Müller", "3"}},
        {"Buchen...", {"Bearbeiten", "Gast..."}, DBTables::CU, GuestEditInput, {"Schulze"}},
        {"Buchen...", {"Bearbeiten", "Eigentümer..."}, DBTables::OW, OwnerEditInput, {"Besitzer"}},
    };
    for (const Failure failure : {Failure::Refused, Failure::Outage, Failure::Conflict}) {
        for (const DialogCase &c : cases) {
            if (failure == Failure::Conflict && db->engine() != TestDatabase::SQLite) {
                // A new booking's row is nothing another workstation could hold on a server.
                if (!c.made)
                    continue;
                // On Firebird another workstation's save of the booking since it was opened is
                // asked about (save over it?), not failed; the booking's own tests show the question.
                if (db->engine() == TestDatabase::Firebird && c.asksAboutAChangeElsewhere)
                    continue;
            }
            SCOPED_TRACE(std::string(nameOf(failure)) + ": " + c.opened.join(" / ").toStdString());
            // The day is free again for the case.
            ASSERT_TRUE(mainSql->Delete(tableOf(DBTables::AS), QString()));
            BookingStation a(*connection, QStringLiteral("A"));
            BookingStation b(*connection, QStringLiteral("B"));
            // A's connection stops its command at a refusal, as the program's does.
            a.errors.attachStoppingTo(*a.sql);
            const FakeApps apps({{QStringLiteral("Haus am See")}});
            PopupChart chartA(a, apps);
            PopupChart chartB(b, apps);
            if (c.made)
                enterOnTheOtherWorkstation(chartA, chartB, QString::fromUtf8(c.made));
            const QStringList before = rowsOf(c.written);

            AfterFailedOk after;
            runner.addStep([&](QDialog &dialog) {
                dialog.show();
                settle();
                c.input.enter(dialog);
                failing(failure, a, c.written, [&] { confirm(dialog, c.input.confirm); });
                auto &modal = static_cast<ModalDialog &>(dialog);
                after = {dialog.isVisible(), modal.modalResult(), c.input.shown(dialog), shown()};
                return modal.modalResult();
            });
            choose(chartA, c.opened, June12Column);
            EXPECT_EQ(runner.stepsLeft(), 0);

            EXPECT_TRUE(after.open);
            EXPECT_EQ(after.result, ModalResult::None) << "the caller gets no Ok";
            EXPECT_EQ(after.input, c.shown);
            EXPECT_EQ(after.told.size(), 1) << after.told.join(" / ").toStdString();
            EXPECT_EQ(rowsOf(c.written), before) << "nothing stored";
            ModalRunner::setEndRequested(false);
            dialogs.clear();
        }
    }
}

// A request of guest 3 for object 7 from 12 to 19 June, and the requests frame on A's workstation
// with the real booking command, with and without its dialog.
class RequestBookingFailures : public DialogSaveFailures {
protected:
    void SetUp() override
    {
        DialogSaveFailures::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::RE);
        const DBAdapter &d = DBAdapter::getInstance();
        ASSERT_TRUE(mainSql->Update(d.getTableName(DBTables::CU),
                                    {d.getFieldName(DBTables::CU, "CITY"), d.getFieldName(DBTables::CU, "ZIP_CODE")},
                                    {"Kiel", "24103"}, "WHERE " + d.getFieldName(DBTables::CU, "ID") + " = 3"));
        request = {{"N:ID", "1"},
                   {"TYPE", "B"},
                   {"REQ_DATE", "01.06.2026"},
                   {"REQ_TIME", "10:00"},
                   {"NAME", "Müller"},
                   {"SURNAME", "Anna"},
                   {"CITY", "Kiel"},
                   {"ZIP_CODE", "24103"},
                   {"OBJECT_ID", QString::number(RentObject)},
                   {"OBJECT_NAME", "Haus am See"},
                   {"START", "12.06.2026"},
                   {"END", "19.06.2026"},
                   {"PASSENGERS", miniTable({"DESCRIPTION", "VALUE"}, {{"Erwachsene", "2"}})},
                   {"MESSAGE", "Hund"}};
        insertRow(DBTables::RE, request);
    }

    static OrvantaAnfragenServices servicesOf(BookingStation &station)
    {
        OrvantaAnfragenServices services;
        services.sql = station.sql.get();
        services.dictionary = &DBAdapter::getInstance();
        services.net = station.net.get();
        services.ids = station.net.get();
        services.bookWithoutDialog = [&station](const FreeObjectBookingRequest &request) {
            return TBuchenForm::BookWithoutDialog(station.context(), request.type, request.start, request.end,
                                                  request.rentObject, request.priceClass, request.guest,
                                                  request.persons, request.information);
        };
        services.runBookingDialog = [&station](QWidget *owner, const std::function<void(TBuchenForm &)> &prepare) {
            TBuchenForm dialog(station.context(), owner);
            prepare(dialog);
            return dialog.showModal();
        };
        services.redrawChart = [] {};
        return services;
    }

    Columns request;
};

TEST_P(RequestBookingFailures, ARequestStaysAsItWasUnlessItsBookingWasStored)
{
    for (const Failure failure : {Failure::Nothing, Failure::Refused, Failure::Outage}) {
        for (const bool inDialog : {true, false}) {
            SCOPED_TRACE(std::string(nameOf(failure)) + (inDialog ? ", in the dialog" : ", without the dialog"));
            ASSERT_TRUE(mainSql->Delete(tableOf(DBTables::AS), QString()));
            BookingStation a(*connection, QStringLiteral("A"));
            a.errors.attachStoppingTo(*a.sql);
            TOrvantaAnfragenFrame frame(servicesOf(a));
            frame.loadAnfragen();
            const QStringList before = rowsOf(DBTables::RE);
            auto &requests = control<QTreeWidget>(frame, "lvAnfragen");
            ASSERT_EQ(requests.topLevelItemCount(), 1);
            requests.topLevelItem(0)->setCheckState(0, Qt::Checked);
            control<QCheckBox>(frame, "cbBuchungBearbeiten").setChecked(inDialog);
            control<QCheckBox>(frame, "cbBuchungLoeschen").setChecked(true);

            const bool fails = failure != Failure::Nothing;
            int dialogResult = -1;
            const auto book = [&] { confirm(frame, "btnBuchen"); };
            if (inDialog) {
                runner.addStep([&](QDialog &dialog) {
                    dialog.show();
                    settle();
                    failing(failure, a, DBTables::AS, [&] { confirm(dialog, "btnBuchen"); });
                    auto &modal = static_cast<ModalDialog &>(dialog);
                    dialogResult = modal.modalResult();
                    EXPECT_EQ(dialog.isVisible(), fails);
                    if (fails)
                        confirm(dialog, "Button4"); // the user gives up
                    return modal.modalResult();
                });
                book();
                EXPECT_EQ(dialogResult, fails ? ModalResult::None : ModalResult::Ok);
                EXPECT_EQ(runner.stepsLeft(), 0);
            } else {
                failing(failure, a, DBTables::AS, book);
            }

            EXPECT_EQ(shown().size(), fails ? 1 : 0) << "a failure told once";
            if (fails)
                EXPECT_EQ(rowsOf(DBTables::RE), before) << "the request as it was";
            else
                EXPECT_TRUE(rowsOf(DBTables::RE).isEmpty()) << "the request deleted once booked";
            EXPECT_EQ(count(tableOf(DBTables::AS)), fails ? 0 : 1);
            ModalRunner::setEndRequested(false);
            if (!fails)
                insertRow(DBTables::RE, request);
        }
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(DialogSaveFailures);
BRELVO_INSTANTIATE_ENGINE_TESTS(RequestBookingFailures);

} // namespace
