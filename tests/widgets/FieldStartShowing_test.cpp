#include "widgets/FieldStartShowing.h"

#include "support/FieldTextStart.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString Firm = QStringLiteral("Ferienwohnungen Müller GmbH");

// A window with a field too narrow for the firm's name and a second field to take the focus.
class NarrowField : public ::testing::Test {
protected:
    void SetUp() override
    {
        FieldStartShowing::install(*qApp);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(Firm) / 2);
    }

    // The field shows its text's start: its first character stands at the field's left edge.
    void expectStartShown(const char *when) { EXPECT_TRUE(showsItsStart(*field)) << when; }

    void showWindow()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit *field = new QLineEdit;
    QLineEdit *other = new QLineEdit;
};

// A saved text reads from its start when the window opens, when the program sets it anew, and
// when the user leaves the field after typing at its end.
TEST_F(NarrowField, ShowsTheStartOfItsTextWhenNotEdited)
{
    field->setText(Firm);
    showWindow();
    expectStartShown("opened");

    field->setText(Firm + QStringLiteral(" & Co. KG"));
    expectStartShown("set anew");

    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, QStringLiteral(" Nord"));
    EXPECT_FALSE(showsItsStart(*field)) << "typing at the end shows the end";
    other->setFocus();
    QApplication::processEvents();
    expectStartShown("left");
}

// A form stores what was typed and shows it again, unchanged, in a field made read-only: Qt moves
// the cursor to the end without telling of a new text.
TEST_F(NarrowField, ShowsTheStartOfATextSetAgainUnchanged)
{
    showWindow();
    field->setFocus();
    field->insert(Firm); // typed
    other->setFocus();
    QApplication::processEvents();
    expectStartShown("left");
    field->setText(Firm);
    field->setReadOnly(true);
    expectStartShown("set again");
}

// Pointing at a field that cuts its text shows the whole text; a field that shows it whole, one
// with a tool tip of its own and a password field show none of it.
TEST_F(NarrowField, ShowsTheWholeTextAsToolTipWhereItIsCut)
{
    field->setText(Firm);
    other->setText(QStringLiteral("kurz"));
    showWindow();
    EXPECT_FALSE(FieldStartShowing::textFits(*field));
    EXPECT_EQ(toolTipShownBy(*field), Firm);
    EXPECT_TRUE(FieldStartShowing::textFits(*other));
    EXPECT_EQ(toolTipShownBy(*other), QString());

    field->setToolTip(QStringLiteral("Name der Firma"));
    EXPECT_EQ(toolTipShownBy(*field), QStringLiteral("Name der Firma"));
    field->setToolTip(QString());
    field->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(toolTipShownBy(*field), QString());
}

} // namespace
