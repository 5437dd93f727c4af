#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TStartupForm;
}
class QLabel;
class TGPanel;

// The splash window, shown from the program's start until the main window's start-up has
// finished, with a gauge and a status line that the start-up advances. It has no close box.
class TStartupForm : public QWidget {
    Q_OBJECT
public:
    explicit TStartupForm(QWidget *parent = nullptr);
    ~TStartupForm() override;

    // Shows the step at once, even while the caller keeps the event loop busy.
    void setProgress(int percent, const QString &text);

    TGPanel *Gauge() const;
    QLabel *Panel() const;

private:
    std::unique_ptr<Ui::TStartupForm> m_ui;
};

// The splash while the program starts; null before and after.
extern TStartupForm *StartupForm;
