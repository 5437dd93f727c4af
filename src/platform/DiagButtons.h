#pragma once

#include <QList>
#include <QString>

// The buttons of the program's message dialog: one bit of the button mask each, with its caption
// and the value the dialog returns when it is pressed.
struct DiagButton {
    int bit;
    QString caption;
    int result;
};

namespace DiagButtons {

constexpr int Ja = 1;
constexpr int Nein = 2;
constexpr int Ok = 4;
constexpr int Abbrechen = 8;
constexpr int Abbruch = 16;
constexpr int Wiederholen = 32;
constexpr int Ignorieren = 64;
constexpr int Alle = 128;
constexpr int Uebernehmen = 256;

// "Ok" returns 5, not its bit.
constexpr int OkResult = 5;

// The buttons of a mask in the order the dialog creates them (left to right); bits above 256 are
// ignored.
QList<DiagButton> ofMask(int mask);

} // namespace DiagButtons
