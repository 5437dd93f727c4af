#pragma once

#include "widgets/ModalDialog.h"

#include <memory>
#include <optional>

namespace Ui {
class TGeheZuBuchungForm;
}
class DBAdapter;
class IChartAppSource;
class IChartDialogFactory;
class KxSQL;
class TBelegungsPlan;
struct FoundBooking;
struct WorkstationSettings;

// What the go-to dialog works with: the main component, the sort groups (group 0 names every
// rental object), the workstation's settings and the chart it moves.
struct GoToBookingServices {
    KxSQL &sql;
    const DBAdapter &dictionary;
    const IChartAppSource &apps;
    const WorkstationSettings &settings;
    TBelegungsPlan &chart;
};

// "Gehe zu Buchung": finds a booking by booking number, invoice number, rental object and
// arrival day, or guest, makes it the chart's active booking, brings its object and arrival into
// view and, with "Buchung sofort öffnen", opens it through the chart's edit command. The caller
// sets SearchMode (the page shown first) and shows it modally; the search closes it.
class TGeheZuBuchungForm : public ModalDialog {
    Q_OBJECT
public:
    // The guest chooser comes from the dialogs, which the form keeps.
    TGeheZuBuchungForm(const GoToBookingServices &services, std::unique_ptr<IChartDialogFactory> dialogs,
                       QWidget *owner = nullptr);
    ~TGeheZuBuchungForm() override;

    // Shows page SearchMode and its caption in the header.
    void FormShow();
    void SearchForChange();
    // Enter in the booking number, the invoice number or the rental object: the search.
    void ED_BuchungsnummerKeyPress();
    // "...": chooses the guest and searches at once.
    void Button1Click();
    // "Ok": the search.
    void BitBtn2Click();
    // "Abbrechen".
    void BitBtn1Click();

    int SearchMode = 0;
    int CustomerId = 0;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The booking the active page finds; go on is cleared when the user left the guest's list
    // without choosing, which ends the search without a message.
    std::optional<FoundBooking> searchPage(bool &goOn);
    std::optional<FoundBooking> searchGuest(bool &goOn);
    void positionChart(const FoundBooking &found);
    void showPageCaption();
    void closeDialog();

    std::unique_ptr<Ui::TGeheZuBuchungForm> m_ui;
    GoToBookingServices m_services;
    std::unique_ptr<IChartDialogFactory> m_dialogs;
};
