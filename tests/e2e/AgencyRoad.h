#pragma once

// A new agency's road through the whole program: the real main window, started as the program
// starts on a fresh database of each engine, driven only through menus, buttons and the chart.
// Each step of the road lives in a file of its own; the fixture holds what every step uses.
#include "main/StartUpHarness.h"

#include "chart/BelegungsPlan.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPoint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace road {

// The control of that name in the window; a failure, and a stand-in to go on with, when there is
// none.
template <typename T> T &control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found) {
        ADD_FAILURE() << "no control " << name;
        static T placeholder;
        return placeholder;
    }
    return *found;
}

// Types the texts into the line edits of those names.
void fill(const QObject &window, const QList<std::pair<const char *, QString>> &fields);

} // namespace road

class AgencyRoad : public EngineTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Keeps the window as Road_<step>_<engine>.png.
    void picture(QWidget &window, const QString &step);
    // Chooses the menu item by its object name; the window it opens is answered by the step.
    void choose(const char *item, std::function<int(QDialog &)> step);
    // The host's OK, as a click; the host's result, which is 1 only when the editor stored.
    int confirm(QDialog &dialog, const QString &step);
    // The first column of the first row the statement reads, "<none>" without one.
    QString cell(const QString &sql);

    TBelegungsPlan &chart();
    QPoint cellCentre(int column, int row);
    // A press on the first day, the pointer held down across the days, released on the last.
    void drag(int fromColumn, int toColumn, int row);
    // A click, then a double click on the chart's cell.
    void doubleClick(int column, int row);

    // Step 1: the agency's master data.
    void enterMasterData();
    // Step 2: the guest.
    void enterGuest();
    // Step 3: seven nights dragged on the chart and booked through "Buchen".
    void bookOnTheChart();
    // Step 4: the edit-booking dialog's figures against a hand calculation.
    void checkTheBookingsFigures();
    // Step 5: the guest invoice, printed through the shipped template, and its payment.
    void invoiceAndPay();
    // The shipped templates in the catalogue: there already, or taken from the list's offer.
    void takeTheStarterTemplates();
    // Runs the command with the real office, headless, whose printing goes into PDF files; the
    // text of each printed document, in order.
    QStringList printThroughTheOffice(const std::function<void()> &command);
    // Step 6: the owner statement and the owner's bank file.
    void settleWithTheOwner();
    // Step 7: the booking in the report form's lists.
    void listTheBooking();
    // Step 8: a document of the booking through the office link.
    void printADocument();
    // Step 9: the booking confirmation through the shipped template, with the real office.
    void printTheShippedConfirmation();

    std::unique_ptr<StartUpHarness> harness;
    TMainForm *mainForm = nullptr;
    // The chart column of the booked stay's first night, once step 3 has booked it.
    int bookedColumn = 3;
    std::pair<QDate, QDate> bookedPeriod;
};
