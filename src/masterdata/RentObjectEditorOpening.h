#pragma once

#include "masterdata/IMasterDataDialogs.h"

class NetControl;
class QWidget;
struct RentObjectEditorServices;

// The rental-object editor as its callers open it: the main window for a new object, the
// rental-object list and the chart for an existing one.
namespace RentObjectEditorOpening {

// A new object's editor for the host: OK saves, on show the lists are filled; nothing is loaded.
MasterDataEditor newObjectEditor(TSystemMainForm &host, const RentObjectEditorServices &services);

// The editor of the object on whose row the connection's current result stands, loaded as the
// callers load it: id and owner, the binding, then the lists, dates, owner and tax group.
MasterDataEditor existingObjectEditor(TSystemMainForm &host, const RentObjectEditorServices &services, int id);

// Selects the object's row and shows its editor in a host with the editing captions; cancel
// closes with "abort". The modal result, or None when the object has no row (nothing opens).
int editRentObject(QWidget *owner, const RentObjectEditorServices &services, int id);

// The chart's command: the editor, then, whatever its result, the other sessions are told to
// redraw, the rental objects are read again into the sort groups and the chart is redrawn. An
// object without a row opens nothing and changes nothing.
int editRentObjectFromChart(QWidget *owner, const RentObjectEditorServices &services, int id, NetControl &net);

} // namespace RentObjectEditorOpening
