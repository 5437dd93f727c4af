/*
 * Exports guests as CSV in three separate steps: lines reads the guests and joins their fields,
 * csvFileBytes encodes the lines, and writeCsvFile puts the bytes on disk. The caller hands each
 * result on to the next step, so the file is touched just when its content is complete in memory.
 */
#include "masterdata/GuestCsvExport.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/TextCodec.h"

#include <QSaveFile>

using namespace DBTables;

GuestCsvExport::GuestCsvExport(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

QStringList GuestCsvExport::lines(const QStringList &keys, bool header, const QString &separator,
                                  const QStringList &guestIds,
                                  const std::function<void(int position, int count)> &progress) const
{
    QStringList lines;
    // The trailing separator matches the data lines: the keys NAME and CITY with ";" give
    // "NAME;CITY;".
    if (header)
        lines << keys.join(separator) + separator;
    // Built in the order of keys, so field positions in the result line up with the header.
    QStringList columns;
    for (const QString &key : keys)
        columns << m_dictionary.getFieldName(CU, key);
    const QString table = m_dictionary.getTableName(CU);
    const QString idColumn = m_dictionary.getFieldName(CU, QStringLiteral("ID"));
    const int count = static_cast<int>(guestIds.size());
    for (int position = 0; position < count; ++position) {
        // Only a whole number reaches the statement; anything else names no guest.
        bool isNumber = false;
        const qint64 id = guestIds[position].trimmed().toLongLong(&isNumber);
        if (isNumber && m_sql.Select(table, columns.join(u','),
                                     QStringLiteral(" WHERE ") + idColumn + u'=' + QString::number(id))) {
            KxDataSet &rows = m_sql.getDataSet();
            rows.first();
            if (!rows.eof()) {
                QString line;
                for (int field = 0; field < columns.size(); ++field)
                    line += rows.field(field).asString() + separator;
                lines << line;
            }
        }
        // Also reported for an id that gave no line, so the count runs to its end.
        if (progress)
            progress(position, count);
    }
    return lines;
}

QByteArray csvFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += TextCodec::fromUnicode(line, "WINDOWS-1252") + "\r\n";
    return bytes;
}

std::optional<QString> writeCsvFile(const QString &fileName, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves
    // an existing file as it was. A short write counts as a failure.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
