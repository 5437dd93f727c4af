#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QDialog;

// Every modal run of a dialog goes through the installed ModalRunner, so a test can play the
// user's part in a dialog, nested dialogs included. Results are numbered as the modal results
// that stored settings use (OK 1, Cancel 2; the close box gives 2).
//
// Once the program has been asked to end, no dialog may stand in the way of that end: every
// modal run from then on returns the cancel result at once, without showing the dialog, and the
// runs still open close with it.
class ModalRunner {
public:
    static constexpr int CancelResult = 2;

    virtual ~ModalRunner() = default;

    virtual int run(QDialog &dialog) = 0;

    static ModalRunner &instance();
    // Installs a runner (not owned); nullptr restores the standard one.
    static void setInstance(ModalRunner *runner);
    // Runs the dialog modally through the installed runner; after the end has been asked for,
    // returns the cancel result without running it.
    static int exec(QDialog &dialog);

    // The program has been asked to end (true) or, for a fresh run in a test, no longer (false).
    static void setEndRequested(bool requested);
    static bool endRequested();

protected:
    // Ends the runs still open with the cancel result; called when the end is asked for.
    virtual void cancelOpenRuns() {}
};

class StandardModalRunner : public ModalRunner {
public:
    int run(QDialog &dialog) override;

protected:
    void cancelOpenRuns() override;

private:
    QList<QPointer<QDialog>> m_openRuns; // innermost last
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
