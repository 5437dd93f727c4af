/*
 * Signals before opening, so a directly connected slot can still change the items.
 */
#include "widgets/DropDownComboBox.h"

void DropDownComboBox::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}
