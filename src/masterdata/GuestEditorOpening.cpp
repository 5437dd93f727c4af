/*
 * Prepares the editor of an existing guest for a host dialog: it gets its guest picker, then its
 * row, and is wrapped last.
 */
#include "masterdata/GuestEditorOpening.h"

#include "masterdata/Fr_kundenneu.h"
#include "masterdata/GuestListServices.h"
#include "masterdata/HostedEditor.h"
#include "masterdata/PickedGuest.h"

MasterDataEditor existingGuestEditor(TSystemMainForm &host, const GuestListServices &services, int guestId)
{
    auto *editor = new TKundenNeu(services.sql, services.globals, &host);
    // services is captured by copy, since the picker can run after this function has returned.
    editor->setGuestPicker([services, editor] {
        return pickGuest(services.sql, services.globals, services.dialogs, services.settings, editor);
    });
    editor->loadRow(guestId);
    return hostedEditor(host, editor, [editor] { editor->FocusTitle(); });
}
