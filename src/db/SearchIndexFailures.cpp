/*
 * Turns the failures of index creation into one German message for the user. message() joins one
 * entry per failure, entry() names the index with its statement and the database's reason, and
 * consequence() picks the clause on what stays slow, going by the index's name and then its table.
 */
#include "db/SearchIndexFailures.h"

#include "db/DBAdapter.h"

namespace {

// What a missing index means: the stay lengths serve the free check, the chart and the
// statistics; the companies the company choices; every other index a search of its table.
QString consequence(const SearchIndexes::Failure &failure, const DBAdapter &dictionary)
{
    // Each text returned here is a clause without a full stop, because entry() continues it with
    // ", bis er angelegt ist."
    const QString bookings = dictionary.getTableName(DBTables::AS);
    // The most specific test comes first. Case is ignored, so an index name reported in capitals
    // still matches.
    if (failure.index.compare(bookings + QStringLiteral("_stay_length"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Die Suche nach freien Zeiträumen, der Belegungsplan und die Statistiken finden lange "
                              "Aufenthalte ohne diesen Index; sie bleiben langsamer");
    if (failure.index.endsWith(QStringLiteral("_company_id"), Qt::CaseInsensitive))
        return QStringLiteral("Die Auswahl der Firmen bleibt langsamer");
    if (failure.table.isEmpty())
        return QStringLiteral("Suchen bleiben langsamer");
    return QStringLiteral("Suchen in der Tabelle %1 bleiben langsamer").arg(failure.table);
}

QString entry(const SearchIndexes::Failure &failure, const DBAdapter &dictionary)
{
    // Names what failed as far as it is known: a step without an index name, the index alone, or
    // the index with its table.
    const QString what =
        failure.index.isEmpty()
            ? QStringLiteral("Vorbereitung der Indizes")
            : (failure.table.isEmpty() ? failure.index
                                       : QStringLiteral("%1 (Tabelle %2)").arg(failure.index, failure.table));
    // All four values go into one arg() call, which fills the places in a single pass. In a chain
    // of calls, a "%2" inside the statement or the reason would itself be replaced. simplified()
    // brings a statement of several lines onto one.
    return QStringLiteral("- %1: %2\n  Grund: %3\n  %4, bis er angelegt ist.")
        .arg(what, failure.statement.simplified(), failure.reason.trimmed(), consequence(failure, dictionary));
}

} // namespace

namespace SearchIndexFailures {

QString message(const QList<SearchIndexes::Failure> &failures, const DBAdapter &dictionary)
{
    QStringList entries;
    for (const SearchIndexes::Failure &failure : failures)
        entries << entry(failure, dictionary);
    // An empty list would still give the heading and the closing text, so callers ask only when
    // something failed.
    return QStringLiteral("Folgende Suchindizes konnten in der Datenbank nicht angelegt werden:\n\n") +
           entries.join(u'\n') +
           QStringLiteral("\n\nEs fehlen keine Daten: Alle Suchen lesen weiterhin jeden Eintrag, nur langsamer. Der "
                          "Brelvo versucht bei jedem Start erneut, die Indizes anzulegen. Dazu braucht der "
                          "Datenbankbenutzer das Recht, Tabellen zu ändern und Indizes (bei Firebird auch Trigger) "
                          "anzulegen.");
}

} // namespace SearchIndexFailures
