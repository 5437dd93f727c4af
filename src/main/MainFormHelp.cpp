/*
 * Shows the program's help pages, the about dialog and the hotline text from the help menu. Both
 * help commands go through showHelpPage, which looks for the page in the folder of m_helpFile and
 * shows it in one viewer kept for later calls. setUpHelp has to run first, as it sets that path
 * and m_helpLoaded.
 */
#include "main/MainForm.h"

#include "app/AboutForm.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace {

const QString HotlineText = QStringLiteral(
    "    Brelvo Software GmbH\r\n"
    "    Musterstraße 1, 12345 Musterstadt\r\n"
    "\r\n"
    "    Fax: (Nummer folgt)\r\n"
    "    E-Mail: support@example.org\r\n"
    "    Internet: https://www.example.org\r\n"
    "\r\n"
    "    Kunden mit Wartungsvertrag: (Rufnummer laut Wartungsvertrag)\r\n"
    "    Alle anderen Kunden: kostenpflichtige Hotline (Rufnummer folgt)\r\n"
    "    Kunden ohne Wartungsvertrag erhalten Antwort nur über die kostenpflichtige Hotline.\r\n"
    "\r\n"
    "    Alle Rechte an der Software und ihrer Dokumentation liegen bei der Brelvo Software GmbH.\r\n"
    "\r\n"
    "    Ihr Brelvo-Team");

} // namespace

void TMainForm::bindHelpCommands()
{
    // The actions are looked up by object name, so they must exist before this runs, and renaming
    // one in the form breaks its lookup here.
    connectCommand(findChild<QAction *>(QStringLiteral("Inhalt1")), &QAction::triggered, this, &TMainForm::Inhalt1Click);
    connectCommand(findChild<QAction *>(QStringLiteral("Index1")), &QAction::triggered, this, &TMainForm::Index1Click);
    connectCommand(findChild<QAction *>(QStringLiteral("Infober1")), &QAction::triggered, this, &TMainForm::Infober1Click);
    connectCommand(findChild<QAction *>(QStringLiteral("Hotline1")), &QAction::triggered, this, &TMainForm::Hotline1Click);
}

void TMainForm::Inhalt1Click()
{
    showHelpPage(QStringLiteral("default.htm"));
}

void TMainForm::Index1Click()
{
    showHelpPage(QStringLiteral("index.htm"));
}

void TMainForm::showHelpPage(const QString &page)
{
    if (!m_helpLoaded)
        return;
    // Only the folder of m_helpFile is used: with help/default.htm stored, index.htm leads to
    // help/index.htm.
    const QString path = AppPaths::resolve(QFileInfo(m_helpFile).dir().filePath(page));
    // Tested at each call, because setUpHelp marks the help as loaded without looking for the
    // file.
    if (!QFileInfo::exists(path)) {
        DialogService::instance().messageBox(MessageKind::Error,
                                             QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(path),
                                             buttonBit(MessageButton::Ok));
        return;
    }
    // Made on first use and owned by the main window. Closing it only hides it, as it is not set
    // to delete itself on close, so the pointer stays valid for the next page.
    if (!m_helpViewer) {
        m_helpViewer = new QTextBrowser(this);
        m_helpViewer->setObjectName(QStringLiteral("HelpViewer"));
        // With a parent the browser would otherwise be drawn inside the main window; this flag
        // makes it a window of its own.
        m_helpViewer->setWindowFlag(Qt::Window);
        m_helpViewer->setWindowTitle(QStringLiteral("Hilfe"));
        m_helpViewer->resize(720, 560);
    }
    m_helpViewer->setSource(QUrl::fromLocalFile(path));
    m_helpViewer->show();
    // Brings a viewer that is already open to the front, where show() alone would change nothing.
    m_helpViewer->raise();
}

void TMainForm::Infober1Click()
{
    TAboutForm about(this);
    about.showModal();
}

void TMainForm::Hotline1Click()
{
    DialogService::instance().captionedMessageBox(MessageKind::Information, QStringLiteral("Brelvo Support"), HotlineText,
                                                  buttonBit(MessageButton::Ok));
}
