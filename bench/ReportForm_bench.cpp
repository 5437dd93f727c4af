// Opening the report form on a generated agency (SQLite or the server BRELVO_BENCH_ENGINE
// chooses; 500 rental objects, about 100,000 and about 1,000,000 bookings in booking-date order,
// with the indexes the program gives every database): the form's constructor, which sets up its
// pages and fills the choices of apartment groups, owners and companies, as the user waits for the
// form. The opening at 1M against at 100k in turns in one run; the milliseconds at 1M.
#include "ReportAgency.h"
#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "reports/SucheNew.h"

#include <QApplication>
#include <iostream>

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

PairedSide opening(Agency &agency)
{
    return {FormName, [&agency] { agency.open(); }, [&agency] { agency.close(); }};
}

} // namespace

int main(int argc, char **argv)
{
    const VariantPair growth = growthPairs({BookingOrder::BookingDate}).front();
    registerPairInTurns<Agency>(FormName, theAgencies, growth, opening, 3.0);
    return runOnVariants<Agency, QApplication>(argc, argv, theAgencies, [&growth](const RatioReporter &reporter) {
        printPairRatios(reporter, FormName, {growth}, 1.2);
        const std::string pair = std::string(FormName) + '/' + growth.name();
        std::cout << FormName
                  << " at 1M: " << reporter.medianMilliseconds(pair.c_str(), lastingName(growth.measured.sizeName()))
                  << " ms " << sideClock() << " (median; aim: at most 150 ms)\n";
    });
}
