/*
 * Supplies the menu registry with one factory function per row number, each building an editor or
 * list frame inside the dialog host it is given. A factory returns a HostedFrame: the widget plus
 * those callbacks the frame needs, the others left unset. Registration only stores the functions;
 * MainForm, AppSettings and the singletons are read when a factory runs, so they have to exist by
 * then, and settings are picked up afresh at each opening. The callbacks hold plain pointers to
 * the frame and must not be called once it is gone.
 */
#include "main/EditorFrames.h"

#include "app/AppGlobals.h"
#include "app/FO_TransferDB.h"
#include "app/FR_BrelvoEinstellungen.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "app/RasManager.h"
#include "billing/InvoiceFrame.h"
#include "billing/RemovedBookingsFrame.h"
#include "booking/Kurtaxenmodul.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "documents/DocManager.h"
#include "main/GuestSearchFrames.h"
#include "main/MainForm.h"
#include "main/MasterDataDialogs.h"
#include "main/OwnerStatementFrames.h"
#include "masterdata/AppAusstattung.h"
#include "masterdata/AppDokumente.h"
#include "masterdata/EigentuemerBearbeiten.h"
#include "masterdata/EigentuemerNeu.h"
#include "masterdata/Fr_leistungen.h"
#include "masterdata/GlobaleGaeste.h"
#include "masterdata/HostedEditor.h"
#include "masterdata/KundenBearbeiten.h"
#include "masterdata/RentObjectEditorOpening.h"
#include "masterdata/RentObjectEditorServices.h"
#include "masterdata/VermietobjektBearbeiten.h"
#include "masterdata/VermietobjekteSortieren.h"
#include "net/NetControl.h"
#include "pricing/PreisklassenFrame.h"
#include "pricing/PriceClassEditorHost.h"
#include "pricing/SaisonsFrame.h"

namespace {

// These numbers are the keys the factories are registered under, so changing one here means
// changing it wherever the registry is asked for that row. The numbers 8, 9 and 13 have no
// constant in this list; the owner statement and guest search frames are registered by functions
// of their own.
constexpr int NewGuestRow = 1;
constexpr int GuestListRow = 2;
constexpr int RepeatedGuestRow = 3;
constexpr int NewRentObjectRow = 4;
constexpr int RentObjectListRow = 5;
constexpr int NewOwnerRow = 6;
constexpr int OwnersListRow = 7;
constexpr int SeasonEditorRow = 10;
constexpr int PriceClassesRow = 11;
constexpr int TouristTaxRow = 12;
constexpr int RemovedBookingsRow = 14;
constexpr int SettingsRow = 15;
constexpr int SortGroupsRow = 16;
constexpr int InvoiceSettingsRow = 17;
constexpr int EquipmentRow = 18;
constexpr int ServicesRow = 19;
constexpr int DocumentTemplatesRow = 20;

// Carries an editor's frame and its save, onShow and saved callbacks over into a HostedFrame. The
// prepare and accepted callbacks are not set here, so an editor that needs one of them has to have
// it added after this call.
HostedFrame fromEditor(const MasterDataEditor &editor)
{
    HostedFrame hosted;
    hosted.widget = editor.frame;
    hosted.save = editor.save;
    hosted.onShow = editor.onShow;
    hosted.saved = editor.saved;
    return hosted;
}

HostedFrame newRentObject(TSystemMainForm &host)
{
    const RentObjectEditorServices services{MainForm->SQL(), TAppGlobals::getInstance(), AppSortGroups,
                                            MainForm->bPlan(), AppSettings.picturePath};
    return fromEditor(RentObjectEditorOpening::newObjectEditor(host, services));
}

HostedFrame newGuest(TSystemMainForm &host)
{
    return fromEditor(MasterDataDialogs::instance().newGuestEditor(host));
}

// Guest after guest: each round a fresh, empty editor, with no country chosen.
HostedFrame repeatedGuest(TSystemMainForm &host)
{
    return fromEditor(MasterDataDialogs::instance().guestEditorWithoutCountry(host));
}

// Without an owner no rental object can name one: this is where the first owner is entered.
HostedFrame newOwner(TSystemMainForm &host)
{
    auto *editor = new TEigentuemerNeu(MainForm->SQL(), &host);
    // The lambda copies the editor pointer, because the local variable is gone by the time the
    // focus is set.
    return fromEditor(hostedEditor(host, editor, [editor] { editor->FocusTitle(); }));
}

HostedFrame guestList(TSystemMainForm &host)
{
    // The main connection is handed over before getInstance is called for the services below; keep
    // this order.
    DocManager::setMainConnection(&MainForm->SQL());
    const GuestListServices services{MainForm->SQL(), TAppGlobals::getInstance(), MasterDataDialogs::instance(),
                                     DocManager::getInstance(), AppSettings};
    auto *frame = new TKundenBearbeiten(services, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    // "Ok" edits the selected guest.
    hosted.save = [frame] { frame->Bearbeiten1Click(); };
    return hosted;
}

HostedFrame rentObjectList(TSystemMainForm &host)
{
    const RentObjectEditorServices services{MainForm->SQL(), TAppGlobals::getInstance(), AppSortGroups,
                                            MainForm->bPlan(), AppSettings.picturePath};
    auto *frame = new TVermietobjektBearbeiten(services, MainForm->net(), AppSettings, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    // "Ok" edits the selected rental object.
    hosted.save = [frame] { frame->Bearbeiten1Click(); };
    return hosted;
}

HostedFrame ownersList(TSystemMainForm &host)
{
    MasterDataDialogs &dialogs = MasterDataDialogs::instance();
    // The same dialogs object is passed for two separate constructor parameters.
    auto *frame = new TEigentuemerBearbeiten(MainForm->SQL(), dialogs, dialogs, AppSettings, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    // "Ok" edits the selected owner.
    hosted.save = [frame] { frame->Bearbeiten1Click(); };
    return hosted;
}

HostedFrame seasonEditor(TSystemMainForm &host)
{
    // No save callback is set for this frame; its only hook puts the focus in the name field.
    auto *frame = new TSaisonsFrame(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.onShow = [frame] { frame->focusNameField(); };
    return hosted;
}

HostedFrame priceClasses(TSystemMainForm &host)
{
    const PriceClassEditorServices editor{MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(),
                                          TAppGlobals::getInstance()};
    // The list frame does not build the price class editor itself: it receives an opener made from
    // the services above and the same host.
    auto *frame = new TPreisklassenFrame(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(),
                                         priceClassEditorOpener(editor, &host), &host);
    // Both switches are passed on separately here, whereas the equipment and services catalogues
    // get them already combined into one value.
    frame->setAskBeforeDelete(AppSettings.askBefore, AppSettings.askPriceClass);
    HostedFrame hosted;
    hosted.widget = frame;
    // The list is loaded by the onShow callback rather than here, so the frame holds no rows from
    // this function when it is returned.
    hosted.onShow = [frame] { frame->loadList(); };
    return hosted;
}

HostedFrame touristTaxModule(TSystemMainForm &host)
{
    const TouristTaxServices services{MainForm->SQL(), TAppGlobals::getInstance(), MainForm->net(),
                                      AppSettings.askBefore};
    auto *frame = new TKurtaxenmodul(&host, services);
    HostedFrame hosted;
    hosted.widget = frame;
    // The reload is left to the prepare callback; this function itself only builds the frame.
    hosted.prepare = [frame] { frame->reload(); };
    // Prices typed before "Ok", a cell still being edited included, are kept.
    hosted.accepted = [frame] { frame->commitPersonPrices(); };
    return hosted;
}

HostedFrame removedBookings(TSystemMainForm &host)
{
    auto *frame = new TRemovedBookingsFrame(MainForm->SQL(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    // Runs a search as part of the preparation, without the user having to start one.
    hosted.prepare = [frame] { frame->doSearch(); };
    return hosted;
}

HostedFrame invoiceSettings(TSystemMainForm &host)
{
    auto *frame = new TInvoiceFrame(MainForm->SQL(), MainForm->globals(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->saveSettings(); };
    return hosted;
}

HostedFrame sortGroups(TSystemMainForm &host)
{
    auto *frame = new TVermietobjekteSortieren(TAppGlobals::getInstance(), AppSortGroups, MainForm->bPlan(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->confirmAndClose(); };
    return hosted;
}

HostedFrame equipmentCatalogue(TSystemMainForm &host)
{
    // The frame gets a single flag that is true only when both switches are on: with askBefore on
    // and askEnvironment off it is false, and with askBefore off the second switch has no effect.
    auto *frame = new TAppAusstattung(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(),
                                      AppSettings.askBefore && AppSettings.askEnvironment, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->save(); };
    return hosted;
}

HostedFrame documentTemplates(TSystemMainForm &host)
{
    // The dialogs object is looked up when the callback runs, not when the frame is built, and the
    // callback's caller decides which widget owns the dialog that opens.
    auto *frame = new TAppDokumente(
        MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(),
        [](QWidget *owner) { MasterDataDialogs::instance().openLoeschenIn(owner); }, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    return hosted;
}

HostedFrame settingsFrame(TSystemMainForm &host)
{
    // The registry is asked at the moment of the call, so it does not matter that the database
    // tools are registered last. When none are registered, the callback does nothing.
    const auto openDatabaseTools = [](QWidget *owner) {
        if (const auto &open = MenuRegistry::instance().databaseTools())
            open(owner);
    };
    // The values are matched to the struct's members by position, and the empty braces hold the
    // place of a member left at its default; a member added or moved there needs the same change
    // here. ConfigIni is dereferenced, so it has to be set before this row is opened.
    const SettingsFrameServices services{
        AppSettings, *ConfigIni,       TAppGlobals::getInstance(), MainForm->bPlan(), RasPhoneBook::standard(),
        {},          openDatabaseTools};
    auto *frame = new TAEinstellungen(&host, services);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.prepare = [frame] { frame->loadCompanies(); };
    // Saving takes two stages. This callback stores nothing: it only checks the numbers, and when
    // they are refused it sets the host's result back to None, so that the press does not count as
    // an answer. The settings themselves are written by the accepted callback below.
    hosted.save = [frame, &host] {
        if (!frame->numbersAccepted())
            host.setModalResult(ModalResult::None);
    };
    hosted.accepted = [frame] { frame->saveSettings(); };
    return hosted;
}

// The catalogue closes its host only once its changes are stored.
HostedFrame servicesCatalogue(TSystemMainForm &host)
{
    // As with the equipment catalogue, the flag is true only when the general switch and the one
    // for services are both on.
    auto *frame = new TLeistungenFrame(MainForm->SQL(), DBAdapter::getInstance(),
                                       AppSettings.askBefore && AppSettings.askService, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->SaveAndClose(); };
    return hosted;
}

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    // Each row number should be registered once, here or in the two helper functions called below,
    // which get the same registry.
    registry.registerFrame(NewGuestRow, newGuest);
    registry.registerFrame(GuestListRow, guestList);
    registry.registerFrame(RepeatedGuestRow, repeatedGuest);
    registry.registerFrame(NewRentObjectRow, newRentObject);
    registry.registerFrame(RentObjectListRow, rentObjectList);
    registry.registerFrame(NewOwnerRow, newOwner);
    registry.registerFrame(OwnersListRow, ownersList);
    registerOwnerStatementFrames(registry);
    registry.registerFrame(SeasonEditorRow, seasonEditor);
    registry.registerFrame(PriceClassesRow, priceClasses);
    registry.registerFrame(TouristTaxRow, touristTaxModule);
    registry.registerFrame(RemovedBookingsRow, removedBookings);
    registry.registerFrame(SettingsRow, settingsFrame);
    registry.registerFrame(SortGroupsRow, sortGroups);
    registry.registerFrame(InvoiceSettingsRow, invoiceSettings);
    registry.registerFrame(EquipmentRow, equipmentCatalogue);
    registry.registerFrame(DocumentTemplatesRow, documentTemplates);
    registry.registerFrame(ServicesRow, servicesCatalogue);
    registerGuestSearchFrames(registry);
    // The caller gets the dialog as a unique_ptr and so decides when it is destroyed, even though
    // it also has an owner widget.
    registry.registerPersonTypeDialog([](QWidget *owner) { return std::make_unique<TGlobaleGaeste>(owner); });
    registry.registerDatabaseTools(TTransferDBForm::open);
}
