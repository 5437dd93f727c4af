#pragma once

#include <QString>

class IChartView;
class KxSQL;
class TAppGlobals;
class TAppSortGroups;

// What the rental-object editor works with besides its form.
struct RentObjectEditorServices {
    KxSQL &sql;
    TAppGlobals &globals;
    TAppSortGroups &sortGroups;
    // The chart redrawn in full after a save; none where no chart runs.
    IChartView *chart = nullptr;
    // The picture folder setting as the PICTURE texts carry it.
    QString picturePath;
};
