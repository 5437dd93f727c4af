#pragma once

class QWidget;
class TAppGlobals;

// "Zusatz-Kosten/Abzüge": the agency-wide default charges and discounts shown in their frame in
// the dialog host; "Ok" stores both lists, anything else nothing.
void runGlobalDefaultsCommand(QWidget *owner, TAppGlobals &globals);
