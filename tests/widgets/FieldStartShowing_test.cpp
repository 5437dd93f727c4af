#include "widgets/FieldStartShowing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString Firm = QStringLiteral("Ferienwohnungen Müller GmbH");

// Where the field draws its text's first character, from the cursor it draws and the text before
// the cursor.
int textStart(QLineEdit &field)
{
    field.repaint();
    const int cursor = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return cursor - field.fontMetrics().horizontalAdvance(field.text().left(field.cursorPosition()));
}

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
    void expectStartShown(const char *when) { EXPECT_GE(textStart(*field), field->contentsRect().left()) << when; }

    QWidget window;
    QLineEdit *field = new QLineEdit;
    QLineEdit *other = new QLineEdit;
};

// A saved text reads from its start when the window opens, when the program sets it anew, and
// when the user leaves the field after typing at its end.
TEST_F(NarrowField, ShowsTheStartOfItsTextWhenNotEdited)
{
    field->setText(Firm);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QApplication::processEvents();
    expectStartShown("opened");

    field->setText(Firm + QStringLiteral(" & Co. KG"));
    expectStartShown("set anew");

    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, QStringLiteral(" Nord"));
    EXPECT_LT(textStart(*field), field->contentsRect().left()) << "typing at the end shows the end";
    other->setFocus();
    QApplication::processEvents();
    expectStartShown("left");
}

} // namespace
