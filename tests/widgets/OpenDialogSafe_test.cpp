/*
 * Runs TOpenDialogSafe with a scripted step that changes the current folder, and checks that
 * execute() brings the old one back whether a file was chosen or not. The step's result comes from
 * the test's parameter, which also says what execute() must return.
 */
#include "platform/ModalRunner.h"
#include "widgets/OpenDialogSafe.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    const char *name;
    int result;
    bool chosen;
};

class OpenDialogSafeRun : public ::testing::TestWithParam<Outcome> {};

TEST_P(OpenDialogSafeRun, LeavesTheCurrentFolderAsItFoundIt)
{
    QTemporaryDir browsedTo;
    const QString before = QDir::currentPath();
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    runner.addStep([&](QDialog &) {
        QDir::setCurrent(browsedTo.path()); // as a platform dialog may do while the user browses
        return GetParam().result;
    });

    TOpenDialogSafe dialog;
    EXPECT_EQ(dialog.execute(), GetParam().chosen);
    EXPECT_EQ(QDir::currentPath(), before);
    ModalRunner::setInstance(nullptr);
    // Leaves the temporary folder even after a failed check, before it is removed and before other
    // tests rely on the current folder.
    QDir::setCurrent(before);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OpenDialogSafeRun,
                         ::testing::Values(Outcome{"FileChosen", QDialog::Accepted, true},
                                           Outcome{"Cancelled", QDialog::Rejected, false}),
                         [](const ::testing::TestParamInfo<Outcome> &info) { return std::string(info.param.name); });

} // namespace
