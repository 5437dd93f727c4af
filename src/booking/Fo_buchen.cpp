/*
 * Runs the dialog that collects a booking or reservation and hands it to the store command.
 * Openers and the choice buttons fill the controls and the public fields; btnBuchenClick checks
 * them, gathers them into one NewBookingInput and lets NewBookingCommand store it.
 * BookWithoutDialog takes the same path on a form that is not shown, with automaticMode set to 1
 * so that persons and price class come from fields instead of controls. The window title doubles
 * as the mode, so it has to be set before the store. Services and persons travel as the raw text
 * of a TMiniDB table.
 */
#include "booking/Fo_buchen.h"

#include "app/AppConstants.h"
#include "app/AppGlobals.h"
#include "app/Conversions.h"
#include "app/WorkstationSettings.h"
#include "booking/BookingCalc.h"
#include "booking/NewBookingCommand.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/ChoosePassengersForm.h"
#include "masterdata/Fo_leistungwaehlen.h"
#include "masterdata/VermietObjekteWaehlen.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/FormatSettings.h"
#include "ui_Fo_buchen.h"
#include "widgets/ModalResult.h"
#include "widgets/TypedNumberCheck.h"
#include "widgets/UpDown.h"

#include <QScrollBar>
#include <QSignalBlocker>

namespace {

constexpr int64_t Day = 86400;

// Column order of the SERVICES list. servicesList fills its records by position, so a change here
// needs the same change there.
const QStringList ServiceFields{"COUNT",
                                "DESCRIPTION",
                                "DATE",
                                "CHUNKS",
                                "MWST",
                                "SINGLE_PRICE",
                                "FULL_PRICE",
                                "SINGLE_PRICE_NET",
                                "SINGLE_PRICE_VAT",
                                "FULL_PRICE_NET",
                                "FULL_PRICE_VAT",
                                "MULTIPLICATION"};

// The chooser's chosen rows as the booking's SERVICES list.
QString servicesList(const QList<QStringList> &rows)
{
    TMiniDB list;
    list.CreateDBText(ServiceFields);
    for (const QStringList &row : rows) {
        const QString single = row.value(TLeistungWaehlenForm::EPreis);
        const QString full = row.value(TLeistungWaehlenForm::GPreis);
        const QString rate = row.value(TLeistungWaehlenForm::Mwst);
        // Net comes from gross and rate, and VAT further down from gross and that net, so the net
        // amounts have to be worked out first.
        const QString singleNet = TBuchenForm::calcNetAmount(single, rate);
        const QString fullNet = TBuchenForm::calcNetAmount(full, rate);
        list.NewRecordText({row.value(TLeistungWaehlenForm::Anzahl), row.value(TLeistungWaehlenForm::Bezeichnung),
                            row.value(TLeistungWaehlenForm::Datum), row.value(TLeistungWaehlenForm::Einheit), rate,
                            single, full, singleNet, TBuchenForm::calcVatAmount(single, singleNet), fullNet,
                            TBuchenForm::calcVatAmount(full, fullNet),
                            row.value(TLeistungWaehlenForm::TPreis) == u"Ja" ? "1" : "0"});
    }
    return list.RawText();
}

QList<QStringList> rowsOf(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    QList<QStringList> rows;
    for (qsizetype n = 0; n < table.GetRecordCount(); ++n)
        rows << table.GetRecordText(n);
    return rows;
}

void showError(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment, text, 0, DiagButtons::Ok);
}

} // namespace

// The context is copied, but its connection, globals, net session, billing service and settings
// are references, so those objects must outlive the form.
TBuchenForm::TBuchenForm(const BuchenContext &context, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TBuchenForm>()), m_context(context)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setWindowFlag(Qt::Tool);
    const QString dateFormat = FormatSettings::current().shortDateFormat;
    const QDateTime now = civilDateTime(Clock::instance().civilSeconds());
    for (QDateEdit *picker : {m_ui->Ankunft, m_ui->Abreise, m_ui->dtFreeDate}) {
        picker->setDisplayFormat(dateFormat);
        picker->setDate(now.date());
    }
    // Replaces today's date from the loop: with daysToHold at 14, a form opened on 1 June proposes
    // 15 June.
    m_ui->dtFreeDate->setDate(now.date().addDays(m_context.settings.daysToHold));
    // The fallback for periodChanged, which puts a refused picker back to the day kept here. It
    // has to match what the pickers show before their signals are connected.
    m_shownPeriod = {now.date(), now.date()};
    for (LabeledEdit *edit : {m_ui->EDTWochen, m_ui->EDTTage, m_ui->EDTVermietobjekt, m_ui->EDTGast}) {
        QPalette buttonFace = edit->palette();
        buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
        edit->setPalette(buttonFace);
    }
    m_ui->Persons->setTitleCaptions(QStringLiteral("Reisender"), QStringLiteral("Anzahl"));
    m_ui->Persons->setColWidth(0, 305);
    m_ui->Persons->setColWidth(1, 81);
    m_ui->Persons->setEditing(true);
    checkTypedNumberColumns(*m_ui->Persons, {{1, TypedNumber::Kind::Count, true, QStringLiteral("Anzahl")}});
    // A scrolling grid paints and resizes on its viewport, so the filter has to sit there for
    // eventFilter to see those events.
    m_ui->Persons->viewport()->installEventFilter(this);
    connectCommand(m_ui->Persons->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        hidePersonCounters();
        placePersonCounters();
    });

    setButtonModalResult(m_ui->btnBuchen, ModalResult::Ok);
    setButtonModalResult(m_ui->Button4, ModalResult::Cancel);
    setCancelButton(m_ui->Button4);
    connectCommand(m_ui->btnBuchen, &QPushButton::clicked, this, &TBuchenForm::btnBuchenClick);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TBuchenForm::Button1Click);
    connectCommand(m_ui->btnPassengers, &QPushButton::clicked, this, &TBuchenForm::btnPassengersClick);
    connectCommand(m_ui->Button7, &QPushButton::clicked, this, &TBuchenForm::Button7Click);
    connectCommand(m_ui->btnVobjektSuchen, &QPushButton::clicked, this, &TBuchenForm::btnVobjektSuchenClick);
    for (QDateEdit *picker : {m_ui->Ankunft, m_ui->Abreise}) {
        // A typed date counts once it is complete, not at every digit on the way.
        picker->setKeyboardTracking(false);
        // Connected after the pickers got their first dates, so that filling them does not run
        // periodChanged.
        connectCommand(picker, &QDateEdit::dateChanged, this, [this, picker] { periodChanged(*picker); });
    }
}

TBuchenForm::~TBuchenForm() = default;

void TBuchenForm::setReservationMode()
{
    m_ui->lblFreeDate->setVisible(true);
    m_ui->dtFreeDate->setVisible(true);
    setWindowTitle(QStringLiteral("Reservieren"));
    m_ui->btnBuchen->setText(QStringLiteral("Reservieren"));
    // Has to come after the title is set, because isReservation reads the title. The release date
    // can be edited only when reservations are released automatically, the same condition under
    // which btnBuchenClick passes it on.
    m_ui->dtFreeDate->setEnabled(isReservation() && m_context.settings.reservationAutomatic);
}

bool TBuchenForm::isReservation() const
{
    // Every title other than "Buchen" means a reservation, so rewording the caption changes what
    // gets stored.
    return windowTitle() != u"Buchen";
}

void TBuchenForm::updateStayLength()
{
    // Splits the stay into weeks and remaining days: 1 June to 18 June is 17 days, the rest is 17
    // % 7 = 3 and the weeks are (17 - 3) / 7 = 2.
    const int64_t days = (civilSecondsOf(m_ui->Abreise->date()) - civilSecondsOf(m_ui->Ankunft->date())) / Day;
    const int64_t rest = days % 7;
    m_ui->EDTTage->setText(QString::number(rest));
    m_ui->EDTWochen->setText(QString::number((days - rest) / 7));
}

// While the dialog shows, a change that puts the departure before the arrival is refused and the
// changed day put back, so the stay never shows a negative length. Openers set the period before.
void TBuchenForm::periodChanged(QDateEdit &changed)
{
    // Equal dates pass here, which lets a user move both pickers one after the other;
    // btnBuchenClick refuses them later. On a hidden form nothing is refused, so an opener may set
    // arrival and departure in either order.
    if (isVisible() && m_ui->Abreise->date() < m_ui->Ankunft->date()) {
        showError(QStringLiteral("...ungültiges Datum!"),
                  QStringLiteral("Sie haben ein ungültiges Datum eingegeben! Bitte überprüfen Sie ihre Eingabe!"));
        // Without the blocker, putting the day back would emit dateChanged and enter this method
        // again. The lines after the block then bring the remembered period and the stay length up
        // to date for both paths.
        const QSignalBlocker quiet(changed);
        changed.setDate(&changed == m_ui->Ankunft ? m_shownPeriod.arrival : m_shownPeriod.departure);
    }
    m_shownPeriod = {m_ui->Ankunft->date(), m_ui->Abreise->date()};
    updateStayLength();
}

void TBuchenForm::setArrival(const QDate &day)
{
    m_ui->Ankunft->setDate(day);
}

void TBuchenForm::setDeparture(const QDate &day)
{
    m_ui->Abreise->setDate(day);
}

void TBuchenForm::enablePeriodChoice()
{
    m_ui->Ankunft->setEnabled(true);
    m_ui->Abreise->setEnabled(true);
    m_ui->btnVobjektSuchen->setVisible(true);
}

void TBuchenForm::setGuest(int id, const QString &shown)
{
    customerId = id;
    m_ui->EDTGast->setText(shown);
}

void TBuchenForm::setInformation(const QString &text)
{
    m_ui->Information->setPlainText(text);
}

void TBuchenForm::setPersonLines(const QStringList &lines)
{
    // Has to be cleared before the form shows, otherwise FormShow would replace these lines with
    // the traveller groups at zero.
    fillPersonsOnShow = false;
    m_ui->Persons->setStrings(lines);
}

void TBuchenForm::showRentObject(int id)
{
    rentObjectId = id;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString name = dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME"));
    const QString priceClasses = dictionary.getFieldName(DBTables::RO, QStringLiteral("PRICECLASSES"));
    if (!m_context.sql.Select(dictionary.getTableName(DBTables::RO), name + u',' + priceClasses,
                              QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                                  QStringLiteral(" = ") + QString::number(id)) ||
        !m_context.sql.isDataAvailable())
        return;
    KxDataSet &row = m_context.sql.getDataSet();
    row.first();
    m_ui->EDTVermietobjekt->setText(row.fieldByName(name).asString());
    fillPriceClasses(row.fieldByName(priceClasses).asString());
}

void TBuchenForm::fillPriceClasses(const QString &priceClasses)
{
    m_ui->CBPreisklassen->clear();
    QString standard;
    for (const QStringList &entry : rowsOf(priceClasses)) {
        m_ui->CBPreisklassen->addItem(entry.value(0));
        // An entry holds its name in column 0 and "1" in column 2 when it is the standard class.
        // Should several be marked, the last one read wins.
        if (entry.value(2) == u"1")
            standard = entry.value(0);
    }
    m_ui->CBPreisklassen->model()->sort(0);
    // Looked up after the sort, because sorting moves the entries. With no standard marked the
    // search text is empty, and unless an entry is empty too, findText returns -1 and nothing is
    // selected.
    m_ui->CBPreisklassen->setCurrentIndex(m_ui->CBPreisklassen->findText(standard));
}

QString TBuchenForm::calcNetAmount(const QString &gross, const QString &rate)
{
    return BookingCalc::calcNetAmount(gross, rate);
}

QString TBuchenForm::calcVatAmount(const QString &gross, const QString &net)
{
    return BookingCalc::calcVatAmount(gross, net);
}

void TBuchenForm::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        FormShow();
    });
}

void TBuchenForm::FormShow()
{
    // A show event can come more than once in the form's life; the flag makes the filling happen
    // only the first time, so counts already entered survive a later show.
    if (!fillPersonsOnShow)
        return;
    fillPersonsOnShow = false;
    QStringList lines;
    // Each traveller group becomes a "name=0" line, so a group "Kind" starts as "Kind=0".
    for (const QStringList &type : rowsOf(m_context.globals.getTravelerGroup()))
        lines << type.value(0) + QStringLiteral("=0");
    m_ui->Persons->setStrings(lines);
    // The arrows are built from the grid's entries and then placed over its cells, so the lines
    // must be in the grid first.
    buildPersonCounters();
    placePersonCounters();
}

void TBuchenForm::buildPersonCounters()
{
    // Arrows from an earlier call are deleted here, as their parent Panel1 would otherwise keep
    // them until the form goes.
    for (auto &[row, arrow] : personCounters)
        delete arrow;
    personCounters.clear();
    // Rows count from 1 because row 0 holds the titles. The same number serves as map key and as
    // the "tag" property by which PersonCounterClick finds its row.
    for (int row = 1; row <= m_ui->Persons->entryCount(); ++row) {
        auto *arrow = new UpDown(m_ui->Panel1);
        arrow->setObjectName(QStringLiteral("PersonCounter%1").arg(row));
        arrow->setMin(0);
        arrow->setMax(100);
        arrow->setIncrement(1);
        arrow->setPosition(SafeStrToInt(m_ui->Persons->value(m_ui->Persons->key(row)), 0));
        arrow->setVisible(false);
        arrow->setProperty("tag", row);
        connectCommand(arrow, &UpDown::clicked, this,
                [this, arrow](UpDownButton button) { PersonCounterClick(arrow, button == UpDownButton::Next); });
        personCounters[row] = arrow;
    }
}

bool TBuchenForm::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        // Repositioning on each paint keeps the arrows on their cells and their positions equal to
        // typed counts. The event itself still goes on to the base class.
        if (watched == m_ui->Persons->viewport() && (event->type() == QEvent::Paint || event->type() == QEvent::Resize))
            placePersonCounters();
        return ModalDialog::eventFilter(watched, event);
    });
}

// The arrows sit at the right edge of the type's cell of every fully visible row.
void TBuchenForm::placePersonCounters()
{
    const QWidget *grid = m_ui->Persons;
    // Cell rectangles are relative to the viewport, while the arrows are children of Panel1, so
    // this offset converts between the two.
    const QPoint origin = m_ui->Persons->viewport()->mapTo(m_ui->Panel1, QPoint(0, 0));
    for (auto &[row, arrow] : personCounters) {
        const QRect cell = m_ui->Persons->cellRect(0, row);
        // Hides the arrow of a row that is cut off at the top or bottom. With the grid at y 40 and
        // 100 high, and the origin at y 42, a cell bottom of 97 gives 139 and shows, while 98
        // gives 140 and hides. This compares in Panel1 coordinates, so the grid has to stay a
        // direct child of Panel1.
        if (cell.isEmpty() || origin.y() + cell.bottom() >= grid->y() + grid->height() || cell.top() < 0) {
            arrow->setVisible(false);
            continue;
        }
        arrow->setPosition(SafeStrToInt(m_ui->Persons->value(m_ui->Persons->key(row)), 0));
        const int width = arrow->sizeHint().width();
        // QRect::right() is the last pixel inside the cell, hence the + 1: for a cell from 0 to
        // 304 and an arrow 16 wide, the arrow starts at 289 and ends flush with the cell.
        arrow->setGeometry(origin.x() + cell.right() + 1 - width, origin.y() + cell.top() + 2, width,
                           cell.height() - 2);
        arrow->setVisible(true);
        arrow->raise();
    }
}

void TBuchenForm::hidePersonCounters()
{
    for (auto &[row, arrow] : personCounters)
        arrow->setVisible(false);
}

void TBuchenForm::PersonCounterClick(UpDown *arrow, bool up)
{
    const QString key = m_ui->Persons->key(arrow->property("tag").toInt());
    // The cell's text is the authority, not the arrow's position, since the count may have been
    // typed. Text that is no number counts as 0.
    const int count = SafeStrToInt(m_ui->Persons->value(key), 0);
    // A step down from zero leaves the cell as it is and only brings the arrow back to a position
    // that is not negative.
    if (!up && count <= 0) {
        arrow->setPosition(count < 0 ? 0 : count);
        return;
    }
    arrow->setPosition(up ? count + 1 : count - 1);
    // Reads the count back from the arrow, so grid and arrow agree on whatever position it took.
    m_ui->Persons->setValue(key, QString::number(arrow->position()));
}

void TBuchenForm::Button1Click()
{
    if (m_context.globals.getCustomerCount() < 1) {
        SimpleDiag(QStringLiteral("Keine Gäste vorhanden!"),
                   QStringLiteral("Es sind noch keine Gäste in der Datenbank vorhanden!"));
        return;
    }
    if (!m_context.chooseGuest)
        return;
    const std::optional<PickedGuest> guest = m_context.chooseGuest();
    // A confirmed row without an id (an empty list) chooses nobody.
    if (!guest || guest->id.trimmed().isEmpty())
        return;
    m_ui->EDTGast->setText(guest->name + QStringLiteral(", ") + guest->firstName);
    // An id that is no number becomes -1, the value that btnPassengersClick treats as no guest
    // chosen.
    customerId = SafeStrToInt(guest->id, -1);
    loadGuestPassengers(customerId);
    if (!passengersData.isEmpty())
        m_ui->btnPassengers->setEnabled(true);
}

void TBuchenForm::loadGuestPassengers(int id)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString passengers = dictionary.getFieldName(DBTables::CU, QStringLiteral("PASSENGERS"));
    if (m_context.sql.Select(dictionary.getTableName(DBTables::CU), passengers,
                             QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::CU, QStringLiteral("ID")) +
                                 QStringLiteral(" = ") + QString::number(id)) &&
        m_context.sql.isDataAvailable()) {
        KxDataSet &row = m_context.sql.getDataSet();
        row.first();
        passengersData = row.field(0).asString();
    }
}

void TBuchenForm::btnPassengersClick()
{
    if (customerId == -1)
        return;
    TChoosePassengersForm chooser(m_context.sql, this);
    chooser.guestId = customerId;
    chooser.passengerIds = passengersData;
    chooser.loadPassengers();
    // The chooser works on its own copy of the ids, so a cancelled choice leaves passengersData as
    // it was.
    if (chooser.showModal() == ModalResult::Ok)
        passengersData = chooser.passengerIds;
}

void TBuchenForm::Button7Click()
{
    TLeistungWaehlenForm chooser(m_context.sql, DBAdapter::getInstance(), this);
    chooser.RentObjectId = rentObjectId;
    chooser.ServicesText = servicesData;
    chooser.SumText = servicesValue;
    // The services chosen earlier are loaded before the defaults are added. Cancelling keeps the
    // previous list and sum, because both are written only after Ok.
    chooser.LoadChosenServices();
    chooser.AddDefaultServices();
    if (chooser.showModal() != ModalResult::Ok)
        return;
    servicesData = servicesList(chooser.chosenRows());
    servicesValue = chooser.SumText;
}

void TBuchenForm::takeDefaultServices()
{
    // Uses the chooser without showing it, so the defaults pass through the same rows and the same
    // servicesList conversion as a choice made by hand.
    TLeistungWaehlenForm chooser(m_context.sql, DBAdapter::getInstance(), this);
    chooser.RentObjectId = rentObjectId;
    chooser.SumText = servicesValue;
    chooser.LoadChosenServices();
    chooser.AddDefaultServices();
    servicesData = servicesList(chooser.chosenRows());
    servicesValue = chooser.SumText;
}

void TBuchenForm::btnVobjektSuchenClick()
{
    TVermietObjekteWaehlen chooser(m_context.sql, m_context.settings, this);
    chooser.loadObjects();
    if (chooser.showModal() != ModalResult::Ok)
        return;
    // The old list belonged to the previous rental object. Left empty, it makes btnBuchenClick
    // fetch the defaults of the new one, unless the user picks services before that.
    servicesData.clear();
    m_ui->EDTVermietobjekt->setText(chooser.ObjectName);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString priceClasses = dictionary.getFieldName(DBTables::RO, QStringLiteral("PRICECLASSES"));
    const QString id = dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"));
    if (!m_context.sql.Select(dictionary.getTableName(DBTables::RO), priceClasses + u',' + id,
                              QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME")) +
                                  QStringLiteral(" = ") + m_context.sql.quotedValue(chooser.ObjectName)))
        return;
    QString list;
    KxDataSet &rows = m_context.sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        rentObjectId = SafeStrToInt(rows.fieldByName(id).asString(), 0);
        list = rows.fieldByName(priceClasses).asString();
    }
    fillPriceClasses(list);
}

bool TBuchenForm::personsPresent() const
{
    for (int row = 1; row <= m_ui->Persons->entryCount(); ++row) {
        // Compares text byte by byte, not numbers: "2" and "10" exceed "0" because their first
        // digit does, while "0", an empty cell and "-1" do not. One such row is enough.
        if (m_ui->Persons->value(m_ui->Persons->key(row)).toUtf8() > QByteArrayLiteral("0"))
            return true;
    }
    return false;
}

QString TBuchenForm::personsList() const
{
    TMiniDB list;
    list.CreateDBText({QStringLiteral("NAME"), QStringLiteral("VALUE")});
    // Rows with a count of zero are written too, so the list names each traveller type in the
    // grid.
    for (int row = 1; row <= m_ui->Persons->entryCount(); ++row) {
        const QString key = m_ui->Persons->key(row);
        list.NewRecordText({key, m_ui->Persons->value(key)});
    }
    return list.RawText();
}

bool TBuchenForm::btnBuchenClick()
{
    if (cellEditRefused())
        return false;
    const bool automatic = automaticMode == 1;
    // In automatic mode the persons come ready-made in personsData and the grid is empty, so
    // looking at the grid would refuse each such booking.
    const bool persons = automatic || personsPresent();
    // A stay needs at least one night: arrival and departure on the same day are refused here,
    // although the pickers accept them.
    if (m_ui->Ankunft->date() >= m_ui->Abreise->date()) {
        showError(QStringLiteral("...ungültiges Datum!"),
                  QStringLiteral("Sie haben ein ungültiges Datum eingegeben! Bitte überprüfen Sie ihre Eingabe!"));
        // The button carries ModalResult::Ok since the constructor. This refusal and those below
        // set None, so that the dialog stays open for a correction.
        setModalResult(ModalResult::None);
        return false;
    }
    if (!automatic && m_ui->EDTGast->text().isEmpty()) {
        // A missing guest opens the guest choice instead of an error. Even after a pick the
        // command ends here, and the user has to press the button again.
        Button1Click();
        setModalResult(ModalResult::None);
        return false;
    }
    if (!persons) {
        showError(
            QStringLiteral("...keine Personen angegeben!"),
            QStringLiteral("Sie haben vergessen die Personenanzahl einzugeben! Bitte geben Sie die Personen an!"));
        setModalResult(ModalResult::None);
        return false;
    }
    if (!automatic && m_ui->EDTVermietobjekt->text().isEmpty()) {
        setModalResult(ModalResult::None);
        return false;
    }
    // Automatic mode keeps the list its caller supplied, which the empty grid would otherwise
    // overwrite.
    if (!automatic)
        personsData = personsList();
    // An empty list means nobody opened the service choice for this object, so its default
    // services are booked.
    if (servicesData.isEmpty())
        takeDefaultServices();

    NewBookingInput input;
    input.arrival = civilSecondsOf(m_ui->Ankunft->date());
    input.departure = civilSecondsOf(m_ui->Abreise->date());
    input.rentObjectId = rentObjectId;
    input.customerId = customerId;
    input.reservation = isReservation();
    // The release date is handed over only for a reservation with automatic release; in other
    // cases input.freeDate keeps its initial value.
    if (input.reservation && m_context.settings.reservationAutomatic)
        input.freeDate = civilSecondsOf(m_ui->dtFreeDate->date());
    input.today = civilDayStart(Clock::instance().civilSeconds());
    input.persons = personsData;
    input.passengers = passengersData;
    input.services = servicesData;
    input.servicesValue = servicesValue;
    input.information = m_ui->Information->toPlainText();
    // The price class goes by id in automatic mode, where the combo box was never filled, and by
    // its displayed name otherwise.
    if (automatic)
        input.priceClassId = priceClassId;
    else
        input.priceClassName = m_ui->CBPreisklassen->currentText();

    NewBookingCommand command({m_context.sql, m_context.globals, m_context.net, m_context.billing, m_openerLock, {}});
    if (!command.store(input)) {
        setModalResult(ModalResult::None);
        return false;
    }
    setModalResult(ModalResult::Ok);
    // Runs only once the row is stored, and for BookWithoutDialog as well, because that method
    // ends in this one.
    if (m_context.afterStored)
        m_context.afterStored();
    return true;
}

bool TBuchenForm::BookWithoutDialog(const BuchenContext &context, int mode, int64_t start, int64_t end, int rentObject,
                                    int priceClass, int guestId, const QString &persons, const QString &information)
{
    // This form is not shown, so FormShow does not fill the grid and periodChanged refuses no
    // date. The guest and object edits stay empty too, which btnBuchenClick accepts only in
    // automatic mode.
    TBuchenForm form(context);
    form.automaticMode = 1;
    form.setArrival(civilDate(start));
    // The extra second turns the last second of the last night into the departure day: 259199 + 1
    // = 259200 is the start of day 3 after the epoch. An end of 259200 becomes 259201 and gives
    // the same day.
    form.setDeparture(civilDate(end + 1));
    form.customerId = guestId;
    form.loadGuestPassengers(guestId);
    form.priceClassId = priceClass;
    form.rentObjectId = rentObject;
    form.personsData = persons;
    form.setInformation(information);
    const QString caption = mode == 1 ? QStringLiteral("Buchen") : QStringLiteral("Reservieren");
    // Must precede btnBuchenClick, which takes booking or reservation from this title.
    form.setWindowTitle(caption);
    form.m_ui->btnBuchen->setText(caption);
    // Pickers emit dateChanged only for a real change, so this call covers dates equal to the ones
    // the constructor set.
    form.updateStayLength();
    return form.btnBuchenClick();
}
