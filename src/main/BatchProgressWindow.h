#pragma once

#include "main/IBatchRunView.h"

#include <functional>
#include <memory>

class TProgressForm;

// The progress window of a batch run: a TProgressForm without owner, on top of the other
// windows and centred on the main window (on the screen while that is not shown). During the run
// its button reads "Abbrechen" and, also through Escape, calls the cancel action given.
class BatchProgressWindow : public IBatchRunView {
public:
    explicit BatchProgressWindow(std::function<void()> cancel);
    ~BatchProgressWindow() override;

    BatchProgressWindow(const BatchProgressWindow &) = delete;
    BatchProgressWindow &operator=(const BatchProgressWindow &) = delete;

    TProgressForm &form() const { return *m_form; }

    void start() override;
    void setCaption(const QString &caption) override;
    void setHeaderCaption(const QString &caption) override;
    void setHeaderComment(const QString &comment) override;
    void appendLog(const QString &line) override;
    void scrollLogToEnd() override;
    void setProgressMaximum(int maximum) override;
    void setProgressPosition(int position) override;
    void processEvents() override;
    void finish() override;

private:
    std::unique_ptr<TProgressForm> m_form;
    std::function<void()> m_cancel;
};
