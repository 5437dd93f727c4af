/*
 * Checks how a document template is picked for a given type: a single match is taken silently,
 * several open a choice dialog, and none gives an empty path. Each case fills the template table,
 * queues a scripted user action if a dialog is expected, and compares the dialog's rows, the
 * chosen path and the number of copies. A second test looks at the candidate list directly, for
 * its order and for rows that share a name.
 */
#include "documents/DocumentChooser.h"

#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "widgets/ModalResult.h"

#include <QDialog>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TemplateRow {
    const char *name;
    const char *type;
    const char *path;
    // Kept as text because the column may hold an empty value or something that is no number; both
    // are expected to count as 0 copies.
    const char *copies;
};

// What the user does in the choice dialog; it is not shown when this is empty.
using DialogAction = std::function<int(QTreeWidget &list)>;

struct ChoiceCase {
    const char *name;
    QList<TemplateRow> rows;
    const char *type;
    // The dialog's rows when it shows: name|source|path, "*" after the selected one.
    QStringList listed;
    // Empty means that no dialog may open; the test then queues no step and expects the runner to
    // have run nothing.
    DialogAction act;
    QStringList paths; // the path is one of these (several only for rows of one name)
    // -1 when either of two rows may win; the expected number is then read from the returned path.
    int copies;
};

QStringList listedRows(const QTreeWidget &list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list.topLevelItem(i);
        rows << row->text(0) + "|" + row->text(1) + "|" + row->text(2) + (row->isSelected() ? "*" : "");
    }
    return rows;
}

class TemplateLookup : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ModalRunner::setInstance(&runner);
        createTable(DBTables::DC);
    }

    void TearDown() override
    {
        // The runner is a member of this fixture, so the global pointer to it is withdrawn before
        // the fixture goes away.
        ModalRunner::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    ScriptedModalRunner runner;
};

TEST_P(TemplateLookup, FindsTheTemplateOfTheTypeAndLetsTheUserChooseAmongSeveral)
{
    // Closes with Cancel, and the preselected first row is still the one returned: what is
    // selected when the dialog closes decides, not the button.
    const DialogAction untouched = [](QTreeWidget &) { return ModalResult::Cancel; };
    // Rows are stored B before A but listed by name, so "A-Angebot" comes first and is
    // preselected. Clearing the selection yields an empty path and 0 copies even with OK. Two rows
    // of one name count as one candidate and open no dialog. The type with a quote and a backslash
    // has to reach the query as plain data to match its row.
    const ChoiceCase cases[] = {
        {"one template", {{"Angebot", "Angebot", "p/angebot.odt", "2"}}, "Angebot", {}, {}, {"p/angebot.odt"}, 2},
        {"two templates, the dialog closed untouched",
         {{"B-Angebot", "Angebot", "p/b.odt", "3"}, {"A-Angebot", "Angebot", "p/a.odt", "1"}},
         "Angebot",
         {"A-Angebot|GL|p/a.odt*", "B-Angebot|GL|p/b.odt"},
         untouched,
         {"p/a.odt"},
         1},
        {"two templates, the second chosen with OK",
         {{"B-Angebot", "Angebot", "p/b.odt", "3"}, {"A-Angebot", "Angebot", "p/a.odt", "1"}},
         "Angebot",
         {"A-Angebot|GL|p/a.odt*", "B-Angebot|GL|p/b.odt"},
         [](QTreeWidget &list) {
             list.setCurrentItem(list.topLevelItem(1));
             return ModalResult::Ok;
         },
         {"p/b.odt"},
         3},
        {"the selection cleared before closing",
         {{"B-Angebot", "Angebot", "p/b.odt", "3"}, {"A-Angebot", "Angebot", "p/a.odt", "1"}},
         "Angebot",
         {"A-Angebot|GL|p/a.odt*", "B-Angebot|GL|p/b.odt"},
         [](QTreeWidget &list) {
             list.clearSelection();
             return ModalResult::Ok;
         },
         {""},
         0},
        {"two rows of one name",
         {{"Angebot", "Angebot", "p/1.odt", "1"}, {"Angebot", "Angebot", "p/2.odt", "2"}},
         "Angebot",
         {},
         {},
         {"p/1.odt", "p/2.odt"},
         -1},
        {"empty copies", {{"Angebot", "Angebot", "p/a.odt", ""}}, "Angebot", {}, {}, {"p/a.odt"}, 0},
        {"copies that are no number", {{"Angebot", "Angebot", "p/a.odt", "x"}}, "Angebot", {}, {}, {"p/a.odt"}, 0},
        {"only other types",
         {{"Vertrag", "Mietvertrag", "p/v.odt", "1"}, {"Rechnung", "Rechnung", "p/r.odt", "1"}},
         "Angebot",
         {},
         {},
         {""},
         0},
        {"a type with a quote and a backslash",
         {{"Sonder", "S:O'Brien\\Liste", "p/s.odt", "4"}, {"Angebot", "Angebot", "p/a.odt", "1"}},
         "S:O'Brien\\Liste",
         {},
         {},
         {"p/s.odt"},
         4},
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so the rows of the previous case are removed first.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM dc"));
        int id = 0;
        for (const TemplateRow &row : c.rows)
            insertRow(DBTables::DC, {{"N:ID", QString::number(++id)},
                                     {"NAME", row.name},
                                     {"TYPE", row.type},
                                     {"PATH", row.path},
                                     {"COPYS", row.copies}});
        QStringList listed;
        if (c.act) {
            runner.addStep([&](QDialog &dialog) {
                EXPECT_EQ(dialog.objectName(), "TChooseDocumentForm");
                auto &list = *dialog.findChild<QTreeWidget *>("LV");
                listed = listedRows(list);
                return c.act(list);
            });
        }
        // The runner's record grows over all cases, so only the difference belongs to this one.
        const qsizetype dialogsBefore = runner.dialogsRun().size();
        DocumentChooser chooser(*mainSql, nullptr);
        // A value no case expects, so a chooser that left copies untouched would be noticed, also
        // where 0 is the right answer.
        int copies = -7;
        const QString path = chooser.chooseDocument(c.type, copies);

        EXPECT_EQ(runner.dialogsRun().size() - dialogsBefore, c.act ? 1 : 0);
        EXPECT_EQ(listed, c.listed);
        EXPECT_TRUE(c.paths.contains(path)) << path.toStdString();
        // Rows of one name: the values come from one row, whichever was read last.
        EXPECT_EQ(copies, c.copies >= 0 ? c.copies : path.mid(2, 1).toInt());
        // A step left over would mean the expected dialog never opened, and it would answer the
        // next case's dialog instead.
        EXPECT_EQ(runner.stepsLeft(), 0);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(TemplateLookup, RowsOfOneNameGiveOneEntry)
{
    insertRow(DBTables::DC, {{"N:ID", "1"}, {"NAME", "Angebot"}, {"TYPE", "Angebot"}, {"PATH", "p/1.odt"}});
    insertRow(DBTables::DC, {{"N:ID", "2"}, {"NAME", "Angebot"}, {"TYPE", "Angebot"}, {"PATH", "p/2.odt"}});
    insertRow(DBTables::DC, {{"N:ID", "3"}, {"NAME", "Ältere"}, {"TYPE", "Angebot"}, {"PATH", "p/3.odt"}});
    insertRow(DBTables::DC, {{"N:ID", "4"}, {"NAME", "Zweit"}, {"TYPE", "Angebot"}, {"PATH", "p/4.odt"}});
    DocumentChooser chooser(*mainSql, nullptr);
    QStringList names;
    // Four rows give three entries, since the two called "Angebot" share one key. "GL" marks a
    // candidate from the global table, the same mark the dialog shows in its second column.
    for (const auto &[name, candidate] : chooser.globalTemplates("Angebot")) {
        EXPECT_EQ(candidate.source, "GL");
        names << name;
    }
    // Byte order: an umlaut after "Z".
    EXPECT_EQ(names, (QStringList{"Angebot", "Zweit", "Ältere"}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(TemplateLookup);

} // namespace
