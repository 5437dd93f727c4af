#pragma once

#include <QString>
#include <array>

// How a hosted command sets up the host's two buttons.
enum class HostButtons {
    // Button1 runs the frame's save operation; Button2 "Abbrechen" as designed.
    Save,
    // Button1 "Schließen" answers Escape and closes with the row's result; Button2 hidden.
    Close,
    // Button1 keeps "Ok", answers Escape and closes with the row's result; Button2 hidden.
    OkOnly,
    // Button1 "Ok" closes with the row's result; Button2 as designed.
    OkResult,
    // Button1 "Schließen" runs the save operation, which closes the host; Button2 hidden.
    CloseSaves,
    // Button1 closes with the row's result and runs the save operation; Button2 result 2.
    OkSaves,
};

// Before the host is made: the count that must be above 0 for the command to go on.
enum class Refusal { None, NoGuest, NoRentObject, NoOwner };

// What follows when the host has closed.
enum class AfterClose {
    Nothing,
    // Open a fresh host with a fresh frame as long as the frame stored a record.
    Repeat,
    // Reload the rental-object list.
    ReloadApps,
    // On result 1 tell every other session to reload the rental-object list; reload it in any case.
    BroadcastAndReloadApps,
};

// One command that puts an editor frame into the dialog host.
struct HostedRow {
    int row;
    const char *handler;  // the menu item's handler
    const char *menuItem; // the menu item that runs it
    QString title;
    QString caption;
    QString comment;
    HostButtons buttons;
    int result; // Button1's modal result where the buttons give it one
    Refusal refusal;
    AfterClose after;
    bool hideLeftPanel;
    bool sizeable;     // sizeable border, screen size less 150 each way
    bool escapeOnSave; // the save button also answers Escape
};

constexpr int HostedRowCount = 26;

// The 26 hosted commands in their order, row 1 first.
const std::array<HostedRow, HostedRowCount> &hostedRows();
// Row 1 to 26.
const HostedRow &hostedRow(int row);
