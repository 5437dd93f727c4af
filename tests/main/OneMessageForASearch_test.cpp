// The booking list's "Suchen" while the database does not answer the workstation (another
// workstation holds the SQLite file half a minute; the server ended every connection of the
// workstation): the search is told once, with the wait notice gone, and shows no list.
#include "main/NoticeWatchingDialogs.h"
#include "main/OutageAtCommandEdge.h"
#include "main/WorkstationCutOff.h"

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/DatabaseWait.h"
#include "db/SqliteDialect.h"
#include "reports/ReportFormOnDatabase.h"
#include "reports/ReportListFixture.h"
#include "reports/SearchResults.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace std::chrono_literals;

constexpr int BookingListPage = 1;

// Runs a booking list search against a cut-off database; the busy wait SetUp changes is static, so
// TearDown has to put it back.
class OneMessageForASearch : public WithReportForm<ReportListTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        // A skip or failure in the base SetUp only returns from that function, so it is checked
        // again here before the database is used.
        if (IsSkipped() || HasFailure())
            return;
        // An outage already told would keep the same kind from being told again, and the test
        // would then count no message.
        forgetOutagesTold();
        DialogService::setInstance(&told);
        groups.AddGroup(QStringLiteral("Alle"));
        companies.add({});
        // The booking of 1 to 5 March lies within the 1 to 31 March that openBookingList enters,
        // so an empty result is not for want of a booking in that range.
        insertBooking(1, {{"TYPE", "1"},
                          {"N:RENTOBJECT", "1"},
                          {"N:START_DATE", seconds(2025, 3, 1)},
                          {"N:END_DATE", seconds(2025, 3, 5)}});
        insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "B1"}});
        // Past the notice's delay, so that the notice is on the window when the wait ends.
        SqliteDialect::setBusyWait(DatabaseWait::NoticeDelay + 500ms);
    }
    void TearDown() override
    {
        SqliteDialect::setBusyWait(m_busyWaitBefore);
        WithReportForm::TearDown();
    }

    void openBookingList()
    {
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents});
        form->setPageIndex(BookingListPage);
        form->show();
        control<QTabWidget>("SuchDatum")->setCurrentWidget(control<QWidget>("Frei"));
        control<QDateTimeEdit>("Startdate")->setDateTime({QDate(2025, 3, 1), QTime(9, 0)});
        control<QDateTimeEdit>("Enddate")->setDateTime({QDate(2025, 3, 31), QTime(9, 0)});
        // Every row is set explicitly, so the ticked columns do not depend on the form's defaults.
        QListWidget &columns = *control<QListWidget>("CheckListBox1");
        for (int row = 0; row < columns.count(); ++row)
            columns.item(row)->setCheckState(
                columns.item(row)->text() == QStringLiteral("Vermietobjekt") ? Qt::Checked : Qt::Unchecked);
    }

    NoticeWatchingDialogs told;
    TAppSortGroups groups;
    CompanyRecords companies;

private:
    // Initialised with the fixture, before SetUp changes the wait, so it holds the earlier value.
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

TEST_P(OneMessageForASearch, IsToldOnceAfterTheWaitNoticeHasGone)
{
    openBookingList();
    {
        // Created after the form is open, so only the search meets the outage; the block ends it
        // before the checks.
        const WorkstationCutOff cutOff(*db, 30s);
        deliverShowingExceptions([this] {
            control<QPushButton>("Button4")->click();
            return true;
        });
        // The outage still holds here, so a late step that meets it and tells it again would raise
        // the count checked below.
        runEventLoopAtTheEdge(2s);
    }

    // Has to stop the test on a mismatch, because first() below needs a request to read.
    ASSERT_EQ(told.requests().size(), 1) << told.texts().join(" | ").toStdString();
    EXPECT_TRUE(told.requests().first().text.startsWith(WorkstationCutOff::toldWith(*db)))
        << told.requests().first().text.toStdString();
    EXPECT_EQ(told.noticeShownWithMessage, QList<bool>{false});
    EXPECT_EQ(control<TSearchResults>("SearchResults")->count(), 0);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OneMessageForASearch);

} // namespace
