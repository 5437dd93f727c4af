/*
 * Carries one request file through a chain of steps: read and decode, cut out the data text, split
 * it into fields, check them, draw an id, insert the row. A step that fails returns at once with
 * its own reason, so later steps can rely on what earlier ones established. The order matters: the
 * counts are packed into a list text only after the field check has passed them, and the number is
 * drawn last before the insert.
 */
#include "requests/RequestFileImporter.h"

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/TextCodec.h"
#include "requests/RequestDataText.h"
#include "requests/RequestFields.h"

#include <QFile>
#include <variant>

namespace {

// The decoded text of the file, or why it cannot be read.
std::variant<QString, RequestImport> readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return RequestImport::refused(QStringLiteral("Die Anfragedatei %1 gibt es nicht.").arg(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return RequestImport::refused(QStringLiteral("Die Anfragedatei %1 kann nicht gelesen werden.").arg(fileName));
    // Asks for one byte more than allowed, 16385, so a file of exactly 16384 bytes passes while a
    // longer one shows itself without being read whole.
    const QByteArray bytes = file.read(RequestFileImporter::MaxFileSize + 1);
    if (bytes.size() > RequestFileImporter::MaxFileSize)
        return RequestImport::refused(QStringLiteral("Die Anfragedatei ist größer als 16 KiB."));
    return TextCodec::decodeTextFile(bytes);
}

// The passengers as a list text; an empty count is stored as "0".
QString passengers(const QStringList &fields)
{
    TMiniDB table;
    table.CreateDBText({QStringLiteral("DESCRIPTION"), QStringLiteral("VALUE")});
    for (int index = RequestFields::FirstCount; index < RequestFields::Message; ++index) {
        const QString &count = fields[index];
        // Field 18 takes name 0, "Erwachsene", and field 21 takes name 3, "Haustiere".
        table.NewRecordText({QLatin1String(RequestFields::CountNames[index - RequestFields::FirstCount]),
                             count.isEmpty() ? QStringLiteral("0") : count});
    }
    return table.RawText();
}

} // namespace

RequestImport RequestFileImporter::import(const QString &fileName)
{
    const auto text = readFile(fileName);
    // readFile puts a RequestImport into the variant only to refuse the file, so finding one ends
    // the import.
    if (const auto *refusal = std::get_if<RequestImport>(&text))
        return *refusal;
    const std::optional<QString> dataText = requestDataText(std::get<QString>(text));
    if (!dataText)
        return RequestImport::refused(QStringLiteral("Die Anfragedatei hat keinen Abschnitt \"Data\"."));
    const std::optional<QStringList> fields = RequestFields::split(*dataText);
    if (!fields)
        return RequestImport::refused(QStringLiteral("Die Anfrage hat keine 23 durch \"|\" getrennten Felder."));
    const QString problem = RequestFields::problem(*fields, m_dictionary);
    if (!problem.isEmpty())
        return RequestImport::refused(problem);

    const int id = m_ids.getNextId(QStringLiteral("RE"));
    if (id < 0)
        return RequestImport::refused(QStringLiteral("Keine neue Nummer aus dem Zähler \"RE\"."));
    if (!insert(id, *fields))
        return RequestImport::refused(QStringLiteral("Die Anfrage konnte nicht gespeichert werden."));
    return {true, id, QString()};
}

bool RequestFileImporter::insert(int id, const QStringList &fields)
{
    const auto column = [this](const char *key) { return m_dictionary.getFieldName(DBTables::RE, QLatin1String(key)); };
    const int builder = m_sql.CreateInsertQuery();
    // Only the ID carries the prefix "N:"; the other columns are added by their plain names.
    m_sql.AddToInsertQuery(builder, QStringLiteral("N:") + column("ID"), QString::number(id));
    for (int index = 0; index < RequestFields::FirstCount; ++index)
        m_sql.AddToInsertQuery(builder, column(RequestFields::TextColumns[index]), fields[index]);
    m_sql.AddToInsertQuery(builder, column("PASSENGERS"), passengers(fields));
    m_sql.AddToInsertQuery(builder, column("MESSAGE"), fields[RequestFields::Message]);
    // The outcome is kept in a variable so that the builder is freed after a failed insert too.
    const bool stored = m_sql.ExecuteInsertQuery(builder, m_dictionary.getTableName(DBTables::RE), QString());
    m_sql.FreeInsertQuery(builder);
    return stored;
}
