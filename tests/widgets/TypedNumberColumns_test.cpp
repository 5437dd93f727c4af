// A grid column held to typed numbers (checkTypedNumberColumns), in each kind of grid the
// program's dialogs hold: the refusal is said once as the editor hands the text over, even when
// the message takes the focus from the editor, and Ok keeps the dialog open over a refused cell.

#include "GridInDialog.h"
#include "platform/DialogService.h"
#include "support/PersonTyping.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalDialog.h"
#include "widgets/TypedNumberCheck.h"
#include "widgets/ValueListEditor.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records every message, each shown for a moment as a modal window that takes the focus, as the
// program's message box does.
class ModalMessages : public RecordingDialogService {
public:
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override
    {
        QWidget *active = QApplication::activeWindow();
        {
            QDialog window;
            window.setWindowModality(Qt::ApplicationModal);
            window.show();
            window.activateWindow();
            QTest::qWait(60);
        }
        // The window below becomes active again, as the window system makes it.
        if (active)
            active->activateWindow();
        return RecordingDialogService::captionedMessageBox(kind, caption, text, buttons);
    }
};

struct GridKind {
    const char *name;
    std::function<StringGrid *(QWidget *)> make;
};

StringGrid *checkGrid(QWidget *parent)
{
    auto *grid = new TCheckStringGrid(parent);
    grid->setFields({{"Bezeichnung", FieldType::Unknown}, {"Wert", FieldType::Unknown}});
    grid->setRowCount(2);
    grid->setRowTexts(1, {"Hund", "5,00"});
    return grid;
}

StringGrid *valueList(QWidget *parent)
{
    auto *grid = new ValueListEditor(parent);
    grid->setStrings({"Hund=5,00"});
    return grid;
}

StringGrid *stringGrid(QWidget *parent)
{
    auto *grid = new StringGrid(parent);
    grid->setEditing(true);
    grid->setRowTexts(1, {"Hund", "5,00"});
    return grid;
}

class TypedNumberColumns : public ::testing::TestWithParam<GridKind> {
protected:
    TypedNumberColumns()
    {
        DialogService::setInstance(&messages);
        auto *layout = new QVBoxLayout(&dialog);
        grid = GetParam().make(&dialog);
        layout->addWidget(grid);
        checkTypedNumberColumns(*grid, {{1, TypedNumber::Kind::Amount, false, QStringLiteral("Wert")}});
        ok = addOkAndShow(dialog, *layout, false);
    }
    ~TypedNumberColumns() override { DialogService::setInstance(nullptr); }

    void type(const QString &text, bool handOver = true)
    {
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        typeIntoCurrentCell(text, handOver);
    }

    // Until the dialog is active again after a message and what waited meanwhile has run.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::qWait(20);
    }

    ModalMessages messages;
    ModalDialog dialog;
    StringGrid *grid = nullptr;
    QPushButton *ok = nullptr;
};

TEST_P(TypedNumberColumns, ARefusedNumberIsSaidOnceAndTheCellKeepsItsTextAndBecomesCurrentAgain)
{
    for (const char *typed : {"7.50", "7,50 EUR", ""}) {
        messages.clear();
        type(QString::fromUtf8(typed));
        settle();
        ASSERT_EQ(messages.requests().size(), 1) << typed;
        EXPECT_EQ(messages.requests().at(0).title, "Wert");
        EXPECT_EQ(messages.requests().at(0).text, QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(typed));
        EXPECT_EQ(grid->cell(1, 1), "5,00") << typed;
        EXPECT_EQ(grid->currentCell(), (GridCoord{1, 1})) << typed;
        EXPECT_TRUE(grid->hasFocus()) << typed;
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_P(TypedNumberColumns, ANumberOfTheWorkstationIsWrittenAsTheProgramWritesAmounts)
{
    type("1.234,5");
    QTest::qWait(20);
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_EQ(grid->cell(1, 1), "1234,50");
}

TEST_P(TypedNumberColumns, OkKeepsTheDialogOpenWhileTheOpenEditorHoldsARefusedNumber)
{
    type("7.50", false);
    ok->click();
    settle();
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.cellEditRefused());
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_EQ(grid->cell(1, 1), "5,00");

    messages.clear();
    type("7,5", false);
    ok->click();
    QTest::qWait(20);
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_FALSE(dialog.cellEditRefused());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(grid->cell(1, 1), "7,50");
}

// A stored text the user never touched passes Ok as it stands, even where it is no number of this
// workstation (written on another one, or imported).
TEST_P(TypedNumberColumns, AnUntouchedStoredTextPassesOk)
{
    grid->setCell(1, 1, "8.00");
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    ok->click();
    QTest::qWait(20);
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(grid->cell(1, 1), "8.00");
}

INSTANTIATE_TEST_SUITE_P(Kinds, TypedNumberColumns,
                         ::testing::Values(GridKind{"CheckGrid", checkGrid}, GridKind{"ValueList", valueList},
                                           GridKind{"StringGrid", stringGrid}),
                         [](const ::testing::TestParamInfo<GridKind> &info) { return std::string(info.param.name); });

} // namespace
