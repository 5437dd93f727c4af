#pragma once

#include <QMainWindow>

// The main window. Its constructor runs the program's start-up and reports each step on the
// splash; the program enters its event loop only when startUpOk() is 1 afterwards.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // 1 when the start-up succeeded and the program is to run.
    int startUpOk() const { return m_startUpOk; }

private:
    int startUp();
    void reportProgress(int percent, const QString &text);

    int m_startUpOk = 0;
};

// The one main window, set as soon as its construction begins, so the start-up's steps reach it.
extern TMainForm *MainForm;
