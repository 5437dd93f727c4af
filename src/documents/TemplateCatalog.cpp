/*
 * Finds a template's type by its path in two steps, each with its own query on the same KxSQL. The
 * rental object's own documents come first: they are a whole table packed as text into one column,
 * so TMiniDB takes it apart and the rows are searched here. The global template table is asked
 * only when that search gives an empty type, and there the database does the matching.
 */
#include "documents/TemplateCatalog.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"

namespace {

QString firstValue(KxSQL &sql, const QString &column)
{
    if (!sql.isDataAvailable())
        return {};
    KxDataSet &rows = sql.getDataSet();
    rows.first();
    return rows.fieldByName(column).asString();
}

// The Type of the object's own document stored with that Pfad.
QString ownType(KxSQL &sql, const DBAdapter &dictionary, qint64 rentObjectId, const QString &templatePath)
{
    const QString documents = dictionary.getFieldName(DBTables::RO, QStringLiteral("DOCUMENTS"));
    if (!sql.Select(dictionary.getTableName(DBTables::RO), documents,
                    QStringLiteral("WHERE %1 = %2")
                        .arg(dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")))
                        .arg(rentObjectId)))
        return {};
    TMiniDB own;
    own.WriteRawText(firstValue(sql, documents));
    const QStringList fields = own.GetFieldNamesText();
    // Column names match whatever their case, while the paths further down must match exactly.
    const auto field = [&fields](const QString &name) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype path = field(QStringLiteral("Pfad"));
    const qsizetype type = field(QStringLiteral("Type"));
    // A missing column has the index -1, and then no row is looked at.
    for (qsizetype r = 0; path >= 0 && type >= 0 && r < own.GetRecordCount(); ++r) {
        const QStringList values = own.GetRecordText(r);
        if (values.value(path) == templatePath)
            return values.value(type);
    }
    return {};
}

QString globalType(KxSQL &sql, const DBAdapter &dictionary, const QString &templatePath)
{
    const QString type = dictionary.getFieldName(DBTables::DC, QStringLiteral("TYPE"));
    // The path stands between quotes in the statement and so needs its slashes added; the id of
    // the other query is a number.
    if (!sql.Select(dictionary.getTableName(DBTables::DC), type,
                    QStringLiteral("WHERE %1 = '%2'")
                        .arg(dictionary.getFieldName(DBTables::DC, QStringLiteral("PATH")), sql.addSlashes(templatePath))))
        return {};
    return firstValue(sql, type);
}

} // namespace

QString catalogedTemplateType(KxSQL &sql, qint64 rentObjectId, const QString &templatePath)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString own = ownType(sql, dictionary, rentObjectId, templatePath);
    // An own entry with the path but an empty type also falls through to the global templates.
    return own.isEmpty() ? globalType(sql, dictionary, templatePath) : own;
}
