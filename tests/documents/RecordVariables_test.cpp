/*
 * Checks how stored records turn into the named texts that documents read. A test writes columns
 * into a table, or opens a query result by hand, has the manager add them as variables of group
 * "T", and compares the texts found under names such as "AS.START_DATE". The cases go from dates
 * and flags to lists packed into one column, and to a list nested inside another. Database,
 * manager and variable group are shared within a test, so rows must be inserted before they are
 * added, and added before they are read.
 */
#include "DocumentDatabaseTest.h"

namespace {

using RecordVariables = DocumentDatabaseTest;

// 2007-02-01 00:00 as civil seconds.
constexpr qint64 February1st2007 = 1170288000;
constexpr qint64 Day = 86400;

TEST_P(RecordVariables, DatesReadAsCivilDatesAndKeepTheirSecondsForTheComputedDays)
{
    // The end lies 7 * 86400 = 604800 seconds after the start, which is where the 7 computed days
    // below come from.
    insertRow(DBTables::AS, {{"N:ID", "1"},
                             {"N:START_DATE", QString::number(February1st2007)},
                             {"N:END_DATE", QString::number(February1st2007 + 7 * Day)}});
    addRows(DBTables::AS);
    EXPECT_EQ(values("T", "AS.START_DATE"), QStringList{"01.02.2007"});
    EXPECT_EQ(values("T", "AS.END_DATE"), QStringList{"08.02.2007"});
    EXPECT_EQ(values("T", "AS.CALC.DAYS"), QStringList{"7"});
}

TEST_P(RecordVariables, TableDotColumnResultNamesFindTheirKeys)
{
    // This result has to be open before addTableVariables is called, since no row is inserted
    // here. The key "a.assignment_id" must come out as AS.ID, although its column name is not
    // simply "id".
    mainSql->getDataSet().open({"a.assignment_id", "a.start_date"}, {"4", QString::number(February1st2007)});
    manager->addTableVariables(DBTables::AS, "T");
    EXPECT_EQ(values("T", "AS.ID"), QStringList{"4"});
    EXPECT_EQ(values("T", "AS.START_DATE"), QStringList{"01.02.2007"});
}

TEST_P(RecordVariables, FlagsReadJaOnlyForOne)
{
    const QList<std::pair<QString, QString>> stored{{"1", "Ja"}, {"0", "Nein"}, {"2", "Nein"}, {"", "Nein"}};
    int id = 0;
    for (const auto &[value, shown] : stored) {
        insertRow(DBTables::SV, {{"N:ID", QString::number(++id)}, {"MULTIPLICATION", value}});
        // The expectation is a list of exactly one text, so the previous round's value must be
        // gone before the next record is added.
        vars.clearGroup("T");
        addRow(DBTables::SV, id);
        EXPECT_EQ(values("T", "SV.MULTIPLICATION"), QStringList{shown}) << value.toStdString();
    }
    // A text longer than the column holds reaches the conversion only from a result of its own.
    vars.clearGroup("T");
    mainSql->getDataSet().open({"multiplication"}, {"true"});
    manager->addTableVariables(DBTables::SV, "T");
    EXPECT_EQ(values("T", "SV.MULTIPLICATION"), QStringList{"Nein"});
}

TEST_P(RecordVariables, ListColumnsGiveOneValuePerRecordAndNoVariableOfTheirOwn)
{
    insertRow(DBTables::AS,
              {{"N:ID", "1"},
               {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "0"}, {"Kleinkinder", "1"}})},
               {"GROSS_TOTAL", miniTable({"PERCENT", "VAL"}, {{"16,00", "116,00"}, {"7,4", "10,70"}})},
               {"EXTRA_CHARGES", ""}});
    addRows(DBTables::AS);
    EXPECT_EQ(values("T", "AS.PERSONS.NAME"), QStringList({"Erwachsene", "Kinder", "Kleinkinder"}));
    EXPECT_EQ(values("T", "AS.PERSONS.VALUE"), QStringList({"2", "0", "1"}));
    // Rates are shown without their decimals: "16,00" becomes "16" and "7,4" becomes "7".
    EXPECT_EQ(values("T", "AS.GROSS_TOTAL.PERCENT"), QStringList({"16", "7"}));
    const QStringList all = names("T");
    EXPECT_FALSE(all.contains("AS.PERSONS"));
    EXPECT_FALSE(all.contains("AS.GROSS_TOTAL"));
    // An empty list column gives no variables at all, not even empty ones.
    EXPECT_TRUE(all.filter("AS.EXTRA_CHARGES.").isEmpty());
}

// A tourist-tax list whose seasons have these numbers of person lines, with nested lists of the
// given number of fields.
QString tourTax(const QList<int> &personLines, int nestedFields)
{
    // Shorter lists are a prefix of this order, so the order matters: four fields keep PERSON to
    // PERSON_PRICE.
    const QStringList nested = QStringList{"PERSON",
                                           "COUNT",
                                           "PRICE",
                                           "PERSON_PRICE",
                                           "PERSON_PRICE_FULL",
                                           "PERSON_PRICE_DIFF",
                                           "PERSON_PRICE_DISCOUNT"}
                                   .mid(0, nestedFields);
    QList<QStringList> seasons;
    for (int s = 0; s < personLines.size(); ++s) {
        QList<QStringList> persons;
        for (int p = 0; p < personLines.at(s); ++p) {
            QStringList person;
            // Each text tells its place, counted from 0: season, person line, field.
            for (int f = 0; f < nestedFields; ++f)
                person << QString("%1-%2-%3").arg(s).arg(p).arg(f);
            persons << person;
        }
        // The inner list is stored as the Base64 of its Latin-1 text, which makes it a single
        // plain cell of the outer list.
        const QString seasonData = miniTable(nested, persons).toLatin1().toBase64();
        seasons << QStringList{QString::number(s + 1),
                               QString::number(February1st2007 + s * Day),
                               QString::number(February1st2007 + (s + 1) * Day),
                               "1",
                               seasonData,
                               "2,00",
                               "1,00"};
    }
    return miniTable({"ID", "FROM", "TO", "DAYS", "SEASON_DATA", "SEASON_PRICE", "PERSON_PRICE"}, seasons);
}

TEST_P(RecordVariables, TourTaxSeasonsGiveOneValuePerPersonLine)
{
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"CURE_CHARGE", tourTax({3, 2}, 7)}});
    addRows(DBTables::AS);
    const QStringList season = names("T").filter("AS.CURE_CHARGE.SEASON_DATA.");
    ASSERT_EQ(season.size(), 12);
    for (const QString &name : season)
        EXPECT_EQ(values("T", name).size(), 5) << name.toStdString();
    // The season's own fields repeat for each of its person lines: three lines in season 1 and two
    // in season 2 give 1, 1, 1, 2, 2.
    EXPECT_EQ(values("T", "AS.CURE_CHARGE.SEASON_DATA.ID"), QStringList({"1", "1", "1", "2", "2"}));
    EXPECT_EQ(values("T", "AS.CURE_CHARGE.SEASON_DATA.FROM"),
              QStringList({"01.02.2007", "01.02.2007", "01.02.2007", "02.02.2007", "02.02.2007"}));
    // Index 4 is the fifth line overall, thus season 1, person 1, field 6 when counted from 0.
    EXPECT_EQ(values("T", "AS.CURE_CHARGE.SEASON_DATA.PERSON_PRICE_DISCOUNT").value(4), "1-1-6");
    EXPECT_EQ(values("T", "AS.CURE_CHARGE.ID"), QStringList({"1", "2"}));
}

TEST_P(RecordVariables, FourFieldTourTaxListsGiveNineSeasonVariables)
{
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"CURE_CHARGE", tourTax({2}, 4)}});
    addRows(DBTables::AS);
    // Three nested fields fewer than in the seven-field list give three variables fewer: 12 - 3 =
    // 9.
    EXPECT_EQ(names("T").filter("AS.CURE_CHARGE.SEASON_DATA.").size(), 9);
}

TEST_P(RecordVariables, FellowTravellersAreNamedAfterTheBooking)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "Müller"}, {"BIRTHDAY", "24.12.1970"}});
    insertRow(DBTables::CU, {{"N:ID", "2"}, {"NAME", "Schmidt"}, {"BIRTHDAY", "1970"}});
    addRows(DBTables::CU, DBTables::AS, "PASSENGERS.");
    EXPECT_EQ(values("T", "AS.PASSENGERS.NAME"), QStringList({"Müller", "Schmidt"}));
    // Two travellers but one age: a bare year such as "1970" yields none, so this list can be
    // shorter than the list of names.
    EXPECT_EQ(values("T", "AS.CALC.PASSENGERS.AGE"), QStringList{"35"});
    EXPECT_TRUE(names("T").filter("CU.").isEmpty());
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(RecordVariables);
