/*
 * Runs a frame and a form for choosing a document template against a test database and against
 * real Qt widgets. Rows put into the DC table pass through the frame's `documentType` and
 * `loadDocuments()` into its tree list, and `chosenPath()` then answers from either that list or a
 * file picked in a dialog. The dialog never waits for a user: a scripted runner shared by the
 * fixtures plays steps that must be queued before the click that opens it. The form is tested
 * without a database, on its layout and on what remains after closing.
 */
#include "documents/ChooseDocumentForm.h"
#include "documents/ChooseDocumentFrame.h"

#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "support/WriterChooser.h"
#include "widgets/WidgetPictures.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Joins the cells of each top-level row with a bar, so one list comparison checks texts, columns
// and row order together, for example "C-Karte|a/karte.odt".
QStringList rowTexts(const QTreeWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells << list.topLevelItem(i)->text(column);
        texts << cells.join("|");
    }
    return texts;
}

// Templates of two types; the guest mail merge's names sort otherwise than their paths.
class TemplateChoice : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or a fatal failure leaves only the function it occurs in, so the base setup
        // returns here either way. The table must not be touched then.
        if (IsSkipped() || HasFailure())
            return;
        ModalRunner::setInstance(&runner);
        createTable(DBTables::DC);
        // Ids 1, 2, 3 carry the paths c, a, b, so neither insertion order nor name order gives the
        // expected a, b, c. The fourth path, "0/liste.odt", would sort to the front if the type
        // were not filtered.
        addTemplate(1, "A-Brief", "Gast-Seriendruck", "c/brief.odt");
        addTemplate(2, "C-Karte", "Gast-Seriendruck", "a/karte.odt");
        addTemplate(3, "B-Gruss", "Gast-Seriendruck", "b/gruss.odt");
        addTemplate(4, "Liste", "Gast-Listendruck", "0/liste.odt");
    }

    void TearDown() override
    {
        // The runner is a member of the fixture, so the global pointer to it is withdrawn before
        // the fixture is destroyed.
        ModalRunner::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    void addTemplate(int id, const QString &name, const QString &type, const QString &path)
    {
        insertRow(DBTables::DC,
                  {{"N:ID", QString::number(id)}, {"NAME", name}, {"TYPE", type}, {"PATH", path}, {"COPYS", "1"}});
    }

    // Builds a new frame on each call. The type has to be set before loading, because it selects
    // the rows.
    std::unique_ptr<TChooseDocumentFrame> frame(const QString &type)
    {
        auto chooser = std::make_unique<TChooseDocumentFrame>(*mainSql);
        chooser->documentType = type;
        chooser->loadDocuments();
        return chooser;
    }

public:
    // Public and static because the lambdas of the choice cases call it from outside the class.
    // The name must belong to an existing child of type T, as the result is a reference.
    template <typename T> static T &control(QWidget &widget, const char *name)
    {
        T *found = widget.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

public:
    ScriptedModalRunner runner;
};

TEST_P(TemplateChoice, ListsTheTypesTemplatesInTheOrderOfTheirPaths)
{
    auto chooser = frame("Gast-Seriendruck");
    EXPECT_EQ(rowTexts(control<QTreeWidget>(*chooser, "LV")),
              (QStringList{"C-Karte|a/karte.odt", "B-Gruss|b/gruss.odt", "A-Brief|c/brief.odt"}));

    // Loading again starts afresh; a type holding a quote and a backslash is only a value.
    addTemplate(5, "Sonder", "O'Brien\\", "z/sonder.odt");
    chooser->documentType = "O'Brien\\";
    chooser->loadDocuments();
    EXPECT_EQ(rowTexts(control<QTreeWidget>(*chooser, "LV")), QStringList{"Sonder|z/sonder.odt"});
    // Pasted between quotes into a statement, this text would make the condition true for every
    // row. As a value it equals no stored type, so the list stays empty.
    chooser->documentType = "Gast' OR '1'='1";
    chooser->loadDocuments();
    EXPECT_TRUE(rowTexts(control<QTreeWidget>(*chooser, "LV")).isEmpty());
    // An empty list could also come from a failed statement, so the error log has to be empty too.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(TemplateChoice);

class TemplateChoiceRules : public TemplateChoice {
public:
    void chooseFile(TChooseDocumentFrame &chooser)
    {
        // The step is queued first because the click below runs the dialog to its end before it
        // returns. The returned 1 accepts the dialog; the cancelled case further down returns 2.
        runner.addStep([this](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), "OpenDialogSafe");
            expectWriterChooser(static_cast<QFileDialog &>(dialog));
            static_cast<QFileDialog &>(dialog).selectFile(file());
            return 1;
        });
        control<QPushButton>(chooser, "btnSearchDocument").click();
    }

    QString file() const { return folder.filePath("Brief.sxw"); }

    QTemporaryDir folder;
};

// One way of using the frame, and the path it then yields.
struct ChoiceCase {
    const char *name;
    const char *type;
    std::function<void(TemplateChoiceRules &, TChooseDocumentFrame &)> use;
    QString path; // "<file>" for the chosen file
};

TEST_P(TemplateChoiceRules, EachWayOfChoosingYieldsItsPath)
{
    // The temporary QFile closes in its destructor and leaves an empty file for the dialog to
    // select.
    QFile(file()).open(QIODevice::WriteOnly);
    const ChoiceCase cases[] = {
        {"nothing selected takes the first", "Gast-Seriendruck", [](auto &, auto &) {}, "a/karte.odt"},
        {"the selected row", "Gast-Seriendruck",
         [](auto &test, auto &chooser) {
             // `test` has a deduced type here, so the `template` keyword is needed for the
             // compiler to read the angle brackets as template arguments. Row 2 is the last by
             // path, "c/brief.odt".
             auto &list = test.template control<QTreeWidget>(chooser, "LV");
             list.setCurrentItem(list.topLevelItem(2));
         },
         "c/brief.odt"},
        {"an empty list gives nothing", "Gast-Geburtstags-Listendruck", [](auto &, auto &) {}, ""},
        {"a chosen file", "Gast-Seriendruck", [](auto &test, auto &chooser) { test.chooseFile(chooser); }, "<file>"},
        {"a chosen file, then the list again", "Gast-Seriendruck",
         [](auto &test, auto &chooser) {
             test.chooseFile(chooser);
             EXPECT_TRUE(test.template control<QRadioButton>(chooser, "rbSearchDocument").isChecked());
             // Choosing a file has switched to the search by itself. Switching back makes the list
             // count again although the line edit still holds the file, so the checked button
             // decides and not the text.
             test.template control<QRadioButton>(chooser, "rbDBDocument").setChecked(true);
             EXPECT_EQ(test.template control<QLineEdit>(chooser, "edDocumentPath").text(), test.file());
         },
         "a/karte.odt"},
        {"search checked without a file", "Gast-Seriendruck",
         [](auto &test, auto &chooser) {
             // With the search checked the list is no fallback: an empty line edit yields an empty
             // path.
             test.template control<QRadioButton>(chooser, "rbSearchDocument").setChecked(true);
         },
         ""},
        {"a cancelled search changes nothing", "Gast-Seriendruck",
         [](auto &test, auto &chooser) {
             test.runner.addStep([](QDialog &) { return 2; });
             test.template control<QPushButton>(chooser, "btnSearchDocument").click();
             EXPECT_TRUE(test.template control<QLineEdit>(chooser, "edDocumentPath").text().isEmpty());
         },
         "a/karte.odt"},
    };
    for (const ChoiceCase &c : cases) {
        // A new frame for each case keeps a selection or a chosen file from reaching the next one.
        auto chooser = frame(c.type);
        c.use(*this, *chooser);
        EXPECT_EQ(chooser->chosenPath(), c.path == "<file>" ? file() : c.path) << c.name;
        // A step left over means that no dialog was opened, and it would be played in the next
        // case instead.
        EXPECT_EQ(runner.stepsLeft(), 0) << c.name;
    }
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(TemplateChoiceRules, TestDatabase::SQLite);

TEST(ChooseDocumentForm, KeepsTheSelectionHoweverItIsClosed)
{
    TChooseDocumentForm form;
    EXPECT_EQ(form.windowTitle(), "Dokument wählen");
    QTreeWidget &list = *form.LV();
    EXPECT_EQ(list.headerItem()->text(0), "Name");
    EXPECT_EQ(list.headerItem()->text(1), "Quelle");
    EXPECT_EQ(list.headerItem()->text(2), "Pfad");
    EXPECT_EQ(list.columnWidth(0), 220);
    EXPECT_EQ(list.columnWidth(2), 280);
    new QTreeWidgetItem(&list, {"A-Angebot", "GL", "a/angebot.odt"});
    new QTreeWidgetItem(&list, {"B-Angebot", "GL", "b/angebot.odt"});
    list.setCurrentItem(list.topLevelItem(0));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), QSize(593, 273));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    keepPicture(pictureOf(form), "TChooseDocumentForm");

    list.setCurrentItem(list.topLevelItem(1));
    // Rejecting reports Cancel but leaves the selection readable, so a caller has to look at the
    // modal result before using the row.
    form.reject();
    EXPECT_EQ(form.modalResult(), ModalResult::Cancel);
    EXPECT_EQ(list.selectedItems().value(0)->text(0), "B-Angebot");

    // A second form, since the first already carries a result. It has neither rows nor been shown,
    // and the button still gives Ok.
    TChooseDocumentForm confirmed;
    confirmed.findChild<QPushButton *>("btnSelect")->click();
    EXPECT_EQ(confirmed.modalResult(), ModalResult::Ok);
}

// Adds nothing but a suite name of its own: parameterized tests are instantiated per fixture
// class, and this one is bound to SQLite alone.
class TemplateChoiceWindow : public TemplateChoice {};

TEST_P(TemplateChoiceWindow, ShowsTheFramesControls)
{
    auto chooser = frame("Gast-Seriendruck");
    EXPECT_EQ(chooser->size(), QSize(623, 349));
    // The list is the starting mode, which is why an untouched frame yields the first row's path.
    EXPECT_TRUE(control<QRadioButton>(*chooser, "rbDBDocument").isChecked());
    EXPECT_EQ(control<QRadioButton>(*chooser, "rbSearchDocument").text(), "Dokument suchen");
    EXPECT_TRUE(control<QLineEdit>(*chooser, "edDocumentPath").isReadOnly());
    EXPECT_EQ(control<QTreeWidget>(*chooser, "LV").columnWidth(0), 170);
    chooser->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
    keepPicture(pictureOf(*chooser), "TChooseDocumentFrame");
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(TemplateChoiceWindow, TestDatabase::SQLite);

} // namespace
