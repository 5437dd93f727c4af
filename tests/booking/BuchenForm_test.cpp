/*
 * Drives the booking form against a real database, once per engine: by clicks in the shown dialog,
 * by direct calls to its button handler, and by the static call that books without a dialog. A
 * test builds one or more booking stations on the fixture's connection, opens a form from a
 * station's context, enters a guest and persons, presses the button and then reads table a, where
 * bookings are stored, and table nca, where period locks are held. Two stations on one connection
 * act as two program instances. Recorded messages are fetched through shown(), which also empties
 * the record, so each check sees just what came up since the last one.
 */
#include "BuchenTest.h"

#include "booking/NewBookingCommand.h"
#include "support/PersonTyping.h"
#include "masterdata/VermietObjekteWaehlen.h"
#include "widgets/LabeledEdit.h"
#include "widgets/UpDown.h"
#include "widgets/ValueListEditor.h"
#include "widgets/WidgetPictures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace {

constexpr int64_t Day = 86400;
// Midnight UTC of 10.06.2026, a whole multiple of Day (20614 days). The other dates are built from
// it by whole days, so a stored START_DATE can be compared as plain text and civilDate() gives the
// matching calendar day.
constexpr int64_t June10 = 1781049600;
constexpr int64_t June12 = June10 + 2 * Day;
constexpr int64_t June14 = June10 + 4 * Day;
constexpr int64_t June17 = June10 + 7 * Day;

// Searches the form's children at every depth by object name and by type together, so a widget
// with the right name but another type does not match. The name given here must stay the same as
// the one set in the form.
template <typename T> T &control(QWidget &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// The dialog as the chart's popup opens it for 10.–17.06.: pickers enabled, the object shown.
void openAsFromPopup(TBuchenForm &form, int64_t arrival, int64_t departure)
{
    form.enablePeriodChoice();
    form.setArrival(civilDate(arrival));
    form.setDeparture(civilDate(departure));
    form.showRentObject(7);
    form.updateStayLength();
}

// Chooses the guest and counts two adults, as a user does in the shown dialog.
void enterGuestAndPersons(TBuchenForm &form)
{
    form.show();
    // Button1 runs the station's guest choice, which answers with the station's pickedGuest. Tests
    // that need another guest, or none, change pickedGuest before the click that matters.
    QTest::mouseClick(&control<QPushButton>(form, "Button1"), Qt::LeftButton);
    control<ValueListEditor>(form, "Persons").setValue("Erwachsene", "2");
}

// Takes the first field of each record in a stored list, which is its name. row.value(0) gives an
// empty string for a record without fields instead of failing.
QStringList namesOf(const QString &list)
{
    QStringList names;
    for (const QStringList &row : recordsOf(list))
        names << row.value(0);
    return names;
}

// Stands for a window the form opens modally in between (a message, the guest choice): the
// events waiting meanwhile run while it is up, as under a real modal window.
void showModalMoment()
{
    QDialog window;
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // qWait runs the event loop for 60 ms, so calls the form has queued are delivered while the
    // modal window is up. The window then goes away with the end of the scope.
    QTest::qWait(60);
}

// Messages recorded as usual, each one shown modally for a moment.
class ModalMessages : public RecordingDialogService {
public:
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        // The modal moment comes before the recording, and the answer is still the base class's.
        // Just the timing differs from the plain recorder.
        showModalMoment();
        return RecordingDialogService::showDiag(title, header, comment, text, icon, buttonMask);
    }
};

class BuchenForm : public BuchenTest {
protected:
    // Reads one column of table a by its key, which getFieldName turns into the real column name.
    // Only the first row is returned, so a test calling this should hold a single booking at that
    // moment. Without a row the result is an empty string, just as for an empty field.
    QString stored(const char *key)
    {
        return column("SELECT " + DBAdapter::getInstance().getFieldName(DBTables::AS, key) + " FROM a").value(0);
    }
};

// Books through the static call and checks the whole stored row. The caller passes the last second
// of the last night, 1775174399, and the row holds the midnight after it, 1775174400. The cleaning
// price of 85,00 is split at 19 percent: 85 / 1,19 gives 71,43 net, and the rest, 13,57, is the
// VAT.
TEST_P(BuchenForm, WorkedRowWithoutDialog)
{
    BookingStation station(*connection, "A");
    const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}});
    // 27.03.–03.04.2026 across the change to summer time; the end is the last second of the last night.
    EXPECT_TRUE(TBuchenForm::BookWithoutDialog(station.context(), 1, 1774569600, 1775174400 - 1, RentObject, -1, 3,
                                               persons, "über Anfrage"));
    EXPECT_EQ(stored("START_DATE"), "1774569600");
    EXPECT_EQ(stored("END_DATE"), "1775174400");
    EXPECT_EQ(stored("TYPE"), "1");
    EXPECT_EQ(stored("CUSTOMER"), "3");
    EXPECT_EQ(stored("OWNER"), "2");
    EXPECT_EQ(stored("CLEANING_NET"), "71,43");
    EXPECT_EQ(stored("CLEANING_VAT"), "13,57");
    // The calculator keeps its lists by name once it has stored the booking.
    EXPECT_EQ(namesOf(stored("EXTRA_CHARGES")), QStringList({"Buchgebühr", "Haustier"}));
    EXPECT_EQ(namesOf(stored("OW_EXTRA_CHARGES")), QStringList{"Haustier"});
    EXPECT_EQ(stored("INFORMATION"), "über Anfrage");
    EXPECT_FALSE(stored("GUEST_DATA").isEmpty());
    // The period lock taken for the booking must be gone again, or the same nights would stay
    // blocked for others.
    EXPECT_EQ(count("nca"), 0);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(station.errors.errors().isEmpty()) << station.errors.told();
}

// The row as the command inserts it, before the calculator has worked on it.
TEST_P(BuchenForm, InsertedColumns)
{
    BookingStation station(*connection, "A");
    NewBookingCommand command({*station.sql, station.globals, *station.net, station.billing, std::nullopt, {}});
    NewBookingInput input;
    input.arrival = June10;
    input.departure = June17;
    input.customerId = 3;
    // The object's values come from this map instead of the database, which allows the odd ones:
    // an owner of one blank and a cure charge of 0. Both must count as not set.
    const std::map<QString, QString> rentObject{
        {"ID", "7"}, {"TIDY_PRICE", "85,00"}, {"ACCOUNT_MANAGEMENT", "5"}, {"OWNER_ID", " "}, {"CURE_CHARGE_ID", "0"}};
    // The values go into a map and the keys into a list, because columns["X"] gives an empty text
    // both for a column left out and for one set to empty. The checks for missing columns
    // therefore have to ask the list.
    std::map<QString, QString> columns;
    QStringList keys;
    for (const auto &[key, value] : command.columns(input, rentObject)) {
        columns[key] = value;
        keys << key;
    }
    EXPECT_EQ(columns["CLEANING_NET"], "71,43");
    EXPECT_EQ(columns["CLEANING_VAT"], "13,57");
    EXPECT_EQ(columns["NET"], "19");
    EXPECT_EQ(recordsOf(columns["EXTRA_CHARGES"]), QList<QStringList>({{"Haustier", "10,00", "0.00", "0.00", "0"},
                                                                       {"Buchgebühr", "5", "0.00", "0.00", "0.00"}}));
    EXPECT_EQ(namesOf(columns["OW_EXTRA_CHARGES"]), QStringList{"Haustier"});
    // An empty list is still stored with its header: the three field names are there while the
    // records are none.
    EXPECT_EQ(fieldsOf(columns["OW_EXTRA_CHARGES_ADD"]), QStringList({"NAME", "VALUE", "MULTIPLICATION"}));
    EXPECT_EQ(recordsOf(columns["OW_EXTRA_CHARGES_ADD"]), QList<QStringList>{});
    EXPECT_EQ(columns["EXTRA_DISCOUNTS"], "") << "no default discounts anywhere";
    EXPECT_FALSE(keys.contains("OWNER")) << "a blank owner counts as none";
    EXPECT_FALSE(keys.contains("CURE_CHARGE_ID"));
    EXPECT_FALSE(keys.contains("PRICECLASS"));
    EXPECT_FALSE(keys.contains("FREEDATE"));
}

// An agency that has entered no VAT rate yet books without VAT on every engine.
TEST_P(BuchenForm, WithoutAVatRateTheStayIsStoredWithARateOfZero)
{
    BookingStation station(*connection, "A");
    station.globals.setGlobalValue("GLOBALTAX", QString());
    // The invoice settings are loaded again after the global value was emptied, so that the
    // booking works with the missing rate.
    station.globals.loadInvoiceSettings();
    const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}});
    ASSERT_TRUE(TBuchenForm::BookWithoutDialog(station.context(), 1, June10, June17 - 1, RentObject, -1, 3, persons,
                                               QString()));
    EXPECT_EQ(stored("NET"), "0");
    EXPECT_EQ(stored("CLEANING_NET"), "0");
    ASSERT_EQ(shown(), QStringList{"Für den Anreisetag ist kein Mehrwertsteuersatz hinterlegt. Die Buchung wurde ohne "
                                   "Mehrwertsteuer berechnet."})
        << "once per booking";

    // In the dialog as well, with a warning's icon, once the booking is stored.
    TBuchenForm form(station.context());
    // The second stay is 17.–19.06. and begins on the day the first one ends. The first booking
    // holds its nights only up to that midnight, so both fit into the table.
    openAsFromPopup(form, June10 + 7 * Day, June10 + 9 * Day);
    enterGuestAndPersons(form);
    ASSERT_TRUE(form.btnBuchenClick());
    EXPECT_EQ(count("a"), 2);
    // The dialog may have recorded other messages too, so only the requests with the VAT text are
    // collected before they are counted.
    QList<DialogRequest> warnings;
    for (const DialogRequest &request : dialogs.requests()) {
        if (request.text.startsWith("Für den Anreisetag"))
            warnings << request;
    }
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].kind, MessageKind::Warning);
    EXPECT_EQ(warnings[0].buttons, buttonBit(MessageButton::Ok));
}

// The insert and the calculation commit together: a program that dies between them leaves no row
// behind, and a stored booking carries its amounts, for every way of booking.
TEST_P(BuchenForm, ABookingIsNeverStoredWithoutItsAmounts)
{
    BookingStation station(*connection, "A");
    ErrorRecorder otherErrors;
    // A second connection with its own error recorder sees only what has been committed. The
    // fixture's own connection could also see rows of its open transaction and would prove nothing
    // here.
    const std::unique_ptr<KxSQL> other = connect(otherErrors);
    ASSERT_TRUE(other);
    const auto committed = [&other](const QString &statement) {
        EXPECT_TRUE(other->Query(statement)) << statement.toStdString();
        KxDataSet &rows = other->getDataSet();
        rows.first();
        return rows.eof() ? QString() : rows.field(0).asString();
    };
    NewBookingInput input;
    input.arrival = June10;
    input.departure = June17;
    input.rentObjectId = RentObject;
    input.customerId = 3;
    input.priceClassId = 4;
    input.persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}});

    // A type of its own, so that EXPECT_THROW shows that exactly this exception left store() and
    // no other failure did.
    struct ProgramDied {};
    NewBookingTarget dying{*station.sql, station.globals, *station.net, station.billing, std::nullopt, {}};
    QString seenByOthers;
    // The hook runs between the insert and the calculation. At that point it asks the other
    // connection for the number of rows and then throws, which stands for the program ending
    // there.
    dying.beforeCalculation = [&](int) {
        seenByOthers = committed("SELECT COUNT(*) FROM a");
        throw ProgramDied{};
    };
    EXPECT_THROW(NewBookingCommand(dying).store(input), ProgramDied);
    EXPECT_EQ(seenByOthers, "0") << "the inserted row is not stored before its amounts";
    EXPECT_EQ(committed("SELECT COUNT(*) FROM a"), "0");
    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(count("nca"), 0) << "the period lock is given back";

    // The same input is stored again, now without the hook. This also shows that the broken
    // attempt left neither a row nor a lock in the way.
    NewBookingCommand command({*station.sql, station.globals, *station.net, station.billing, std::nullopt, {}});
    ASSERT_TRUE(command.store(input));
    const QString id = QString::number(command.storedId());
    // Reads an amount of the new booking by its id through the second connection, so the value is
    // known to be committed.
    const auto amount = [&](const char *key) {
        return committed("SELECT " + DBAdapter::getInstance().getFieldName(DBTables::AS, key) +
                         " FROM a WHERE assignment_id = " + id);
    };
    for (const char *key : {"GROSS_AMOUNT", "AMOUNT", "RENT_VAL", "EXTRA_CHARGES_VAL"})
        EXPECT_FALSE(amount(key).isEmpty()) << key;
    // 15,00 is the 10,00 for "Haustier" plus the 5 for "Buchgebühr", the default charges that
    // InsertedColumns lists.
    EXPECT_EQ(amount("EXTRA_CHARGES_VAL"), "15,00");
    EXPECT_TRUE(station.errors.errors().isEmpty()) << station.errors.told();
    EXPECT_TRUE(otherErrors.errors().isEmpty()) << otherErrors.told();
}

// A week across the change to summer time is a week; in the shown dialog a day that turns the
// period round is refused and put back, so no negative count of days shows.
TEST_P(BuchenForm, StayLengthAcrossTheChangeToSummerTimeAndNeverNegative)
{
    BookingStation station(*connection, "A");
    TBuchenForm form(station.context());
    form.enablePeriodChoice();
    form.setArrival(QDate(2026, 3, 27));
    form.setDeparture(QDate(2026, 4, 3));
    form.show();
    // Gives the two fields as "weeks / days". From 27.03. to 03.04. there are seven calendar days,
    // so "1 / 0". Counted in local seconds the period is an hour short of seven days, and cutting
    // that down would give six.
    const auto stay = [&form] {
        return control<LabeledEdit>(form, "EDTWochen").text() + " / " + control<LabeledEdit>(form, "EDTTage").text();
    };
    EXPECT_EQ(stay(), "1 / 0");
    struct Turn {
        const char *picker;
        QDate day;
    };
    // Each turn sets one picker beyond the other: departure 24.03. before arrival 27.03., then
    // arrival 06.04. after departure 03.04. The second turn starts from the period the first one
    // put back, so the order of the checks matters.
    for (const Turn &turn : {Turn{"Abreise", QDate(2026, 3, 24)}, Turn{"Ankunft", QDate(2026, 4, 6)}}) {
        SCOPED_TRACE(turn.picker);
        control<QDateEdit>(form, turn.picker).setDate(turn.day);
        EXPECT_EQ(shown(), QStringList{"...ungültiges Datum!"});
        EXPECT_EQ(control<QDateEdit>(form, "Ankunft").date(), QDate(2026, 3, 27));
        EXPECT_EQ(control<QDateEdit>(form, "Abreise").date(), QDate(2026, 4, 3));
        EXPECT_EQ(stay(), "1 / 0");
    }
    // A valid change is taken without a message: 27.03. to 07.04. is eleven days, which reads as
    // one week and four days.
    control<QDateEdit>(form, "Abreise").setDate(QDate(2026, 4, 7));
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(stay(), "1 / 4");
}

// (a) A's dialog is open as from the popup; B stores 12.–14.06. meanwhile; A's "Buchen" is refused.
TEST_P(BuchenForm, AnotherInstanceStoredFirst)
{
    BookingStation a(*connection, "A");
    BookingStation b(*connection, "B");
    TBuchenForm form(a.context());
    openAsFromPopup(form, June10, June17);
    // The step runs once showModal() has opened the dialog, and the result it returns closes it. B
    // books after A has filled in its form and before A presses the button, so the form cannot
    // have known of the booking when it was opened.
    runner.addStep([&](QDialog &) {
        enterGuestAndPersons(form);
        EXPECT_TRUE(TBuchenForm::BookWithoutDialog(b.context(), 1, June12, June14 - 1, RentObject, -1, 3,
                                                   miniTable({"NAME", "VALUE"}, {{"Erwachsene", "1"}}), ""));
        QTest::mouseClick(&control<QPushButton>(form, "btnBuchen"), Qt::LeftButton);
        EXPECT_EQ(form.modalResult(), ModalResult::None) << "the dialog stays open";
        EXPECT_EQ(shown(), QStringList{"...Zeitraum schon belegt."});
        // shown() has just emptied the record, so zero requests means that the refusal was the
        // only message.
        EXPECT_EQ(dialogs.requests().size(), 0);
        return ModalResult::Cancel;
    });
    form.showModal();
    // The one row is B's. A has stored nothing and therefore has not asked for a redraw either.
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(count("nca"), 0);
    EXPECT_EQ(a.redraws, 0);
}

// (b) A's dialog holds the lock of 10.–17.06. as the drag leaves it: B is refused, then A stores.
TEST_P(BuchenForm, TheOpenersLockKeepsTheOthersOut)
{
    BookingStation a(*connection, "A");
    BookingStation b(*connection, "B");
    ASSERT_TRUE(a.net->lockPeriod(June10, June17, RentObject));
    TBuchenForm form(a.context());
    form.setArrival(civilDate(June10));
    form.setDeparture(civilDate(June17));
    form.showRentObject(RentObject);
    // Tells the form that the lock on this period is already held for it. Without this the form
    // would run into its opener's lock and refuse the booking, as the last of the InputChecks
    // shows.
    form.handOverLock({June10, June17, RentObject});
    enterGuestAndPersons(form);

    // B's nights 12.–14.06. lie inside the locked period. No booking exists yet, so the refusal
    // comes from the lock, and its text differs from the one for nights that are already booked.
    EXPECT_FALSE(TBuchenForm::BookWithoutDialog(b.context(), 1, June12, June14 - 1, RentObject, -1, 3, "", ""));
    EXPECT_EQ(shown(), QStringList{"Zeitraum schon belegt von anderem Brelvo!"});
    QTest::mouseClick(&control<QPushButton>(form, "btnBuchen"), Qt::LeftButton);
    EXPECT_EQ(form.modalResult(), ModalResult::Ok);
    EXPECT_EQ(a.redraws, 1);
    EXPECT_EQ(stored("START_DATE"), QString::number(June10));
    EXPECT_EQ(stored("PRICECLASS"), "4") << "the quoted name of the standard price class was found";
    EXPECT_EQ(namesOf(stored("PERSONS")), QStringList({"Erwachsene", "Kinder"}));
    EXPECT_EQ(count("nca"), 1) << "the opener's lock stays its own";
    // Unlocking succeeds only if the lock was still there, so the form has neither released nor
    // replaced it.
    EXPECT_TRUE(a.net->unlockPeriod(June10, June17, RentObject));
}

// One way to spoil a form that could otherwise be booked. arrange changes the filled form or its
// station, shown lists the messages expected after the press, and guestChoiceOpened tells whether
// the press must open the guest choice.
struct InputCase {
    const char *what;
    std::function<void(TBuchenForm &, BookingStation &)> arrange;
    QStringList shown;
    bool guestChoiceOpened;
};

// Presses the button once for each case and checks that nothing is stored, the dialog stays open
// and the guest is kept. A case may end without a message: a missing guest opens the guest choice
// instead, and an empty rental object field is refused silently.
TEST_P(BuchenForm, InputChecks)
{
    const InputCase cases[] = {
        {"arrival on the departure day",
         [](TBuchenForm &form, BookingStation &) { form.setDeparture(civilDate(June10)); },
         {"...ungültiges Datum!"},
         false},
        {"no persons counted",
         [](TBuchenForm &form, BookingStation &) {
             control<ValueListEditor>(form, "Persons").setValue("Erwachsene", "0");
         },
         {"...keine Personen angegeben!"},
         false},
        {"no guest: the guest choice opens",
         [](TBuchenForm &form, BookingStation &) { control<LabeledEdit>(form, "EDTGast").clear(); },
         {},
         true},
        {"a guest row without id chooses nobody",
         [](TBuchenForm &form, BookingStation &station) {
             // The text is cleared but the id is set, so the check after the press can tell that a
             // picked row with an empty id did not overwrite the guest already there.
             control<LabeledEdit>(form, "EDTGast").clear();
             form.customerId = 3;
             station.pickedGuest = PickedGuest{"", "", ""};
         },
         {},
         true},
        {"no rental object",
         [](TBuchenForm &form, BookingStation &) { control<LabeledEdit>(form, "EDTVermietobjekt").clear(); },
         {},
         false},
        {"the rental object vanished",
         [](TBuchenForm &form, BookingStation &) { form.rentObjectId = 99; },
         {"...Vermietobjekt nicht gefunden!"},
         false},
        {"another instance locked a night",
         [](TBuchenForm &, BookingStation &station) { station.net->lockPeriod(June12, June14, RentObject); },
         {"Zeitraum schon belegt von anderem Brelvo!"},
         false},
    };
    // Every case gets a new station and a new form, so a change made by one cannot reach the next.
    // The table stays empty throughout, because every press is refused.
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.what);
        BookingStation station(*connection, "A");
        TBuchenForm form(station.context());
        openAsFromPopup(form, June10, June17);
        enterGuestAndPersons(form);
        // The guest was entered with the station's usual pick. From here on the choice answers
        // with nobody, unless arrange sets a pick of its own, so this line has to stand between
        // the two calls.
        station.pickedGuest = std::nullopt;
        c.arrange(form, station);
        // Entering the guest has already opened the choice once. The counter is reset so that it
        // counts just the press under test.
        station.guestChoices = 0;
        const QString guestBefore = control<LabeledEdit>(form, "EDTGast").text();
        EXPECT_FALSE(form.btnBuchenClick());
        EXPECT_EQ(form.modalResult(), ModalResult::None);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(control<LabeledEdit>(form, "EDTGast").text(), guestBefore);
        EXPECT_EQ(station.guestChoices, c.guestChoiceOpened ? 1 : 0);
        EXPECT_EQ(form.customerId, 3) << "the guest stays as it was";
        EXPECT_EQ(count("a"), 0);
        // Only the last case holds this lock. It was taken through the same station, but since it
        // was not handed over to the form, the form treats it as another's. It is released here so
        // that the count below shows whether the form left a lock of its own.
        station.net->unlockPeriod(June12, June14, RentObject);
        EXPECT_EQ(count("nca"), 0);
    }
}

// A refused press and the guest chosen on the way keep the dialog with its period, guest and
// persons; the next press books.
TEST_P(BuchenForm, RefusedPressesKeepTheDialogOpenAndTheNextPressBooks)
{
    BookingStation station(*connection, "A");
    BuchenContext context = station.context();
    // Replaces the station's guest choice with one that first shows a modal window for a moment.
    // Events queued by the press are thus delivered before the guest is returned.
    context.chooseGuest = [&station] {
        showModalMoment();
        return station.pickedGuest;
    };
    ModalMessages messages;
    // Messages now go to the local recorder, so shown() and dialogs do not see them and the checks
    // ask messages instead.
    DialogService::setInstance(&messages);
    TBuchenForm form(context);
    openAsFromPopup(form, June10, June17);
    form.show();
    auto &book = control<QPushButton>(form, "btnBuchen");
    // The wait after the click gives late events time to arrive. A dialog that closed itself a
    // moment after a refused press would be noticed by the checks that follow.
    const auto pressBook = [&] {
        QTest::mouseClick(&book, Qt::LeftButton);
        QTest::qWait(120);
    };

    pressBook(); // without a guest: the guest is chosen
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    EXPECT_EQ(control<LabeledEdit>(form, "EDTGast").text(), "Müller, Anna");

    pressBook(); // without persons: refused
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests().first().comment, "...keine Personen angegeben!");
    EXPECT_EQ(control<QDateEdit>(form, "Ankunft").date(), civilDate(June10));
    EXPECT_EQ(control<QDateEdit>(form, "Abreise").date(), civilDate(June17));
    EXPECT_EQ(count("a"), 0);

    control<ValueListEditor>(form, "Persons").setValue("Erwachsene", "2");
    pressBook();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.modalResult(), ModalResult::Ok);
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(stored("CUSTOMER"), "3");
    // The recorder lives on this function's stack while the service pointer outlives it, so the
    // fixture's recorder is put back before the end.
    DialogService::setInstance(&dialogs);
}

// Runs the same reservation with the setting off and on. With the setting off the picker for the
// release day is disabled and the column stays empty or 0; with it on the chosen day is stored.
TEST_P(BuchenForm, ReservationStoresTheReleaseDayOnlyWithTheSetting)
{
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "RESERVATIONAUTOMATIC on" : "off");
        // Removes the row of the first round. Otherwise its nights would be taken and stored()
        // might read the old row.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        BookingStation station(*connection, "A");
        station.settings.reservationAutomatic = automatic;
        TBuchenForm form(station.context());
        openAsFromPopup(form, June10, June17);
        form.setReservationMode();
        EXPECT_EQ(control<QDateEdit>(form, "dtFreeDate").isEnabled(), automatic);
        // The date is set in both rounds, even into the disabled picker. The round with the
        // setting off thus proves that the date is left out on purpose and not because it was
        // missing.
        control<QDateEdit>(form, "dtFreeDate").setDate(civilDate(June12));
        enterGuestAndPersons(form);
        EXPECT_TRUE(form.btnBuchenClick());
        EXPECT_EQ(stored("TYPE"), "2");
        EXPECT_EQ(stored("FREEDATE").isEmpty() || stored("FREEDATE") == "0", !automatic);
        if (automatic) {
            EXPECT_EQ(stored("FREEDATE"), QString::number(June12));
        }
    }
}

// Four calls in a fixed order: a period without nights, an unknown rental object, a valid booking,
// and the same booking again. The last is refused only because the third was stored. The three
// messages must come in the order of the refusals, and the successful call adds none.
TEST_P(BuchenForm, WithoutDialogTrueOnlyForAStoredRow)
{
    BookingStation station(*connection, "A");
    const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}});
    EXPECT_FALSE(TBuchenForm::BookWithoutDialog(station.context(), 2, June10, June10, RentObject, -1, 3, persons, ""));
    EXPECT_FALSE(TBuchenForm::BookWithoutDialog(station.context(), 2, June10, June12 - 1, -1, -1, 3, persons, ""));
    EXPECT_TRUE(
        TBuchenForm::BookWithoutDialog(station.context(), 2, June10, June12 - 1, RentObject, 5, 3, persons, ""));
    EXPECT_FALSE(
        TBuchenForm::BookWithoutDialog(station.context(), 2, June10, June12 - 1, RentObject, 5, 3, persons, ""));
    EXPECT_EQ(shown(),
              QStringList({"...ungültiges Datum!", "...Vermietobjekt nicht gefunden!", "...Zeitraum schon belegt."}));
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(stored("TYPE"), "2");
    // The price class given by the caller, 5, is stored as it is. In the dialog test above the
    // form found class 4, the object's standard one, by itself.
    EXPECT_EQ(stored("PRICECLASS"), "5");
    EXPECT_EQ(count("nca"), 0);
}

// Instance B holds the name lock "AS", so A cannot draw a number for its new booking. The press
// must fail with a message, leave the dialog open and store nothing.
TEST_P(BuchenForm, WithoutNumberNothingIsStored)
{
    BookingStation other(*connection, "B");
    ASSERT_TRUE(other.net->lockName("AS"));
    BookingStation station(*connection, "A");
    RushingClock rushing;
    // A's net control is replaced by one with a rushing clock and a wait callback that does
    // nothing, so that waiting for B's lock runs out without real time passing. It has to be in
    // place before the context is taken for the form.
    station.net = std::make_unique<NetControl>(
        connection->connect(), rushing, [](int) {}, SessionIdentity{"A", "PC-A/user"});
    TBuchenForm form(station.context());
    openAsFromPopup(form, June10, June17);
    enterGuestAndPersons(form);
    EXPECT_FALSE(form.btnBuchenClick());
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    EXPECT_EQ(shown(), QStringList{"Fehler, neuer Index für Tabelle AS konnte nicht erstellt werden!"});
    EXPECT_EQ(count("a"), 0);
    // B still holds its name lock here, which does not count in this table. Zero therefore means
    // that A has given back the lock on its period.
    EXPECT_EQ(count("nca"), 0);
}

// The rental-object choice finds an object whose name holds a quote.
TEST_P(BuchenForm, ChosenRentObjectByQuotedName)
{
    // Both the object's name and its price class contain a single quote, so each lookup by name
    // has to cope with one.
    insertRow(DBTables::RO,
              {{"N:ID", "8"},
               {"NAME", "Villa O'Hara"},
               {"PRICECLASSES", miniTable({"Name", "Aktiv", "Standard", "ID"}, {{"Neben'saison", "1", "1", "5"}})}});
    BookingStation station(*connection, "A");
    TBuchenForm form(station.context());
    openAsFromPopup(form, June10, June17);
    form.servicesData = "chosen before";
    // The step plays the user in the choice dialog: it sets the chosen name and confirms. The cast
    // to a reference throws if some other dialog was opened.
    runner.addStep([](QDialog &dialog) {
        dynamic_cast<TVermietObjekteWaehlen &>(dialog).ObjectName = "Villa O'Hara";
        return ModalResult::Ok;
    });
    QTest::mouseClick(&control<QPushButton>(form, "btnVobjektSuchen"), Qt::LeftButton);
    EXPECT_EQ(form.rentObjectId, 8);
    EXPECT_EQ(control<LabeledEdit>(form, "EDTVermietobjekt").text(), "Villa O'Hara");
    EXPECT_EQ(control<QComboBox>(form, "CBPreisklassen").currentText(), "Neben'saison");
    // The list holds only the new object's class, so the classes of the object shown before were
    // replaced and not added to. The services chosen for the old object are dropped in the same
    // way.
    EXPECT_EQ(control<QComboBox>(form, "CBPreisklassen").count(), 1);
    EXPECT_EQ(form.servicesData, "");
    EXPECT_TRUE(station.errors.errors().isEmpty()) << station.errors.told();
}

// Needs no database and so runs once as a plain test. The net is 119 / 1,19 = 100,00, and the VAT
// is the gross less that net, 19,00. With an empty or zero rate the net is "0" and not the gross,
// and a net of "0" gives a VAT of "0" and not 119.
TEST(BuchenFormAmounts, NetAndVatOfAGrossAmount)
{
    EXPECT_EQ(TBuchenForm::calcNetAmount("119", "19"), "100,00");
    EXPECT_EQ(TBuchenForm::calcVatAmount("119", "100,00"), "19,00");
    EXPECT_EQ(TBuchenForm::calcNetAmount("119", ""), "0");
    EXPECT_EQ(TBuchenForm::calcNetAmount("119", "0"), "0");
    EXPECT_EQ(TBuchenForm::calcVatAmount("119", "0"), "0");
}

// Follows the fellow travellers through a change of guest and then checks the arrows beside the
// count of adults. The second guest has no fellow travellers: the data is emptied, but the button
// stays enabled.
TEST_P(BuchenForm, CountArrowsAndFellowTravellers)
{
    if (GetParam() != QStringLiteral("SQLite"))
        GTEST_SKIP() << "no engine differences";
    ASSERT_TRUE(mainSql->Execute("UPDATE cu SET passengers = '8,9' WHERE guest_id = 3"));
    insertRow(DBTables::CU, {{"N:ID", "4"}, {"NAME", "Ohne"}, {"FIRSTNAME", "Begleitung"}, {"PASSENGERS", ""}});
    BookingStation station(*connection, "A");
    TBuchenForm form(station.context());
    openAsFromPopup(form, June10, June17);
    enterGuestAndPersons(form);
    EXPECT_TRUE(control<QPushButton>(form, "btnPassengers").isEnabled());
    EXPECT_EQ(form.passengersData, "8,9");
    station.pickedGuest = PickedGuest{"Ohne", "Begleitung", "4"};
    QTest::mouseClick(&control<QPushButton>(form, "Button1"), Qt::LeftButton);
    EXPECT_TRUE(control<QPushButton>(form, "btnPassengers").isEnabled()) << "never disabled again";
    EXPECT_EQ(form.passengersData, "");
    EXPECT_EQ(control<LabeledEdit>(form, "EDTGast").text(), "Ohne, Begleitung");

    ValueListEditor &persons = control<ValueListEditor>(form, "Persons");
    UpDown &adults = control<UpDown>(form, "PersonCounter1");
    struct Step {
        const char *count;
        UpDownButton button;
        const char *after;
    };
    // The count stays between 0 and 100: a step up from 100 or down from 0 changes nothing. A text
    // that is no number counts as 0, so a step up from "abc" gives 1.
    const Step steps[] = {{"2", UpDownButton::Next, "3"},
                          {"100", UpDownButton::Next, "100"},
                          {"0", UpDownButton::Prev, "0"},
                          {"abc", UpDownButton::Next, "1"},
                          {"5", UpDownButton::Prev, "4"}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.count);
        persons.setValue("Erwachsene", step.count);
        adults.step(step.button);
        EXPECT_EQ(persons.value("Erwachsene"), step.after);
    }
    // One counter for each kind of person, adults and children.
    EXPECT_EQ(form.personCounters.size(), 2u);
}

// The requests frame fills the persons itself: no arrows, and its counts are stored.
TEST_P(BuchenForm, PersonsFilledByTheOpener)
{
    BookingStation station(*connection, "A");
    TBuchenForm form(station.context());
    openAsFromPopup(form, June10, June17);
    form.setGuest(3, "Müller, Anna");
    form.setInformation("Anfrage 12");
    // The lines are set before the form is shown, and showing it then creates no counters. The
    // text "00" is stored unchanged and not turned into a number; the one child is enough to pass
    // the check for persons.
    form.setPersonLines({"Erwachsene=00", "Kinder=1"});
    form.show();
    EXPECT_TRUE(form.personCounters.empty());
    EXPECT_TRUE(form.btnBuchenClick());
    EXPECT_EQ(recordsOf(stored("PERSONS")), QList<QStringList>({{"Erwachsene", "00"}, {"Kinder", "1"}}));
    EXPECT_EQ(stored("INFORMATION"), "Anfrage 12");
    EXPECT_EQ(stored("CUSTOMER"), "3");
}

// A count typed into the persons grid is taken only as a whole number: a refused one keeps the
// count, and "Buchen" pressed while the cell's editor holds one books nothing.
TEST_P(BuchenForm, APersonsCountIsTakenOnlyAsAWholeNumber)
{
    BookingStation station(*connection, "A");
    TBuchenForm form(station.context());
    openAsFromPopup(form, June10, June17);
    enterGuestAndPersons(form);
    form.activateWindow();
    // Typed keys go to the focused widget of the active window, so the test waits until the form
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ValueListEditor &persons = control<ValueListEditor>(form, "Persons");
    // Types into the value cell of "Erwachsene". With handOver the text is passed on to the grid
    // at once; without it the text stays in the open editor, as when a user goes straight to the
    // button.
    const auto typeCount = [&persons](const char *typed, bool handOver) {
        persons.setFocus();
        persons.setCurrentCell(1, 1);
        typeIntoCurrentCell(QString::fromUtf8(typed), handOver);
    };
    // A count beyond what its reader takes is told as too large; a sign is told as not allowed.
    const std::pair<const char *, const char *> refused[] = {{"2.5", "ist kein gültiger Integerwert"},
                                                             {"zwei", "ist kein gültiger Integerwert"},
                                                             {"1e2", "ist kein gültiger Integerwert"},
                                                             {"-2", "ist kein gültiger Integerwert: "
                                                                    "ein Vorzeichen ist nicht erlaubt"},
                                                             {"+2", "ist kein gültiger Integerwert: "
                                                                    "ein Vorzeichen ist nicht erlaubt"},
                                                             {"12345678901234567890", "ist zu groß"},
                                                             {"3000000000", "ist zu groß"}};
    // Each refused text must give exactly one message, keep the count of 2 and leave the cell
    // selected. The number 3000000000 has only digits but is above 2147483647, the largest signed
    // 32-bit value, so it is told as too large and not as invalid.
    for (const auto &[typed, reason] : refused) {
        dialogs.clear();
        typeCount(typed, true);
        ASSERT_EQ(dialogs.requests().size(), 1) << typed;
        EXPECT_EQ(dialogs.requests().at(0).title, "Anzahl");
        EXPECT_EQ(dialogs.requests().at(0).text, QStringLiteral("'%1' %2").arg(typed, QString::fromUtf8(reason)));
        // Lets queued events run first, so that the checks see the state the grid settles in.
        QCoreApplication::processEvents();
        EXPECT_EQ(persons.value("Erwachsene"), "2") << typed;
        EXPECT_EQ(persons.currentCell(), (GridCoord{1, 1})) << typed;
    }

    dialogs.clear();
    typeCount("3.0", false);
    // click() presses the button without moving the focus, so the editor still holds its text. The
    // press itself has to take the text over and must stop when it is refused. "3.0" is refused
    // although its value is whole.
    control<QPushButton>(form, "btnBuchen").click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text, "'3.0' ist kein gültiger Integerwert");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    EXPECT_EQ(count("a"), 0);

    dialogs.clear();
    typeCount("3", false);
    control<QPushButton>(form, "btnBuchen").click();
    EXPECT_EQ(form.modalResult(), ModalResult::Ok);
    EXPECT_EQ(count("a"), 1);
    // The typed 3 was taken over by the press and replaced the 2, while the untouched "Kinder" is
    // stored with 0.
    EXPECT_EQ(recordsOf(stored("PERSONS")), QList<QStringList>({{"Erwachsene", "3"}, {"Kinder", "0"}}));
}

// Keeps a picture of the dialog in each mode. The reservation mode is switched on in the dialog
// already shown, and both the window title and the button text must follow.
TEST_P(BuchenForm, PicturesOfBothModes)
{
    if (GetParam() != QStringLiteral("SQLite"))
        GTEST_SKIP() << "one picture is enough";
    BookingStation station(*connection, "A");
    TBuchenForm form(station.context());
    openAsFromPopup(form, June10, June17);
    enterGuestAndPersons(form);
    EXPECT_EQ(form.size(), QSize(559, 399));
    keepPicture(pictureOf(form), "TBuchenForm_booking");
    form.setReservationMode();
    EXPECT_EQ(form.windowTitle(), "Reservieren");
    EXPECT_EQ(control<QPushButton>(form, "btnBuchen").text(), "Reservieren");
    keepPicture(pictureOf(form), "TBuchenForm_reservation");
}

} // namespace

// Gives the TEST_P cases above their engine parameter; without it they would have nothing to run
// with. The plain test of the amounts does not depend on it.
BRELVO_INSTANTIATE_ENGINE_TESTS(BuchenForm);
