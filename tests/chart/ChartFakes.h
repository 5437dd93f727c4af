#pragma once

#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/BelegungsPlanRenderer.h"
#include "chart/IChartAppSource.h"
#include "chart/IChartDialogFactory.h"
#include "chart/IChartHost.h"
#include "chart/IChartInteraction.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "support/RecordingDocumentService.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Sort groups held in memory: group g holds the names given for it.
class FakeApps : public IChartAppSource {
public:
    explicit FakeApps(std::vector<QStringList> groups = {}) : groups(std::move(groups)) {}

    // Group 0 with n objects "Objekt 1" ...; further groups with the sizes given.
    static FakeApps sized(std::initializer_list<int> sizes)
    {
        FakeApps apps;
        int group = 0;
        for (int size : sizes) {
            QStringList names;
            for (int i = 1; i <= size; ++i)
                names << QStringLiteral("%1 %2")
                             .arg(group == 0 ? QStringLiteral("Objekt") : QStringLiteral("G%1-Objekt").arg(group))
                             .arg(i);
            apps.groups.push_back(names);
            ++group;
        }
        return apps;
    }

    int groupCount() const override { return static_cast<int>(groups.size()); }
    QStringList groupNames() const override
    {
        QStringList names;
        for (size_t g = 0; g < groups.size(); ++g)
            names << QStringLiteral("Gruppe %1").arg(g);
        return names;
    }
    int groupSize(int group) const override { return static_cast<int>(groups.at(static_cast<size_t>(group)).size()); }
    QStringList appList(int group) const override { return groups.at(static_cast<size_t>(group)); }

    std::vector<QStringList> groups;
};

// The main window's controls as the chart writes them.
class FakeHost : public IChartHost {
public:
    void setYearCaption(const QString &year) override { yearCaption = year; }
    void updateMonthButtons(int firstMonth) override { monthUpdates.push_back(firstMonth); }
    void setHintText(const QString &hint) override { hintText = hint; }
    QComboBox *appComboBox() override { return &combo; }
    void releaseDayButtons() override { ++dayButtonReleases; }

    QString yearCaption;
    int dayButtonReleases = 0;
    std::vector<int> monthUpdates;
    QString hintText;
    QComboBox combo;
};

// The mouse handling as the chart calls it: scripted answers, recorded calls.
class FakeInteraction : public IChartInteraction {
public:
    bool checkMove(const TRect &outline) override
    {
        checkedMoves.push_back(outline);
        return moveFree;
    }
    bool checkCollisionScroll(const TRect &) override { return collisionFree; }
    void editBooking(int bookingId) override { editedBookings.push_back(bookingId); }
    void OnDblClick() override { ++doubleClicks; }
    void MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
    void MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int, int) override {}
    void MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}

    bool moveFree = true;
    bool collisionFree = true;
    std::vector<TRect> checkedMoves;
    std::vector<int> editedBookings;
    int doubleClicks = 0;
};

// The chooser and the price engine, scripted: the chooser keeps the rows it was shown and closes
// with the scripted row selected (the first, as it opens, unless told otherwise; -1 for none); the
// price engine records its input and writes the scripted results.
class FakeDialogs : public IChartDialogFactory {
public:
    std::optional<QString> chooseDocument(const QList<DocumentChoice> &rows) override
    {
        shownChoosers.push_back(rows);
        if (selectedOnClose < 0 || selectedOnClose >= rows.size())
            return std::nullopt;
        return rows.at(selectedOnClose).name;
    }
    void calcPriceClass(std::map<QString, QString> &fields) override
    {
        priceInputs.push_back(fields);
        for (const auto &[key, value] : priceResults)
            fields[key] = value;
    }
    bool bookPeriod(const NewBookingRequest &request) override
    {
        bookingRequests.push_back(request);
        return bookingStored;
    }

    // The booking commands: what each dialog was opened with, in order; a dialog may run a
    // scripted action (storing a row, throwing) while it is open.
    struct OpenedRange {
        QString dialog; // "booking", "reservation", "allotment", "block"
        NewRangeSetup setup;
    };
    void newBooking(const NewRangeSetup &setup, bool reservation) override
    {
        opened(reservation ? QStringLiteral("reservation") : QStringLiteral("booking"), setup);
    }
    void newAllotment(const NewRangeSetup &setup) override { opened(QStringLiteral("allotment"), setup); }
    void newBlock(const NewRangeSetup &setup) override { opened(QStringLiteral("block"), setup); }
    QWidget *createFreeObjectsFrame(QWidget *host, int64_t arrival, int64_t departure) override
    {
        searches.push_back({arrival, departure});
        return searchFrame ? searchFrame(host) : nullptr;
    }
    void RecalcBookingAll(int bookingId) override
    {
        recalculated.push_back(bookingId);
        if (whileRecalculating)
            whileRecalculating(bookingId);
    }
    void opened(const QString &dialog, const NewRangeSetup &setup)
    {
        openedRanges.push_back({dialog, setup});
        if (whileOpen)
            whileOpen(openedRanges.back());
    }

    std::vector<OpenedRange> openedRanges;
    std::function<void(const OpenedRange &)> whileOpen;
    std::vector<std::pair<int64_t, int64_t>> searches;
    std::function<QWidget *(QWidget *host)> searchFrame;
    std::vector<int> recalculated;
    std::function<void(int)> whileRecalculating;

    int selectedOnClose = 0;
    std::vector<QList<DocumentChoice>> shownChoosers;
    std::map<QString, QString> priceResults;
    std::vector<std::map<QString, QString>> priceInputs;
    std::vector<NewBookingRequest> bookingRequests;
    bool bookingStored = false;

    // ---- The document commands: the recorded output; the booking functions record their ids,
    // answer completeness from the script and run the scripted writes ----
    IDocumentService &documents() override { return printedDocuments; }
    bool RecalcImportedBooking(int bookingId) override
    {
        amountsRecalculated.push_back(bookingId);
        return !amountsUnsaved.contains(bookingId);
    }
    InvoiceReadiness readinessForInvoice(int) override { return bookingReadiness; }
    RecordWrite createInvoice(int bookingId) override
    {
        invoiced.push_back(bookingId);
        if (whileInvoicing)
            whileInvoicing(bookingId);
        return RecordWrite::Written;
    }
    void createOwnerInvoice(int bookingId) override
    {
        settled.push_back(bookingId);
        if (whileSettling)
            whileSettling(bookingId);
    }

    RecordingDocumentService printedDocuments;
    std::vector<int> amountsRecalculated;
    QList<int> amountsUnsaved; // bookings whose recalculation is not stored
    InvoiceReadiness bookingReadiness = InvoiceReadiness::Ready;
    std::vector<int> invoiced;
    std::function<void(int)> whileInvoicing;
    std::vector<int> settled;
    std::function<void(int)> whileSettling;
    // ---- end of the document commands ----
    // ---- Go to booking: the guest chooser answers with the scripted guest (none: closed) ----
    std::optional<GuestChoice> chooseGuest(QWidget *owner) override
    {
        guestChooserOwners.push_back(owner);
        return chosenGuest;
    }
    std::optional<GuestChoice> chosenGuest;
    std::vector<QWidget *> guestChooserOwners;
    // ---- New entries from the popup menu: recorded with the other dialogs as "enter allotment"
    // and "enter block", whileOpen running while they are open ----
    void enterAllotment(const NewRangeSetup &setup) override { opened(QStringLiteral("enter allotment"), setup); }
    void enterBlock(const NewRangeSetup &setup) override { opened(QStringLiteral("enter block"), setup); }
    // ---- end of the new entries ----
    // ---- The edit and assignment commands: every call in order as "name id [text]"; while a
    // dialog is open the scripted action runs (another session's try, a reload, a throw) ----
    bool editStoredBooking(int bookingId) override
    {
        called(QStringLiteral("editStoredBooking %1").arg(bookingId));
        return editStored;
    }
    bool editRentObject(int rentObjectId) override
    {
        called(QStringLiteral("editRentObject %1").arg(rentObjectId));
        return rentObjectFound;
    }
    void reloadRentObjects() override { calls.push_back(QStringLiteral("reloadRentObjects")); }
    bool editPriceClassesOf(int rentObjectId) override
    {
        called(QStringLiteral("editPriceClassesOf %1").arg(rentObjectId));
        return priceClassesListed;
    }
    void cancelInvoice(int bookingId, const QString &rentObjectName) override
    {
        called(QStringLiteral("cancelInvoice %1 %2").arg(bookingId).arg(rentObjectName));
    }
    void editGuest(int guestId) override { called(QStringLiteral("editGuest %1").arg(guestId)); }
    void editOwner(int ownerId) override { called(QStringLiteral("editOwner %1").arg(ownerId)); }
    void editPriceClass(int priceClassId, const QString &name, int mode) override
    {
        called(QStringLiteral("editPriceClass %1 %2 %3").arg(priceClassId).arg(name).arg(mode));
    }
    void editCureCharge(int groupId) override { called(QStringLiteral("editCureCharge %1").arg(groupId)); }
    void assignGuest(int bookingId) override { called(QStringLiteral("assignGuest %1").arg(bookingId)); }
    void assignCureCharge(int bookingId) override { called(QStringLiteral("assignCureCharge %1").arg(bookingId)); }
    void assignCompany(int bookingId) override { called(QStringLiteral("assignCompany %1").arg(bookingId)); }
    bool assignPriceClass(int rentObjectId, int bookingId) override
    {
        called(QStringLiteral("assignPriceClass %1 %2").arg(rentObjectId).arg(bookingId));
        return priceClassesListed;
    }
    void changeVat(int bookingId) override { called(QStringLiteral("changeVat %1").arg(bookingId)); }
    void called(const QString &call)
    {
        calls.push_back(call);
        if (whileEditing)
            whileEditing(call);
    }

    QStringList calls;
    std::function<void(const QString &)> whileEditing;
    bool editStored = true;
    bool rentObjectFound = true;
    bool priceClassesListed = true;
    // ---- end of the edit and assignment commands ----
};

inline int64_t civilAt(int year, int month, int day, int hour = 0)
{
    return civilSecondsOf(QDate(year, month, day), QTime(hour, 0));
}

// A chart model on fake groups with its renderer; paint() runs the redraw cycle at a size.
struct ChartBench {
    explicit ChartBench(FakeApps fakeApps, int bplanHeight = 1, int64_t now = civilAt(2026, 3, 27, 12))
        : apps(std::move(fakeApps)), settings(settingsWith(bplanHeight)), clock(clockAt(now)),
          model(settings, apps, &host, clock)
    {
        model.setInteraction(&interaction);
    }

    void paint(int width, int height) { renderer.rePaint(model, width, height, 0, 0); }

    static WorkstationSettings settingsWith(int bplanHeight)
    {
        WorkstationSettings result;
        result.bplanHeight = static_cast<qint16>(bplanHeight);
        return result;
    }
    static ManualClock clockAt(int64_t now)
    {
        ManualClock result;
        result.setCivilSeconds(now);
        return result;
    }

    FakeApps apps;
    WorkstationSettings settings;
    ManualClock clock;
    FakeHost host;
    FakeInteraction interaction;
    BelegungsPlanModel model;
    BelegungsPlanRenderer renderer;
};
