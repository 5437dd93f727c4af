// Opening the report form on a generated SQLite agency (500 rental objects, about 100,000 and
// about 1,000,000 bookings in booking-date order, with the indexes the program gives every SQLite
// database): the form's constructor, which sets up its pages and fills the choices of apartment
// groups, owners and companies, as the user waits for the form. Prints the CPU milliseconds at
// each size and the multiple the opening takes at 1M of 100k.
#include "ReportAgency.h"
#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "reports/SucheNew.h"

#include <QApplication>

namespace {

const char *const FormName = "ReportFormOpening";

class Agency : public ReportAgency {
public:
    explicit Agency(AgencyVariant variant) : ReportAgency(variant)
    {
        generate();
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // The owners the form lists; the generated agency has none.
        m_sql->Execute(dictionary.getCreateTableScript(DBTables::OW, m_sql->dialect()).trimmed());
        m_groups.AddGroup(QStringLiteral("Alle"));
        m_companies.add({});
    }

    void open()
    {
        m_form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*m_sql, DBAdapter::getInstance(), m_groups, m_companies, true});
    }
    void close() { m_form.reset(); }

private:
    TAppSortGroups m_groups;
    CompanyRecords m_companies;
    std::unique_ptr<TSucheNew> m_form;
};

AgencyVariants<Agency> theAgencies;

void reportFormOpening(benchmark::State &state, const AgencyVariant &variant)
{
    Agency &agency = theAgencies.of(variant);
    measureInTurns(state, {FormName, [&agency] { agency.open(); }, [&agency] { agency.close(); }}, {});
    agency.close();
}

} // namespace

int main(int argc, char **argv)
{
    registerPerVariant(FormName, reportFormOpening, bookingDateVariants(), 2.0);
    return runOnVariants<Agency, QApplication>(argc, argv, theAgencies, [](const RatioReporter &reporter) {
        printGrowth(reporter, FormName, FormName, bookingDateVariants(), 1.2);
        const std::string million = variantName(FormName, bookingDateVariants().back());
        reporter.printMilliseconds(million.c_str(), FormName, 150);
    });
}
