/*
 * Offers the owners of the database in a two-column list and writes the chosen one into a
 * booking's row. The constructor wires the controls and calls fillOwners once, so the list shows
 * the owners as they were when the dialog was created. Column 0 carries each owner's id as text,
 * and btnZuweisenClick reads the choice back from there. The booking id comes in separately
 * through its setter and has to be set before an assignment, because the initial -1 counts as no
 * booking.
 */
#include "chart/EigentuemerWaehlenForm.h"

#include "ui_EigentuemerWaehlenForm.h"

#include "app/AppConstants.h"
#include "app/RecordSnapshots.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/StrToInt.h"
#include "widgets/FontScaledPlacement.h"

#include <QHeaderView>

namespace {

constexpr int ErrorIcon = 3;
// Stored in the OWNER column like a real id when "kein Eigentümer" is chosen.
const QString NoOwner = QStringLiteral("-1");

QString ownerColumn(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::OW, QString::fromLatin1(key));
}

QString bookingColumn(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::AS, QString::fromLatin1(key));
}

} // namespace

TEigentuemerWaehlenForm::TEigentuemerWaehlenForm(KxSQL &sql, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TEigentuemerWaehlenForm>()), m_sql(sql)
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    m_ui->LVOwners->setColumnWidth(1, 300);
    m_ui->LVOwners->header()->setSectionsClickable(false);
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    connectCommand(m_ui->btnZuweisen, &QPushButton::clicked, this, &TEigentuemerWaehlenForm::btnZuweisenClick);
    connectCommand(m_ui->LVOwners, &QTreeWidget::itemDoubleClicked, this, &TEigentuemerWaehlenForm::btnZuweisenClick);
    fillOwners();
}

TEigentuemerWaehlenForm::~TEigentuemerWaehlenForm() = default;

QTreeWidget *TEigentuemerWaehlenForm::LVOwners() const
{
    return m_ui->LVOwners;
}

// The "kein Eigentümer" row goes in before the query runs, so it can be chosen even when the
// statement fails or finds no owner.
void TEigentuemerWaehlenForm::fillOwners()
{
    m_ui->LVOwners->clear();
    m_ui->LVOwners->addTopLevelItem(new QTreeWidgetItem(QStringList{NoOwner, QStringLiteral("kein Eigentümer")}));
    const QString id = ownerColumn("ID");
    const QString name = ownerColumn("NAME");
    const QString firstName = ownerColumn("FIRSTNAME");
    const QString city = ownerColumn("CITY");
    if (!m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::OW),
                      QStringList{id, name, firstName, city}.join(u','), QString()))
        return;
    // This is a reference to the component's own result, which the next statement on m_sql
    // replaces; run none inside the loop.
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        // A row with Muster, Eva and Kiel reads "Muster, Eva Kiel"; empty fields leave their
        // separators in place.
        const QString text = rows.fieldByName(name).asString() + QStringLiteral(", ") +
                             rows.fieldByName(firstName).asString() + u' ' + rows.fieldByName(city).asString();
        m_ui->LVOwners->addTopLevelItem(new QTreeWidgetItem(QStringList{rows.fieldByName(id).asString(), text}));
    }
}

void TEigentuemerWaehlenForm::btnZuweisenClick()
{
    const QList<QTreeWidgetItem *> selected = m_ui->LVOwners->selectedItems();
    if (selected.isEmpty())
        return;
    const QString owner = selected.first()->text(0);
    // Without a booking nothing is written, and the dialog stays open after the message.
    if (m_bookingId == -1 || owner.isEmpty()) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
                 QStringLiteral("...Zuweisung nicht erfolgreich!"),
                 QStringLiteral("Der Eigentümer konnte NICHT zugewiesen werden!"), ErrorIcon, DiagButtons::Ok);
        return;
    }
    // The snapshot is read before the update starts. For "kein Eigentümer" the lookup gets -1, for
    // an id text that is no number it gets the fallback 0.
    const QString snapshot = RecordSnapshots::ownerData(m_sql, SafeStrToInt(owner, 0));
    // One statement writes id and snapshot, so the row cannot end up with a new owner beside the
    // previous owner's data.
    const bool assigned = updateRecord(m_sql, DBTables::AS, [&] {
        return m_sql.Update(DBAdapter::getInstance().getTableName(DBTables::AS),
                            {bookingColumn("OWNER"), bookingColumn("OWNER_DATA")}, {owner, snapshot},
                            QStringLiteral("WHERE ") + bookingColumn("ID") + QStringLiteral(" = ") +
                                QString::number(m_bookingId));
    });
    if (assigned)
        setModalResult(ModalResult::Ok);
}
