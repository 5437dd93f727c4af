#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class BelegungsPlanInteraction;

// The popup menu's new entries on a free day: a booking, a reservation, an allotment or a block
// of the row's rental object from the cell's day to the next, and the free-object search of that
// day. The dialogs may change dates and object, and each claims its period when it stores; no
// command here locks anything.
class ChartNewEntryCommands {
public:
    explicit ChartNewEntryCommands(BelegungsPlanInteraction &interaction) : m_interaction(interaction) {}

    void OnBookingClick();
    void OnBookedClick();
    void OnContingentClick();
    void OnBlockedClick();
    void OnSearchClick();

private:
    // The day and rental object of the cell under the menu's point.
    struct PressedDay {
        int64_t arrival = 0;
        QString rentObject;
    };
    std::optional<PressedDay> pressedDay() const;
    void book(bool reservation);
    // Runs the allotment or block dialog with the chart's input mode set to its kind.
    void enterRange(int mode);
    // The id of the last rental object carrying the name; -1 when none does.
    int rentObjectId(const QString &name) const;

    BelegungsPlanInteraction &m_interaction;
};
