#include "masterdata/GuestEditorOpening.h"

#include "dialogs/SystemMainForm.h"
#include "masterdata/Fr_kundenneu.h"
#include "masterdata/GuestListServices.h"
#include "masterdata/PickedGuest.h"
#include "widgets/ModalResult.h"

MasterDataEditor existingGuestEditor(TSystemMainForm &host, const GuestListServices &services, int guestId)
{
    auto *editor = new TKundenNeu(services.sql, services.globals, &host);
    editor->setGuestPicker([services, editor] {
        return pickGuest(services.sql, services.globals, services.dialogs, services.settings, editor);
    });
    editor->loadRow(guestId);
    MasterDataEditor result;
    result.frame = editor;
    result.save = [editor, &host] {
        if (editor->Save())
            host.setModalResult(ModalResult::Ok);
    };
    result.onShow = [editor] { editor->FocusTitle(); };
    return result;
}
