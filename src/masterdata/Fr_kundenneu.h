#pragma once

#include "app/AppConstants.h"
#include "db/RecordSaveGuard.h"
#include "masterdata/PickedGuest.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TKundenNeu;
}
class BirthdayEntry;
class KxSQL;
class SalutationFollower;
class QLineEdit;
class TAppGlobals;
class TStays;
class TSystemMainForm;
class TUserFields;

// Creates or changes one guest, a main guest or a fellow traveller: the row of cu bound to the
// "EFCU_" controls, the birthday in three small fields, the proposed letter salutation, the
// stamps of creation and change, the user-defined fields and the list of fellow travellers kept
// in PASSENGERS.
class TKundenNeu : public QWidget {
    Q_OBJECT
public:
    // Opens the guest picker and gives the chosen guest, nothing when it was cancelled.
    using GuestPicker = std::function<std::optional<PickedGuest>()>;

    TKundenNeu(KxSQL &sql, TAppGlobals &globals, QWidget *owner = nullptr);
    ~TKundenNeu() override;

    // The host of an existing guest: with the connection's current result on the guest's row,
    // binds the row and runs ShowDates, SplitBirthday and LoadPassengersAndStays.
    void loadRow(int id);
    void ShowDates();
    void SplitBirthday();
    void LoadPassengersAndStays();

    // The host's OK: true when the row was written (saved is then set); the host closes with OK.
    bool Save();
    void FocusTitle();
    // Makes a new guest a fellow traveller: TYPE "1", the info shown, no fellow travellers.
    void makeFellowTraveller();

    void setGuestPicker(GuestPicker picker) { m_pickGuest = std::move(picker); }

    TUserFields &userFields() const { return *m_userFields; }
    QLineEdit &field(const char *name) const;

    int customerId = -1;
    bool saved = false;

private:
    void showPage(QWidget *page, const QString &caption);
    void showDataPage();
    bool emailAccepted();
    void loadPassengers();
    void loadStays();
    void StaysLVChange();
    bool duplicateAccepted();
    bool IsDuplicate();
    bool rebuildPassengers();
    void addPassenger(const QString &name, const QString &firstName, const QString &id);
    bool roomForOneMore(const QString &id);
    QStringList listedIds() const;

    void editPassenger();
    void loadGuestAsPassenger();
    void addNewPassenger();
    void removePassenger();

    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<Ui::TKundenNeu> m_ui;
    KxSQL &m_sql;
    TAppGlobals &m_globals;
    std::unique_ptr<TUserFields> m_userFields;
    BirthdayEntry *m_birthday;
    RecordSaveGuard m_guard{DBTables::CU, AppConstants::ApplicationTitle};
    GuestPicker m_pickGuest;
    SalutationFollower *m_salutation;
    // Kept until the frame goes, so the detail view never reads released stays.
    std::unique_ptr<TStays> m_stays;
};
