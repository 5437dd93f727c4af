/*
 * Finds one booking by booking number, invoice number, object and arrival day, or guest, and moves
 * the chart to it. The current tab decides the search: BitBtn2Click calls searchPage, which yields
 * a booking id with its arrival day, and positionChart turns these into the chart's first row and
 * first day. Enter in a search field and a guest chosen through Button1 lead to the same handler.
 * CustomerId carries the chosen guest from Button1Click to searchGuest. A search that has run
 * closes the dialog, whether it found a booking, found none or was cancelled.
 */
#include "chart/GeheZuBuchungForm.h"

#include "ui_GeheZuBuchungForm.h"

#include "app/AppConstants.h"
#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlan.h"
#include "chart/BookingLookup.h"
#include "chart/BookingsResevations.h"
#include "chart/IChartAppSource.h"
#include "chart/IChartDialogFactory.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "widgets/VclColor.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int NoticeIcon = 3;

// The values are compared with the tab index of SearchFor, so their order must match the order of
// the tabs.
enum Page { BookingNumber, InvoiceNumber, Arrival, Guest };

} // namespace

TGeheZuBuchungForm::TGeheZuBuchungForm(const GoToBookingServices &services,
                                       std::unique_ptr<IChartDialogFactory> dialogs, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TGeheZuBuchungForm>()), m_services(services),
      m_dialogs(std::move(dialogs))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->dtStartdate->setDisplayFormat(FormatSettings::current().shortDateFormat);
    m_ui->dtStartdate->setDate(civilDate(Clock::instance().civilSeconds()));
    // Only the objects of group 0 are offered, and none when there is no group.
    if (services.apps.groupCount() > 0)
        m_ui->cmbApp->addItems(services.apps.appList(0));
    // Filling the box would otherwise preselect its first object.
    m_ui->cmbApp->setCurrentIndex(-1);
    m_ui->cbOpenDirect->setChecked(services.settings.openBookingDirect);
    QPalette grey = m_ui->EDTGast->palette();
    grey.setColor(QPalette::Base, vclColor(clBtnFace));
    m_ui->EDTGast->setPalette(grey);

    setButtonModalResult(m_ui->BitBtn2, ModalResult::Ok);
    setButtonModalResult(m_ui->BitBtn1, ModalResult::Cancel);
    setCancelButton(m_ui->BitBtn1);
    connectCommand(m_ui->BitBtn2, &QPushButton::clicked, this, &TGeheZuBuchungForm::BitBtn2Click);
    connectCommand(m_ui->BitBtn1, &QPushButton::clicked, this, &TGeheZuBuchungForm::BitBtn1Click);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TGeheZuBuchungForm::Button1Click);
    connectCommand(m_ui->SearchFor, &QTabWidget::currentChanged, this, &TGeheZuBuchungForm::SearchForChange);
    // The combo box is watched together with its line edit, which gets the keys typed into it. The
    // box has to stay editable in the form: lineEdit() returns null for one that is not.
    for (QObject *field : std::initializer_list<QObject *>{m_ui->ED_Buchungsnummer, m_ui->ED_Rechnungsnummer,
                                                           m_ui->cmbApp, m_ui->cmbApp->lineEdit()})
        field->installEventFilter(this);
    centreOverMainWindow(*this);
}

TGeheZuBuchungForm::~TGeheZuBuchungForm() = default;

void TGeheZuBuchungForm::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        FormShow();
    });
}

void TGeheZuBuchungForm::FormShow()
{
    // currentChanged is emitted only when the index really changes, so the caption is also set
    // directly; otherwise it would be missing when the wanted tab is already the current one.
    m_ui->SearchFor->setCurrentIndex(SearchMode);
    showPageCaption();
}

void TGeheZuBuchungForm::SearchForChange()
{
    showPageCaption();
}

void TGeheZuBuchungForm::showPageCaption()
{
    TXPWizardHeader &header = *m_ui->glWizardHeader1;
    header.setComments({m_ui->SearchFor->tabText(m_ui->SearchFor->currentIndex())});
    header.update();
}

// Enter starts the search from the watched fields. Returning true consumes the key, so it does not
// also reach the dialog and press its default button, which could run a second search.
bool TGeheZuBuchungForm::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ED_BuchungsnummerKeyPress();
                return true;
            }
        }
        return ModalDialog::eventFilter(watched, event);
    });
}

void TGeheZuBuchungForm::ED_BuchungsnummerKeyPress()
{
    BitBtn2Click();
}

// Cancelling the guest choice leaves the former guest in place. After a choice the search starts
// at once through a real button click; name and id must be set by then, because searchGuest reads
// both.
void TGeheZuBuchungForm::Button1Click()
{
    const std::optional<IChartDialogFactory::GuestChoice> guest = m_dialogs->chooseGuest(this);
    if (!guest)
        return;
    m_ui->EDTGast->setText(guest->name + QStringLiteral(", ") + guest->firstName);
    // An id that is no number becomes -1.
    CustomerId = SafeStrToInt(guest->id, -1);
    m_ui->BitBtn2->click();
}

void TGeheZuBuchungForm::BitBtn1Click()
{
    closeDialog();
}

// Tells three outcomes apart: goOn false means the user backed out of the booking list and gets no
// message, an empty result brings the notice, and a found booking moves the chart.
void TGeheZuBuchungForm::BitBtn2Click()
{
    bool goOn = true;
    const std::optional<FoundBooking> found = searchPage(goOn);
    if (!goOn) {
        closeDialog();
        return;
    }
    if (!found) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Suche fehlgeschlagen..."),
                 QStringLiteral("...es wurde keine Buchung gefunden!"),
                 QStringLiteral("Leider wurde keine Buchung mit Ihren Angaben gefunden..."), NoticeIcon,
                 DiagButtons::Ok);
        closeDialog();
        return;
    }
    // Closing comes first, so this dialog is out of the way before the chart moves or the booking
    // opens. positionChart still reads the check box, so the object must outlive the closing.
    closeDialog();
    positionChart(*found);
}

std::optional<FoundBooking> TGeheZuBuchungForm::searchPage(bool &goOn)
{
    BookingLookup lookup(m_services.sql, m_services.dictionary);
    switch (m_ui->SearchFor->currentIndex()) {
    case BookingNumber:
        return lookup.byBookingNumber(m_ui->ED_Buchungsnummer->text());
    case InvoiceNumber:
        return lookup.byInvoiceNumber(m_ui->ED_Rechnungsnummer->text());
    case Arrival:
        return lookup.byArrival(m_ui->cmbApp->currentText(), civilSecondsOf(m_ui->dtStartdate->date()));
    case Guest:
        return searchGuest(goOn);
    default:
        return std::nullopt;
    }
}

// Leaves goOn true when no guest is chosen or the guest has no bookings, so the caller reports
// that nothing was found. It sets goOn to false when the list is left without a usable choice.
std::optional<FoundBooking> TGeheZuBuchungForm::searchGuest(bool &goOn)
{
    if (m_ui->EDTGast->text().isEmpty())
        return std::nullopt;
    TBookingsResevations list(m_services.sql, m_services.dictionary, this);
    // The guest has to be set before loadBookings, and BookingCount is read after it.
    list.CustomerId = CustomerId;
    list.loadBookings();
    if (list.BookingCount <= 0)
        return std::nullopt;
    if (list.showModal() != ModalResult::Ok) {
        goOn = false;
        return std::nullopt;
    }
    const int id = SafeStrToInt(list.ResultId, -1);
    // The list hands the arrival back as text in the short date format, so it is parsed with that
    // same format.
    const QDate arrival = QDate::fromString(list.ResultArrival, FormatSettings::current().shortDateFormat);
    // A row without an arrival day cannot be shown: as if nothing had been chosen.
    if (id <= 0 || !arrival.isValid()) {
        goOn = false;
        return std::nullopt;
    }
    return FoundBooking{id, civilSecondsOf(arrival)};
}

void TGeheZuBuchungForm::positionChart(const FoundBooking &found)
{
    TBelegungsPlan &chart = m_services.chart;
    BelegungsPlanModel &model = chart.model();
    // The booking is made active first because getActiveBookingApp takes no id and the row lookup
    // depends on its answer.
    chart.setActiveRect(found.id);
    const int row = model.resolveYIdxFromAppListByAppName(chart.getActiveBookingApp());
    // The first day shown is derived from the arrival day and the number of day columns, so it has
    // to be worked out anew for each chart width.
    const int64_t firstDay = BookingLookup::firstVisibleDay(found.arrivalDay, model.columnCount());
    const bool openDirect = m_ui->cbOpenDirect->isChecked();
    // An object outside the selected sort group keeps the chart where it is unless the booking
    // is opened.
    if (row < 0 && !openDirect)
        return;
    // Reached with a negative row only when the booking is to be opened: the chart then keeps its
    // rows but still moves to the day.
    if (row >= 0)
        chart.setAppStart(row);
    chart.setWorkDate(firstDay);
    chart.rePaint(0, 0);
    chart.update();
    // Opening comes last, when the chart already has its new position.
    if (openDirect)
        model.interaction().editBooking(found.id);
}

// The result is Cancel even after a successful search, so a caller cannot tell from it whether a
// booking was found.
void TGeheZuBuchungForm::closeDialog()
{
    done(ModalResult::Cancel);
}
