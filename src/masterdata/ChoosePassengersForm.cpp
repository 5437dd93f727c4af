/*
 * Lists the people stored with one guest together with those already chosen, and turns the ticks
 * back into a comma-joined id text. Each showing reads guestId and passengerIds afresh in
 * loadPassengers(), so both must be set before the dialog is shown. Both buttons then run
 * btnSelectClick(), which overwrites passengerIds; only the modal result tells the caller whether
 * the new text counts.
 */
#include "masterdata/ChoosePassengersForm.h"

#include "ui_ChoosePassengersForm.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "masterdata/PassengerIds.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"

#include <algorithm>

namespace {

QString column(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::CU, QString::fromLatin1(key));
}

} // namespace

TChoosePassengersForm::TChoosePassengersForm(KxSQL &sql, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TChoosePassengersForm>()), m_sql(sql)
{
    m_ui->setupUi(this);
    m_ui->XPWizardHeader1->addCaption(QStringLiteral("Mitreisende auswählen"));
    m_ui->XPWizardHeader1->addComment(QStringLiteral(
        "wählen Sie die Mitreisenden für diese Belegung aus, die bei dem ausgewählten Gast hinterlegt sind"));
    m_ui->LVPassengers->setColumnWidth(1, 290);
    setButtonModalResult(m_ui->btnSelect, ModalResult::Ok);
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    connectCommand(m_ui->btnSelect, &QPushButton::clicked, this, &TChoosePassengersForm::btnSelectClick);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TChoosePassengersForm::btnSelectClick);
}

TChoosePassengersForm::~TChoosePassengersForm() = default;

void TChoosePassengersForm::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        loadPassengers();
        m_ui->Button1->setFocus();
    });
}

std::optional<std::pair<QString, QString>> TChoosePassengersForm::guestRow(const QString &id)
{
    // toInt() turns the id into a plain number before it enters the statement; text that does not
    // fit an int becomes 0. The field positions read below follow the order of this column list.
    if (!m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::CU),
                      column("ID") + QLatin1Char(',') + column("NAME") + QLatin1Char(',') + column("FIRSTNAME"),
                      QStringLiteral("WHERE ") + column("ID") + QStringLiteral(" = ") + QString::number(id.toInt()) +
                          QStringLiteral(" ORDER BY ") + column("NAME")) ||
        !m_sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &row = m_sql.getDataSet();
    row.first();
    return std::pair{row.field(0).asString(),
                     row.field(1).asString() + QStringLiteral(", ") + row.field(2).asString()};
}

void TChoosePassengersForm::loadPassengers()
{
    m_ui->LVPassengers->clear();
    QString stored;
    if (m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::CU), column("PASSENGERS"),
                     QStringLiteral("WHERE ") + column("ID") + QStringLiteral(" = ") + QString::number(guestId)) &&
        m_sql.getRecordCount() > 0) {
        // The text is copied out at once because guestRow() runs its own Select on the same
        // connection for each id and replaces this result.
        m_sql.getDataSet().first();
        stored = m_sql.getDataSet().field(0).asString();
    }
    // Empty or non-numeric pieces would make the statement malformed: they are skipped.
    QStringList offered = PassengerIds::numericPieces(stored);
    const QStringList chosen = PassengerIds::numericPieces(passengerIds);
    // Chosen ids the guest no longer has stored stay on offer. With 4 and 7 stored and 7 and 9
    // chosen, the list offers 4, 7, 9 and ticks 7 and 9.
    for (const QString &id : chosen) {
        if (!offered.contains(id))
            offered << id;
    }
    for (const QString &id : std::as_const(offered)) {
        const auto row = guestRow(id);
        // An id whose guest row is gone gets no line, so it also drops out of passengerIds at the
        // next button press.
        if (!row)
            continue;
        // The tree owns the item, and clear() deletes it on the next load. Column 0 carries both
        // the check box and the id that btnSelectClick() reads back.
        auto *item = new QTreeWidgetItem(m_ui->LVPassengers, {row->first, row->second});
        const bool ticked = std::any_of(chosen.begin(), chosen.end(),
                                        [&](const QString &p) { return p.toInt() == id.toInt(); });
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void TChoosePassengersForm::btnSelectClick()
{
    // With nothing ticked the joined text is empty, which loadPassengers() reads as no one chosen.
    QStringList ticked;
    for (int i = 0; i < m_ui->LVPassengers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_ui->LVPassengers->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked << item->text(0);
    }
    passengerIds = ticked.join(QLatin1Char(','));
}
