#pragma once

#include "main/IBatchRunView.h"

#include <QStringList>
#include <functional>

// A progress window without a window: keeps what a run showed, and lets a test act at a log line
// or at the caption, which a run sets once it has counted (advance the clock, cancel).
class RecordingBatchView : public IBatchRunView {
public:
    void start() override { started = true; }
    void setCaption(const QString &text) override
    {
        caption = text;
        if (onCaption)
            onCaption();
    }
    void setHeaderCaption(const QString &text) override { headerCaptions << text; }
    void setHeaderComment(const QString &text) override { headerComments << text; }
    void appendLog(const QString &line) override
    {
        log << line;
        if (onLog)
            onLog(line);
    }
    void scrollLogToEnd() override { ++scrolls; }
    void setProgressMaximum(int value) override { maximum = value; }
    void setProgressPosition(int value) override { positions << value; }
    void processEvents() override { ++eventPasses; }
    void finish() override { finished = true; }

    // The log lines that began with the text.
    int countLog(const QString &start) const
    {
        int count = 0;
        for (const QString &line : log)
            count += line.startsWith(start) ? 1 : 0;
        return count;
    }

    std::function<void(const QString &line)> onLog;
    std::function<void()> onCaption;
    bool started = false;
    bool finished = false;
    QString caption;
    QStringList headerCaptions;
    QStringList headerComments;
    QStringList log;
    int scrolls = 0;
    int maximum = -1;
    QList<int> positions;
    int eventPasses = 0;
};
