#include "main/MasterDataDialogs.h"

MasterDataEditor MasterDataDialogs::newGuestEditor(TSystemMainForm &)
{
    return {};
}

MasterDataEditor MasterDataDialogs::ownerEditor(TSystemMainForm &, int, KxSQL &)
{
    return {};
}

void MasterDataDialogs::printOwner(const QString &, int, int) {}

MasterDataDialogs &MasterDataDialogs::instance()
{
    static MasterDataDialogs dialogs;
    return dialogs;
}
