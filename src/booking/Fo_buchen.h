#pragma once

#include "masterdata/Fr_kundenneu.h"
#include "net/PeriodLock.h"
#include "widgets/ModalDialog.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Ui {
class TBuchenForm;
}
class IBillingService;
class KxSQL;
class NetControl;
class QDateEdit;
class TAppGlobals;
class UpDown;
struct WorkstationSettings;

// What the dialog works with, handed over by its opener: the main connection, the services
// object, the coordination session, the guest invoice, the workstation's settings, the guest
// choice and what follows a stored booking (the chart's full redraw).
struct BuchenContext {
    KxSQL &sql;
    TAppGlobals &globals;
    NetControl &net;
    IBillingService &billing;
    const WorkstationSettings &settings;
    // The guest list in its host; the confirmed row, nothing when cancelled.
    std::function<std::optional<PickedGuest>()> chooseGuest;
    std::function<void()> afterStored;
};

// The dialog "Buchen": one booking or, in reservation mode, one reservation of one rental object
// for one period, with guest, travellers, services and information. Its command stores it
// through the period claim and has it calculated.
class TBuchenForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TBuchenForm(const BuchenContext &context, QWidget *owner = nullptr);
    ~TBuchenForm() override;

    // The sum text and the list of the chosen services; empty until chosen.
    QString servicesData;
    QString servicesValue;
    int automaticMode = 0;
    int priceClassId = 0;
    int customerId = -1;
    QString personsData;
    QString passengersData;
    bool fillPersonsOnShow = true;
    int rentObjectId = 0;
    std::map<int, UpDown *> personCounters;

    // A lock its opener holds for exactly this period of the rental object; the command stores
    // under it and leaves it to the opener.
    void handOverLock(const PeriodLock &lock) { m_openerLock = lock; }

    void setReservationMode();
    void updateStayLength();
    void loadGuestPassengers(int id);
    void buildPersonCounters();

    // The day of each picker.
    void setArrival(const QDate &day);
    void setDeparture(const QDate &day);
    // The rental object by its id: its name, and its price classes with the standard one chosen.
    void showRentObject(int id);
    // Shows the pickers enabled and the rental-object choice, as the popup and requests do.
    void enablePeriodChoice();
    // What an opener knows already (the requests frame): the guest as shown ("NAME, FIRSTNAME"),
    // the information text, and the persons as "type=count" lines, which leave the grid without
    // count arrows.
    void setGuest(int id, const QString &shown);
    void setInformation(const QString &text);
    void setPersonLines(const QStringList &lines);

    // Net and VAT of a gross amount given as text; "0" where nothing is split.
    static QString calcNetAmount(const QString &gross, const QString &rate);
    static QString calcVatAmount(const QString &gross, const QString &net);

    // The command "Buchen"; true when it stored a row.
    bool btnBuchenClick();

    // Books without showing the dialog; true when a row was stored. Mode 1 books, any other
    // reserves; start and end are seconds, the end may be the last second of the last night.
    static bool BookWithoutDialog(const BuchenContext &context, int mode, int64_t start, int64_t end, int rentObject,
                                  int priceClass, int guestId, const QString &persons, const QString &information);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void Button1Click();
    void btnPassengersClick();
    void Button7Click();
    void btnVobjektSuchenClick();
    void periodChanged(QDateEdit &changed);
    void PersonCounterClick(UpDown *arrow, bool up);
    void placePersonCounters();
    void hidePersonCounters();

    bool personsPresent() const;
    QString personsList() const;
    void takeDefaultServices();
    void fillPriceClasses(const QString &priceClasses);
    bool isReservation() const;

    std::unique_ptr<Ui::TBuchenForm> m_ui;
    BuchenContext m_context;
    std::optional<PeriodLock> m_openerLock;
    // The period as the pickers last showed it.
    struct {
        QDate arrival;
        QDate departure;
    } m_shownPeriod;
};
