/*
 * Asks each grid inside a widget to commit its open editor.
 */
#include "widgets/OpenGridEditors.h"

#include "widgets/StringGrid.h"

bool commitOpenGridEditors(QWidget &owner)
{
    bool taken = true;
    // The call stands before &&, so the remaining grids still commit after a refusal.
    for (StringGrid *grid : owner.findChildren<StringGrid *>())
        taken = grid->commitOpenEditor() && taken;
    return taken;
}
