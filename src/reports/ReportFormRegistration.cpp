/*
 * Hands the menu registry a factory for the report form: each call builds a new form from freshly
 * requested services, sets its page and passes ownership to the caller.
 */
#include "reports/ReportFormRegistration.h"

#include "app/MenuRegistry.h"
#include "reports/SucheNew.h"

void registerReportForm(MenuRegistry &registry, std::function<ReportFormServices()> services)
{
    registry.registerDialog(MenuRegistry::ReportForm,
                            [services = std::move(services)](QWidget *owner, int page) -> std::unique_ptr<ModalDialog> {
                                auto form = std::make_unique<TSucheNew>(owner, services());
                                form->setPageIndex(page);
                                return form;
                            });
}
