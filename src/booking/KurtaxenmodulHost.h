#pragma once

#include "booking/Kurtaxenmodul.h"

class QWidget;

// The tourist-tax module in the generic dialog host, as the main window's menu command
// "Kurtaxenmodul" shows it: only "Ok", which Escape presses too. Returns the host's modal result.
int showKurtaxenmodul(QWidget *parent, const TouristTaxServices &services);

// The same for the chart's command on a booking with a tax group: "Ok" only, and the frame opens
// on the group with that id (the last of groups sharing its name).
int showKurtaxenmodulForGroup(QWidget *parent, const TouristTaxServices &services, const QString &cureChargeId);
