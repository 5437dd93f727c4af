/*
 * Offers a print command the global templates stored for a document type and settles on one. The
 * rows of table DC are read into a map ordered by name; a single entry is taken without asking,
 * several go through the modal choice dialog. The caller gets a path and a number of copies, and
 * an empty path covers a failed query, a type without templates and a dialog that closed with
 * nothing selected.
 */
#include "documents/DocumentChooser.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "documents/ChooseDocumentForm.h"
#include "platform/StrToInt.h"

#include <QTreeWidget>

namespace {

const QString GlobalSource = QStringLiteral("GL");

QString column(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::DC, QString::fromLatin1(key));
}

} // namespace

DocumentChooser::DocumentChooser(KxSQL &sql, QWidget *owner) : m_sql(sql), m_owner(owner) {}

TemplateCandidates DocumentChooser::globalTemplates(const QString &type)
{
    TemplateCandidates candidates;
    // The type comes from stored list settings too: it is a quoted value, never statement text.
    if (!m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::DC), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + column("TYPE") + QStringLiteral(" = ") + m_sql.quotedValue(type) +
                          QStringLiteral(" ORDER BY ") + column("NAME")))
        return candidates;
    KxDataSet &rows = m_sql.getDataSet();
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const auto text = [&](const char *key) {
        return rows.fieldByName(dictionary.getFullFieldName(DBTables::DC, QString::fromLatin1(key))).asString();
    };
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString name = text("NAME");
        candidates[name] = TemplateCandidate{GlobalSource, name, text("PATH"), text("COPYS")};
    }
    return candidates;
}

// The result points into the map passed in, so that map has to outlive its use.
const TemplateCandidate *DocumentChooser::choose(const TemplateCandidates &candidates)
{
    TChooseDocumentForm dialog(m_owner);
    QTreeWidget &list = *dialog.LV();
    list.clear();
    for (const auto &[name, candidate] : candidates)
        new QTreeWidgetItem(&list, {name, candidate.source, candidate.path});
    // With the first row selected beforehand, confirming the dialog without a click takes the
    // first name in byte order.
    if (list.topLevelItemCount() > 0)
        list.setCurrentItem(list.topLevelItem(0));
    dialog.showModal();
    const QList<QTreeWidgetItem *> selected = list.selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // Column 0 holds the name, which is also the map's key, so the row leads straight back to its
    // candidate.
    const auto found = candidates.find(selected.constFirst()->text(0));
    return found == candidates.end() ? nullptr : &found->second;
}

QString DocumentChooser::chooseDocument(const QString &type, int &copies)
{
    copies = 0;
    const TemplateCandidates candidates = globalTemplates(type);
    // Points into candidates, which lives until the return has copied the path.
    const TemplateCandidate *taken = nullptr;
    if (candidates.size() == 1)
        taken = &candidates.begin()->second;
    else if (candidates.size() > 1)
        taken = choose(candidates);
    if (!taken)
        return {};
    if (!taken->copies.isEmpty())
        copies = SafeStrToInt(taken->copies, 0);
    return taken->path;
}
