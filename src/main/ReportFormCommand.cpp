/*
 * Hands the report form a function that collects its services, rather than the services
 * themselves. Each call reads MainForm, the sort groups and the search setting as they are then,
 * so registration may come before the main window exists.
 */
#include "main/ReportFormCommand.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "db/DBAdapter.h"
#include "documents/DocManager.h"
#include "main/MainForm.h"
#include "net/NetControl.h"
#include "reports/ReportFormRegistration.h"
#include "reports/SucheNew.h"

void registerMainReportForm(MenuRegistry &registry)
{
    registerReportForm(registry, [] {
        return ReportFormServices{MainForm->SQL(),
                                  DBAdapter::getInstance(),
                                  AppSortGroups,
                                  TAppGlobals::getInstance().companyRecords(),
                                  AppSettings.useExtendetArriveSearch,
                                  &DocManager::getInstance(),
                                  &MainForm->globals(),
                                  &MainForm->net()};
    });
}
