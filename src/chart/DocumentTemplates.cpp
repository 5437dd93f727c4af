/*
 * Finds the print template for a rental object, by type or by name, and returns its path, with the
 * number of copies passed back through a reference. Templates come from the global table and from
 * the object's own list, a small table stored as text in its DOCUMENTS field; on equal names the
 * own one is preferred. getActiveBookingApp() gives the object name for a booking, from the data
 * kept with the booking or else from the object table. The queries share one KxSQL, so each result
 * is read before the next Select.
 */
#include "chart/DocumentTemplates.h"

#include "chart/IChartDialogFactory.h"
#include "chart/WholeNumber.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/StrToInt.h"

#include <QByteArray>
#include <map>

namespace {

// A template that may be printed: where it came from and what it gives.
struct Candidate {
    // "GL" for a row of the global table, "VO" for a record of the object's own list; the chooser
    // receives it with the name and path.
    QString source;
    QString name;
    QString path;
    // Kept as text so that an empty value can be told from 0: an empty one leaves the caller's
    // number alone.
    QString copies;
};

// By name in byte order, so "B" lists before "a"; a name added again replaces its entry.
using Candidates = std::map<QByteArray, Candidate>;

void add(Candidates &candidates, Candidate candidate)
{
    const QByteArray key = candidate.name.toUtf8();
    // Assignment instead of insertion is what lets a later candidate win, so the order of the
    // add() calls matters. Keys differ by case: "Vertrag" and "vertrag" remain two entries.
    candidates[key] = std::move(candidate);
}

// The own list's records with their fields found by name, whatever their order and case.
class OwnTemplates {
public:
    explicit OwnTemplates(const QString &documents)
    {
        m_table.WriteRawText(documents);
        const QStringList fields = m_table.GetFieldNamesText();
        for (qsizetype i = 0; i < fields.size(); ++i)
            m_fields.try_emplace(fields[i].toUpper(), i);
    }

    qsizetype count() const { return m_table.GetRecordCount(); }
    Candidate at(qsizetype record) const
    {
        const QStringList values = m_table.GetRecordText(record);
        const auto value = [&](const char *field) {
            const auto found = m_fields.find(QString::fromLatin1(field));
            // An unknown field gives an empty string, and so does a record with fewer values than
            // there are fields, through QStringList::value().
            return found == m_fields.end() ? QString() : values.value(found->second);
        };
        return {QStringLiteral("VO"), value("NAME"), value("PFAD"), value("KOPIEN")};
    }
    QString typeAt(qsizetype record) const
    {
        const auto found = m_fields.find(QStringLiteral("TYPE"));
        return found == m_fields.end() ? QString() : m_table.GetRecordText(record).value(found->second);
    }

private:
    TMiniDB m_table;
    std::map<QString, qsizetype> m_fields;
};

// The snapshot's NAME when it is complete: at least one record and exactly 13 fields.
QString snapshotName(const QString &rentObjectData)
{
    TMiniDB snapshot;
    snapshot.WriteRawText(rentObjectData);
    // An empty result sends getActiveBookingApp() on to the object table.
    if (snapshot.GetRecordCount() < 1 || snapshot.GetFieldCount() != 13)
        return {};
    const QStringList fields = snapshot.GetFieldNamesText();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
            return snapshot.GetRecordText(0).value(i);
    }
    return {};
}

} // namespace

DocumentTemplates::DocumentTemplates(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

QString DocumentTemplates::quoted(const QString &value) const
{
    return QLatin1Char('\'') + m_sql.addSlashes(value) + QLatin1Char('\'');
}

// Returns the raw text of the list from the first matching row. An empty string covers a failed
// query, an unknown object and an empty list alike, and callers treat them all as no own
// templates.
QString DocumentTemplates::ownDocuments(const QString &appName, bool onlyWithDocuments)
{
    const QString name = m_dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME"));
    const QString documents = m_dictionary.getFieldName(DBTables::RO, QStringLiteral("DOCUMENTS"));
    QString condition = QStringLiteral("WHERE ") + m_dictionary.getFullFieldName(DBTables::RO, QStringLiteral("NAME")) +
                        QStringLiteral(" = ") + quoted(appName);
    if (onlyWithDocuments)
        condition += QStringLiteral(" AND ") + documents + QStringLiteral(" IS NOT NULL");
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), name + QLatin1Char(',') + documents, condition) ||
        !m_sql.isDataAvailable())
        return {};
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    return rows.fieldByName(documents).asString();
}

QString DocumentTemplates::getAppDocument(const QString &appName, const QString &type, int &copies,
                                          IChartDialogFactory *dialogs)
{
    // Starting from 0 means that a template without a copies value, or no template at all, gives 0
    // instead of the caller's old number.
    copies = 0;
    return getAppDocumentKeepingCopies(appName, type, copies, dialogs);
}

QString DocumentTemplates::getAppDocumentKeepingCopies(const QString &appName, const QString &type, int &copies,
                                                       IChartDialogFactory *dialogs)
{
    Candidates candidates;
    const QString typeColumn = m_dictionary.getFieldName(DBTables::DC, QStringLiteral("TYPE"));
    const QString nameColumn = m_dictionary.getFieldName(DBTables::DC, QStringLiteral("NAME"));
    if (m_sql.Select(m_dictionary.getTableName(DBTables::DC), QStringLiteral("*"),
                     QStringLiteral("WHERE ") + typeColumn + QStringLiteral(" = ") + quoted(type) +
                         QStringLiteral(" ORDER BY ") + nameColumn)) {
        KxDataSet &rows = m_sql.getDataSet();
        const auto text = [&rows, this](const char *key) {
            return rows.fieldByName(m_dictionary.getFieldName(DBTables::DC, QString::fromLatin1(key))).asString();
        };
        for (rows.first(); !rows.eof(); rows.next())
            add(candidates, {QStringLiteral("GL"), text("NAME"), text("PATH"), text("COPYS")});
    }
    // Comes after the loop over the global rows because ownDocuments() runs its own Select on the
    // same m_sql, and because the own templates must be added last to win. A global "Vertrag" with
    // 2 copies and an own one with 1 leave a single candidate, the own one with 1 copy.
    const OwnTemplates own(ownDocuments(appName, true));
    for (qsizetype r = 0; r < own.count(); ++r) {
        if (own.typeAt(r) == type)
            add(candidates, own.at(r));
    }
    if (candidates.empty())
        return {};
    // Stays the choice when there is only one candidate or no dialog factory: the first name in
    // byte order, so "B" before "a".
    const Candidate *chosen = &candidates.begin()->second;
    if (candidates.size() > 1 && dialogs) {
        QList<DocumentChoice> rows;
        for (const auto &[key, candidate] : candidates)
            rows.append({candidate.name, candidate.source, candidate.path});
        const std::optional<QString> caption = dialogs->chooseDocument(rows);
        // The answer is looked up as a key, so the chooser has to return the name unchanged. A
        // cancelled dialog and an unknown name both end without a template, and copies keeps its
        // value.
        const auto found = caption ? candidates.find(caption->toUtf8()) : candidates.end();
        chosen = found == candidates.end() ? nullptr : &found->second;
    }
    if (!chosen)
        return {};
    if (!chosen->copies.isEmpty())
        copies = SafeStrToInt(chosen->copies, 0);
    return chosen->path;
}

// Does not reset copies: the caller's number stays unless a matching template has a copies value
// of its own.
QString DocumentTemplates::getAppDocumentByName(const QString &appName, const QString &name, int &copies)
{
    QString path;
    const OwnTemplates own(ownDocuments(appName, false));
    // The loop runs to the end, so among several own records of this name the last one gives the
    // path, while copies comes from the last one that has a value.
    for (qsizetype r = 0; r < own.count(); ++r) {
        const Candidate candidate = own.at(r);
        if (candidate.name != name)
            continue;
        path = candidate.path;
        if (!candidate.copies.isEmpty())
            copies = SafeStrToInt(candidate.copies, 0);
    }
    // An own record without a path does not end the search; the global table is asked next.
    if (!path.isEmpty())
        return path;
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::DC), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + m_dictionary.getFieldName(DBTables::DC, QStringLiteral("NAME")) +
                          QStringLiteral(" = ") + quoted(name)))
        return path;
    KxDataSet &rows = m_sql.getDataSet();
    const QString pathColumn = m_dictionary.getFieldName(DBTables::DC, QStringLiteral("PATH"));
    const QString copiesColumn = m_dictionary.getFieldName(DBTables::DC, QStringLiteral("COPYS"));
    for (rows.first(); !rows.eof(); rows.next()) {
        path = rows.fieldByName(pathColumn).asString();
        const QString copiesText = rows.fieldByName(copiesColumn).asString();
        if (!copiesText.isEmpty())
            copies = SafeStrToInt(copiesText, 0);
    }
    return path;
}

QString DocumentTemplates::getActiveBookingApp(int bookingId)
{
    // A negative id means no booking, so no statement is run.
    if (bookingId < 0)
        return {};
    const auto a = [this](const char *key) {
        return m_dictionary.getTableName(DBTables::AS) + QLatin1Char('.') +
               m_dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::AS),
                      a("ID") + QLatin1Char(',') + a("RENTOBJECT") + QLatin1Char(',') + a("RENTOBJECT_DATA"),
                      QStringLiteral(" WHERE ") + a("ID") + QStringLiteral("= ") + QString::number(bookingId)) ||
        !m_sql.isDataAvailable())
        return {};
    KxDataSet &booking = m_sql.getDataSet();
    booking.first();
    // The positions follow the select list above: 0 is ID, 1 is RENTOBJECT, 2 is RENTOBJECT_DATA.
    // Changing that list means changing the field() calls too.
    const QString name = snapshotName(booking.field(2).asString());
    if (!name.isEmpty())
        return name;
    // A stored object id that is no whole number cannot name a row: no statement.
    const std::optional<qint64> object = wholeNumberOf(booking.field(1).asString());
    if (!object)
        return {};
    const QString roTable = m_dictionary.getTableName(DBTables::RO);
    const QString roId = roTable + QLatin1Char('.') + m_dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"));
    const QString roName = roTable + QLatin1Char('.') + m_dictionary.getFieldName(DBTables::RO, QStringLiteral("NAME"));
    // By now the booking's row is no longer needed: its object id is held as a number, so this
    // Select may reuse m_sql.
    if (!m_sql.Select(roTable, roId + QLatin1Char(',') + roName,
                      QStringLiteral(" WHERE ") + roId + QStringLiteral("= ") + QString::number(*object)) ||
        !m_sql.isDataAvailable())
        return {};
    KxDataSet &rentObject = m_sql.getDataSet();
    rentObject.first();
    return rentObject.field(1).asString();
}
