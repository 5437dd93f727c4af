#pragma once

#include <QString>

// The small window that tells the user what the program awaits from the office while it waits,
// so that a window that does not take clicks for a while is not taken for a hung program.
class OfficeWaitNotice {
public:
    // Shows the text, or takes the notice away for an empty text. Without a window system it
    // shows nothing.
    static void show(const QString &awaited);
};
