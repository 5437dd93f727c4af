/*
 * Shows the stored release date of one booking and replaces it with the day picked. The id must be
 * set before the dialog is shown, since the first activation already reads the row. Reading and
 * writing share one WHERE condition built from that id, so both address the same row.
 */
#include "chart/FreigabedatumAendern.h"

#include "ui_FreigabedatumAendern.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "widgets/FontScaledPlacement.h"

#include <QEvent>

namespace {

QString bookingsTable()
{
    return DBAdapter::getInstance().getTableName(DBTables::AS);
}

QString bookingColumn(const QString &key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::AS, key);
}

// Shared by the Select and the Update; the id goes in as a quoted value.
QString condition(KxSQL &sql, int bookingId)
{
    return QStringLiteral("WHERE ") + bookingColumn(QStringLiteral("ID")) + u'=' +
           sql.quotedValue(QString::number(bookingId));
}

} // namespace

TFreigabedatumAendern::TFreigabedatumAendern(KxSQL &sql, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TFreigabedatumAendern>()), m_sql(sql)
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    setWindowFlag(Qt::Tool);
    m_ui->dtNewFreedate->setDisplayFormat(FormatSettings::current().shortDateFormat);
    const QDateTime now = civilDateTime(Clock::instance().civilSeconds());
    // The picker starts at the civil clock's today, not at the stored release date, which appears
    // separately in edOldDate.
    m_ui->dtNewFreedate->setDate(now.date());
    m_ui->dtNewFreedate->setTime(now.time());
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TFreigabedatumAendern::Button1Click);
    centreOverMainWindow(*this);
}

TFreigabedatumAendern::~TFreigabedatumAendern() = default;

bool TFreigabedatumAendern::event(QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::WindowActivate)
            FormActivate();
        return ModalDialog::event(event);
    });
}

// When the statement fails or the booking has no row, the field keeps the text it had.
void TFreigabedatumAendern::FormActivate()
{
    const QString freeDate = bookingColumn(QStringLiteral("FREEDATE"));
    if (!m_sql.Select(bookingsTable(), freeDate + u',' + bookingColumn(QStringLiteral("ID")),
                      condition(m_sql, m_bookingId)) ||
        !m_sql.isDataAvailable())
        return;
    // 0 stands for no release date, as does a text that is no number; both show as " - ".
    const int64_t seconds = SafeStrToInt64(m_sql.getDataSet().fieldByName(freeDate).asString(), 0);
    m_ui->edOldDate->setText(seconds != 0 ? shortDateText(civilDate(seconds)) : QStringLiteral(" - "));
}

void TFreigabedatumAendern::Button1Click()
{
    // Only the date part is taken, so the time preset in the constructor does not reach the
    // database.
    const int64_t day = civilSecondsOf(m_ui->dtNewFreedate->date());
    const bool written = updateRecord(m_sql, DBTables::AS, [&] {
        // Columns and values pair up by position: FREE gets "0" and FREEDATE the day in civil
        // seconds, as text.
        return m_sql.Update(bookingsTable(),
                            {bookingColumn(QStringLiteral("FREE")), bookingColumn(QStringLiteral("FREEDATE"))},
                            {QStringLiteral("0"), QString::number(day)}, condition(m_sql, m_bookingId));
    });
    // Not written: the dialog stays open with the chosen day, the reason told.
    if (!written)
        setModalResult(ModalResult::None);
}
