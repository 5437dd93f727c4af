/*
 * Asks Qt afresh on each call for a tray and supplies the German explanation.
 */
#include "app/TrayOffer.h"

#include <QSystemTrayIcon>

bool desktopHasTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString noTrayReason()
{
    return QStringLiteral("Der Desktop hat keinen Infobereich (Tray), in dem Brelvo sein Symbol ablegen könnte.");
}
