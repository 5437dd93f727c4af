/*
 * Turns the rows of the dialect's query into one German message. Each row adds a description to
 * one list and a conversion statement to another, and the two lists fill the message's two places.
 * An empty query, a failed one and a result without rows all give an empty text, so a caller
 * cannot tell them apart.
 */
#include "db/TextCharacterSets.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <QStringList>

QString TextCharacterSets::advice(KxSQL &sql)
{
    const SqlDialect &dialect = sql.dialect();
    const QString query = dialect.foreignCharacterSetsQuery();
    if (query.isEmpty() || !sql.Query(query))
        return {};
    QStringList named;
    QStringList conversions;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString kind = rows.field(0).asString();
        const QString name = rows.field(1).asString();
        const QString characterSet = rows.field(2).asString();
        // The three texts go into one arg() call, which replaces in a single pass: a name that
        // itself contains "%3" stays as it is.
        named << QStringLiteral("%1 %2 (%3)")
                     .arg(kind == SqlDialect::DatabaseKind ? QStringLiteral("die Datenbank")
                                                           : QStringLiteral("die Tabelle"),
                          name, characterSet);
        conversions << dialect.characterSetConversion(kind, name);
    }
    if (named.isEmpty())
        return {};
    return QStringLiteral("Die Datenbank speichert Texte nicht durchweg im Zeichensatz utf8mb4: %1. Zeichen, die "
                          "diese Zeichensätze nicht kennen (etwa Ł oder 😀), kann sie dort nicht speichern; der Brelvo "
                          "lehnt solche Texte ab, statt sie verändert zu speichern.\n\nBitte lassen Sie den "
                          "Administrator des Datenbankservers die Datenbank und ihre Tabellen nach utf8mb4 umstellen "
                          "(vorher eine Sicherung anlegen):\n\n%2")
        .arg(named.join(QStringLiteral(", ")), conversions.join(u'\n'));
}
