/*
 * Maps the view calls of a batch run onto the widgets of one form, which is built with this object
 * and shown by start(). The run holds the thread, so clicks reach the button only while
 * processEvents() is running, and the cancel action may therefore run inside that call.
 */
#include "main/BatchProgressWindow.h"

#include "app/ProgressForm.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "widgets/XPWizardHeader.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace {

// The title strip shows the first entry of each list.
QStringList withFirst(QStringList lines, const QString &first)
{
    // Indexing an empty list would be out of range, so the first entry is added then. Further
    // entries stay as they were.
    if (lines.isEmpty())
        lines << first;
    else
        lines[0] = first;
    return lines;
}

} // namespace

BatchProgressWindow::BatchProgressWindow(std::function<void()> cancel)
    : m_form(std::make_unique<TProgressForm>()), m_cancel(std::move(cancel))
{
}

// Defined here because the unique_ptr needs the complete TProgressForm to delete it.
BatchProgressWindow::~BatchProgressWindow() = default;

void BatchProgressWindow::start()
{
    m_form->ListView()->clear();
    QPushButton *button = m_form->btnOk();
    button->setText(QStringLiteral("Abbrechen"));
    // The button's own handler (closing the window with OK) gives way to the cancel action.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    // The cancel action must not be empty, as it is called unchecked. Disconnecting first also
    // keeps a repeated start() from stacking handlers.
    connectCommand(button, &QAbstractButton::clicked, m_form.get(), [this] { m_cancel(); });
    centreOverMainWindow(*m_form);
    m_form->show();
}

void BatchProgressWindow::setCaption(const QString &caption)
{
    m_form->setWindowTitle(caption);
}

void BatchProgressWindow::setHeaderCaption(const QString &caption)
{
    TXPWizardHeader *header = m_form->Header();
    header->setCaptions(withFirst(header->captions(), caption));
}

void BatchProgressWindow::setHeaderComment(const QString &comment)
{
    TXPWizardHeader *header = m_form->Header();
    header->setComments(withFirst(header->comments(), comment));
}

void BatchProgressWindow::appendLog(const QString &line)
{
    m_form->ListView()->addItem(line);
}

void BatchProgressWindow::scrollLogToEnd()
{
    m_form->ListView()->scrollToBottom();
}

void BatchProgressWindow::setProgressMaximum(int maximum)
{
    m_form->ProgressBar()->setMaximum(maximum);
}

void BatchProgressWindow::setProgressPosition(int position)
{
    // Bookings that entered the selection during the run may carry the bar past its end.
    QProgressBar *bar = m_form->ProgressBar();
    // With a maximum of 12, position 13 is shown as 12.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void BatchProgressWindow::processEvents()
{
    QCoreApplication::processEvents();
}

void BatchProgressWindow::finish()
{
    m_form->btnOk()->setEnabled(true);
    // Only hidden, so form() stays valid and start() can show it again.
    m_form->hide();
}
