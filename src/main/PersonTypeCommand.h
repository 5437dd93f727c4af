#pragma once

#include "app/MenuRegistry.h"

class KeyState;
class QWidget;
class TAppGlobals;

// Edits the person types in the dialog the factory makes. Only while Shift and Ctrl are both held
// is the dialog opened; otherwise a notice says who may change them. On "Ok" the rows with a
// description and the chosen default type are stored; any other result stores nothing.
void editPersonTypes(const PersonTypeDialogFactory &factory, QWidget *owner, TAppGlobals &globals,
                     const KeyState &keys);
