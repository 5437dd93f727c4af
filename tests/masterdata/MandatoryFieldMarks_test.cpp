/*
 * Opens the editors for a new guest, a new owner and a new rental object in a host form and reads
 * from the colour of their controls which fields are marked as mandatory. A table supplies the
 * cases: how to build the editor, which fields must be marked and which must not. The loop takes
 * each editor through the same order: unmarked before the form is shown, marked once its window is
 * active, unmarked again for a field that was filled and left.
 */
#include "RentObjectEditorTest.h"

#include "db/MandatoryFieldFilter.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/EigentuemerNeu.h"
#include "masterdata/Fr_kundenneu.h"
#include "widgets/ControlText.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class MandatoryMarks : public RentObjectEditorTest {
protected:
    bool marked(const QWidget &editor, const QString &name)
    {
        // A control that is not found fails the test here and then reads as unmarked, so the
        // colour is not asked of a null pointer.
        const auto *control = editor.findChild<QWidget *>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control && controlColor(*control) == vclColor(MandatoryFieldColor);
    }
};

// A new guest, owner or rental object shows what must be filled as soon as its form opens, not
// only after a refused save; a field the user fills loses its mark.
TEST_P(MandatoryMarks, ANewRecordsFormMarksItsEmptyMandatoryFieldsWhenItOpens)
{
    const struct {
        const char *editor;
        // Building is deferred to the loop because each editor needs the host of its own round.
        std::function<QWidget *(QWidget &host)> open;
        QStringList mandatory;
        QStringList optional;
    } cases[] = {
        {"guest",
         [this](QWidget &host) { return new TKundenNeu(*mainSql, *globals, &host); },
         {"EFCU_TITLE", "EFCU_FIRSTNAME", "EFCU_NAME", "EFCU_STREET", "EFCU_STREET_NUMBER", "EFCU_ZIP_CODE",
          "EFCU_CITY", "EFCU_COUNTRY"},
         {"EFCU_COMPANY", "EFCU_EMAIL", "EFCU_STATUS"}},
        {"owner",
         [this](QWidget &host) { return new TEigentuemerNeu(*mainSql, &host); },
         {"EFOW_TITLE", "EFOW_FIRSTNAME", "EFOW_NAME", "EFOW_STREET", "EFOW_STREET_NUMBER", "EFOW_ZIP_CODE",
          "EFOW_CITY"},
         {"EFOW_COMPANY", "EFOW_EMAIL", "EFOW_COUNTRY"}},
        {"rental object",
         [this](QWidget &host) {
             auto *editor = new TVermietobjektNeu(services(*mainSql), &host);
             editor->PrepareShow();
             return editor;
         },
         {"EFRO_NAME", "EFRO_SIZE", "EFRO_PERSONS", "EFRO_FLOOR", "EFRO_NUMBER", "EFRO_HOUSE_NAME", "EFRO_STREET",
          "EFRO_STREET_NUMBER", "EFRO_ZIP_CODE", "EFRO_CITY"},
         {"EFRO_EMAIL", "EFRO_BEDS", "EFRO_URL"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor);
        TSystemMainForm host;
        QWidget *editor = c.open(host);
        host.setFrame(editor);
        for (const QString &name : c.mandatory)
            EXPECT_FALSE(marked(*editor, name)) << name.toStdString() << ": not before the form is shown";
        host.show();
        // A widget has the focus only in an active window, so the hasFocus() comparison below
        // needs this wait.
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // The field with the focus is white while the user types in it.
        for (const QString &name : c.mandatory)
            EXPECT_NE(marked(*editor, name), editor->findChild<QWidget *>(name)->hasFocus()) << name.toStdString();
        for (const QString &name : c.optional)
            EXPECT_FALSE(marked(*editor, name)) << name.toStdString();
        keepPicture(pictureOf(host), QStringLiteral("mandatory_marks_%1").arg(QString::fromLatin1(c.editor)));

        // Index 1 must name a line edit in each case: the first name for guest and owner, the size
        // for the rental object.
        auto *first = editor->findChild<QLineEdit *>(c.mandatory.at(1));
        first->setFocus();
        QTest::keyClicks(first, "Meer");
        // The focus has to leave the field first: a focused field is white anyway, so the check
        // would say nothing about the typed text.
        editor->findChild<QWidget *>(c.optional.first())->setFocus();
        EXPECT_FALSE(marked(*editor, c.mandatory.at(1))) << "filled";
        EXPECT_TRUE(marked(*editor, c.mandatory.at(2))) << "still empty";
    }
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(MandatoryMarks, TestDatabase::SQLite);

} // namespace
