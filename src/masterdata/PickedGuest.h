#pragma once

#include <QString>
#include <optional>

class IMasterDataDialogs;
class KxSQL;
class QWidget;
class TAppGlobals;
struct WorkstationSettings;

// A guest the picker returned: surname, first name and id as texts.
struct PickedGuest {
    QString name;
    QString firstName;
    QString id;
};

// Shows the guest picker modally over the owner; the chosen guest after "OK", nothing otherwise.
std::optional<PickedGuest> pickGuest(KxSQL &sql, TAppGlobals &globals, IMasterDataDialogs &dialogs,
                                     const WorkstationSettings &settings, QWidget *owner);
