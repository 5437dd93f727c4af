/*
 * Lists templates from a database table and reduces the user's choice, a listed template or a
 * file, to one path. loadDocuments queries by documentType, which therefore has to be set first,
 * and puts the path in the second column, where chosenPath finds it. The radio buttons decide
 * which source counts, and picking a file checks the matching one.
 */
#include "documents/ChooseDocumentFrame.h"

#include "ui_ChooseDocumentFrame.h"

#include "app/WriterDocumentFilters.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "widgets/OpenDialogSafe.h"

namespace {

QString column(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::DC, QString::fromLatin1(key));
}

} // namespace

TChooseDocumentFrame::TChooseDocumentFrame(KxSQL &sql, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TChooseDocumentFrame>()), m_sql(sql)
{
    m_ui->setupUi(this);
    m_ui->LV->setColumnWidth(0, 170);
    m_ui->LV->setColumnWidth(1, 350);
    m_openDialog = new TOpenDialogSafe(this, AppPaths::templatesFolder());
    m_openDialog->setObjectName(QStringLiteral("OpenDialogSafe"));
    m_openDialog->setNameFilters(writerDocumentFilters());
    connectCommand(m_ui->btnSearchDocument, &QPushButton::clicked, this, &TChooseDocumentFrame::btnSearchDocumentClick);
}

TChooseDocumentFrame::~TChooseDocumentFrame() = default;

void TChooseDocumentFrame::loadDocuments()
{
    // Cleared before the query, so a failed Select leaves an empty list and no rows from an
    // earlier call.
    m_ui->LV->clear();
    const QString name = column("NAME");
    const QString path = column("PATH");
    if (!m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::DC), name + u',' + path,
                      QStringLiteral("WHERE ") + column("TYPE") + QStringLiteral(" = ") +
                          m_sql.quotedValue(documentType) + QStringLiteral(" ORDER BY ") + path))
        return;
    KxDataSet &rows = m_sql.getDataSet();
    // Fields 0 and 1 follow the order of the Select, name then path. Each item adds itself to the
    // list, which then owns it.
    for (rows.first(); !rows.eof(); rows.next())
        new QTreeWidgetItem(m_ui->LV, {rows.field(0).asString(), rows.field(1).asString()});
}

QString TChooseDocumentFrame::chosenPath() const
{
    if (m_ui->rbDBDocument->isChecked()) {
        const QList<QTreeWidgetItem *> selected = m_ui->LV->selectedItems();
        // Without a selection the first row counts, which is the first in path order. An empty
        // list has no row 0 and gives a null pointer, hence the empty path below.
        const QTreeWidgetItem *row = selected.isEmpty() ? m_ui->LV->topLevelItem(0) : selected.constFirst();
        return row ? row->text(1) : QString();
    }
    return m_ui->rbSearchDocument->isChecked() ? m_ui->edDocumentPath->text() : QString();
}

void TChooseDocumentFrame::btnSearchDocumentClick()
{
    if (!m_openDialog->execute())
        return;
    // Reached only after a confirmed dialog, so a cancelled search keeps the earlier path and
    // radio button. value(0) gives an empty string if no file is returned.
    m_ui->edDocumentPath->setText(m_openDialog->selectedFiles().value(0));
    m_ui->rbSearchDocument->setChecked(true);
}
