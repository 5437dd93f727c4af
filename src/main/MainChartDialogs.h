#pragma once

#include "chart/IChartDialogFactory.h"

class DBAdapter;
class IDocumentService;
class KxSQL;
class NetControl;
class RangeEntryForm;
class TAppGlobals;
struct WorkstationSettings;

// What the occupancy chart opens of the folders built after it, with the real classes: the
// document chooser over the active window, the price engine on the main component, and the
// new-booking, allotment and block dialogs with the chart's coordination session.
class MainChartDialogs final : public IChartDialogFactory {
public:
    MainChartDialogs(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary, NetControl &net,
                     const WorkstationSettings &settings);

    std::optional<QString> chooseDocument(const QList<DocumentChoice> &rows) override;
    void calcPriceClass(std::map<QString, QString> &fields) override;
    bool bookPeriod(const NewBookingRequest &request) override;

    // ---- The chart's booking commands: each dialog stores under the lock the chart holds ----
    void newBooking(const NewRangeSetup &setup, bool reservation) override;
    void newAllotment(const NewRangeSetup &setup) override;
    void newBlock(const NewRangeSetup &setup) override;
    QWidget *createFreeObjectsFrame(QWidget *host, int64_t arrival, int64_t departure) override;
    void RecalcBookingAll(int bookingId) override;
    // ---- end of the booking commands ----

    // ---- The chart's document commands: the document manager on the main component unless
    // another output is set, the invoice and statement builders numbered by the session ----
    IDocumentService &documents() override;
    bool RecalcImportedBooking(int bookingId) override;
    InvoiceReadiness readinessForInvoice(int bookingId) override;
    RecordWrite createInvoice(int bookingId) override;
    void createOwnerInvoice(int bookingId) override;
    // The output the commands print through (not owned); null: the document manager.
    void setDocumentService(IDocumentService *documents) { m_documents = documents; }
    // ---- end of the document commands ----
    // ---- Go to booking ----
    std::optional<GuestChoice> chooseGuest(QWidget *owner) override;
    // ---- end of go to booking ----
    // ---- New entries from the chart's popup menu (MainChartDialogsNewEntries.cpp) ----
    void enterAllotment(const NewRangeSetup &setup) override;
    void enterBlock(const NewRangeSetup &setup) override;
    // ---- end of the new entries ----
    // ---- The chart's edit and assignment commands (MainChartDialogsEdit.cpp) ----
    bool editStoredBooking(int bookingId) override;
    bool editRentObject(int rentObjectId) override;
    void reloadRentObjects() override;
    bool editPriceClassesOf(int rentObjectId) override;
    void cancelInvoice(int bookingId, const QString &rentObjectName) override;
    void editGuest(int guestId) override;
    void editOwner(int ownerId) override;
    void editPriceClass(int priceClassId, const QString &name, int mode) override;
    void editCureCharge(int groupId) override;
    void assignGuest(int bookingId) override;
    void assignCureCharge(int bookingId) override;
    void assignCompany(int bookingId) override;
    bool assignPriceClass(int rentObjectId, int bookingId) override;
    void changeVat(int bookingId) override;
    // ---- end of the edit and assignment commands ----

private:
    void showRangeEntry(RangeEntryForm &form, const NewRangeSetup &setup);
    void showChosenRangeEntry(RangeEntryForm &form, const NewRangeSetup &setup);

    KxSQL &m_sql;
    TAppGlobals &m_globals;
    const DBAdapter &m_dictionary;
    NetControl &m_net;
    const WorkstationSettings &m_settings;
    IDocumentService *m_documents = nullptr; // the document commands' output
};
