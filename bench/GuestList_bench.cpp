// 20,000 guests loaded into the guest list's grid against the plain SELECT of the same rows on
// SQLite through a QSqlQuery of its own, every value read by index, and against the floor, the
// same SELECT through SQLite's C API keeping each value by its type, the three run in turns; prints the cost of the
// list as a multiple of the plain cost and of the floor.
#include "BenchRatio.h"
#include "PlainRows.h"
#include "ProgramSqliteSettings.h"
#include "TypedFloor.h"
#include "app/AppGlobals.h"
#include "app/WorkstationSettings.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "masterdata/IMasterDataDialogs.h"
#include "masterdata/KundenBearbeiten.h"
#include "platform/IniFile.h"
#include "support/KxsqlTestConnection.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int Guests = 20000;
const char *const PlainName = "PlainSelect";
const char *const FloorName = "FloorSelect";
const char *const ListName = "GuestListReload";

// Answers the dialog requests a guest list can make with an empty editor, no chosen template or no
// action, because the run only reloads the grid.
class NoEditors : public IMasterDataDialogs {
public:
    MasterDataEditor newGuestEditor(TSystemMainForm &) override { return {}; }
    MasterDataEditor ownerEditor(TSystemMainForm &, int, KxSQL &) override { return {}; }
    std::optional<QString> chooseDocumentTemplate(QWidget *, const DocumentTemplateRequest &) override
    {
        return std::nullopt;
    }
    void openLoeschenIn(QWidget *) override {}
};

// One SQLite database with 20,000 main guests, made once.
class Workbench {
public:
    Workbench()
    {
        // The folder gets its connection files first, then the Bench entry, and only then does
        // setDBConnectionMode ask for that entry by name.
        KxsqlTestConnection::installShippedConnectionFiles(m_folder);
        IniFile connections(m_folder.filePath("data/connections.ini"));
        connections.writeString("Bench", "Type", "SQLITE");
        connections.writeString("Bench", "Database", "data/bench.sqlite");
        sql.setUseAddSlashes(true);
        sql.setDBConnectionMode("Bench");
        const DBAdapter &dictionary = DBAdapter::getInstance();
        sql.Execute(dictionary.getCreateTableScript(DBTables::CU, sql.dialect()).trimmed());
        // Keys and values are matched by position, so the five entries here must stay in the order
        // of the five values passed to Insert below.
        const QStringList keys{
            "N:" + dictionary.getFieldName(DBTables::CU, "ID"), dictionary.getFieldName(DBTables::CU, "NAME"),
            dictionary.getFieldName(DBTables::CU, "FIRSTNAME"), dictionary.getFieldName(DBTables::CU, "CITY"),
            dictionary.getFieldName(DBTables::CU, "TYPE")};
        // One transaction spans all the inserts, since SQLite would otherwise commit each of them
        // to disk on its own. The commit must also come before the second connection reads, which
        // sees committed rows only.
        KxSqlTransaction transaction(sql);
        // The number is padded to five digits so that names sort as text in ID order: guest 1
        // becomes "Gast 00001" and guest 12345 "Gast 12345" in "Ort 45". TYPE is "0", which lets
        // every guest pass the list's filter on '1'.
        for (int id = 1; id <= Guests; ++id)
            sql.Insert(dictionary.getTableName(DBTables::CU), keys,
                       {QString::number(id), QStringLiteral("Gast %1").arg(id, 5, 10, QChar(u'0')),
                        QStringLiteral("Vorname"), QStringLiteral("Ort %1").arg(id % 100), QStringLiteral("0")},
                       "");
        transaction.commit();
        // A connection name of its own keeps this apart from Qt's default connection, while the
        // file is the one filled above.
        plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        plain.setDatabaseName(m_folder.filePath("data/bench.sqlite"));
        plain.open();
        ProgramSqliteSettings::applyTo(plain);
    }
    ~Workbench() { plain.close(); }

    // Members are destroyed in reverse order, so the folder, declared first, outlives both
    // connections to the database file inside it.
    ScopedProgramFolder m_folder;
    KxSQL sql;
    QSqlDatabase plain;
};

// Built at the first call and kept until the program ends, so the guests are inserted once even
// when the library calls the benchmark function again with more iterations.
Workbench &workbench()
{
    static Workbench bench;
    return bench;
}

// The guest list's SELECT written by hand, read by a plain QSqlQuery.
class PlainSide {
public:
    PlainSide()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QStringList columns = {"NAME", "FIRSTNAME", "ZIP_CODE", "CITY", "ID", "TYPE", "STREET", "STREET_NUMBER"};
        QStringList fields;
        for (const QString &key : columns)
            fields << dictionary.getFieldName(DBTables::CU, key);
        const QString table = dictionary.getTableName(DBTables::CU);
        // The column order follows the key list above. The filter and the sort by name make the
        // engine do the work of the list's own SELECT, and all 20,000 generated guests pass it.
        m_statement = "SELECT " + fields.join(u',') + " FROM " + table + " WHERE " + table + "." +
                      dictionary.getFieldName(DBTables::CU, "TYPE") + " != '1' ORDER BY " + table + "." +
                      dictionary.getFieldName(DBTables::CU, "NAME") + " ASC";
        // 20,000 guests times 8 columns gives 160,000 values. Columns that were not inserted count
        // too, so rowTexts has to yield an entry for a null as well.
        m_expectedValues = Guests * fields.size();
    }

    void select()
    {
        QSqlQuery query(workbench().plain);
        // Has to be set before exec to take effect; it spares Qt from caching rows that are read
        // once from first to last.
        query.setForwardOnly(true);
        query.exec(m_statement);
        const QStringList texts = rowTexts(query);
        // Holds the count of the latest run only, so readAll judges that run and not the earlier
        // ones.
        m_values = texts.size();
        benchmark::DoNotOptimize(texts);
    }

    // False before the first select, and also after a statement that failed or returned too few
    // rows.
    bool readAll() const { return m_values == m_expectedValues; }
    const QString &statement() const { return m_statement; }

private:
    QString m_statement;
    qsizetype m_expectedValues = 0;
    qsizetype m_values = 0;
};

void guestListAgainstPlain(benchmark::State &state)
{
    // Everything up to the measuring call is preparation and stays outside the timed lambdas. The
    // frame and the floor work on the same database file, each through a connection of its own.
    PlainSide plain;
    TAppGlobals globals;
    NoEditors editors;
    RecordingDocumentService documents;
    WorkstationSettings settings;
    TKundenBearbeiten frame(GuestListServices{workbench().sql, globals, editors, documents, settings});
    frame.show();
    TypedFloorConnection floor(workbench().plain.databaseName());
    // Converted once here, so that the floor's timed part does not pay for turning the statement
    // into UTF-8.
    const std::string floorStatement = plain.statement().toStdString();
    measureInTurns(state, {ListName, [&] { frame.Reload(); }},
                   {{PlainName, [&] { plain.select(); }},
                    {FloorName, [&] { benchmark::DoNotOptimize(floor.rows(floorStatement)); }}});
    // Checked after the measuring, so the check costs no measured time; a wrong count marks the
    // result as an error instead of letting a ratio rest on an incomplete read.
    if (!plain.readAll())
        state.SkipWithError("the guests were not all read");
    // The names sort from "Gast 00001" upwards, so this text in cell 1 of the current row shows
    // that the reload filled the grid and stands on its first guest.
    if (frame.currentRow().at(1) != QStringLiteral("Gast 00001"))
        state.SkipWithError("the grid was not filled");
}

} // namespace

// Registered under the same name as the list's side in measureInTurns, which is also the name main
// uses for its ratios.
BENCHMARK(guestListAgainstPlain)->Name(ListName)->Unit(benchmark::kMillisecond)->MinTime(4.0);

int main(int argc, char **argv)
{
    // QApplication is needed because the benchmark shows a widget. The names must match those of
    // the measured sides, or there is nothing to form a ratio from.
    return runBenchmarksWithRatios<QApplication>(argc, argv, {{PlainName, ListName, 1.5}, {FloorName, ListName, 2.0}});
}
