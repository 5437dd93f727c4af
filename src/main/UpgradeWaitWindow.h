#pragma once

#include <QString>
#include <memory>

class QWidget;
class TTransferData;

// The wait window of the schema upgrades: shown, not modal, while a step changes the tables.
class UpgradeWaitWindow {
public:
    explicit UpgradeWaitWindow(QWidget *owner);
    ~UpgradeWaitWindow();
    UpgradeWaitWindow(const UpgradeWaitWindow &) = delete;
    UpgradeWaitWindow &operator=(const UpgradeWaitWindow &) = delete;

    // Shows the window with the text; an empty text hides and frees it.
    void showText(const QString &text);

private:
    QWidget *m_owner;
    std::unique_ptr<TTransferData> m_window;
};
