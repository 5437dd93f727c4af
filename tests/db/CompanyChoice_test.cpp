#include "db/CompanyChoice.h"

#include "db/SearchIndexes.h"
#include "support/MainConnectionTest.h"
#include "support/QueryPlans.h"

#include <gtest/gtest.h>

namespace {

// The bookings and the owner statements with the program's indexes, whose company ids the report
// form and the owner settlement offer after the agency's own companies.
class CompanyChoiceTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::OI);
        SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
    }

    void addRows(DBTable table, const QStringList &companies)
    {
        for (const QString &company : companies)
            insertRow(table, {{QStringLiteral("N:ID"), QString::number(++m_lastId)},
                              {company.isNull() ? QStringLiteral("N:COMPANY_ID") : QStringLiteral("COMPANY_ID"),
                               company.isNull() ? QStringLiteral("NULL") : company}});
    }

    // What the forms offered from the table by grouping its rows.
    QStringList groupedBefore(DBTable table, const QStringList &configured)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString company = dictionary.getFieldName(table, QStringLiteral("COMPANY_ID"));
        QStringList offered = configured;
        EXPECT_TRUE(mainSql->Select(dictionary.getTableName(table), company,
                                    QStringLiteral("WHERE %1 != '' AND %1 IS NOT NULL GROUP BY %1").arg(company)));
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString value = rows.field(0).asString();
            if (!value.isEmpty() && !offered.contains(value))
                offered << value;
        }
        return offered;
    }

private:
    int m_lastId = 0;
};

TEST_P(CompanyChoiceTest, OffersTheAgencysCompaniesThenTheOthersTheRowsCarryAsGroupingTheRowsDid)
{
    const QStringList stored{QStringLiteral("O'Hara"), QStringLiteral("1"),  QString(),
                             QStringLiteral(""),       QStringLiteral("10"), QStringLiteral("9"),
                             QStringLiteral("O'Hara"), QStringLiteral("b"),  QStringLiteral("2"),
                             QStringLiteral("Zeta"),   QStringLiteral(" x"), QStringLiteral("0")};
    const struct {
        const char *what;
        QStringList configured;
    } cases[] = {
        {"no company of the agency's own", {}},
        {"the agency's companies, one of them in no row", {QStringLiteral("2"), QStringLiteral("1"), "7"}},
    };
    for (const DBTable table : {DBTables::AS, DBTables::OI}) {
        EXPECT_EQ(CompanyChoice::offered(*mainSql, DBAdapter::getInstance(), table, {"2"}), QStringList({"2"}))
            << "no rows";
        addRows(table, stored);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " in table " << int(table));
            const QStringList offered = CompanyChoice::offered(*mainSql, DBAdapter::getInstance(), table, c.configured);
            EXPECT_EQ(offered, groupedBefore(table, c.configured));
            EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()),
                      QSet<QString>({"O'Hara", "1", "10", "9", "b", "2", "Zeta", " x", "0"}) +
                          QSet<QString>(c.configured.begin(), c.configured.end()));
        }
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(CompanyChoiceTest);

// SQLite plans by the indexes alone: the ids are found by searching the index of companies for the
// least id and then, a step per id, for the least one above it; the index is never read from the
// top of the plan, where a read goes through every row that has a company.
class CompanyChoicePlansTest : public CompanyChoiceTest {};

TEST_P(CompanyChoicePlansTest, TheRowsCompaniesAreFoundThroughTheIndexWithoutReadingEveryRow)
{
    QStringList statements;
    for (const DBTable table : {DBTables::AS, DBTables::OI}) {
        addRows(table, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")});
        mainSql->OnSelectComplete = [&statements](KxSQL *, const QString &text) { statements << text; };
        mainSql->OnQueryComplete = mainSql->OnSelectComplete;
        EXPECT_EQ(CompanyChoice::offered(*mainSql, DBAdapter::getInstance(), table, {}), QStringList({"1", "2"}));
        ASSERT_EQ(statements.size(), 1);
        mainSql->OnSelectComplete = nullptr;
        mainSql->OnQueryComplete = nullptr;
        const QString statement = std::exchange(statements, {}).first();
        const QString name = DBAdapter::getInstance().getTableName(table);
        EXPECT_EQ(planScans(*mainSql, statement, name), QStringList()) << statement.toStdString();
        EXPECT_EQ(planReadsAtTop(*mainSql, statement, name), QStringList()) << statement.toStdString();
        EXPECT_EQ(planReads(*mainSql, statement, name).size(), 2)
            << "the first id and each next one: " << statement.toStdString();
    }
}

// The step counts of SQLite's plan are SQLite's.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(CompanyChoicePlansTest, TestDatabase::SQLite);

// On every engine the company list is read through the index of companies, never by reading every
// row of the table: the plan each engine reports names that index and reads no table whole.
class CompanyChoiceEnginePlansTest : public CompanyChoiceTest {};

TEST_P(CompanyChoiceEnginePlansTest, TheRowsCompaniesAreReadThroughTheIndexOfCompanies)
{
    for (const DBTable table : {DBTables::AS, DBTables::OI}) {
        addRows(table, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")});
        QStringList statements;
        mainSql->OnSelectComplete = [&statements](KxSQL *, const QString &text) { statements << text; };
        mainSql->OnQueryComplete = mainSql->OnSelectComplete;
        EXPECT_EQ(CompanyChoice::offered(*mainSql, DBAdapter::getInstance(), table, {}), QStringList({"1", "2"}));
        mainSql->OnSelectComplete = nullptr;
        mainSql->OnQueryComplete = nullptr;
        ASSERT_EQ(statements.size(), 1);
        const QString name = DBAdapter::getInstance().getTableName(table);
        const QStringList plan = enginePlan(*db, statements.first());
        SCOPED_TRACE(testing::Message() << statements.first().toStdString() << "\n" << plan.join(u'\n').toStdString());
        EXPECT_FALSE(planReadsWhole(*db, plan, name));
        EXPECT_TRUE(plan.join(u' ').contains(name + QStringLiteral("_company_id"), Qt::CaseInsensitive));
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(CompanyChoiceEnginePlansTest);

} // namespace
