#pragma once

class IDocumentService;
class IMasterDataDialogs;
class KxSQL;
class TAppGlobals;
struct WorkstationSettings;

// What the guest list works with besides its form.
struct GuestListServices {
    KxSQL &sql;
    TAppGlobals &globals;
    // The new guest's editor and the guest picker of an edited guest.
    IMasterDataDialogs &dialogs;
    IDocumentService &documents;
    const WorkstationSettings &settings;
};
