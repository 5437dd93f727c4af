// The report form after a search the database did not answer: the window works on as before it,
// its lists, marks and commands those of the lists it shows.

#include "reports/SearchWindowFixture.h"

namespace {

class SearchAfterFailure : public SearchWindowTest {};

// "Rg. erstellen" on the ticked booking of the list the same search showed after its failure.
TEST_P(SearchAfterFailure, TheListShownAfterAFailedSearchIsInvoiced)
{
    open(1, QStringLiteral("Buchungsnummer"));
    failSearch("Button4");
    dialogs.clear();
    click("Button4");
    ASSERT_NE(shownList(), nullptr);
    EXPECT_TRUE(inFront(*shownList()));
    click("marNone");
    EXPECT_EQ(marks(), QList<bool>({false, false}));
    shownList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    const QString ticked = shownList()->topLevelItem(0)->text(0);
    click("RgDrucken");
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_NE(invoiceOf(ticked.toInt()), "0");
    EXPECT_EQ(invoiceOf(ticked == "10" ? 20 : 10), "0");
}

struct PageCase {
    const char *name;
    int page;
    const char *button;
};

// Every booking page: a failed search leaves the list shown before it in front, and the same
// search afterwards gives a list whose marks the commands set.
TEST_P(SearchAfterFailure, EveryBookingPageWorksOnAfterAFailedSearch)
{
    const PageCase cases[] = {
        {"Buchungsliste", 1, "Button4"},
        {"Rechnungsliste", 2, "Button2"},
        {"Gastaufenthalte", 7, "Button6"},
        {"Ungedruckte Rechnungen", 10, "Button7"},
    };
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET invoice_id = 1"));
    insertRow(DBTables::AI, {{"N:ID", "1"},
                             {"N:DATE", QString::number(civilSecondsOf(QDate(2025, 3, 2)))},
                             {"COMPANY_ID", "1"},
                             {"N:CANCEL_DATE", "0"}});
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.page == 10)
            ASSERT_TRUE(mainSql->Execute("UPDATE a SET invoice_id = 0"));
        open(c.page, QStringLiteral("Vermietobjekt"));
        click(c.button);
        TResultListView *before = shownList();
        ASSERT_NE(before, nullptr);
        failSearch(c.button);
        EXPECT_EQ(shownList(), before);
        EXPECT_TRUE(inFront(*before));

        click(c.button);
        ASSERT_NE(shownList(), before);
        EXPECT_TRUE(inFront(*shownList()));
        EXPECT_EQ(marks().size(), 2);
        click("marNone");
        EXPECT_EQ(marks(), QList<bool>({false, false}));
        click("markAll");
        EXPECT_EQ(marks(), QList<bool>({true, true}));
        form.reset();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SearchAfterFailure);

} // namespace
