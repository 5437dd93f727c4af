/*
 * Runs the request list from load to booking. loadAnfragen fills m_records and appends one row per
 * record in the same order, so a row number is the index into m_records for the commands that
 * follow. Selecting a row fills the panel and looks its guest up; checking rows marks them for
 * booking, reserving or deleting. The booking commands go through bookChecked and bookRow, which
 * settle the guest first and then store directly or open the booking dialog. Both ways end in
 * finishRequest once a booking is stored, and the list is loaded again after the whole batch.
 */
#include "requests/Fr_orvantaanfragenbearbeiten.h"

#include "ui_Fr_orvantaanfragenbearbeiten.h"

#include "app/AppConstants.h"
#include "booking/Fo_buchen.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/SystemMainForm.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "requests/RequestBooking.h"
#include "requests/RequestGuest.h"
#include "requests/RequestList.h"
#include "requests/StrictInteger.h"
#include "widgets/AnfragenImageList.h"
#include "widgets/ControlText.h"
#include "widgets/ModalResult.h"

#include <QLabel>
#include <QTreeWidget>
#include <limits>
#include <stdexcept>

namespace {

// Equals the number of Column entries below; the columns per person type start at this index.
constexpr int FixedColumns = 6;
constexpr int CountWidth = 100;
// A reservation is passed as BookingType + 1, so the two values are 1 and 2, as
// FreeObjectBookingRequest::type expects them.
constexpr int BookingType = 1;
constexpr int ErrorIcon = 0;
constexpr int QuestionIcon = 6;
constexpr int AnsweredYes = 1;
const QString Yes = QStringLiteral("Ja");
const QString No = QStringLiteral("Nein");

// The values are the tree's column indexes, so their order must match the widths set in the
// constructor.
enum Column { IdColumn, DateColumn, ProcessedColumn, ObjectColumn, ArrivalColumn, DepartureColumn };

// A request's or rental object's id, strictly read; a text that is no id ends the command.
int strictId(const QString &text)
{
    // Read in 64 bits first, so that a value too large for int is noticed instead of cut:
    // 3000000000 lies above 2147483647 and throws.
    const int64_t value = strictInteger(text);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::invalid_argument(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text).toStdString());
    return static_cast<int>(value);
}

void plainMessage(MessageKind kind, const QString &text)
{
    DialogService::instance().messageBox(kind, text, buttonBit(MessageButton::Ok));
}

// Picks the index into AnfragenImageList for a request type; an unknown type gives -1, which
// addRow takes as "no icon".
int pictureOf(const QString &type)
{
    if (type == u"B")
        return AnfragenImage::Booking;
    if (type == u"R")
        return AnfragenImage::Reservation;
    if (type == u"I")
        return AnfragenImage::Information;
    return -1;
}

} // namespace

TOrvantaAnfragenFrame::TOrvantaAnfragenFrame(OrvantaAnfragenServices services, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TOrvantaAnfragenFrame>()), m_services(std::move(services))
{
    m_ui->setupUi(this);
    const int widths[FixedColumns] = {70, 100, 80, 150, 100, 100};
    for (int column = 0; column < FixedColumns; ++column)
        m_ui->lvAnfragen->setColumnWidth(column, widths[column]);
    const QList<QPixmap> &pictures = AnfragenImageList();
    m_ui->lvAnfragen->headerItem()->setIcon(ObjectColumn, pictures.at(AnfragenImage::RentObject));
    m_ui->lvAnfragen->headerItem()->setIcon(ArrivalColumn, pictures.at(AnfragenImage::ArrivalDate));
    m_ui->lvAnfragen->headerItem()->setIcon(DepartureColumn, pictures.at(AnfragenImage::DepartureDate));

    // The check boxes for editing the guest, editing the booking and deleting afterwards get no
    // handler here; their state is read at the moment a command runs.
    connectCommand(m_ui->lvAnfragen, &QTreeWidget::itemSelectionChanged, this, &TOrvantaAnfragenFrame::lvAnfragenSelectItem);
    connectCommand(m_ui->cbAlleAnfragen, &QCheckBox::clicked, this, &TOrvantaAnfragenFrame::cbAlleAnfragenClick);
    connectCommand(m_ui->btnAufnehmen, &QPushButton::clicked, this, &TOrvantaAnfragenFrame::btnAufnehmenClick);
    connectCommand(m_ui->btnBuchen, &QPushButton::clicked, this, &TOrvantaAnfragenFrame::btnBuchenClick);
    connectCommand(m_ui->btnReservieren, &QPushButton::clicked, this, &TOrvantaAnfragenFrame::btnReservierenClick);
    connectCommand(m_ui->btnLoeschen, &QPushButton::clicked, this, &TOrvantaAnfragenFrame::btnLoeschenClick);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TOrvantaAnfragenFrame::~TOrvantaAnfragenFrame() = default;

// Rebuilds list and records together. The new rows start unchecked and unselected, so earlier
// checks are lost with each load.
void TOrvantaAnfragenFrame::loadAnfragen()
{
    QTreeWidget &list = *m_ui->lvAnfragen;
    m_records.clear();
    list.clear();
    // Drops the person-type columns of the previous load; addColumns then appends those of this
    // one.
    list.setColumnCount(FixedColumns);
    // Needed here because showRequest returns without touching the labels when no row is selected,
    // which would leave the previous guest on display.
    clearPanel();
    const RequestList loaded =
        loadRequestList(*m_services.sql, *m_services.dictionary, m_ui->cbAlleAnfragen->isChecked());
    addColumns(loaded.descriptions);
    // One message per request with an unreadable person count. The list and m_records are both
    // still empty while these boxes are open, so they agree with each other.
    for (const QString &id : loaded.badCounts)
        plainMessage(MessageKind::Plain, QStringLiteral("Die Personenanzahl wurde nicht ordnungsgemäß übergeben, es "
                                                        "existieren fehlerhafte Zeichen im Datensatz!") +
                                             AppConstants::LineBreak + QStringLiteral("Anfrage ID: '") + id + u'\'');
    // Set before the rows are added, and in the same order, so that row n belongs to m_records[n].
    m_records = loaded.records;
    for (const sAnfragen_t &record : m_records)
        addRow(record);
}

void TOrvantaAnfragenFrame::cbAlleAnfragenClick()
{
    loadAnfragen();
}

void TOrvantaAnfragenFrame::lvAnfragenSelectItem()
{
    showRequest();
}

// Adds one column per person type behind the fixed ones: with two descriptions the tree has 8
// columns, and the headers go to columns 6 and 7.
void TOrvantaAnfragenFrame::addColumns(const QStringList &descriptions)
{
    QTreeWidget &list = *m_ui->lvAnfragen;
    list.setColumnCount(FixedColumns + static_cast<int>(descriptions.size()));
    for (int index = 0; index < descriptions.size(); ++index) {
        list.headerItem()->setText(FixedColumns + index, descriptions[index]);
        list.setColumnWidth(FixedColumns + index, CountWidth);
    }
}

void TOrvantaAnfragenFrame::addRow(const sAnfragen_t &record)
{
    auto *row = new QTreeWidgetItem(m_ui->lvAnfragen);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(IdColumn, Qt::Unchecked);
    if (const int picture = pictureOf(record.TYPE); picture >= 0)
        row->setIcon(IdColumn, AnfragenImageList().at(picture));
    row->setText(IdColumn, record.ID);
    row->setText(DateColumn, record.REQ_DATE);
    // Only the number 1, the value finishRequest writes, counts as processed; an empty text or
    // another number shows "Nein".
    row->setText(ProcessedColumn, !record.PROCESSED.isEmpty() && SafeStrToInt(record.PROCESSED, 0) == 1 ? Yes : No);
    row->setText(ObjectColumn, record.OBJECT_NAME);
    row->setText(ArrivalColumn, record.START);
    row->setText(DepartureColumn, record.END);
    int column = FixedColumns;
    // Counts are placed by position, not by description, so the passengers of a record must come
    // in the order of the descriptions given to addColumns.
    for (const auto &[description, count] : record.passengers)
        row->setText(column++, QString::number(count));
}

void TOrvantaAnfragenFrame::clearPanel()
{
    m_ui->mmBemerkung->clear();
    for (QLabel *label :
         {m_ui->lblKartei, m_ui->lblAnrede, m_ui->lblVorname, m_ui->lblName, m_ui->lblStrasse, m_ui->lblPlz,
          m_ui->lblOrt, m_ui->lblLand, m_ui->lblTelefonPriv, m_ui->lblTelefonGesch, m_ui->lblFax, m_ui->lblEmail})
        label->clear();
}

// Index of the selected row, which is also its index in m_records, or -1 without a selection.
// Callers must test for -1 before they convert it to an unsigned index.
int TOrvantaAnfragenFrame::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_ui->lvAnfragen->selectedItems();
    return selected.isEmpty() ? -1 : m_ui->lvAnfragen->indexOfTopLevelItem(selected.first());
}

// Fills the panel from the selected record and looks the guest up anew. The other methods call it
// after a change to bring the panel and the button up to date; it shows the selected row, which
// need not be the row just worked on.
void TOrvantaAnfragenFrame::showRequest()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const sAnfragen_t &record = m_records.at(static_cast<std::size_t>(row));
    m_ui->lblAnrede->setText(record.TITLE);
    m_ui->lblName->setText(record.NAME);
    // SURNAME carries the first name in these records and NAME the family name; guestOf passes
    // them on in the same sense.
    m_ui->lblVorname->setText(record.SURNAME);
    m_ui->lblStrasse->setText(record.STREET);
    m_ui->lblPlz->setText(record.ZIP_CODE);
    m_ui->lblOrt->setText(record.CITY);
    m_ui->lblLand->setText(record.COUNTRY);
    m_ui->lblTelefonPriv->setText(record.PHONE_PRIVATE);
    m_ui->lblTelefonGesch->setText(record.PHONE_BUSINESS);
    m_ui->lblFax->setText(record.FAX);
    m_ui->lblEmail->setText(record.EMAIL);
    m_ui->mmBemerkung->setPlainText(record.MESSAGE);
    const bool found = guestOf(record) != -1;
    m_ui->lblKartei->setText(found ? Yes : No);
    // Taking in is offered only while the lookup finds nobody, so a guest just stored disables the
    // button at the next showRequest.
    m_ui->btnAufnehmen->setEnabled(!found);
}

bool TOrvantaAnfragenFrame::findGuest(const QString &name, const QString &firstName, const QString &city,
                                      const QString &postcode, int &guestId)
{
    guestId = RequestGuest::findGuest(*m_services.sql, *m_services.dictionary, name, firstName, city, postcode);
    return guestId != -1;
}

// Looks the request's guest up by name, first name, city and postcode. The bool of findGuest can
// be dropped, since guestId itself is -1 when nobody matches.
int TOrvantaAnfragenFrame::guestOf(const sAnfragen_t &record)
{
    int guestId = -1;
    findGuest(record.NAME, record.SURNAME, record.CITY, record.ZIP_CODE, guestId);
    return guestId;
}

// Works on the selected row, not on the checked ones; the check box decides whether the guest is
// edited first or stored straight from the request.
void TOrvantaAnfragenFrame::btnAufnehmenClick()
{
    const int row = selectedRow();
    if (row < 0) {
        DialogService::instance().messageBox(MessageKind::Warning, QStringLiteral("Keine Anfrage ausgewählt"),
                                             buttonBit(MessageButton::Ok));
        return;
    }
    if (m_ui->cbGastBearbeiten->isChecked())
        editNewGuest(row);
    else
        addGuest(row);
}

bool TOrvantaAnfragenFrame::askAddGuest(int row)
{
    const QString title = AppConstants::ApplicationTitle;
    if (ShowDiag(title, QStringLiteral("Gast / Interessent nicht gefunden..."),
                 QStringLiteral("...nicht in Kartei vorhanden."),
                 QStringLiteral("Um buchen zu können, muss der Gast / Interessent in der Kartei sein!") +
                     AppConstants::LineBreak + QStringLiteral("Gast / Interessenten in Kartei aufnehmen?"),
                 QuestionIcon, DiagButtons::Ja | DiagButtons::Nein) != AnsweredYes)
        return false;
    // "Nein" does not cancel here: the guest is then stored unedited from the request. Only "Nein"
    // to the first question leaves the guest file alone.
    if (ShowDiag(title, QStringLiteral("Gast / Interessent bearbeiten ?"), QStringLiteral(" "),
                 QStringLiteral("Gast / Interessent vorher bearbeiten ?"), QuestionIcon,
                 DiagButtons::Ja | DiagButtons::Nein) == AnsweredYes)
        editNewGuest(row);
    else
        addGuest(row);
    return true;
}

// Stores the guest straight from the record; the panel is refreshed only when that succeeded.
void TOrvantaAnfragenFrame::addGuest(int row)
{
    if (!RequestGuest::addGuest(*m_services.sql, *m_services.dictionary, *m_services.ids,
                                m_records.at(static_cast<std::size_t>(row))))
        return;
    showRequest();
}

// Opens the new-guest editor in a modal host, prefilled from the request. The result of the dialog
// is not evaluated, so a caller that needs the guest must look it up again, as bookRow does.
void TOrvantaAnfragenFrame::editNewGuest(int row)
{
    // A copy, so the values do not depend on m_records while the dialog is open.
    const sAnfragen_t record = m_records.at(static_cast<std::size_t>(row));
    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Gast / Intressenten hinzufügen"));
    host.setHeader(QStringLiteral("Gast / Intressenten aus dem Orvanta hinzufügen"),
                   QStringLiteral("Hier können Sie einen Gast / Intressenten aus dem Orvanta Hinzufügen."));
    const MasterDataEditor editor = m_services.newGuestEditor(host);
    // Without a frame there is nothing to host, and the dialog is not shown.
    if (editor.frame) {
        connectCommand(host.Button1(), &QPushButton::clicked, &host, [save = editor.save] { save(); });
        host.setFrame(editor.frame);
        if (editor.onShow)
            host.setShowMethod(editor.onShow);
        // Each value goes to the child widget whose object name is "EFCU_" plus its key; a key
        // without such a widget is skipped. Renaming a widget in the editor therefore silently
        // ends its prefilling.
        for (const auto &[key, value] : RequestGuest::guestValues(record, *m_services.dictionary)) {
            if (auto *control = editor.frame->findChild<QWidget *>(QStringLiteral("EFCU_") + key))
                setControlText(*control, value);
        }
        host.showModal();
    }
    showRequest();
}

void TOrvantaAnfragenFrame::btnBuchenClick()
{
    bookChecked(BookingType);
}

void TOrvantaAnfragenFrame::btnReservierenClick()
{
    bookChecked(BookingType + 1);
}

// Handles the checked rows from top to bottom. A refused row does not stop the next ones: with
// three checked and the second refused, the first and third are still tried.
void TOrvantaAnfragenFrame::bookChecked(int type)
{
    int checked = 0;
    for (int row = 0; row < m_ui->lvAnfragen->topLevelItemCount(); ++row) {
        if (m_ui->lvAnfragen->topLevelItem(row)->checkState(IdColumn) != Qt::Checked)
            continue;
        // Counted before the attempt, so a row that is refused does not bring up the hint that
        // nothing was checked.
        ++checked;
        bookRow(type, row);
    }
    if (checked == 0)
        plainMessage(MessageKind::Information,
                     type == BookingType
                         ? QStringLiteral("Zum Buchen wählen Sie bitte die zu buchenden Einträge in der "
                                          "Liste vorne mit einem Hacken aus.")
                         : QStringLiteral("Zum Reservieren wählen Sie bitte die zu reservierenden "
                                          "Einträge in der Liste vorne mit einem Hacken aus."));
    // Loaded once after the loop, because a load inside it would replace the rows and clear the
    // checks still to be worked through.
    loadAnfragen();
}

// Settles the guest before booking. For a guest already in the file the check box chooses between
// the dialog and direct storing; otherwise the user is asked to take the guest in, and declining
// leaves the request as it was.
void TOrvantaAnfragenFrame::bookRow(int type, int row)
{
    const sAnfragen_t record = m_records.at(static_cast<std::size_t>(row));
    int guestId = guestOf(record);
    if (guestId != -1) {
        if (m_ui->cbBuchungBearbeiten->isChecked())
            editInDialog(type, guestId, row);
        else
            insertBooking(type, guestId, row);
        return;
    }
    if (!askAddGuest(row))
        return;
    // Looked up again with the request's own data, because askAddGuest answers true even when no
    // guest was stored.
    guestId = guestOf(record);
    if (guestId == -1) {
        // A booking needs a guest of the file; the editor may have been cancelled or changed the names.
        plainMessage(MessageKind::Information, QStringLiteral("Der Gast der Anfrage ") + record.ID +
                                                   QStringLiteral(" ist nicht in der Kartei. Die Anfrage wurde "
                                                                  "nicht gebucht."));
        return;
    }
    insertBooking(type, guestId, row);
}

bool TOrvantaAnfragenFrame::insertBooking(int type, int guestId, int row)
{
    const sAnfragen_t record = m_records.at(static_cast<std::size_t>(row));
    KxSQL &sql = *m_services.sql;
    const DBAdapter &dictionary = *m_services.dictionary;
    // Both ids are read before any test or write, so an unreadable one ends the command with
    // nothing booked.
    const int rentObject = strictId(record.OBJECT_ID);
    const int requestId = strictId(record.ID);
    const int64_t start = RequestBooking::requestSeconds(record.START);
    const int64_t end = RequestBooking::requestSeconds(record.END);
    // First refusal: the period of this rental object is already taken according to the database.
    // The lock test further down asks the network part about the same period.
    if (RequestBooking::periodTaken(sql, dictionary, rentObject, start, end)) {
        const bool booking = type == BookingType;
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Zeitraum schon belegt..."),
                 booking ? QStringLiteral("...Fehler beim Buchen.") : QStringLiteral("...Fehler beim Reservieren."),
                 booking ? QStringLiteral("Zeitraum schon besetzt! Buchung kann nicht ausgeführt werden!")
                         : QStringLiteral("Zeitraum schon besetzt! Reservierung kann nicht ausgeführt werden!"),
                 ErrorIcon, DiagButtons::Ok);
        return false;
    }
    if (m_services.net->isPeriodLocked(start, end, rentObject)) {
        plainMessage(MessageKind::Plain, QStringLiteral("Zeitraum schon belegt von anderem Brelvo!"));
        return false;
    }
    FreeObjectBookingRequest booking;
    booking.type = type;
    booking.start = start;
    booking.end = end;
    booking.rentObject = rentObject;
    booking.persons = RequestBooking::personsText(record.passengers);
    booking.priceClass = RequestBooking::priceClassOf(sql, dictionary, rentObject);
    booking.guest = guestId;
    booking.information = record.MESSAGE;
    // Comes after the last refusal of this method and before bookWithoutDialog, which claims the
    // period itself.
    m_services.net->unlockPeriod(start, end, rentObject);
    // A refusal leaves the request unprocessed; finishRequest may run only after the booking was
    // stored.
    if (!m_services.bookWithoutDialog(booking))
        return false;
    finishRequest(requestId);
    return true;
}

void TOrvantaAnfragenFrame::editBooking(int guestId, int row)
{
    editInDialog(BookingType, guestId, row);
}

void TOrvantaAnfragenFrame::editReservation(int guestId, int row)
{
    editInDialog(BookingType + 1, guestId, row);
}

// Opens the booking dialog prefilled from the request; the type decides between booking and
// reservation mode.
void TOrvantaAnfragenFrame::editInDialog(int type, int guestId, int row)
{
    const sAnfragen_t record = m_records.at(static_cast<std::size_t>(row));
    const int rentObject = strictId(record.OBJECT_ID);
    const int requestId = strictId(record.ID);
    const int64_t start = RequestBooking::requestSeconds(record.START);
    const int64_t end = RequestBooking::requestSeconds(record.END);
    QStringList persons;
    // Builds one line per person type: the description "Kinder" with count 2 becomes "Kinder=2".
    for (const auto &[description, count] : record.passengers)
        persons << description + u'=' + QString::number(count);
    // Captures the locals by reference, so the function must not be kept or called after
    // editInDialog has returned.
    const auto prepare = [&](TBuchenForm &dialog) {
        if (type != BookingType)
            dialog.setReservationMode();
        dialog.showRentObject(rentObject);
        dialog.setArrival(civilDate(start));
        dialog.setDeparture(civilDate(end));
        dialog.enablePeriodChoice();
        dialog.setInformation(record.MESSAGE);
        dialog.setGuest(guestId, record.NAME + QStringLiteral(", ") + record.SURNAME);
        dialog.setPersonLines(persons);
        // Follows the two dates, so that the stay length is updated from the period just set.
        dialog.updateStayLength();
    };
    // Any result other than Ok leaves the request unprocessed and its row checked.
    if (m_services.runBookingDialog(this, prepare) == ModalResult::Ok)
        finishRequest(requestId);
}

// Writes the outcome to the request's record first, then brings the check mark, the panel and the
// chart up to date.
void TOrvantaAnfragenFrame::finishRequest(int64_t requestId)
{
    const DBAdapter &dictionary = *m_services.dictionary;
    const QString table = dictionary.getTableName(DBTables::RE);
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RE, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + QString::number(requestId);
    KxSQL &sql = *m_services.sql;
    // The check box selects the statement: the record is deleted, or its PROCESSED field is set to
    // 1. Both use the same condition on the id.
    updateRecord(sql, DBTables::RE, [&] {
        if (m_ui->cbBuchungLoeschen->isChecked())
            return sql.Delete(table, where);
        return sql.Update(table, dictionary.getFieldName(DBTables::RE, QStringLiteral("PROCESSED")),
                          QStringLiteral("1"), where);
    });
    // The row is still in the list even if its record was just deleted; it goes with the next
    // load.
    uncheckRequest(requestId);
    showRequest();
    m_services.redrawChart();
}

// Finds the row by comparing ids as numbers, relying on rows and records still being those of the
// same load.
void TOrvantaAnfragenFrame::uncheckRequest(int64_t requestId)
{
    for (std::size_t row = 0; row < m_records.size(); ++row) {
        if (strictId(m_records[row].ID) == requestId)
            m_ui->lvAnfragen->topLevelItem(static_cast<int>(row))->setCheckState(IdColumn, Qt::Unchecked);
    }
}

// Gathers one condition per checked row, then deletes them in a single statement. All ids are read
// before that, so an unreadable one ends the command with nothing deleted.
void TOrvantaAnfragenFrame::btnLoeschenClick()
{
    const DBAdapter &dictionary = *m_services.dictionary;
    const QString id = dictionary.getFieldName(DBTables::RE, QStringLiteral("ID"));
    QStringList checked;
    for (int row = 0; row < m_ui->lvAnfragen->topLevelItemCount(); ++row) {
        // The id passes through strictId and back to text, so only a number enters the statement.
        if (m_ui->lvAnfragen->topLevelItem(row)->checkState(IdColumn) == Qt::Checked)
            checked << id + QStringLiteral(" = ") +
                           QString::number(strictId(m_records.at(static_cast<std::size_t>(row)).ID));
    }
    // Without a checked row no statement is built, since its WHERE would have no condition; the
    // list is loaded again either way.
    if (!checked.isEmpty())
        deleteRequests(checked);
    loadAnfragen();
}

void TOrvantaAnfragenFrame::deleteRequests(const QStringList &conditions)
{
    // All checked requests go, or none: one deleted elsewhere keeps the others, told once no
    // transaction waits on the message.
    KxSQL &sql = *m_services.sql;
    RecordWrite deleted = RecordWrite::Refused;
    {
        KxSqlTransaction transaction(sql);
        deleted = checkRecordWrite(
            sql,
            [&] {
                // For the ids 4 and 9 the conditions join to "… = 4 OR … = 9", and 2 is passed on
                // as the number of records to be deleted.
                return sql.Delete(m_services.dictionary->getTableName(DBTables::RE),
                                  QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" OR ")));
            },
            int(conditions.size()));
        // Any other outcome leaves the block without a commit.
        if (deleted == RecordWrite::Written)
            transaction.commit();
    }
    tellRecordWrite(DBTables::RE, deleted);
}
