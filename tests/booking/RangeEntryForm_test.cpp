/*
 * Drives the dialogs TKontingentForm and TSperrenForm against a test database and checks what they
 * store, refuse, lock and show. A test builds a BookingStation, passes it through context() into
 * the form, fills the form with openAsFromPopup() and enterPurpose(), and presses its button
 * through confirm() or directly. The outcome is then read from three places: rows in table a,
 * locks in table nca and the recorded dialog requests. Two stations on one connection, "A" and
 * "B", play competing sessions, so a test can place a lock or row of B before A confirms.
 */
#include "BuchenTest.h"

#include "booking/KontingentForm.h"
#include "booking/SperrenForm.h"
#include "masterdata/VermietObjekteWaehlen.h"
#include "platform/DiagButtons.h"
#include "widgets/LabeledEdit.h"
#include "widgets/WidgetPictures.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Times are civil seconds, and June10 is 20614 * 86400, midnight of 10 June 2026. Adding multiples
// of Day therefore lands on midnights again, which the stored dates are compared with.
constexpr int64_t Day = 86400;
constexpr int64_t June10 = 1781049600;
constexpr int64_t June12 = June10 + 2 * Day;
constexpr int64_t June14 = June10 + 4 * Day;
constexpr int64_t June17 = June10 + 7 * Day;

// The name is the widget's object name, and the widget must exist with type T, because the result
// is dereferenced after the expectation. ASSERT_NE is not possible here, since it needs a function
// returning void.
template <typename T> T &control(QWidget &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

class RangeEntryFormTest : public BuchenTest {
protected:
    void SetUp() override
    {
        BuchenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before mainSql is used.
        if (IsSkipped() || HasFailure())
            return;
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // There is no WHERE, so whichever rental object a test uses carries company 5, and the
        // stored row can be checked for that value.
        ASSERT_TRUE(mainSql->Execute("UPDATE " + dictionary.getTableName(DBTables::RO) + " SET " +
                                     dictionary.getFieldName(DBTables::RO, "COMPANY_ID") + " = 5"));
    }

    RangeEntryContext context(BookingStation &station)
    {
        // The callback keeps a reference to the station and counts the redraws there. Declare the
        // station before the form, so that it outlives it.
        return {*station.sql, *station.net, station.settings, [&station] { ++station.redraws; }};
    }

    // The dialog as the chart's popup opens it: pickers enabled, the object by its name.
    static void openAsFromPopup(RangeEntryForm &form, int64_t arrival, int64_t departure,
                                const QString &name = QStringLiteral("Haus am See"))
    {
        form.enablePeriodChoice();
        form.setArrival(civilDate(arrival));
        form.setDeparture(civilDate(departure));
        form.setRentObjectName(name);
        // Has to follow both dates: the block dialog does not recompute weeks and days when a date
        // changes.
        form.updateStayLength();
    }

    static void enterPurpose(RangeEntryForm &form, const QString &text)
    {
        // The dialogs are told apart by their widget: the allotment has a single-line edit, the
        // block a multi-line one. This is why a line break can be tested with the block alone.
        if (auto *line = form.findChild<LabeledEdit *>("EDTKontingent"))
            line->setText(text);
        else
            control<QPlainTextEdit>(form, "EDTSperrung").setPlainText(text);
    }

    static bool confirm(RangeEntryForm &form)
    {
        // The confirm handlers have different names in the two classes, hence the casts. The
        // pointer cast gives null for a block; the reference cast below would throw std::bad_cast
        // for a third kind of form.
        if (auto *allotment = dynamic_cast<TKontingentForm *>(&form))
            return allotment->KontingentClick();
        return dynamic_cast<TSperrenForm &>(form).SperrenClick();
    }

    std::unique_ptr<RangeEntryForm> make(RangeEntryInput::Kind kind, BookingStation &station)
    {
        if (kind == RangeEntryInput::Allotment)
            return std::make_unique<TKontingentForm>(context(station));
        return std::make_unique<TSperrenForm>(context(station));
    }

    QString stored(const char *key)
    {
        // Reads the first row without a WHERE, so the result is meaningful only while table a
        // holds exactly one row.
        return column("SELECT " + DBAdapter::getInstance().getFieldName(DBTables::AS, key) + " FROM a").value(0);
    }

    // The message texts shown since the last look.
    QStringList texts()
    {
        QStringList shownTexts;
        for (const DialogRequest &request : dialogs.requests())
            shownTexts << request.text;
        dialogs.clear();
        return shownTexts;
    }
};

// Looped over inside a test, because the test parameter is already taken by the database engine.
const RangeEntryInput::Kind Kinds[] = {RangeEntryInput::Allotment, RangeEntryInput::Block};

// Serves the trace output and also as the noun put in for %1 in the expected refusal texts, so its
// spelling is part of the expectations.
QString kindName(RangeEntryInput::Kind kind)
{
    return kind == RangeEntryInput::Allotment ? "Kontingent" : "Sperrung";
}

TEST_P(RangeEntryFormTest, StoredRowReadsBackUnchanged)
{
    // Both quote characters, a backslash and a line break must survive the SQL. The allotment gets
    // the part before the break, as its field has one line.
    const QString description = "O'Brien sagt \"nein\"\\ja\nzweite Zeile";
    for (RangeEntryInput::Kind kind : Kinds) {
        SCOPED_TRACE(kindName(kind).toStdString());
        // Removes the row of the previous kind, which stored() could otherwise return.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        BookingStation station(*connection, "A");
        auto form = make(kind, station);
        openAsFromPopup(*form, June10, June17);
        enterPurpose(*form, kind == RangeEntryInput::Allotment ? description.section('\n', 0, 0) : description);
        EXPECT_TRUE(confirm(*form));
        EXPECT_EQ(form->modalResult(), ModalResult::Ok);
        EXPECT_EQ(station.redraws, 1);
        EXPECT_EQ(stored("TYPE"), QString::number(kind));
        EXPECT_EQ(stored("START_DATE"), QString::number(June10));
        // The end is stored as midnight of the departure day itself, not as the second before it.
        EXPECT_EQ(stored("END_DATE"), QString::number(June17));
        // The assignment date is the start of the clock's current day; the time of day is dropped.
        EXPECT_EQ(stored("ASSIGNMENT_DATE"), QString::number(civilDayStart(Clock::instance().civilSeconds())));
        EXPECT_EQ(stored("RENTOBJECT"), QString::number(RentObject));
        EXPECT_EQ(stored("COMPANY_ID"), "5");
        EXPECT_EQ(stored("DESCRIPTION"),
                  kind == RangeEntryInput::Allotment ? description.section('\n', 0, 0) : description);
        // Whatever lock was taken while storing must be gone again after success.
        EXPECT_EQ(count("nca"), 0);
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_TRUE(station.errors.errors().isEmpty()) << station.errors.told();
    }
}

// One reason for refusing, run for both kinds. An empty arrange means that no other station
// interferes; an empty shown selects the message about the missing purpose, which differs by kind.
struct RefusalCase {
    const char *what;
    std::function<void(BookingStation &other)> arrange;
    int64_t arrival;
    int64_t departure;
    QString name;
    QString purpose;
    // The comment of the message shown, or the text of a plain message box.
    QString shown;
    // The text after "… " and the dialog's noun; empty where no such text belongs.
    QString text;
};

TEST_P(RangeEntryFormTest, RefusalsKeepTheDialogOpen)
{
    const RefusalCase cases[] = {
        {"arrival on the departure day", {}, June10, June10, "Haus am See", "x", "...ungültiges Datum!", ""},
        {"no purpose", {}, June10, June17, "Haus am See", "", "", ""},
        {"another session's lock sharing a night",
         [](BookingStation &other) { EXPECT_TRUE(other.net->lockPeriod(June12, June14, RentObject)); }, June10, June17,
         "Haus am See", "x", "Zeitraum schon belegt von anderem Brelvo!", ""},
        {"a stored row sharing a night",
         [](BookingStation &other) {
             // Occupies the nights of 12 and 13 June, inside the requested 10 to 17 June. The end
             // is one second before midnight of the 14th.
             EXPECT_TRUE(
                 TBuchenForm::BookWithoutDialog(other.context(), 1, June12, June14 - 1, RentObject, -1, 3, "", ""));
         },
         June10, June17, "Haus am See", "x", "...Zeitraum schon belegt.",
         "Zeitraum schon besetzt! %1 kann nicht ausgeführt werden!"},
        {"a stored block sharing a night",
         [](BookingStation &other) {
             RangeEntryInput block;
             block.kind = RangeEntryInput::Block;
             block.arrival = June14;
             // The block runs from 14 to 18 June, so it overlaps the request in the nights of 14,
             // 15 and 16 June and reaches beyond its departure.
             block.departure = June17 + Day;
             block.rentObjectName = "Haus am See";
             block.description = "Umbau";
             EXPECT_TRUE(AllotmentBlockCommand(*other.sql, *other.net, std::nullopt).store(block));
         },
         June10, June17, "Haus am See", "x", "...Zeitraum schon belegt.",
         "Zeitraum schon besetzt! %1 kann nicht ausgeführt werden!"},
        {"the object vanished",
         {},
         June10,
         June17,
         "Haus am Meer",
         "x",
         "...Vermietobjekt nicht gefunden!",
         "Das Vermietobjekt wurde nicht gefunden! %1 kann nicht ausgeführt werden!"},
    };
    for (RangeEntryInput::Kind kind : Kinds) {
        for (const RefusalCase &c : cases) {
            SCOPED_TRACE(kindName(kind).toStdString() + ": " + c.what);
            ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
            // The case with the foreign lock leaves its row behind, which would disturb the cases
            // after it and the count at the end.
            ASSERT_TRUE(mainSql->Execute("DELETE FROM nca"));
            BookingStation a(*connection, "A");
            BookingStation b(*connection, "B");
            if (c.arrange)
                c.arrange(b);
            // Counted after arrange, so that a row stored by B belongs to the expected number.
            const int rowsBefore = count("a");
            dialogs.clear();
            auto form = make(kind, a);
            openAsFromPopup(*form, c.arrival, c.departure, c.name);
            enterPurpose(*form, c.purpose);
            EXPECT_FALSE(confirm(*form));
            EXPECT_EQ(form->modalResult(), ModalResult::None);
            const QList<DialogRequest> requests = dialogs.requests();
            // Fatal on purpose: constFirst() must not be called on an empty list.
            ASSERT_EQ(requests.size(), 1);
            const DialogRequest &request = requests.constFirst();
            if (c.shown.isEmpty()) {
                EXPECT_EQ(request.comment, kind == RangeEntryInput::Allotment ? "...kein Verwendungszweck!"
                                                                              : "...kein Grund angegeben!");
            } else {
                // A plain message box carries its message in text, the other dialog in comment, so
                // the field to compare depends on the type.
                EXPECT_EQ(request.type == DialogRequest::Type::MessageBox ? request.text : request.comment, c.shown);
            }
            if (request.type == DialogRequest::Type::ShowDiag) {
                EXPECT_EQ(request.icon, 0);
                EXPECT_EQ(request.header, "Fehler...");
                EXPECT_EQ(request.buttons, DiagButtons::Ok);
            }
            if (!c.text.isEmpty()) {
                EXPECT_EQ(request.text, c.text.arg(kindName(kind)));
            }
            dialogs.clear();
            EXPECT_EQ(count("a"), rowsBefore);
            // B's lock must survive A's refusal, and in the other cases A must not leave one of
            // its own.
            EXPECT_EQ(count("nca"), c.what == QStringLiteral("another session's lock sharing a night") ? 1 : 0);
            EXPECT_EQ(a.redraws, 0);
        }
    }
}

TEST_P(RangeEntryFormTest, BlankPurposeAndTouchingPeriodAreAccepted)
{
    BookingStation a(*connection, "A");
    // Ends one second before midnight of 10 June, the new arrival. The periods touch but share no
    // night, so the allotment must be accepted.
    ASSERT_TRUE(
        TBuchenForm::BookWithoutDialog(a.context(), 1, June10 - 3 * Day, June10 - 1, RentObject, -1, 3, "", ""));
    TKontingentForm form(context(a));
    openAsFromPopup(form, June10, June17);
    // A single blank counts as a purpose; the refusal tested above is for an empty text.
    enterPurpose(form, " ");
    EXPECT_TRUE(form.KontingentClick()) << shown().join(", ").toStdString();
    EXPECT_EQ(count("a"), 2);
}

TEST_P(RangeEntryFormTest, UnderTheOpenersLock)
{
    BookingStation a(*connection, "A");
    BookingStation b(*connection, "B");
    // The opener locks the period before the dialog exists, and handOverLock() tells the form
    // about that lock. The period is set without enabling the pickers, because it has to match the
    // lock.
    ASSERT_TRUE(a.net->lockPeriod(June10, June17, RentObject));
    TSperrenForm form(context(a));
    form.setArrival(civilDate(June10));
    form.setDeparture(civilDate(June17));
    form.setRentObjectName("Haus am See");
    form.handOverLock({June10, June17, RentObject});
    enterPurpose(form, "Renovierung");
    // B is turned away by the lock alone, as no row is stored yet.
    EXPECT_FALSE(TBuchenForm::BookWithoutDialog(b.context(), 1, June12, June14 - 1, RentObject, -1, 3, "", ""));
    EXPECT_EQ(shown(), QStringList{"Zeitraum schon belegt von anderem Brelvo!"});
    EXPECT_TRUE(form.SperrenClick());
    EXPECT_EQ(stored("TYPE"), "4");
    EXPECT_EQ(count("nca"), 1) << "the opener's lock stays its own";
    // Succeeds only if storing did not already release the opener's lock.
    EXPECT_TRUE(a.net->unlockPeriod(June10, June17, RentObject));
}

TEST_P(RangeEntryFormTest, WithoutNumberNothingIsStored)
{
    BookingStation other(*connection, "B");
    // While B holds the name of the table, station A cannot obtain a new row number for it.
    ASSERT_TRUE(other.net->lockName("AS"));
    BookingStation station(*connection, "A");
    RushingClock rushing;
    // Must be replaced before context(station) is called, since that dereferences station.net.
    station.net = std::make_unique<NetControl>(
        connection->connect(), rushing, [](int) {}, SessionIdentity{"A", "PC-A/user"});
    TKontingentForm form(context(station));
    openAsFromPopup(form, June10, June17);
    enterPurpose(form, "Messe");
    EXPECT_FALSE(form.KontingentClick());
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    EXPECT_EQ(shown(), QStringList{"Fehler, neuer Index für Tabelle AS konnte nicht erstellt werden!"});
    EXPECT_EQ(count("a"), 0);
    // The period lock must not remain after the failure. B's name lock is still held, yet it does
    // not count in this table.
    EXPECT_EQ(count("nca"), 0);
}

TEST_P(RangeEntryFormTest, OnlyTheAllotmentFollowsTheDates)
{
    BookingStation station(*connection, "A");
    TKontingentForm allotment(context(station));
    TSperrenForm block(context(station));
    // The casts give both pointers the common base type, which the braced list needs.
    for (RangeEntryForm *form : {static_cast<RangeEntryForm *>(&allotment), static_cast<RangeEntryForm *>(&block)}) {
        form->setArrival(QDate(2026, 8, 1));
        form->setDeparture(QDate(2026, 8, 15));
        form->updateStayLength();
        EXPECT_EQ(control<LabeledEdit>(*form, "EDTWochen").text(), "2");
        EXPECT_EQ(control<LabeledEdit>(*form, "EDTTage").text(), "0");
        // First 1 to 15 August gives 14 days, 2 weeks and 0 days. Then 22 July lies 10 days before
        // the arrival: -10 / 7 is -1 and the remainder -3, as division truncates towards zero. The
        // block keeps 2 and 0, because updateStayLength() is not called again.
        form->setDeparture(QDate(2026, 7, 22));
    }
    EXPECT_EQ(control<LabeledEdit>(allotment, "EDTWochen").text(), "-1");
    EXPECT_EQ(control<LabeledEdit>(allotment, "EDTTage").text(), "-3");
    EXPECT_EQ(control<LabeledEdit>(block, "EDTWochen").text(), "2");
    EXPECT_EQ(control<LabeledEdit>(block, "EDTTage").text(), "0");
}

TEST_P(RangeEntryFormTest, ChooserReplacesTheObjectOnlyWithOk)
{
    BookingStation station(*connection, "A");
    TSperrenForm form(context(station));
    openAsFromPopup(form, June10, June17);
    for (const int result : {ModalResult::Cancel, ModalResult::Ok}) {
        // Queued before the click, because the chooser opens during the click and needs its
        // scripted answer by then. The apostrophe in the name must reach the edit unchanged.
        runner.addStep([result](QDialog &dialog) {
            dynamic_cast<TVermietObjekteWaehlen &>(dialog).ObjectName = "Villa O'Hara";
            return result;
        });
        QTest::mouseClick(&control<QPushButton>(form, "btnVobjektSuchen"), Qt::LeftButton);
    }
    EXPECT_EQ(control<LabeledEdit>(form, "EDTVermietobjekt").text(), "Villa O'Hara");
}

TEST_P(RangeEntryFormTest, PicturesOfBothDialogs)
{
    // The look of the dialogs does not depend on the engine, so one run of this test suffices.
    if (GetParam() != QStringLiteral("SQLite"))
        GTEST_SKIP() << "one picture is enough";
    BookingStation station(*connection, "A");
    TKontingentForm allotment(context(station));
    openAsFromPopup(allotment, June10, June17);
    enterPurpose(allotment, "Reiseveranstalter Sonne");
    EXPECT_EQ(allotment.size(), QSize(569, 121));
    EXPECT_EQ(allotment.windowTitle(), "Kontingent");
    keepPicture(pictureOf(allotment), "TKontingentForm");
    TSperrenForm block(context(station));
    openAsFromPopup(block, June10, June17);
    enterPurpose(block, "Renovierung des Bades\nWasserschaden");
    EXPECT_EQ(block.size(), QSize(569, 201));
    EXPECT_EQ(block.windowTitle(), "Sperren");
    keepPicture(pictureOf(block), "TSperrenForm");
}

} // namespace

// The TEST_P bodies above run only through this instantiation, which supplies GetParam().
BRELVO_INSTANTIATE_ENGINE_TESTS(RangeEntryFormTest);
