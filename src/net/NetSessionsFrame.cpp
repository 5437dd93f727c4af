#include "net/NetSessionsFrame.h"

#include "ui_NetSessionsFrame.h"

#include "app/SystemValues.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/OwnStep.h"
#include "net/NetControl.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "widgets/FontScaledPlacement.h"

#include <QDateTime>

namespace {

enum Column { NameColumn, StartColumn, IdColumn, TimeServerColumn };

// Both tables have a uniqueid column; the session's id is read by position from ncs's, which is
// there also for a session without an nc row.
const QString SessionsStatement = QStringLiteral(
    "SELECT ncs.uniqueid,ncs.time_start,ncs.name,nc.uniqueid,nc.time_server FROM ncs LEFT JOIN nc ON nc.uniqueid = "
    "ncs.uniqueid");

// The local date of a start in real seconds, so a session started just after midnight shows
// its own day.
QString startDate(qint64 seconds)
{
    return shortDateText(QDateTime::fromSecsSinceEpoch(seconds).date());
}

QString messageData(const QString &text)
{
    return QStringLiteral("Nachicht von ") + GetLocalComputerName() + u'\\' + GetLocalUserName() +
           QStringLiteral(" : \r\n") + text;
}

} // namespace

TNetSessionsFrame::TNetSessionsFrame(KxSQL &sql, NetControl &net, QWidget *owner)
    : QFrame(owner), m_ui(std::make_unique<Ui::TNetSessionsFrame>()), m_sql(sql), m_net(net), m_timer1(this)
{
    m_ui->setupUi(this);
    // The help beside the message holds fixed lines: the frame grows with a larger font.
    growWithDialogFont(*this);
    m_ui->lvSessions->setColumnWidth(NameColumn, 120);
    m_ui->lvSessions->setColumnWidth(StartColumn, 120);
    m_ui->lvSessions->setColumnWidth(IdColumn, 240);
    m_ui->lvSessions->setColumnWidth(TimeServerColumn, 100);
    m_ui->lvSessions->sortByColumn(NameColumn, Qt::AscendingOrder);
    connectCommand(m_ui->btnSend, &QPushButton::clicked, this, &TNetSessionsFrame::btnSendClick);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(RefreshIntervalMs);
    connectCommand(&m_timer1, &QTimer::timeout, this, &TNetSessionsFrame::Timer1Timer);
    m_timer1.start();
}

TNetSessionsFrame::~TNetSessionsFrame() = default;

// The rows are read before the list changes: a read that fails leaves the list as it was.
void TNetSessionsFrame::loadSessions()
{
    // The user has chosen a recipient: the list stays as it is.
    if (!m_ui->lvSessions->selectedItems().isEmpty())
        return;
    if (!m_sql.Query(SessionsStatement))
        return;
    QList<QTreeWidgetItem *> items;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        auto *item = new QTreeWidgetItem;
        item->setText(NameColumn, rows.field(2).asString());
        item->setText(StartColumn, startDate(rows.field(1).asString().toLongLong()));
        item->setText(IdColumn, rows.field(0).asString());
        item->setText(TimeServerColumn,
                      rows.field(4).asString() == QStringLiteral("1") ? QStringLiteral("Ja") : QStringLiteral("-"));
        items << item;
    }
    m_ui->lvSessions->clear();
    m_ui->lvSessions->addTopLevelItems(items);
}

// The refresh is the program's own step, not the user's command: a database that does not answer
// it is taken again at the next turn and told only in the status bar once the outage lasts. Any
// other failure is told once: the refresh ends there, as it would meet it at every turn.
void TNetSessionsFrame::Timer1Timer()
{
    try {
        OwnStep::run([this] { loadSessions(); });
    } catch (...) {
        m_timer1.stop();
        throw;
    }
}

void TNetSessionsFrame::btnSendClick()
{
    const QString text = m_ui->mmMessage->toPlainText();
    if (text.isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Information, QStringLiteral("Keine Nachricht angegeben."),
                                             buttonBit(MessageButton::Ok));
        return;
    }
    const QList<QTreeWidgetItem *> selected = m_ui->lvSessions->selectedItems();
    if (!selected.isEmpty()) {
        m_net.sendEvent(selected.first()->text(IdColumn), QStringLiteral("MESSAGE"), messageData(text));
    } else {
        for (int i = 0; i < m_ui->lvSessions->topLevelItemCount(); ++i)
            m_net.sendEvent(m_ui->lvSessions->topLevelItem(i)->text(IdColumn), QStringLiteral("MESSAGE"),
                            messageData(text));
    }
    m_ui->mmMessage->clear();
}

void TNetSessionsFrame::focusMessage()
{
    m_ui->mmMessage->setFocus();
}
