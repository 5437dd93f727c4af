/*
 * Finds rent objects that are free for a stay and books or reserves the selected one. A search
 * reads dates, category and persons, asks FreeObjectSearch for candidates and lists those that are
 * not occupied; a click on a row prices its stay by season. Booking uses the dates written in the
 * row, not the pickers, and checks once more that the object is free. The persons are taken twice:
 * a search stores them in m_persons for the price, while a booking reads the editor afresh.
 */
#include "requests/Fr_freieobjekte.h"

#include "ui_Fr_freieobjekte.h"

#include "app/AppGlobals.h"
#include "app/ComboHistory.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "requests/FreeObjectPrice.h"
#include "requests/FreeObjectSearch.h"
#include "requests/StrictInteger.h"
#include "widgets/TypedNumberCheck.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

constexpr int ErrorIcon = 0;
constexpr int NoticeIcon = 3;
constexpr int DefaultStay = 6;
constexpr int BookingType = 1;
constexpr int ReservationType = 2;
const QByteArrayList PersonFields{"NAME", "VALUE"};
const QString CategoryFile = QStringLiteral("kategorie.txt");

enum Column { ObjectColumn, FreeBeforeColumn, ArrivalColumn, DepartureColumn, FreeAfterColumn, PersonsColumn };

void notice(const QString &header, const QString &comment, const QString &text, int icon)
{
    ShowDiag(QApplication::applicationName(), header, comment, text, icon, DiagButtons::Ok);
}

QString shortDate(const QDate &date)
{
    return shortDateText(date);
}

// A picker's day, or a row's date text, as the seconds of that day's 00:00.
int64_t daySeconds(const QString &dateText)
{
    // Also reads back the dates that shortDate wrote into a row, so both directions have to use
    // the same short date format.
    return civilSecondsOf(parseShortDate(dateText));
}

} // namespace

TFreieObjekteFrame::TFreieObjekteFrame(FreeObjectServices services, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TFreieObjekteFrame>()), m_services(std::move(services))
{
    m_ui->setupUi(this);
    const QString format = FormatSettings::current().shortDateFormat;
    m_ui->Startdate->setDisplayFormat(format);
    m_ui->Enddate->setDisplayFormat(format);
    const QDate today = civilDate(Clock::instance().civilSeconds());
    m_ui->Startdate->setDate(today);
    // The form opens with a stay of six nights: with today the 1st, departure is on the 7th.
    m_ui->Enddate->setDate(today.addDays(DefaultStay));
    ComboHistory::loadComboItems(*m_ui->Category, AppPaths::dataFolder() + u'/' + CategoryFile);
    // Starts without a category, whatever entry loading the file may have selected; the search
    // passes the box's text on as it is.
    m_ui->Category->setCurrentIndex(-1);
    m_ui->Category->setEditText(QString());

    m_ui->Persons->setTitleCaptions(QStringLiteral("Reisender"), QStringLiteral("Anzahl"));
    m_ui->Persons->setColWidth(0, 124);
    m_ui->Persons->setColWidth(1, 111);
    // Only column 1, the number of persons, is checked as a typed count; column 0 holds the
    // traveler type.
    checkTypedNumberColumns(*m_ui->Persons, {{1, TypedNumber::Kind::Count, false, QStringLiteral("Anzahl")}});
    const int widths[] = {150, 80, 100, 100, 80, 60};
    for (int column = 0; column < 6; ++column)
        m_ui->ListView1->setColumnWidth(column, widths[column]);
    m_ui->ListView2->setColumnWidth(0, 80);
    m_ui->ListView2->setColumnWidth(1, 80);
    m_ui->ListView2->setColumnWidth(3, 80);
    for (QTreeWidget *list : {m_ui->ListView1, m_ui->ListView2})
        list->header()->setSectionsClickable(false);

    connectCommand(m_ui->btnSuche, &QPushButton::clicked, this, &TFreieObjekteFrame::btnSucheClick);
    connectCommand(m_ui->btnBuchen, &QPushButton::clicked, this, &TFreieObjekteFrame::btnBuchenClick);
    connectCommand(m_ui->btnResevieren, &QPushButton::clicked, this, &TFreieObjekteFrame::btnResevierenClick);
    connectCommand(m_ui->ListView1, &QTreeWidget::itemClicked, this, &TFreieObjekteFrame::ListView1Click);
}

TFreieObjekteFrame::~TFreieObjekteFrame() = default;

// Adds one row with the count 0 for each traveler type in the program's settings. The editor is
// not cleared first, so a second call would list the types twice.
void TFreieObjekteFrame::fillPersonTypes()
{
    TMiniDB types;
    types.WriteRawText(m_services.globals->getTravelerGroup());
    for (qsizetype index = 0; index < types.GetRecordCount(); ++index)
        m_ui->Persons->insertRow(types.GetRecordText(index).value(0), QStringLiteral("0"), true);
}

void TFreieObjekteFrame::setPeriod(const QDate &arrival, const QDate &departure)
{
    m_ui->Startdate->setDate(arrival);
    m_ui->Enddate->setDate(departure);
}

// Adds up the persons and stores the editor's rows in m_persons, from which ListView1Click later
// takes them for the price. Without entries, or with an empty first key, it returns false, total
// is 0 and m_persons keeps the rows of an earlier search.
bool TFreieObjekteFrame::readPersons(int &total)
{
    const ValueListEditor &persons = *m_ui->Persons;
    total = 0;
    if (persons.entryCount() == 0 || persons.key(1).isEmpty())
        return false;
    TMiniDB table;
    table.CreateDB(PersonFields);
    // Entries count from 1 here, so the last one is entryCount() itself.
    for (int row = 1; row <= persons.entryCount(); ++row) {
        const QString count = persons.cell(1, row);
        table.NewRecordText({persons.key(row), count});
        total += static_cast<int>(strictInteger(count));
    }
    m_persons = table;
    return true;
}

void TFreieObjekteFrame::btnSucheClick()
{
    // Pending events run between candidates; a second click then would fill the same list twice.
    if (m_searching)
        return;
    m_searching = true;
    // Resets the flag on every way out, also on the early return for wrong dates; otherwise no
    // further search could start.
    const auto done = qScopeGuard([this] { m_searching = false; });
    const QDate arrivalDay = m_ui->Startdate->date();
    const QDate departureDay = m_ui->Enddate->date();
    // Equal days are refused as well, so a stay has at least one night.
    if (arrivalDay >= departureDay) {
        notice(QStringLiteral("Fehlerhafte Suchparameter"), QStringLiteral(" "),
               QStringLiteral("Das Abreisedatum liegt vor dem Anreisedatum!"), NoticeIcon);
        return;
    }
    int total = 0;
    // The return value is not needed: without persons the search goes on with a total of 0.
    readPersons(total);
    FreeObjectSearch search(*m_services.sql, *m_services.dictionary);
    // The candidates are chosen by category and number of persons only; whether they are free in
    // the period is tested one by one in listCandidate.
    const std::vector<sRentobjects_t> candidates = search.candidates(m_ui->Category->currentText(), total);
    m_ui->ListView1->clear();
    const int64_t arrival = daySeconds(shortDate(arrivalDay));
    const int64_t departure = daySeconds(shortDate(departureDay));
    for (const sRentobjects_t &candidate : candidates) {
        listCandidate(search, candidate.ID, candidate.NAME, arrival, departure);
        QApplication::processEvents();
    }
    if (m_ui->ListView1->topLevelItemCount() == 0)
        notice(QStringLiteral("Keine Objekte gefunden"), QStringLiteral(" "),
               QStringLiteral("Es wurden keine freien Vermietobjekte gefunden!"), NoticeIcon);
}

// Adds a row for the candidate unless it is occupied between arrival and departure. The free days
// before are asked for from the arrival, those after from the departure, so the user sees how the
// stay fits between its neighbours.
void TFreieObjekteFrame::listCandidate(FreeObjectSearch &search, int id, const QString &name, int64_t arrival,
                                       int64_t departure)
{
    if (search.isOccupied(id, arrival, departure))
        return;
    auto *row = new QTreeWidgetItem(m_ui->ListView1);
    row->setText(ObjectColumn, name);
    row->setText(FreeBeforeColumn, search.freeDaysBefore(id, arrival));
    row->setText(ArrivalColumn, shortDate(m_ui->Startdate->date()));
    row->setText(DepartureColumn, shortDate(m_ui->Enddate->date()));
    row->setText(FreeAfterColumn, search.freeDaysAfter(id, departure));
}

QTreeWidgetItem *TFreieObjekteFrame::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_ui->ListView1->selectedItems();
    // Null when nothing is selected, which each caller tests before it reads the row.
    return selected.isEmpty() ? nullptr : selected.first();
}

void TFreieObjekteFrame::ListView1Click()
{
    const QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    FreeObjectSearch search(*m_services.sql, *m_services.dictionary);
    // The row holds the object's name but not its number, so the price class is looked up by name.
    const int priceClass = search.standardPriceClassByName(row->text(ObjectColumn));
    // The stay is priced from the row's own dates, so moving the pickers after the search does not
    // change it. The persons are those stored by the last search that had any entries.
    const StayPrice price =
        priceStay(*m_services.sql, *m_services.globals, *m_services.dictionary, priceClass,
                  daySeconds(row->text(ArrivalColumn)), daySeconds(row->text(DepartureColumn)), m_persons.RawText());
    m_ui->edMietwert->setText(price.rentValue);
    // The seasons of the row clicked before are removed, or the parts of both stays would stand in
    // one list.
    m_ui->ListView2->clear();
    for (const SeasonPart &part : price.seasons)
        new QTreeWidgetItem(m_ui->ListView2, {part.from, part.to, part.days, part.dayPrice});
}

void TFreieObjekteFrame::btnBuchenClick()
{
    bookSelected(BookingType);
}

void TFreieObjekteFrame::btnResevierenClick()
{
    bookSelected(ReservationType);
}

bool TFreieObjekteFrame::personsGiven() const
{
    const ValueListEditor &persons = *m_ui->Persons;
    for (int row = 1; row <= persons.entryCount(); ++row) {
        // This compares texts, not numbers: an empty cell, "0" and "-1" do not count as given, "2"
        // and "10" do.
        if (persons.cell(1, row) > QStringLiteral("0"))
            return true;
    }
    return false;
}

// Carries out both commands, which differ only in the type and the final message. Without a
// selected row, or when pickGuest returns nothing, it ends silently; missing persons and the guest
// number -1 end with a message. insertBooking comes last, and the chart is redrawn only after it
// reported success.
void TFreieObjekteFrame::bookSelected(int type)
{
    const bool given = personsGiven();
    if (!selectedRow())
        return;
    if (!given) {
        notice(QStringLiteral("Fehler..."), QStringLiteral("...keine Personen angegeben!"),
               QStringLiteral("Sie haben vergessen die Personenanzahl einzugeben!Bitte geben Sie die Personen an!"),
               ErrorIcon);
        return;
    }
    const std::optional<QString> chosen = m_services.pickGuest(this);
    if (!chosen)
        return;
    const int guest = static_cast<int>(strictInteger(*chosen));
    // The number -1 stands for no guest, unlike an empty result from pickGuest, which ends the
    // command without a message.
    if (guest == -1) {
        DialogService::instance().messageBox(MessageKind::Plain, QStringLiteral("Es wurde kein Gast ausgewählt!"),
                                             buttonBit(MessageButton::Ok));
        return;
    }
    if (!insertBooking(type, guest))
        return;
    if (type == BookingType)
        notice(QStringLiteral("Buchung..."), QStringLiteral("...war erfolgreich"),
               QStringLiteral("Die Buchung wurde erfolgreich eingefügt!"), NoticeIcon);
    else
        notice(QStringLiteral("Reservierung..."), QStringLiteral("...war erfolgreich"),
               QStringLiteral("Die Reservierung wurde erfolgreich eingefügt!"), NoticeIcon);
    m_services.redrawChart();
}

// Packs all rows of the editor into the raw text of a small table with the fields NAME and VALUE,
// including traveler types whose count is 0.
QString TFreieObjekteFrame::personsText() const
{
    const ValueListEditor &persons = *m_ui->Persons;
    TMiniDB table;
    table.CreateDB(PersonFields);
    for (int row = 1; row <= persons.entryCount(); ++row)
        table.NewRecordText({persons.key(row), persons.cell(1, row)});
    return table.RawText();
}

// Books the stay shown in the selected row and returns whether that succeeded. The list may be
// older than the latest bookings, so occupancy is asked again right before the booking; without
// this a period taken since the search could be booked twice.
bool TFreieObjekteFrame::insertBooking(int type, int guest)
{
    const QTreeWidgetItem *row = selectedRow();
    if (!row)
        return false;
    const int64_t arrival = daySeconds(row->text(ArrivalColumn));
    const int64_t departure = daySeconds(row->text(DepartureColumn));
    FreeObjectSearch search(*m_services.sql, *m_services.dictionary);
    // An object no longer found by its name goes on as -1, which the booking command refuses.
    const int rentObject = SafeStrToInt(search.rentObjectIdText(row->text(ObjectColumn)), -1);
    // The number -1 names no object, so there is nothing to test; it skips this check and gets
    // price class 0 below, and the request still goes to bookWithoutDialog, whose result is
    // returned.
    if (rentObject != -1 && search.isOccupied(rentObject, arrival, departure)) {
        notice(QStringLiteral("Zeitraum schon belegt..."), QStringLiteral("...fehler beim Buchen."),
               QStringLiteral("Zeitraum schon besetzt! Buchung kann nicht ausgeführt werden!"), ErrorIcon);
        return false;
    }
    FreeObjectBookingRequest request;
    request.type = type;
    // Both times are the 00:00 of their day, as daySeconds makes them from the row's date texts.
    request.start = arrival;
    request.end = departure;
    request.rentObject = rentObject;
    request.priceClass = rentObject == -1 ? 0 : search.standardPriceClassById(rentObject);
    request.guest = guest;
    // Read from the editor now, so counts typed after the search go into the booking.
    request.persons = personsText();
    return m_services.bookWithoutDialog(request);
}
