/*
 * Turns a button mask into the list of buttons to show by filtering one fixed table.
 */
#include "platform/DiagButtons.h"

namespace DiagButtons {

namespace {
// Every button in the order of creation: the affirmative ones first.
const QList<DiagButton> &priorityOrder()
{
    // The order here, not the bit value, decides the order in the dialog: Uebernehmen (256) comes
    // before Nein (2).
    static const QList<DiagButton> buttons = {
        {Ja, QStringLiteral("Ja"), Ja},
        {Ok, QStringLiteral("Ok"), OkResult},
        {Uebernehmen, QStringLiteral("Übernehmen"), Uebernehmen},
        {Nein, QStringLiteral("Nein"), Nein},
        {Abbrechen, QStringLiteral("Abbrechen"), Abbrechen},
        {Abbruch, QStringLiteral("Abbruch"), Abbruch},
        {Wiederholen, QStringLiteral("Wiederholen"), Wiederholen},
        {Ignorieren, QStringLiteral("Ignorieren"), Ignorieren},
        {Alle, QStringLiteral("Alle"), Alle},
    };
    return buttons;
}
} // namespace

QList<DiagButton> ofMask(int mask)
{
    QList<DiagButton> buttons;
    for (const DiagButton &button : priorityOrder()) {
        // Mask 9 (1 + 8) gives Ja and Abbrechen; a mask without known bits gives an empty list.
        if (mask & button.bit)
            buttons.append(button);
    }
    return buttons;
}

} // namespace DiagButtons
