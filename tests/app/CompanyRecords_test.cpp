/*
 * Checks how company records are numbered, looked up, changed and stored, first in memory and then
 * through TAppGlobals with a database behind it. The in-memory tests fill a CompanyRecords with
 * add() and parse its stored text back with TMiniDB. The Companies fixture adds and changes
 * records in one TAppGlobals, saves the whole set and reads it with a second one, which has to
 * load again to see later changes.
 */
#include "AppDatabaseTest.h"

#include "app/CompanyRecords.h"
#include "db/Minidb.h"

#include <gtest/gtest.h>

namespace {

// Added to an empty set, the two records get the ids "1" and "2", which the tests below use as
// literals. Each record leaves out fields that the other has.
CompanyRecords twoCompanies()
{
    CompanyRecords companies;
    companies.add({{"COMPANY", "Ferien am Meer GmbH"}, {"CITY", "Husum"}});
    companies.add({{"COMPANY", "Berghütten KG"}, {"PHONE", "08821 1234"}});
    return companies;
}

TEST(CompanyRecords, NewCompaniesAreNumberedAfterTheHighestNumericId)
{
    CompanyRecords companies = CompanyRecords::fromStoredText(QString());
    EXPECT_TRUE(companies.records().empty());
    EXPECT_EQ(companies.add({}), "1");
    // The stored ids are "7" and "Z". The non-numeric one is kept but does not count, so the next
    // number is 7 + 1 = 8, and the "ID" handed to add() gives way to it.
    companies = CompanyRecords::fromStoredText([] {
        TMiniDB table;
        table.CreateDBText({"ID", "COMPANY"});
        table.NewRecordText({"7", "Alt"});
        table.NewRecordText({"Z", "Ohne Nummer"});
        return table.RawText();
    }());
    EXPECT_EQ(companies.add({{"ID", "ignored"}}), "8");
    EXPECT_EQ(companies.ids(), QStringList({"7", "Z", "8"}));
}

TEST(CompanyRecords, IdsAreComparedExactly)
{
    CompanyRecords companies = twoCompanies();
    companies.add({});
    // Renames the third company to a lower-case id, so that the lookups of "A" below would find it
    // if case were ignored.
    companies.setValue("3", "ID", "a");
    // An empty id stands for the first company. With no companies at all it gives an empty string,
    // as an unknown id does.
    EXPECT_EQ(companies.checkId(""), "1");
    EXPECT_EQ(companies.checkId("2"), "2");
    EXPECT_EQ(companies.checkId("9"), QString());
    EXPECT_EQ(companies.checkId("A"), QString());
    EXPECT_EQ(companies.value("A", "COMPANY"), QString());
    EXPECT_EQ(CompanyRecords().checkId(""), QString());
}

TEST(CompanyRecords, ReadingAMissingFieldAddsItEmptyAndSettingAnUnknownIdDoesNothing)
{
    CompanyRecords companies = twoCompanies();
    // Has to be checked before value() is called, because that read itself inserts the empty
    // field.
    EXPECT_FALSE(companies.records()[0].contains("FAX"));
    EXPECT_EQ(companies.value("1", "FAX"), QString());
    EXPECT_TRUE(companies.records()[0].contains("FAX"));
    EXPECT_EQ(companies.firstValue("CITY"), "Husum");
    EXPECT_EQ(CompanyRecords().firstValue("CITY"), QString());

    // A copy, so that a record or field added by setValue() would show up in the comparison.
    const std::vector<CompanyRecord> before = companies.records();
    companies.setValue("3", "PHONE", "0");
    EXPECT_EQ(companies.records(), before);
}

TEST(CompanyRecords, AreStoredAsAMiniTableOfTheSixteenFieldsInTheirOrder)
{
    TMiniDB stored;
    stored.WriteRawText(twoCompanies().toStoredText());
    EXPECT_EQ(stored.GetFieldNamesText(),
              QStringList({"ID", "COMPANY", "FIRSTNAME", "LASTNAME", "STREET", "ZIP", "CITY", "PHONE", "FAX", "EMAIL",
                           "BANK", "BANK_ACCOUNT_CODE", "BANK_CODE", "USTIDNR", "STEUERNUMMER", "HBRNR"}));
    EXPECT_EQ(stored.GetRecordCount(), 2);
    // Records and columns count from 0: record 1 is the second company, column 7 is PHONE in the
    // list above.
    EXPECT_EQ(stored.GetRecordText(1).value(7), "08821 1234");
}

class Companies : public AppDatabaseTest {};

TEST_P(Companies, AnEmptyStoreGivesNoCompanyAndNoError)
{
    globals->loadCompanies();
    EXPECT_TRUE(globals->getCompanies().empty());
    EXPECT_TRUE(globals->getCompanyIds().isEmpty());
    EXPECT_EQ(globals->checkCompanyId(""), QString());
    EXPECT_EQ(globals->getFirstCompanyValue("COMPANY"), QString());
    EXPECT_EQ(globals->getCompanyValue("1", "COMPANY"), QString());
}

TEST_P(Companies, AddedAndChangedCompaniesAreSavedWholeAndSeenByAnotherConnection)
{
    EXPECT_EQ(globals->addCompany({{"COMPANY", "Ferien am Meer GmbH"}, {"FIRSTNAME", "Inga"}, {"CITY", "Husum"}}), "1");
    // The apostrophe, double quotes, semicolon and umlaut have to come through both the table text
    // and the database write.
    EXPECT_EQ(globals->addCompany({{"COMPANY", "O'Briens \"Hütten\"; KG"}}), "2");
    globals->setCompanyValue("2", "BANK_CODE", "21750000");
    globals->setCompanyValue("1", "EMAIL", "info@meer.example");
    globals->saveCompanies();

    TAppGlobals otherWorkstation;
    otherWorkstation.initSQL(*mainSql);
    EXPECT_EQ(otherWorkstation.getCompanyIds(), QStringList({"1", "2"}));
    EXPECT_EQ(otherWorkstation.getCompanyValue("2", "COMPANY"), "O'Briens \"Hütten\"; KG");
    EXPECT_EQ(otherWorkstation.getCompanyValue("2", "BANK_CODE"), "21750000");
    EXPECT_EQ(otherWorkstation.getFirstCompanyValue("EMAIL"), "info@meer.example");
    EXPECT_EQ(otherWorkstation.getCompanyValue("1", "FIRSTNAME"), "Inga");

    // Changes stay in the process until the whole set is saved again.
    globals->setCompanyValue("1", "CITY", "Tönning");
    // The second TAppGlobals keeps its own copy of the records, so it must load again before a
    // comparison says anything about the store.
    otherWorkstation.loadCompanies();
    EXPECT_EQ(otherWorkstation.getCompanyValue("1", "CITY"), "Husum");
    globals->saveCompanies();
    otherWorkstation.loadCompanies();
    EXPECT_EQ(otherWorkstation.getCompanyValue("1", "CITY"), "Tönning");
    EXPECT_EQ(otherWorkstation.getCompanies().size(), 2u);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(Companies);

} // namespace
