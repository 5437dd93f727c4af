#pragma once

#include "pricing/PreisklassenFrame.h"

class DBAdapter;
class IdSource;
class KxSQL;
class QWidget;
class TAppGlobals;

// What the price-class editor works on.
struct PriceClassEditorServices {
    KxSQL &sql;
    const DBAdapter &dictionary;
    IdSource &ids;
    TAppGlobals &globals;
};

// Opens the editor for the request in a host of its own, modally, sized around the editor and
// centred; OK stores and closes, a failed store keeps the host open with the input.
void openPriceClassEditor(const PriceClassEditorServices &services, const PriceClassEditRequest &request,
                          QWidget *owner);
// The opener the price-class list and chooser are given.
PriceClassEditorOpener priceClassEditorOpener(PriceClassEditorServices services, QWidget *owner);
