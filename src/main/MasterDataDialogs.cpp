/*
 * Builds the guest and owner editors inside a host dialog, and runs the template choice, the
 * deletion dialog and owner printing for the master-data lists. All of them work on the main
 * window's connection except the owner editor, which uses the row component it is given. The
 * editor methods return a hosted editor for the caller to show, whereas the template choice and
 * the deletion dialog run modally before they return.
 */
#include "main/MasterDataDialogs.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "dialogs/SystemMainForm.h"
#include "documents/ChooseDocumentFrame.h"
#include "documents/DocManager.h"
#include "documents/LoeschenIn.h"
#include "main/MainForm.h"
#include "masterdata/EigentuemerNeu.h"
#include "masterdata/Fr_kundenneu.h"
#include "masterdata/HostedEditor.h"
#include "masterdata/PickedGuest.h"
#include "widgets/ModalResult.h"

#include <QComboBox>
#include <QPushButton>

MasterDataEditor MasterDataDialogs::newGuestEditor(TSystemMainForm &host)
{
    MasterDataEditor editor = guestEditorWithoutCountry(host);
    // The combo box is looked up by its object name, so renaming it in the form must be matched
    // here.
    editor.frame->findChild<QComboBox *>(QStringLiteral("EFCU_COUNTRY"))->setCurrentText(QStringLiteral("Deutschland"));
    return editor;
}

MasterDataEditor MasterDataDialogs::guestEditorWithoutCountry(TSystemMainForm &host)
{
    auto *editor = new TKundenNeu(MainForm->SQL(), TAppGlobals::getInstance(), &host);
    // The picker keeps this object and the editor by pointer, so both must exist whenever it is
    // called.
    editor->setGuestPicker(
        [this, editor] { return pickGuest(MainForm->SQL(), TAppGlobals::getInstance(), *this, AppSettings, editor); });
    return hostedEditor(host, editor, [editor] { editor->FocusTitle(); });
}

MasterDataEditor MasterDataDialogs::ownerEditor(TSystemMainForm &host, int ownerId, KxSQL &ownerRow)
{
    auto *editor = new TEigentuemerNeu(ownerRow, &host);
    editor->loadRow(ownerId);
    return hostedEditor(host, editor, [editor] { editor->FocusTitle(); });
}

std::optional<QString> MasterDataDialogs::chooseDocumentTemplate(QWidget *owner, const DocumentTemplateRequest &request)
{
    TSystemMainForm host(owner);
    host.setWindowTitle(request.caption);
    host.setHeader(request.caption, request.comment);
    auto *chooser = new TChooseDocumentFrame(MainForm->SQL(), &host);
    // The type is set before loading so that the list is read for the requested kind of document.
    chooser->documentType = request.documentType;
    chooser->loadDocuments();
    host.setFrame(chooser);
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    host.setButtonModalResult(host.Button2(), ModalResult::Cancel);
    if (host.showModal() != ModalResult::Ok)
        return std::nullopt;
    // The chooser is a child of the local host, so its path is fetched before the host is
    // destroyed.
    return chooser->chosenPath();
}

void MasterDataDialogs::openLoeschenIn(QWidget *owner)
{
    TLoeschenIn dialog(MainForm->SQL(), owner);
    dialog.loadRentObjects();
    dialog.showModal();
}

void MasterDataDialogs::printOwner(const QString &templatePath, int ownerId, int copies)
{
    // The manager gets its connection before it is asked to print.
    DocManager::setMainConnection(&MainForm->SQL());
    DocManager::getInstance().printOwner(templatePath, ownerId, copies);
}

MasterDataDialogs &MasterDataDialogs::instance()
{
    static MasterDataDialogs dialogs;
    return dialogs;
}
