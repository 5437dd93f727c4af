#pragma once

#include <QStringList>

// The names of the program's PNG resources for the chart and the toolbars (209), in ascending
// byte order: the cell pictures of both themes and the toolbar pictures with their states. The
// print button's pictures are resources too but not in the list.
QStringList getImageResourceNames();
