#pragma once

#include <functional>

class MenuRegistry;
class NetControl;
class QWidget;
class TAppGlobals;
class TAppSortGroups;
struct HostedRow;

// What a hosted command reaches besides its frame.
struct HostedCommandContext {
    QWidget *owner = nullptr;
    const MenuRegistry *registry = nullptr;
    TAppGlobals *globals = nullptr;
    TAppSortGroups *sortGroups = nullptr;
    // This instance's coordination, for telling the other sessions about a new rental object.
    std::function<NetControl &()> net;
    // Draws the chart anew from the reloaded rental-object list.
    std::function<void()> redrawChart;
};

// Runs one hosted command: the refusal when the row has one, then the host with the row's frame
// shown modally (again and again for the repeated guest entry), then what follows its closing.
// Does nothing when the row's frame is not registered.
void runHostedCommand(const HostedRow &row, const HostedCommandContext &context);

// The rental-object list read again into the sort groups.
void reloadRentObjectList(TAppGlobals &globals, TAppSortGroups &sortGroups);
