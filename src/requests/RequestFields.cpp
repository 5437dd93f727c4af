/*
 * Splits a request's data text at its bars into a fixed number of fields and checks them before
 * they are used. The message comes last and is treated apart: it may hold line breaks and tabs,
 * and the ending of the data text is taken off it.
 */
#include "requests/RequestFields.h"

#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "platform/StrToInt.h"

namespace RequestFields {

namespace {

const QString Separator = QStringLiteral("|");
const QString LineBreak = QStringLiteral("\r\n");

QString message(QString rest)
{
    // A closing bar with its line break is three characters, so "Hallo|" plus CR LF becomes
    // "Hallo". A message that is only a line break becomes empty.
    if (rest.size() >= 3 && rest[rest.size() - 3] == u'|')
        rest.chop(3);
    else if (rest == LineBreak)
        rest.clear();
    return rest;
}

bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

bool holdsControl(const QString &text, const QString &allowed = QString())
{
    for (const QChar c : text) {
        if (isControl(c.unicode()) && !allowed.contains(c))
            return true;
    }
    return false;
}

QString fieldName(int index)
{
    // Count fields follow the text columns, so index FirstCount is the first count name.
    const char *name = index < FirstCount ? TextColumns[index] : CountNames[index - FirstCount];
    return QStringLiteral("Feld %1 (%2)").arg(index).arg(QLatin1String(name));
}

// The characters a column takes; 0 for a column without limit.
int columnLength(const DBAdapter &dictionary, int index)
{
    const QString key = QLatin1String(TextColumns[index]);
    // Falls back to 0, read as no limit, when the column type yields no number.
    return SafeStrToInt(DBAdapter::getVarcharSize(dictionary.getFieldSQLType(DBTables::RE, key)), 0);
}

} // namespace

std::optional<QStringList> split(const QString &dataText)
{
    QStringList fields = SplitByString(Separator, dataText, Message);
    if (fields.size() != Count)
        return std::nullopt;
    fields[Message] = message(fields[Message]);
    return fields;
}

// Expects a list from split(), as it indexes without checking the size. Returns the first problem
// found, or an empty text if there is none.
QString problem(const QStringList &fields, const DBAdapter &dictionary)
{
    for (int index = 0; index < Message; ++index) {
        if (holdsControl(fields[index]))
            return fieldName(index) + QStringLiteral(" enthält ein Steuerzeichen.");
    }
    if (holdsControl(fields[Message], QStringLiteral("\r\n\t")))
        return QStringLiteral("Die Nachricht enthält ein Steuerzeichen.");
    for (int index = 0; index < FirstCount; ++index) {
        const int length = columnLength(dictionary, index);
        // Characters, not UTF-16 units: the columns count code points.
        if (length > 0 && fields[index].toUcs4().size() > length)
            return fieldName(index) + QStringLiteral(" ist länger als %1 Zeichen.").arg(length);
    }
    return QString();
}

} // namespace RequestFields
