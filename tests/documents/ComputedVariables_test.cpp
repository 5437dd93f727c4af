/*
 * Checks the template variables that are calculated from table rows instead of being copied from
 * them. Each test inserts rows with raw column texts, has `addRow` or `addRows` fill the variable
 * group "T", and reads the results back by variable name. Settings and today's date also enter the
 * results, so they must be in place before the rows are added. The group keeps its contents
 * between fills, so a test that fills it repeatedly clears it first.
 */
#include "DocumentDatabaseTest.h"

namespace {

using ComputedVariables = DocumentDatabaseTest;

// Packs a small table into one text, the form in which the PERSONS column holds its persons.
QString persons(const QList<QStringList> &rows)
{
    return miniTable({"NAME", "VALUE"}, rows);
}

TEST_P(ComputedVariables, ActivePersonsLeaveTheMainGuestOutOfTheFellowTravellers)
{
    // The default type names the group the main guest belongs to. Of two "Erwachsene" one fellow
    // traveller remains, the single "Kleinkinder" is unaffected, and "Kinder" with 0 is dropped
    // from both lists. The total is 2 + 0 + 1 = 3.
    globals.setDefaultTravelerType("Erwachsene");
    insertRow(DBTables::AS,
              {{"N:ID", "1"}, {"PERSONS", persons({{"Erwachsene", "2"}, {"Kinder", "0"}, {"Kleinkinder", "1"}})}});
    addRows(DBTables::AS);
    EXPECT_EQ(values("T", "AS.CALC.ACTIVE_PERSONS.NAME"), QStringList({"Erwachsene", "Kleinkinder"}));
    EXPECT_EQ(values("T", "AS.CALC.ACTIVE_PERSONS.VALUE"), QStringList({"2", "1"}));
    EXPECT_EQ(values("T", "AS.CALC.ACTIVE_PERSONS_PASSENGERS.NAME"), QStringList({"Erwachsene", "Kleinkinder"}));
    EXPECT_EQ(values("T", "AS.CALC.ACTIVE_PERSONS_PASSENGERS.VALUE"), QStringList({"1", "1"}));
    EXPECT_EQ(values("T", "AS.CALC.PERSON_COUNT"), QStringList{"3"});
}

TEST_P(ComputedVariables, OnlyTheDigitsOfACountCount)
{
    // "1 Kind" counts as 1 and "-1" also as 1, since the sign is no digit: 2 + 1 + 1 = 4.
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"PERSONS", persons({{"A", "2"}, {"B", "1 Kind"}, {"C", "-1"}})}});
    // Eleven digits exceed a 32-bit integer. This row gives no count at all, so two rows lead to a
    // single value.
    insertRow(DBTables::AS, {{"N:ID", "2"}, {"PERSONS", persons({{"A", "12345678901"}})}});
    addRows(DBTables::AS);
    EXPECT_EQ(values("T", "AS.CALC.PERSON_COUNT"), QStringList{"4"});
}

// `type` and `value` go into the settings, `rent` and `gross` into the row. An empty `expected`
// means that the variable is missing, not that its text is empty.
struct FirstPaymentCase {
    QString type;
    QString value;
    QString rent;
    QString gross;
    QStringList expected;
};

TEST_P(ComputedVariables, FirstPaymentsFollowTheSettings)
{
    // Type 1 takes a percentage of the rent, 30 % of 500,00 = 150,00. Type 2 takes it from the
    // gross amount, 10 % of 1234,50 = 123,45, and ignores the rent. Type 0 is a fixed amount that
    // may exceed the rent, but it needs an amount in the row. A value of 0 gives no payment.
    const QList<FirstPaymentCase> cases{{"1", "30", "500,00", "", {"150,00"}},
                                        {"2", "10", "1,00", "1234,50", {"123,45"}},
                                        {"0", "100", "20,00", "", {"100,00"}},
                                        {"0", "100", "", "", {}},
                                        {"1", "0", "500,00", "", {}}};
    int id = 0;
    for (const FirstPaymentCase &test : cases) {
        setSetting("GLOBALFIRSTPAYMENTTYPE", test.type);
        setSetting("GLOBALFIRSTPAYMENTVAL", test.value);
        // Writing a setting does not change the loaded ones, so they are read again for each case.
        globals.loadInvoiceSettings();
        insertRow(DBTables::AS,
                  {{"N:ID", QString::number(++id)}, {"RENT_VAL", test.rent}, {"GROSS_AMOUNT", test.gross}});
        vars.clearGroup("T");
        addRow(DBTables::AS, id);
        EXPECT_EQ(values("T", "AS.FIRSTPAYMENT"), test.expected)
            << test.type.toStdString() << " " << test.value.toStdString();
    }
}

TEST_P(ComputedVariables, FirstPaymentDueDates)
{
    setSetting("GLOBALFIRSTPAYMENTUNTIL", "14");
    setSetting("GLOBALFIRSTPAYMENTTILL", "30");
    globals.loadInvoiceSettings();
    setToday(QDate(2007, 3, 1));
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:START_DATE", QString::number(civilSecondsOf(QDate(2007, 8, 1)))}});
    // Option 0 counts 14 days forward from today, 1 March to 15 March. Option 1 counts 30 days
    // back from the start, 1 August to 2 July. Option 2 gives no date.
    const QList<std::pair<QString, QStringList>> cases{{"0", {"15.03.2007"}}, {"1", {"02.07.2007"}}, {"2", {}}};
    for (const auto &[option, expected] : cases) {
        setSetting("GLOBALFIRSTPAYMENTOPTION", option);
        globals.loadInvoiceSettings();
        vars.clearGroup("T");
        addRows(DBTables::AS);
        EXPECT_EQ(values("T", "AS.FIRSTPAYMENT_UNTIL"), expected) << option.toStdString();
    }
}

TEST_P(ComputedVariables, BirthdaysGiveDayMonthAndAge)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "Weihnacht"}, {"BIRTHDAY", "24.12.1970"}});
    addRows(DBTables::CU);
    EXPECT_EQ(values("T", "CU.CALC.SHORTBIRTHDAY"), QStringList{"24.12."});
    EXPECT_EQ(values("T", "CU.CALC.AGE"), QStringList{"35"});

    // On the birthday itself the new year of age already counts: 2006 - 1970 = 36, where the
    // earlier default day still gave 35.
    setToday(QDate(2006, 12, 24));
    vars.clearGroup("T");
    addRows(DBTables::CU);
    EXPECT_EQ(values("T", "CU.CALC.AGE"), QStringList{"36"});
}

TEST_P(ComputedVariables, ABirthdayThatIsNoDateGivesNoAgeButTheRestIsFilled)
{
    // The short form is cut from the text and survives an impossible date, while the age needs a
    // real one. The single age below therefore belongs to the second row, and the value list no
    // longer lines up with the rows.
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "Februar"}, {"BIRTHDAY", "31.02.1970"}});
    insertRow(DBTables::CU, {{"N:ID", "2"}, {"NAME", "Später"}, {"BIRTHDAY", "01.01.1970"}});
    addRows(DBTables::CU);
    EXPECT_EQ(values("T", "CU.NAME"), QStringList({"Februar", "Später"}));
    EXPECT_EQ(values("T", "CU.CALC.SHORTBIRTHDAY"), QStringList({"31.02.", "01.01."}));
    EXPECT_EQ(values("T", "CU.CALC.AGE"), QStringList{"36"});
}

TEST_P(ComputedVariables, CleaningIncludedReadsInMw)
{
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"CLEANING_INCLUDED", "1"}});
    addRows(DBTables::AS);
    EXPECT_EQ(values("T", "AS.CLEANING_INCLUDED"), QStringList{"(in MW)"});
}

TEST_P(ComputedVariables, EachVatRateOfAnInvoiceGetsVariablesOfItsOwn)
{
    const QString breakdown = miniTable({"PERCENT", "VAL", "NET", "VAT"},
                                        {{"19,00", "100,00", "84,03", "15,97"}, {"7,00", "50,00", "46,73", "3,27"}});
    insertRow(DBTables::AI, {{"N:ID", "1"}, {"GROSS_TOTAL", breakdown}});
    // Two ways of having no rate: a table with a head but no rows, and an empty text.
    insertRow(DBTables::AI, {{"N:ID", "2"}, {"GROSS_TOTAL", miniTable({"PERCENT", "VAL", "NET", "VAT"}, {})}});
    insertRow(DBTables::AI, {{"N:ID", "3"}, {"GROSS_TOTAL", ""}});
    addRow(DBTables::AI, 1);
    // The rates are numbered from 1 in the order of the breakdown. The percentage loses its ",00",
    // while the amounts keep both decimals.
    const QStringList expected[][2] = {
        {{"AI.CALC.VAT_1.PERCENT", "AI.CALC.VAT_1.VAL", "AI.CALC.VAT_1.NET", "AI.CALC.VAT_1.VAT"},
         {"19", "100,00", "84,03", "15,97"}},
        {{"AI.CALC.VAT_2.PERCENT", "AI.CALC.VAT_2.VAL", "AI.CALC.VAT_2.NET", "AI.CALC.VAT_2.VAT"},
         {"7", "50,00", "46,73", "3,27"}},
    };
    for (const auto &[variables, texts] : expected) {
        for (qsizetype i = 0; i < variables.size(); ++i)
            EXPECT_EQ(values("T", variables[i]), QStringList{texts[i]}) << variables[i].toStdString();
    }
    EXPECT_FALSE(names("T").contains("AI.CALC.VAT_3.PERCENT"));

    // An invoice without a breakdown has no rate at all.
    for (int id : {2, 3}) {
        // Without this the rates of the invoice added before would still stand in the group and be
        // found.
        vars.clearGroup("T");
        addRow(DBTables::AI, id);
        EXPECT_TRUE(names("T").filter("AI.CALC.VAT_").isEmpty()) << id;
    }
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(ComputedVariables);
