/*
 * Lets the user tick rental objects and empties the DOCUMENTS column of the ticked ones in a
 * single update. The rows of the tree widget are the only store between loading and writing:
 * loadRentObjects puts each ID as text into column 1, and checkedIds reads it back from there.
 * Loading appends without clearing, so a second call would list the objects twice.
 */
#include "documents/LoeschenIn.h"

#include "ui_LoeschenIn.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "platform/CommandConnect.h"

namespace {

// The full name serves both in the select and as the key for fieldByName, so both must come from
// here.
QString fullColumn(const char *key)
{
    return DBAdapter::getInstance().getFullFieldName(DBTables::RO, QString::fromLatin1(key));
}

} // namespace

TLoeschenIn::TLoeschenIn(KxSQL &sql, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TLoeschenIn>()), m_sql(sql)
{
    m_ui->setupUi(this);
    m_ui->XPWizardHeader1->addCaption(QStringLiteral("Dokumente löschen..."));
    m_ui->XPWizardHeader1->addComment(QStringLiteral("...in Vermietobjekte"));
    m_ui->lvVObjekte->setColumnWidth(0, 200);
    m_ui->lvVObjekte->setColumnWidth(1, 35);
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TLoeschenIn::Button4Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TLoeschenIn::Button3Click);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TLoeschenIn::Button1Click);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TLoeschenIn::~TLoeschenIn() = default;

void TLoeschenIn::loadRentObjects()
{
    const QString id = fullColumn("ID");
    const QString name = fullColumn("NAME");
    // A failed select leaves the list empty, and confirming then writes nothing.
    if (!m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::RO), id + u',' + name,
                      QStringLiteral("ORDER BY ") + name))
        return;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        auto *row =
            new QTreeWidgetItem(m_ui->lvVObjekte, {rows.fieldByName(name).asString(), rows.fieldByName(id).asString()});
        row->setCheckState(0, Qt::Unchecked);
    }
}

void TLoeschenIn::checkAll(Qt::CheckState state)
{
    for (int i = 0; i < m_ui->lvVObjekte->topLevelItemCount(); ++i)
        m_ui->lvVObjekte->topLevelItem(i)->setCheckState(0, state);
}

void TLoeschenIn::Button4Click()
{
    checkAll(Qt::Checked);
}

void TLoeschenIn::Button3Click()
{
    checkAll(Qt::Unchecked);
}

QList<qint64> TLoeschenIn::checkedIds() const
{
    QList<qint64> ids;
    for (int i = 0; i < m_ui->lvVObjekte->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_ui->lvVObjekte->topLevelItem(i);
        bool isNumber = false;
        // Text that is not a whole number converts to 0 with isNumber false; the flag keeps such a
        // row from adding ID 0 to the update.
        const qint64 id = row->text(1).toLongLong(&isNumber);
        if (row->checkState(0) == Qt::Checked && isNumber)
            ids << id;
    }
    return ids;
}

void TLoeschenIn::Button1Click()
{
    const QList<qint64> ids = checkedIds();
    // Nothing checked: the dialog closes without a statement.
    if (ids.isEmpty())
        return;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    QStringList terms;
    // One equality term per ID, joined with OR below: checked IDs 4 and 9 give two terms, and the
    // statement touches just those two records.
    for (qint64 id : ids)
        terms << dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")) + QStringLiteral(" = ") +
                     QString::number(id);
    const int update = m_sql.CreateUpdateQuery();
    // An empty text, not NULL: an empty template list.
    m_sql.AddToUpdateQuery(update, dictionary.getFieldName(DBTables::RO, QStringLiteral("DOCUMENTS")), QString());
    // Every checked list is emptied, or none: a rental object deleted elsewhere keeps the others
    // as they are, told once no transaction waits on the message; its Ok is undone by it.
    RecordWrite cleared = RecordWrite::Refused;
    {
        KxSqlTransaction transaction(m_sql);
        cleared = checkRecordWrite(
            m_sql,
            [&] {
                return m_sql.ExecuteUpdateQuery(update, dictionary.getTableName(DBTables::RO),
                                                QStringLiteral("WHERE ") + terms.join(QStringLiteral(" OR ")));
            },
            int(ids.size()));
        // Any result other than Written leaves the block without a commit.
        if (cleared == RecordWrite::Written)
            transaction.commit();
    }
    // The query is freed whatever the result was; the early return for an empty selection comes
    // before it is created, so nothing is left over there.
    m_sql.FreeUpdateQuery(update);
    tellRecordWrite(DBTables::RO, cleared);
}
