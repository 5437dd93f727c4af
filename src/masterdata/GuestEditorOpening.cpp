#include "masterdata/GuestEditorOpening.h"

#include "dialogs/SystemMainForm.h"
#include "masterdata/Fr_kundenneu.h"
#include "masterdata/GastWaehlenForm.h"
#include "masterdata/GuestListServices.h"
#include "widgets/ModalResult.h"

MasterDataEditor existingGuestEditor(TSystemMainForm &host, const GuestListServices &services, int guestId)
{
    auto *editor = new TKundenNeu(services.sql, services.globals, &host);
    editor->setGuestPicker([services, editor]() -> std::optional<PickedGuest> {
        TGastWaehlenForm picker(services.sql, services.globals, services.dialogs, services.settings, editor);
        if (picker.showModal() != ModalResult::Ok)
            return std::nullopt;
        return PickedGuest{picker.GuestName, picker.GuestFirstName, picker.GuestId};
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
