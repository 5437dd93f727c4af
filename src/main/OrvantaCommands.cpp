/*
 * Routes the three Orvanta menu commands to the one link instance, fetched anew through link() at
 * each call.
 */
#include "main/OrvantaCommands.h"

#include "app/MenuRegistry.h"
#include "main/MainForm.h"
#include "requests/Orvanta.h"

namespace {

Orvanta &link()
{
    Orvanta::setInstanceConnection(&MainForm->SQL());
    Orvanta::setInstanceRequestsDialog([] {
        // Tested when the callback runs, since the window may be gone by then.
        if (MainForm)
            MainForm->Vakanzenberabeiten1Click();
    });
    return Orvanta::getInstance();
}

} // namespace

void registerOrvantaCommands(MenuRegistry &registry)
{
    registry.registerOrvanta(OrvantaLink{
        [](const QString &from, const QString &to) { link().createVacancyFile(from.toLongLong(), to.toLongLong()); },
        [] { link().sendVacancies(); },
        [] { link().receiveRequests(); },
    });
}
