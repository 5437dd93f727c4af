/*
 * Creates the window on the first text and reuses it for later ones until an empty text frees it.
 */
#include "main/UpgradeWaitWindow.h"

#include "app/TransferData.h"

#include <QCoreApplication>
#include <QLabel>

UpgradeWaitWindow::UpgradeWaitWindow(QWidget *owner) : m_owner(owner) {}

UpgradeWaitWindow::~UpgradeWaitWindow() = default;

void UpgradeWaitWindow::showText(const QString &text)
{
    if (text.isEmpty()) {
        m_window.reset();
        return;
    }
    if (!m_window)
        m_window = std::make_unique<TTransferData>(m_owner);
    m_window->Panel2()->setText(text);
    m_window->show();
    // Paints the text before the caller's next step occupies the thread.
    QCoreApplication::processEvents();
}
