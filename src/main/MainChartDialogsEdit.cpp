// The chart's edit and assignment dialogs with the real classes; each is owned by the active
// window (the chart's) and freed before the call returns.
#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "billing/CancelInvoiceForm.h"
#include "billing/ChangeMwstForm.h"
#include "billing/Invoice.h"
#include "billing/InvoiceCancellation.h"
#include "booking/BookingEditOpener.h"
#include "booking/KurtaxeWaehlenForm.h"
#include "booking/KurtaxenmodulHost.h"
#include "chart/CompanyWaehlenForm.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "documents/DocManager.h"
#include "main/MasterDataDialogs.h"
#include "main/ProgramVatRateChange.h"
#include "masterdata/GastWaehlenForm.h"
#include "masterdata/GuestEditorOpening.h"
#include "masterdata/GuestListServices.h"
#include "masterdata/RentObjectEditorOpening.h"
#include "masterdata/RentObjectEditorServices.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "pricing/PreisklassenWaehlen.h"
#include "pricing/PriceClassEditorHost.h"
#include "widgets/ModalResult.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Asked anew on each call. Qt returns null when no window of the program is active, and the dialog
// then has no parent.
QWidget *chartOwner()
{
    return QApplication::activeWindow();
}

// A master-data editor in the dialog host; the host's OK saves through the editor.
void showHosted(TSystemMainForm &host, const MasterDataEditor &editor)
{
    // An editor without a frame has nothing to show: the host is never opened and the command ends
    // silently.
    if (!editor.frame)
        return;
    host.setFrame(editor.frame);
    // All wiring comes before showModal, which returns only once the host has closed. With the
    // host as context, the connection ends with it.
    connectCommand(host.Button1(), &QPushButton::clicked, &host, editor.save);
    // The show step is optional; an empty function is not passed on.
    if (editor.onShow)
        host.setShowMethod(editor.onShow);
    host.showModal();
}

} // namespace

bool MainChartDialogs::editStoredBooking(int bookingId)
{
    Invoice billing(m_sql, m_net, m_globals.companyRecords(), Clock::instance());
    // The leading :: calls the free function instead of this method. True means the booking was
    // saved; any other result is false.
    return ::editStoredBooking(chartOwner(), m_sql, m_globals, billing, bookingId) == BookingEditResult::Saved;
}

bool MainChartDialogs::editRentObject(int rentObjectId)
{
    // The chart redraws itself after the editor.
    const RentObjectEditorServices services{m_sql, m_globals, AppSortGroups, nullptr, m_settings.picturePath};
    // Any modal result but None counts as true, so true does not say which button closed the
    // editor.
    return RentObjectEditorOpening::editRentObject(chartOwner(), services, rentObjectId) != ModalResult::None;
}

void MainChartDialogs::reloadRentObjects()
{
    m_globals.loadApps(AppSortGroups);
    m_globals.loadAppSorting(AppSortGroups);
}

// Tells whether there was a price class to choose from, not whether one was changed: false means
// no dialog appeared, true that the chooser was shown and closed.
bool MainChartDialogs::editPriceClassesOf(int rentObjectId)
{
    // Taken once, so the chooser and the editor opened from it get the same owner even though the
    // active window changes in between.
    QWidget *owner = chartOwner();
    TPreisklassenWaehlenForm chooser(m_sql, m_dictionary,
                                     priceClassEditorOpener({m_sql, m_dictionary, m_net, m_globals}, owner), owner);
    chooser.rentObjectId = rentObjectId;
    // Takes no argument, so the object has to be set before it, and hasPriceClasses is tested only
    // after it.
    chooser.loadPriceClasses();
    if (!chooser.hasPriceClasses)
        return false;
    chooser.setHeader(QStringLiteral("Preisklasse bearbeiten..."),
                      QStringLiteral("wählen Sie die Preisklasse die bearbeitet werden soll."));
    chooser.showModal();
    return true;
}

void MainChartDialogs::cancelInvoice(int bookingId, const QString &rentObjectName)
{
    InvoiceCancellation cancellation(m_sql, Clock::instance());
    // The manager gets its connection before its instance goes to the form, the same order as in
    // documents().
    DocManager::setMainConnection(&m_sql);
    TCancelInvoiceForm form(cancellation, DocManager::getInstance(), chartOwner());
    form.setBookingId(bookingId);
    form.setRentObjectName(rentObjectName);
    form.showModal();
}

void MainChartDialogs::editGuest(int guestId)
{
    TSystemMainForm host(chartOwner());
    host.setWindowTitle(QStringLiteral("Kunden Bearbeiten"));
    host.setHeader(QStringLiteral("Berabeiten eines Kunden"),
                   QStringLiteral("Hier können Sie den ausgewählten Gast bearbeiten."));
    DocManager::setMainConnection(&m_sql);
    // A named local rather than a temporary, so the services last until the host has closed and
    // the editor's callbacks can still use them.
    const GuestListServices services{m_sql, m_globals, MasterDataDialogs::instance(), DocManager::getInstance(),
                                     m_settings};
    showHosted(host, existingGuestEditor(host, services, guestId));
}

// Selects the owner's row first and opens the host only when there is one; a failed select or an
// unknown number ends the command without a dialog.
void MainChartDialogs::editOwner(int ownerId)
{
    // Table and field names come from the dictionary, not from literals. For owner 7 the text is
    // WHERE, the dictionary's name for ID, then = 7; the number comes from an int and needs no
    // quoting.
    const QString where = QStringLiteral("WHERE ") + m_dictionary.getFieldName(DBTables::OW, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + QString::number(ownerId);
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::OW), QStringLiteral("*"), where) || !m_sql.isDataAvailable())
        return;
    TSystemMainForm host(chartOwner());
    host.setWindowTitle(QStringLiteral("Eigentümer Bearbeiten"));
    host.setHeader(QStringLiteral("Bearbeiten eines Eigentümers"),
                   QStringLiteral("Hier können Sie den ausgewählten Eigentümer bearbeiten."));
    // The editor gets the connection on which the owner's row was just selected. Keep other
    // queries on m_sql from slipping in between the select and this call.
    showHosted(host, MasterDataDialogs::instance().ownerEditor(host, ownerId, m_sql));
}

// Only describes the edit in a request and leaves the dialog to openPriceClassEditor. The name is
// used twice, in quotation marks in the header and as the name itself, which stays read-only here;
// the mode is passed on unchanged.
void MainChartDialogs::editPriceClass(int priceClassId, const QString &name, int mode)
{
    PriceClassEditRequest request;
    request.windowCaption = QStringLiteral("Preisklasse bearbeiten");
    request.headerCaption = QStringLiteral("Bearbeiten der Preisklasse \"") + name + QLatin1Char('"');
    request.headerComment = QStringLiteral("Hier können Sie Änderungen an der Preisklasse vornehmen.");
    request.name = name;
    request.mode = mode;
    request.priceClassId = priceClassId;
    request.nameReadOnly = true;
    openPriceClassEditor({m_sql, m_dictionary, m_net, m_globals}, request, chartOwner());
}

void MainChartDialogs::editCureCharge(int groupId)
{
    // The group's number is handed over as text, so 12 becomes "12".
    showKurtaxenmodulForGroup(chartOwner(), {m_sql, m_globals, m_net, m_settings.askBefore}, QString::number(groupId));
}

void MainChartDialogs::assignGuest(int bookingId)
{
    TGastWaehlenForm chooser(m_sql, m_globals, MasterDataDialogs::instance(), m_settings, chartOwner());
    chooser.setWindowTitle(QStringLiteral("Gast zuweisen..."));
    chooser.BookingId = bookingId;
    // Takes no argument; the booking's number is set before it, and both precede showModal. The
    // caller learns nothing of the outcome, as the method returns no value.
    chooser.useAssignGuestToBooking();
    chooser.showModal();
}

void MainChartDialogs::assignCureCharge(int bookingId)
{
    TKurtaxeWaehlenForm chooser(chartOwner(), m_sql);
    chooser.bookingId = bookingId;
    chooser.showModal();
}

void MainChartDialogs::assignCompany(int bookingId)
{
    TCompanyWaehlenForm chooser(m_sql, m_globals.companyRecords(), chartOwner());
    chooser.setBookingId(bookingId);
    chooser.showModal();
}

// Uses the same chooser as editPriceClassesOf, but with a booking and in assign mode. The result
// has the same meaning: false when the object has no price classes and nothing was shown, true
// once the chooser has closed, whether or not a class was assigned.
bool MainChartDialogs::assignPriceClass(int rentObjectId, int bookingId)
{
    QWidget *owner = chartOwner();
    TPreisklassenWaehlenForm chooser(m_sql, m_dictionary,
                                     priceClassEditorOpener({m_sql, m_dictionary, m_net, m_globals}, owner), owner);
    chooser.rentObjectId = rentObjectId;
    chooser.bookingId = bookingId;
    chooser.loadPriceClasses();
    // Set before the dialog is shown; when there are no price classes it has no effect beyond this
    // chooser, which is dropped at the return below.
    chooser.setAssignMode();
    if (!chooser.hasPriceClasses)
        return false;
    chooser.setHeader(QStringLiteral("Preisklasse zuweisen..."),
                      QStringLiteral("wählen Sie die Preisklasse die zugewiesen werden soll."));
    chooser.showModal();
    return true;
}

void MainChartDialogs::changeVat(int bookingId)
{
    // Must outlive the form, which works with what change() returns; declared first, it is
    // destroyed last.
    ProgramVatRateChange change(m_sql, m_net, m_globals, Clock::instance());
    TChangeMwstForm form(change.change(), chartOwner());
    form.setBookingId(bookingId);
    form.showModal();
}
