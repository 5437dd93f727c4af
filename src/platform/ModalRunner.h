#pragma once

#include <QList>
#include <QString>
#include <functional>

class QDialog;

// Every modal run of a dialog goes through the installed ModalRunner, so a test can play the
// user's part in a dialog, nested dialogs included. Results are the original's modal results
// (OK 1, Cancel 2; the close box gives 2).
class ModalRunner {
public:
    virtual ~ModalRunner() = default;

    virtual int run(QDialog &dialog) = 0;

    static ModalRunner &instance();
    // Installs a runner (not owned); nullptr restores the standard one.
    static void setInstance(ModalRunner *runner);
    // Runs the dialog modally through the installed runner.
    static int exec(QDialog &dialog) { return instance().run(dialog); }
};

class StandardModalRunner : public ModalRunner {
public:
    int run(QDialog &dialog) override;
};

// Answers each modal run with the next scripted step. A step receives the dialog, ready to be
// inspected and driven (find controls by object name, fill them, click them), and returns the
// dialog's result; it may itself open nested dialogs, which take the following steps. Without a
// step left the dialog is closed as by its close box (2).
class ScriptedModalRunner : public ModalRunner {
public:
    using Step = std::function<int(QDialog &)>;

    int run(QDialog &dialog) override;

    void addStep(Step step) { m_steps.append(std::move(step)); }
    // Object names of the dialogs run so far, in order.
    const QStringList &dialogsRun() const { return m_dialogsRun; }
    qsizetype stepsLeft() const { return m_steps.size(); }

private:
    QList<Step> m_steps;
    QStringList m_dialogsRun;
};
