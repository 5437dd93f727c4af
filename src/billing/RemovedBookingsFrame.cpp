/*
 * Lets the user pick a period and booking types and lists the removed bookings that match. The
 * constructor prepares the columns and a default period; the button leads to doSearch, which
 * gathers the controls into a RemovedBookingsCriteria, has RemovedBookingsSearch run it and turns
 * each item found into a tree row.
 */
#include "billing/RemovedBookingsFrame.h"

#include "ui_RemovedBookingsFrame.h"

#include "billing/RemovedBookingsSearch.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"

namespace {

// In the order of the texts that doSearch puts into a row; the seventh column gets an empty text.
constexpr int ColumnWidths[] = {130, 80, 120, 100, 100, 120, 100};

} // namespace

TRemovedBookingsFrame::TRemovedBookingsFrame(KxSQL &sql, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TRemovedBookingsFrame>()), m_sql(sql)
{
    m_ui->setupUi(this);
    for (int column = 0; column < int(std::size(ColumnWidths)); ++column)
        m_ui->lvRemovedBookings->setColumnWidth(column, ColumnWidths[column]);
    // Today comes from the program's Clock, not from QDate, so both pickers follow whatever clock
    // is installed.
    const QDate today = civilDate(Clock::instance().civilSeconds());
    for (QDateEdit *picker : {m_ui->Startdate, m_ui->Enddate})
        picker->setDisplayFormat(FormatSettings::current().shortDateFormat);
    m_ui->Startdate->setDate(today);
    // Both ends count, so six days on makes a week: from the 1st the period runs to the 7th.
    m_ui->Enddate->setDate(today.addDays(6));
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TRemovedBookingsFrame::Button1Click);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TRemovedBookingsFrame::~TRemovedBookingsFrame() = default;

void TRemovedBookingsFrame::Button1Click()
{
    doSearch();
}

RemovedBookingsCriteria TRemovedBookingsFrame::criteria() const
{
    RemovedBookingsCriteria criteria;
    criteria.start = civilSecondsOf(m_ui->Startdate->date());
    criteria.end = civilSecondsOf(m_ui->Enddate->date());
    criteria.byRemoveDate = m_ui->cbDeleteDate->isChecked();
    criteria.cancellations = m_ui->cbStorno->isChecked();
    criteria.reservations = m_ui->cbRes->isChecked();
    criteria.blocks = m_ui->cbBlock->isChecked();
    criteria.allotments = m_ui->cbCont->isChecked();
    return criteria;
}

void TRemovedBookingsFrame::doSearch()
{
    // Cleared before the check, so that a refused search does not leave the rows of the previous
    // one standing.
    m_ui->lvRemovedBookings->clear();
    const RemovedBookingsCriteria chosen = criteria();
    // The search relies on this check: without a type its filter would be an empty pair of
    // parentheses, which is no valid SQL.
    if (!chosen.anyType()) {
        DialogService::instance().captionedMessageBox(
            MessageKind::Error, QStringLiteral("Fehler aufgetreten"),
            QStringLiteral("Sie haben keinen Buchungstypen gewählt.\nBitte wählen Sie die Buchungstypen, nach denen "
                           "gesucht werden soll."),
            buttonBit(MessageButton::Ok));
        return;
    }
    const RemovedBookingsResult result = RemovedBookingsSearch::run(m_sql, chosen);
    for (const RemovedBookingItem &item : result.items) {
        // The tree given as parent takes ownership of the item and shows it as a new last row.
        new QTreeWidgetItem(m_ui->lvRemovedBookings, {item.removeDate, item.type, item.rentObject, item.arrival,
                                                      item.departure, item.guest, QString()});
    }
    // Shown after the rows are filled in, as the items read before the unreadable row stay in the
    // list.
    if (!result.error.isEmpty())
        DialogService::instance().messageBox(MessageKind::Error, result.error, buttonBit(MessageButton::Ok));
}
