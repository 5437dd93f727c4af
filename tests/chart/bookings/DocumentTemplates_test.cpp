/*
 * Checks which document template and how many copies a rental object gets for a template type or a
 * template name. Templates live in two places, the global table DC and the DOCUMENTS text in the
 * object's own RO row; store() rewrites both for a case, and the lookup then reads them. The
 * lookup is driven directly through DocumentTemplates and also through a chart, where a grid cell
 * or the active booking decides the object. Faked dialogs stand in for the user's choice among
 * several templates of one type.
 */
#include "ChartFakes.h"
#include "chart/DocumentTemplates.h"
#include "db/Minidb.h"
#include "support/MainConnectionTest.h"

#include <gtest/gtest.h>

namespace {

QString num(int64_t value)
{
    return QString::number(value);
}

struct Template {
    QString name;
    QString type;
    QString path;
    // Kept as text, because the stored field may be empty or hold a word such as zwei, and both
    // are cases below.
    QString copies;
};

// An object's own list as the rental-object editor writes it (or with other field names).
QString ownList(const std::vector<Template> &templates,
                const QStringList &fields = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Pfad"),
                                             QStringLiteral("Kopien")})
{
    TMiniDB table;
    table.CreateDBText(fields);
    for (const Template &t : templates) {
        QStringList values;
        for (const QString &field : fields) {
            // Compared in capitals, so that a list headed kopien, PFAD, type, NaMe still gets its
            // values in matching order; a name that is none of the three gets the copies.
            const QString upper = field.toUpper();
            values << (upper == QLatin1String("NAME")   ? t.name
                       : upper == QLatin1String("TYPE") ? t.type
                       : upper == QLatin1String("PFAD") ? t.path
                                                        : t.copies);
        }
        table.NewRecordText(values);
    }
    return table.RawText();
}

// The rental-object snapshot of a booking with the given number of fields, NAME first.
QString snapshot(const QString &name, int fieldCount)
{
    QStringList fields{QStringLiteral("NAME")};
    QStringList values{name};
    // The fillers are named by their position, so 13 fields are NAME and F1 to F12, the fillers
    // being empty.
    while (fields.size() < fieldCount) {
        fields << QStringLiteral("F%1").arg(fields.size());
        values << QString();
    }
    TMiniDB table;
    table.CreateDBText(fields);
    table.NewRecordText(values);
    return table.RawText();
}

class DocumentTemplatesTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
        createTable(DBTables::DC);
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &) { ++statements; };
    }

    // Empties both places and stores the globals and the object with its list (none: NULL).
    void store(const QString &object, const std::vector<Template> &globals, const std::optional<QString> &own)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // An empty condition deletes all rows, so nothing from the case before can be found.
        ASSERT_TRUE(mainSql->Delete(dictionary.getTableName(DBTables::DC), QString()));
        ASSERT_TRUE(mainSql->Delete(dictionary.getTableName(DBTables::RO), QString()));
        int id = 0;
        for (const Template &t : globals)
            insertRow(DBTables::DC, {{QStringLiteral("N:ID"), num(++id)},
                                     {QStringLiteral("NAME"), t.name},
                                     {QStringLiteral("TYPE"), t.type},
                                     {QStringLiteral("PATH"), t.path},
                                     {QStringLiteral("COPYS"), t.copies}});
        // The object has id 1 in each case; bookings that refer to it do so by this id and not by
        // its name.
        Columns row{{QStringLiteral("N:ID"), "1"}, {QStringLiteral("NAME"), object}};
        // Without a list the column is left out of the insert, which is a different case from an
        // empty text.
        if (own)
            row.append({QStringLiteral("DOCUMENTS"), *own});
        insertRow(DBTables::RO, row);
    }

    // Made anew for each call, so no lookup can answer from what an earlier one has read.
    DocumentTemplates templates() { return DocumentTemplates(*mainSql, DBAdapter::getInstance()); }

    int statements = 0;
};

const QString Contract = QStringLiteral("Mietvertrag");

TEST_P(DocumentTemplatesTest, TemplatesOfATypeComeFromBothPlacesAndTheUserChoosesAmongSeveral)
{
    struct Case {
        const char *what;
        std::vector<Template> globals;
        std::optional<QString> own;
        // Row the faked chooser has selected when it closes; -1 is none.
        int selectedOnClose;
        QString path;
        int copies;
        QList<DocumentChoice> chooser; // empty: no chooser
    };
    const Template globalA{"A", Contract, "/g/a.odt", "1"};
    // Own and global templates are merged by name, the own one winning. If one is left it is taken
    // at once; with several the chooser lists them by byte value, so B (66) comes before a (97)
    // and b (98), and row 2 is the global b with 5 copies. GL marks a global template and VO an
    // own one. Closing the chooser still takes the selected row, while no selection gives an empty
    // path and 0 copies.
    const std::vector<Case> cases{
        {"none", {}, std::nullopt, 0, "", 0, {}},
        {"one global", {{"Mietvertrag", Contract, "/g/mv.odt", "2"}}, std::nullopt, 0, "/g/mv.odt", 2, {}},
        {"an own one replaces the global one of its name",
         {globalA},
         ownList({{"A", Contract, "/o/a.odt", "3"}}),
         0,
         "/o/a.odt",
         3,
         {}},
        {"A and B, the chooser closed by its close box",
         {globalA},
         ownList({{"B", Contract, "/o/b.odt", "4"}}),
         0,
         "/g/a.odt",
         1,
         {{"A", "GL", "/g/a.odt"}, {"B", "VO", "/o/b.odt"}}},
        {"no row selected when the chooser closed",
         {globalA},
         ownList({{"B", Contract, "/o/b.odt", "4"}}),
         -1,
         "",
         0,
         {{"A", "GL", "/g/a.odt"}, {"B", "VO", "/o/b.odt"}}},
        {"names in byte order",
         {{"b", Contract, "/g/b.odt", "5"}, {"a", Contract, "/g/a.odt", "6"}},
         ownList({{"B", Contract, "/o/B.odt", "7"}}),
         2,
         "/g/b.odt",
         5,
         {{"B", "VO", "/o/B.odt"}, {"a", "GL", "/g/a.odt"}, {"b", "GL", "/g/b.odt"}}},
        {"an empty copies text", {{"A", Contract, "/g/a.odt", ""}}, std::nullopt, 0, "/g/a.odt", 0, {}},
        {"copies as a word", {{"A", Contract, "/g/a.odt", "zwei"}}, std::nullopt, 0, "/g/a.odt", 0, {}},
        {"DOCUMENTS empty", {globalA}, QString(""), 0, "/g/a.odt", 1, {}},
        {"an own type in small letters", {}, ownList({{"A", "mietvertrag", "/o/a.odt", "1"}}), 0, "", 0, {}},
        {"another type", {{"A", "Rechnung", "/g/r.odt", "1"}}, std::nullopt, 0, "", 0, {}},
        {"own fields in another order and case",
         {},
         ownList({{"A", Contract, "/o/a.odt", "8"}},
                 {QStringLiteral("kopien"), QStringLiteral("PFAD"), QStringLiteral("type"), QStringLiteral("NaMe")}),
         0,
         "/o/a.odt",
         8,
         {}},
        {"of two own records of one name the later",
         {},
         ownList({{"A", Contract, "/o/first.odt", "1"}, {"A", Contract, "/o/second.odt", "2"}}),
         0,
         "/o/second.odt",
         2,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store(QStringLiteral("Haus A"), c.globals, c.own);
        FakeDialogs dialogs;
        dialogs.selectedOnClose = c.selectedOnClose;
        // Starts at -1 to show that the lookup writes 0 itself when nothing is found or the copies
        // are no number.
        int copies = -1;
        EXPECT_EQ(templates().getAppDocument(QStringLiteral("Haus A"), Contract, copies, &dialogs), c.path);
        EXPECT_EQ(copies, c.copies);
        if (c.chooser.isEmpty()) {
            EXPECT_TRUE(dialogs.shownChoosers.empty());
        } else {
            ASSERT_EQ(dialogs.shownChoosers.size(), 1u);
            EXPECT_EQ(dialogs.shownChoosers[0], c.chooser);
        }
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(DocumentTemplatesTest, ByNameTheOwnTemplateComesFirst)
{
    struct Case {
        const char *what;
        std::vector<Template> globals;
        std::optional<QString> own;
        QString path;
        int copies; // the caller put 9 there
    };
    const Template global{"Brief", "Sonstige", "/g/brief.odt", "5"};
    // Unlike the lookup by type, this one leaves the caller's 9 in place when the copies are empty
    // or no template matches. The type plays no part: a Rechnung named Brief is found too. An own
    // template with an empty path counts as absent, and then both path and copies come from the
    // global one.
    const std::vector<Case> cases{
        {"own and global", {global}, ownList({{"Brief", "Sonstige", "/o/brief.odt", "3"}}), "/o/brief.odt", 3},
        {"own without copies keeps the caller's",
         {global},
         ownList({{"Brief", "Sonstige", "/o/brief.odt", ""}}),
         "/o/brief.odt",
         9},
        {"own with an empty path falls back", {global}, ownList({{"Brief", "Sonstige", "", "3"}}), "/g/brief.odt", 5},
        {"a global of any type", {{"Brief", "Rechnung", "/g/r.odt", "2"}}, std::nullopt, "/g/r.odt", 2},
        {"a global without copies", {{"Brief", "Sonstige", "/g/b.odt", ""}}, QString(""), "/g/b.odt", 9},
        {"none", {{"Andere", "Sonstige", "/g/x.odt", "1"}}, std::nullopt, "", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store(QStringLiteral("Haus A"), c.globals, c.own);
        int copies = 9;
        EXPECT_EQ(templates().getAppDocumentByName(QStringLiteral("Haus A"), QStringLiteral("Brief"), copies), c.path);
        EXPECT_EQ(copies, c.copies);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(DocumentTemplatesTest, NamesTypesAndTemplatesWithAnApostropheAreFound)
{
    createTable(DBTables::PA); // the chart's load reads the payments too
    const QString object = QStringLiteral("O'Brien Hütte");
    const QString type = QStringLiteral("Gäste'liste");
    // An apostrophe in the object, the type and both template names would end a SQL text early if
    // it were put in unquoted.
    store(object, {{"Liste d'Or", type, "/g/d'or.odt", "2"}}, ownList({{"Maria's", type, "/o/maria's.odt", "1"}}));
    auto chart = std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), object}}), 1, civilAt(2026, 5, 1));
    FakeDialogs dialogs;
    // Row 1 is Maria's, as L comes before M in the list.
    dialogs.selectedOnClose = 1;
    chart->model.setDialogFactory(&dialogs);
    chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    chart->paint(770, 160);
    // The second index picks the object: 1 is the second of the group, O'Brien Hütte.
    const Grid_t &cell = chart->model.grid()[3][1];
    int copies = 0;
    EXPECT_EQ(chart->model.getAppDocument(cell, type, copies), QStringLiteral("/o/maria's.odt"));
    EXPECT_EQ(copies, 1);
    ASSERT_EQ(dialogs.shownChoosers.size(), 1u);
    EXPECT_EQ(dialogs.shownChoosers[0].size(), 2);
    copies = 0;
    EXPECT_EQ(chart->model.getAppDocumentByName(cell, QStringLiteral("Liste d'Or"), copies),
              QStringLiteral("/g/d'or.odt"));
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(chart->model.getAppDocumentByName(cell, QStringLiteral("Maria's"), copies),
              QStringLiteral("/o/maria's.odt"));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(DocumentTemplatesTest, TheActiveBookingsObjectComesFromACompleteSnapshot)
{
    // Object 1 is now called Haus Neu while the snapshots say Alter Name, so the answer shows
    // which of the two was read.
    store(QStringLiteral("Haus Neu"), {}, std::nullopt);
    insertRow(DBTables::RO, {{QStringLiteral("N:ID"), "3"}, {QStringLiteral("NAME"), QStringLiteral("O'Brien Hütte")}});
    // An empty object becomes SQL NULL, a booking that refers to no object.
    const auto booking = [this](int id, const QString &object, const QString &data) {
        insertRow(DBTables::AS, {{QStringLiteral("N:ID"), num(id)},
                                 {QStringLiteral("N:RENTOBJECT"), object.isEmpty() ? QStringLiteral("NULL") : object},
                                 {QStringLiteral("RENTOBJECT_DATA"), data}});
    };
    booking(20, "1", snapshot(QStringLiteral("Alter Name"), 13));
    booking(21, "1", snapshot(QStringLiteral("Alter Name"), 12));
    booking(22, "", QString());
    booking(23, "3", snapshot(QString(), 13));
    struct Case {
        const char *what;
        int bookingId;
        QString name;
        int statements;
    };
    // The first statement reads the booking; a second one reads the object's name when the
    // snapshot has 12 fields instead of 13, or no name in it. Booking 22 has no object to read, so
    // it stays at one, and the two negative ids are no stored bookings and cost none.
    const std::vector<Case> cases{
        {"no active booking", -1, "", 0},
        {"a new range being drawn", -8, "", 0},
        {"a complete snapshot keeps the old name", 20, "Alter Name", 1},
        {"a snapshot of 12 fields", 21, "Haus Neu", 2},
        {"no object and no snapshot", 22, "", 1},
        {"a snapshot without a name", 23, "O'Brien Hütte", 2},
        {"no such booking", 99, "", 1},
    };
    ChartBench chart(FakeApps::sized({1}));
    chart.model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set back for each case, which also drops what connecting the chart may have read.
        statements = 0;
        chart.model.state().activeBookingId = c.bookingId;
        EXPECT_EQ(chart.model.getActiveBookingApp(), c.name);
        EXPECT_EQ(statements, c.statements);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(DocumentTemplatesTest);

} // namespace
