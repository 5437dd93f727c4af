/*
 * Checks how a database column's text gets into form widgets and back out again. The table-driven
 * part builds one widget per case, binds it through FormControl, loads a text, then compares what
 * the widget shows with what it gives to store. The GuestForm tests work a level higher: DBAdapter
 * finds the widgets by object name, fills them from a result row opened directly in the KxSQL data
 * set, and reports what it can't match through a recording dialog service. The last tests follow
 * the colour of empty mandatory fields through focus changes.
 */
#include "db/DBAdapter.h"
#include "db/FormControl.h"
#include "db/Kxsql.h"
#include "db/MandatoryFieldFilter.h"
#include "db/Minidb.h"
#include "platform/DialogService.h"
#include "widgets/ControlText.h"
#include "widgets/LabeledEdit.h"
#include "widgets/RadioGroup.h"
#include "widgets/ValueListEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a control shows, in one line: "checked"/"unchecked", a group's item index, a memo's text
// with its line ends as "|", or the text of a text control.
QString shownState(QWidget &widget)
{
    if (auto *editor = qobject_cast<ValueListEditor *>(&widget))
        return editor->strings().join(u'|');
    if (auto *group = qobject_cast<RadioGroup *>(&widget))
        return QString::number(group->itemIndex());
    // Check boxes and radio buttons both derive from QAbstractButton, so one branch serves both.
    if (auto *button = qobject_cast<QAbstractButton *>(&widget))
        return button->isChecked() ? "checked" : "unchecked";
    // The document gives its line ends as a plain "\n" whatever was loaded, so "\r\n" in the
    // column text shows as one "|", not two characters.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(&widget))
        return memo->toPlainText().replace(u'\n', u'|');
    // The fallback differs from an empty text, so a widget without a text can't pass for a case
    // that expects "".
    return controlText(widget).value_or("<no text>");
}

// This and the factories below return a widget without a parent; the caller has to give it a
// parent or hold it in a smart pointer.
QWidget *checkBox()
{
    return new QCheckBox;
}

QWidget *radioButton()
{
    return new QRadioButton;
}

QWidget *radioGroup()
{
    auto *group = new RadioGroup;
    // Three items give the indexes 0 to 2, which is why the case that loads "7" expects 2.
    group->setItems({"Gast", "Mitreisender", "Firma"});
    return group;
}

QWidget *memo()
{
    return new QPlainTextEdit;
}

QWidget *lineEdit()
{
    return new LabeledEdit;
}

QWidget *dropDownList()
{
    auto *combo = new QComboBox;
    // Qt selects the first item added to an empty, non-editable combo box, so "Herr" is current
    // before any load. A loaded text that matches no item therefore has to clear the selection for
    // the case to show "".
    combo->addItems({"Herr", "Frau"});
    return combo;
}

QWidget *editableCombo()
{
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems({"Herr", "Frau"});
    return combo;
}

QWidget *label()
{
    return new QLabel;
}

// Builds the raw text of a KEY/VALUE table, one record per pair. The value list cases use it both
// as the column text and as the expected saved text, so they check a full round trip.
QString miniTable(const QList<QStringList> &records)
{
    TMiniDB table;
    table.CreateDBText({"KEY", "VALUE"});
    for (const QStringList &record : records)
        table.NewRecordText(record);
    return table.RawText();
}

// 5006 characters with a line end near the end, far more than a line edit of a 255 column keeps; a
// cut anywhere would lose "Ende".
const QString LongMemo = QString(5000, u'x') + "\r\nEnde";

// One row of the table below, filled by position, so the order of the fields matters.
struct ConversionCase {
    const char *name;
    // A factory and not a widget, because a QWidget may only be created once the application
    // object exists; the test calls it when it runs.
    std::function<QWidget *()> make;
    QString columnText;
    SqlType type;
    QString shown;
    std::optional<QString> saved; // nothing: left out of the statement
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const ConversionCase &c, std::ostream *out)
{
    *out << c.name;
}

class FormControlConversion : public ::testing::TestWithParam<ConversionCase> {};

// Loading a column's text into each kind of control, and what the control then gives to store.
TEST_P(FormControlConversion, LoadsAndSavesByKind)
{
    const ConversionCase &c = GetParam();
    // Owns the widget once the parent is set, so an early return from the assertion below frees it
    // too.
    QWidget form;
    QWidget *widget = c.make();
    widget->setParent(&form);
    const std::optional<FormControl> control = FormControl::of(*widget);
    ASSERT_TRUE(control);
    // Loading comes first, as both expectations read the state it leaves in the widget.
    control->load(c.columnText, c.type);
    EXPECT_EQ(shownState(*widget), c.shown);
    EXPECT_EQ(control->saveValue(c.type), c.saved);
}

// The saved text is often not the loaded one. A check box counts only "1" as checked, so "true"
// saves as "0". A memo ends each line with "\r\n", the last one included: "eins\r\nzwei\ndrei"
// comes back with three line ends, while an empty memo stays "". An edit of a Text255 column keeps
// 255 of 300 characters. An empty edit saves nothing for an integer column but "" for a text
// column. The lambda makes the test names, which have to be unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, FormControlConversion,
    ::testing::Values(
        ConversionCase{"CheckBoxOne", checkBox, "1", SqlType::Text1, "checked", "1"},
        ConversionCase{"CheckBoxZero", checkBox, "0", SqlType::Text1, "unchecked", "0"},
        ConversionCase{"CheckBoxEmpty", checkBox, "", SqlType::Text1, "unchecked", "0"},
        ConversionCase{"CheckBoxTrue", checkBox, "true", SqlType::Text1, "unchecked", "0"},
        ConversionCase{"RadioButtonOne", radioButton, "1", SqlType::Text1, "checked", "1"},
        ConversionCase{"RadioGroupEmpty", radioGroup, "", SqlType::Text1, "0", "0"},
        ConversionCase{"RadioGroupNoNumber", radioGroup, "x", SqlType::Text1, "0", "0"},
        ConversionCase{"RadioGroupTwo", radioGroup, "2", SqlType::Text1, "2", "2"},
        ConversionCase{"RadioGroupBeyondLast", radioGroup, "7", SqlType::Text1, "2", "2"},
        ConversionCase{"MemoLinesJoinedWithCrLf", memo, "eins\r\nzwei\ndrei", SqlType::Text30, "eins|zwei|drei",
                       "eins\r\nzwei\r\ndrei\r\n"},
        ConversionCase{"MemoNeverCut", memo, LongMemo, SqlType::Text30, QString(5000, u'x') + "|Ende",
                       LongMemo + "\r\n"},
        ConversionCase{"EmptyMemo", memo, "", SqlType::Text1024, "", ""},
        ConversionCase{"ValueList", [] { return new ValueListEditor; }, miniTable({{"A", "1"}, {"B", "2"}}),
                       SqlType::LongText, "A=1|B=2", miniTable({{"A", "1"}, {"B", "2"}})},
        ConversionCase{"ValueListSameKeyKeepsBothValues", [] { return new ValueListEditor; },
                       miniTable({{"A", "1"}, {"A", "2"}}), SqlType::LongText, "A=1|A=2",
                       miniTable({{"A", "1"}, {"A", "2"}})},
        ConversionCase{"EditCutToColumnLength", lineEdit, QString(300, u'n'), SqlType::Text255, QString(255, u'n'),
                       QString(255, u'n')},
        ConversionCase{"EmptyEditOfIntegerColumnLeftOut", lineEdit, "", SqlType::Integer, "", std::nullopt},
        ConversionCase{"EmptyEditOfTextColumnWritten", lineEdit, "", SqlType::Text30, "", ""},
        ConversionCase{"IntegerEdit", lineEdit, "1700000000", SqlType::Integer, "1700000000", "1700000000"},
        ConversionCase{"DropDownListSelectsItem", dropDownList, "Frau", SqlType::Text30, "Frau", "Frau"},
        ConversionCase{"DropDownListWithoutItem", dropDownList, "Dr.", SqlType::Text30, "", ""},
        ConversionCase{"EditableComboTakesText", editableCombo, "Dr.", SqlType::Text30, "Dr.", "Dr."},
        ConversionCase{"Label", label, "Köln", SqlType::Text30, "Köln", "Köln"}),
    [](const ::testing::TestParamInfo<ConversionCase> &info) { return std::string(info.param.name); });

// The group is never loaded here. Loading an empty text would select index 0, as the
// RadioGroupEmpty case shows, so -1 comes only from an untouched group.
TEST(FormControl, RadioGroupWithoutSelectionSavesMinusOne)
{
    std::unique_ptr<QWidget> group(radioGroup());
    EXPECT_EQ(FormControl::of(*group)->saveValue(SqlType::Text1), "-1");
}

TEST(FormControl, ValueListSavesEveryRowOfItsOwn)
{
    ValueListEditor editor;
    editor.insertRow("A", "1", true);
    editor.insertRow("B", "2", true);
    TMiniDB saved;
    // Reads the saved text back through TMiniDB, so the rows are checked by content. If nothing
    // were saved, value() would throw and the test would fail.
    saved.WriteRawText(FormControl::of(editor)->saveValue(SqlType::LongText).value());
    EXPECT_EQ(saved.GetFieldNamesText(), QStringList({"KEY", "VALUE"}));
    ASSERT_EQ(saved.GetRecordCount(), 2);
    EXPECT_EQ(saved.GetRecordText(0), QStringList({"A", "1"}));
    EXPECT_EQ(saved.GetRecordText(1), QStringList({"B", "2"}));
}

TEST(FormControl, OtherWidgetsAreNoBoundControls)
{
    QWidget plain;
    EXPECT_FALSE(FormControl::of(plain));
}

TEST(FormBinding, ControlNamesCarryTheTablesPrefix)
{
    const DBAdapter adapter;
    // The key is put in upper case, and whether an underscore follows the prefix depends on the
    // table: EFRO_NAME, but EFTGNAME and EFEVENTID. A table number outside the known ones gives an
    // empty name.
    EXPECT_EQ(adapter.getControlName(DBTables::RO, "name"), "EFRO_NAME");
    EXPECT_EQ(adapter.getControlName(DBTables::TG, "NAME"), "EFTGNAME");
    EXPECT_EQ(adapter.getControlName(DBTables::PCD, "default_day_val"), "EFPCD_DEFAULT_DAY_VAL");
    EXPECT_EQ(adapter.getControlName(DBTables::AS, "ID"), "EFAS_ID");
    EXPECT_EQ(adapter.getControlName(DBTables::EVENT, "ID"), "EFEVENTID");
    EXPECT_EQ(adapter.getControlName(25, "NAME"), "");
    EXPECT_EQ(adapter.getControlName(-1, "NAME"), "");
}

// A small guest editor: only some of the guest's columns have a control.
class GuestForm : public ::testing::Test {
protected:
    // The service is a member of the fixture, so TearDown has to take the pointer back before the
    // member is destroyed.
    void SetUp() override { DialogService::setInstance(&dialogs); }
    void TearDown() override { DialogService::setInstance(nullptr); }

    // The object name is the only link between the widget and its column. The form owns the
    // widget, so tests hold plain pointers.
    template <typename Control> Control *add(const QString &key)
    {
        auto *control = new Control(&form);
        control->setObjectName(adapter.getControlName(DBTables::CU, key));
        return control;
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests())
            texts.append(request.text);
        return texts;
    }

    // The result holds one row: the guest's columns, given by key.
    void openRow(const QMap<QString, QString> &values)
    {
        QStringList names;
        QVariantList row;
        // Name and value are appended together, which keeps the two lists in step. A key the test
        // didn't give becomes an empty value, so the column is still there.
        for (const auto &[key, field] : adapter.getTableFields(DBTables::CU)) {
            names.append(field.column);
            row.append(values.value(key));
        }
        sql.getDataSet().open(names, row);
    }

    DBAdapter adapter;
    RecordingDialogService dialogs;
    KxSQL sql;
    QWidget form;
};

TEST_F(GuestForm, MissingControlIsReportedAndTheOthersStillLoad)
{
    auto *name = add<LabeledEdit>("NAME");
    auto *city = add<QLineEdit>("CITY");
    auto *stays = add<QPlainTextEdit>("STAYS");
    auto *mailMerge = add<QCheckBox>("MAIL_MERGE");
    openRow({{"NAME", QString(300, u'N')}, {"CITY", "Köln"}, {"STAYS", "2019\r\n2020"}, {"MAIL_MERGE", "1"}});

    adapter.loadFormFields(form, DBTables::CU, sql, nullptr);

    EXPECT_EQ(name->text(), QString(255, u'N'));
    EXPECT_EQ(city->text(), "Köln");
    EXPECT_EQ(stays->toPlainText(), "2019\n2020");
    EXPECT_TRUE(mailMerge->isChecked());
    const QStringList shown = messages();
    EXPECT_TRUE(shown.contains("Feld nicht gefunden: FIRSTNAME"));
    EXPECT_TRUE(shown.contains("Feld nicht gefunden: ID"));
    EXPECT_FALSE(shown.contains("Feld nicht gefunden: NAME"));
    // One message for each field without a control: all of the table's fields less the four added
    // above.
    EXPECT_EQ(shown.size(), int(adapter.getTableFields(DBTables::CU).size()) - 4);
    for (const DialogRequest &request : dialogs.requests())
        EXPECT_EQ(request.kind, MessageKind::Plain);
}

TEST_F(GuestForm, LoadedEditTakesNoMoreThanTheColumnsLength)
{
    auto *name = add<LabeledEdit>("NAME");
    openRow({{"NAME", QString(300, u'N')}});
    adapter.loadFormFields(form, DBTables::CU, sql, nullptr);
    ASSERT_EQ(name->text().size(), 255);
    EXPECT_EQ(name->maxLength(), 255);

    // 250 characters leave room for five more, so of the seven typed letters "bcdef" go in and
    // "gh" are refused. The cursor is set to the end so that the letters are appended.
    name->setText(QString(250, u'a'));
    name->setCursorPosition(250);
    QTest::keyClicks(name, "bcdefgh");
    EXPECT_EQ(name->text(), QString(250, u'a') + "bcdef");
}

TEST_F(GuestForm, ColumnMissingFromTheResultIsReportedAndLoadingGoesOn)
{
    auto *name = add<QLineEdit>("NAME");
    auto *city = add<QLineEdit>("CITY");
    // The row has no "name" column although the form has a control for it. The message then names
    // the column in lower case, whereas a missing control is reported by its upper-case key.
    sql.getDataSet().open({"guest_id", "city"}, {7, "Köln"});
    adapter.loadFormFields(form, DBTables::CU, sql, nullptr);
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(city->text(), "Köln");
    EXPECT_TRUE(messages().contains("Feld 'name' nicht gefunden"));
}

TEST_F(GuestForm, EmptyMandatoryFieldsArePaintedAndFollowTheFocus)
{
    auto *name = add<QLineEdit>("NAME");
    auto *city = add<QLineEdit>("CITY");
    auto *email = add<QLineEdit>("EMAIL"); // not mandatory
    city->setText("Köln");
    // Taken before anything is marked, as the reference for the fields that must keep their
    // colour.
    const QColor untouched = controlColor(*city);

    EXPECT_TRUE(adapter.markEmptyMandatoryFields(form, DBTables::CU));
    EXPECT_EQ(controlColor(*name), vclColor(0xAB93BA));
    // The colour number holds red in its lowest byte: 0xBA is 186, 0x93 is 147 and 0xAB is 171.
    EXPECT_EQ(controlColor(*name), QColor(186, 147, 171));
    EXPECT_EQ(controlColor(*city), untouched);
    EXPECT_EQ(controlColor(*email), untouched);

    adapter.attachMandatoryFieldEvents(form, DBTables::CU);
    // Attaching a second time must not add a second filter; the form keeps one for all its fields.
    adapter.attachMandatoryFieldEvents(form, DBTables::CU);
    EXPECT_EQ(form.findChildren<MandatoryFieldFilter *>().size(), 1);

    // The events are sent straight to the widget and handled before sendEvent returns, so the form
    // needs neither to be shown nor to have the real focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(name, &focusIn);
    EXPECT_EQ(controlColor(*name), vclColor(clWhite));
    QCoreApplication::sendEvent(name, &focusOut);
    EXPECT_EQ(controlColor(*name), vclColor(MandatoryFieldColor)) << "left empty";

    QCoreApplication::sendEvent(name, &focusIn);
    // The text changes while the field has the focus; leaving the field then decides the colour,
    // and a filled field stays white.
    name->setText("Meier");
    QCoreApplication::sendEvent(name, &focusOut);
    EXPECT_EQ(controlColor(*name), vclColor(clWhite)) << "filled in";

    QCoreApplication::sendEvent(email, &focusIn);
    EXPECT_EQ(controlColor(*email), untouched) << "not watched";
}

TEST_F(GuestForm, NoMandatoryFieldEmptyMarksNothing)
{
    for (const char *key : {"CITY", "COUNTRY", "FIRSTNAME", "NAME", "STREET", "STREET_NUMBER", "TITLE", "ZIP_CODE"})
        add<QLineEdit>(key)->setText("x");
    // Left empty on purpose: an empty field that isn't mandatory must not make the result true.
    add<QLineEdit>("EMAIL");
    EXPECT_FALSE(adapter.markEmptyMandatoryFields(form, DBTables::CU));
}

} // namespace
