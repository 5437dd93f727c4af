#pragma once

class BelegungsPlanInteraction;

// The popup entry "Info": a small read-only summary of the booking in the cell where the menu
// was opened. Nothing is written and no lock is taken.
class ChartInfoCommand {
public:
    explicit ChartInfoCommand(BelegungsPlanInteraction &interaction) : m_interaction(interaction) {}

    // The cell's first booking: its guest as the booking's snapshot holds it, the cell row's
    // rental object, its period and its travellers; an error dialog when the booking is gone.
    void OnInfoClick();

private:
    BelegungsPlanInteraction &m_interaction;
};
