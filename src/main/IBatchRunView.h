#pragma once

#include <QString>

// The progress window as a batch run drives it, so that runs can be tested without a window.
class IBatchRunView {
public:
    virtual ~IBatchRunView() = default;

    // Clears the log, turns the button into "Abbrechen", which cancels the run by asking the
    // program to end, and shows the window.
    virtual void start() = 0;
    virtual void setCaption(const QString &caption) = 0;
    // The caption and the comment line of the title strip.
    virtual void setHeaderCaption(const QString &caption) = 0;
    virtual void setHeaderComment(const QString &comment) = 0;
    virtual void appendLog(const QString &line) = 0;
    // Brings the end of the log into view.
    virtual void scrollLogToEnd() = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressPosition(int position) = 0;
    // Lets the window repaint and its button act.
    virtual void processEvents() = 0;
    // Enables the button and hides the window.
    virtual void finish() = 0;
};
