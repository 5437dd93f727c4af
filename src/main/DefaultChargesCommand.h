#pragma once

class QWidget;
class TAppGlobals;

// "Zusatz-Kosten/Abzüge": the agency-wide default charges and discounts in the dialog host. "Ok"
// stores both lists together, rows without a description left out, before the host closes: a
// failed store keeps it open with what was typed. Anything else stores nothing.
void editDefaultCharges(TAppGlobals &globals, QWidget *owner);
