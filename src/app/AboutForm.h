#pragma once

#include "app/CreditsScroll.h"
#include "widgets/ModalDialog.h"

#include <QStringList>
#include <QTimer>
#include <memory>

namespace Ui {
class TAboutForm;
}
class QLabel;
class QLineEdit;

// The about window: the product picture, the version and the credits, which move up by one pixel
// every 100 ms and enter again from the bottom once they have left the top.
class TAboutForm : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int ScrollIntervalMs = 100;

    explicit TAboutForm(QWidget *owner = nullptr);
    ~TAboutForm() override;

    // The lines that scroll by.
    static QStringList creditLines();

    QLineEdit *Edit2() const;
    QLabel *scroll() const;
    // The top of the first line as last drawn.
    int drawnAt() const { return m_drawnAt; }

    void scrollStep();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void Image1Click();
    int lineStep() const;

    std::unique_ptr<Ui::TAboutForm> m_ui;
    QStringList m_lines;
    CreditsScroll m_credits;
    QTimer m_scrollTimer;
    int m_drawnAt = CreditsScroll::StartPosition;
};
