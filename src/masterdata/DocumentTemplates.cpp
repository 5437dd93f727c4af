/*
 * Maps rows of the template table to DocumentTemplate values and back, with table and column names
 * taken from the dictionary. Adding draws an id from the shared id source first, while changing
 * and deleting find their row through idCondition(). Paths are converted on a copy just before
 * writing, so callers should go on with the returned template and not with the one they passed in.
 */
#include "masterdata/DocumentTemplates.h"

#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "platform/StrToInt.h"

namespace {

const QString CounterName = QStringLiteral("DC");

} // namespace

int copiesOf(const DocumentTemplate &document)
{
    // The text is converted twice with different fallbacks to tell a real zero from a failed
    // conversion. "0" gives 0 both times and is returned; "abc" gives 0 and then 1, which raises
    // the error.
    const int copies = SafeStrToInt(document.copies, 0);
    if (copies == 0 && SafeStrToInt(document.copies, 1) == 1)
        throw ConversionError(u'\'' + document.copies + QStringLiteral("' ist kein gültiger Integerwert"));
    return copies;
}

QString storedTemplatePath(const QString &path)
{
    // Example: Vorlagen\Brief.odt is stored as Vorlagen/Brief.odt.
    return ReplaceChar(path, u'\\', u'/');
}

DocumentTemplates::DocumentTemplates(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids)
    : m_sql(sql), m_dictionary(dictionary), m_ids(ids)
{
}

QString DocumentTemplates::column(const QString &key) const
{
    return m_dictionary.getFieldName(DBTables::DC, key);
}

QString DocumentTemplates::idCondition(const QString &id) const
{
    // The id arrives as text, and only its converted number enters the statement: "12" ends in "=
    // 12", while an empty or non-numeric id ends in "= -1".
    const qint64 number = SafeStrToInt64(id, -1);
    return QStringLiteral("WHERE ") + column(QStringLiteral("ID")) + QStringLiteral(" = ") + QString::number(number);
}

QList<DocumentTemplate> DocumentTemplates::load()
{
    QList<DocumentTemplate> documents;
    m_sql.Select(m_dictionary.getTableName(DBTables::DC), QStringLiteral("*"),
                 QStringLiteral(" ORDER BY ") + column(QStringLiteral("NAME")));
    if (!m_sql.isDataAvailable())
        return documents;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        // The values fill the struct by position, so their order must match its declaration. All
        // five are QString, and a swapped pair would still compile.
        documents << DocumentTemplate{rows.fieldByName(column(QStringLiteral("NAME"))).asString(),
                                      rows.fieldByName(column(QStringLiteral("TYPE"))).asString(),
                                      rows.fieldByName(column(QStringLiteral("PATH"))).asString(),
                                      rows.fieldByName(column(QStringLiteral("COPYS"))).asString(),
                                      rows.fieldByName(column(QStringLiteral("ID"))).asString()};
    }
    return documents;
}

DocumentTemplate DocumentTemplates::add(const DocumentTemplate &document)
{
    DocumentTemplate stored = document;
    stored.path = storedTemplatePath(document.path);
    // The id is drawn before the insert query is created, so the early return has no query to
    // free.
    const int id = m_ids.getNextId(CounterName);
    if (id == -1) {
        stored.id.clear();
        return stored;
    }
    stored.id = QString::number(id);
    const int query = m_sql.CreateInsertQuery();
    m_sql.AddToInsertQuery(query, QStringLiteral("N:") + column(QStringLiteral("ID")), stored.id);
    m_sql.AddToInsertQuery(query, column(QStringLiteral("NAME")), stored.name);
    m_sql.AddToInsertQuery(query, column(QStringLiteral("TYPE")), stored.type);
    m_sql.AddToInsertQuery(query, column(QStringLiteral("PATH")), stored.path);
    m_sql.AddToInsertQuery(query, column(QStringLiteral("COPYS")), stored.copies);
    m_sql.ExecuteInsertQuery(query, m_dictionary.getTableName(DBTables::DC), QString());
    m_sql.FreeInsertQuery(query);
    return stored;
}

std::optional<DocumentTemplate> DocumentTemplates::update(const DocumentTemplate &document)
{
    DocumentTemplate stored = document;
    stored.path = storedTemplatePath(document.path);
    const int query = m_sql.CreateUpdateQuery();
    m_sql.AddToUpdateQuery(query, column(QStringLiteral("NAME")), stored.name);
    m_sql.AddToUpdateQuery(query, column(QStringLiteral("TYPE")), stored.type);
    m_sql.AddToUpdateQuery(query, column(QStringLiteral("PATH")), stored.path);
    m_sql.AddToUpdateQuery(query, column(QStringLiteral("COPYS")), stored.copies);
    const bool written = updateRecord(m_sql, DBTables::DC, [&] {
        return m_sql.ExecuteUpdateQuery(query, m_dictionary.getTableName(DBTables::DC), idCondition(stored.id));
    });
    // The query is freed before the result is looked at, so a refused update releases it as well.
    m_sql.FreeUpdateQuery(query);
    if (!written)
        return std::nullopt;
    return stored;
}

bool DocumentTemplates::remove(const QString &id)
{
    // Only a refusal counts as failure. Any other outcome of writeRecord() returns true, so the
    // caller can take the template off its list.
    return writeRecord(m_sql, DBTables::DC, [&] {
               return m_sql.Delete(m_dictionary.getTableName(DBTables::DC), idCondition(id));
           }) != RecordWrite::Refused;
}
