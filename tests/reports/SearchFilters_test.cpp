/*
 * Checks the SQL conditions that the choices in the search form add to a query, first as text and
 * then by the bookings they select. The case tables run through bookingFilter, rentObjectFilter
 * and companyCondition; later tests put such conditions into a real SELECT and read one back from
 * an opened TSucheNew. The fixture creates the booking and owner tables and fills the sort groups,
 * so each test inserts just the rows it needs.
 */
#include "reports/SearchChoiceLists.h"
#include "reports/SearchCriteria.h"
#include "reports/SucheNew.h"

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/CompanyChoice.h"
#include "support/MainConnectionTest.h"
#include "support/ProgramFolder.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// One choice with the result of both filters, which join differently: for owner 5 the booking
// filter appends " AND a.owner = '5'" to the given text, the rent object filter appends its
// condition without an AND. An empty expectation means that the filter cleared the text it was
// given, not that it left it alone.
struct FilterCase {
    const char *name;
    GroupChoice choice;
    const char *bookingFilter;
    const char *rentObjectFilter;
};

// Leaves the radio button flags at the defaults of GroupChoice, whereas owner() and neither() have
// to clear appartment.
GroupChoice group(int index, const QString &text)
{
    GroupChoice choice;
    choice.groupIndex = index;
    choice.groupText = text;
    return choice;
}

// The number is taken from the id, not from the brackets in the text: owner(0) still carries
// "Meier, Uta [5]" and counts as below one. No id stands for an entry without a number, such as
// "Alle Eigentümer", and restricts nothing.
GroupChoice owner(std::optional<int> id, const QString &text = QStringLiteral("Meier, Uta [5]"))
{
    GroupChoice choice;
    choice.appartment = false;
    choice.owner = true;
    choice.ownerText = text;
    choice.ownerId = id;
    return choice;
}

// With no kind of choice made, both filters hand the text back unchanged.
GroupChoice neither()
{
    GroupChoice choice;
    choice.appartment = false;
    return choice;
}

// What the filters make of the text "<given>" passed in.
const FilterCase FilterCases[] = {
    {"TwoRentObjects", group(1, QStringLiteral("Strand")), "<given> AND (a.rentobject = '3' OR a.rentobject = '7')",
     "<given>(ro.rentobject_id = '3' OR ro.rentobject_id = '7')"},
    {"OneRentObject", group(2, QStringLiteral("Hafen")), "<given> AND (a.rentobject = '4')",
     "<given>(ro.rentobject_id = '4')"},
    {"AGroupWithoutRentObjects", group(3, QStringLiteral("Leer")), "<given> AND (1 = 0)", "<given>(1 = 0)"},
    {"AllApartments", group(0, QStringLiteral("Alle Appartments")), "", ""},
    {"NoGroupSelected", group(-1, QString()), "", ""},
    {"Owner", owner(5), "<given> AND a.owner = '5'", "<given>ro.owner_id = '5'"},
    {"AllOwners", owner(std::nullopt, QStringLiteral("Alle Eigentümer")), "<given>", "<given>"},
    {"NoOwnerSelected", owner(std::nullopt, QString()), "<given>", "<given>"},
    {"OwnerBelowOne", owner(0), "", ""},
    {"NeitherRadioButton", neither(), "<given>", "<given>"},
};

// The ids in configured are those the program knows, chosen is the number picked in the form. The
// table serves just to pick the column name, a.company_id or ai.company_id.
struct CompanyCase {
    const char *name;
    DBTable table;
    QStringList configured;
    const char *chosen;
    const char *condition;
};

// The default company also takes the rows without a company: COALESCE turns NULL into '', and the
// IN list names '' beside the number. Another company is compared with its own number alone. With
// nothing configured the default number is itself empty, which gives IN ('', '').
const CompanyCase CompanyCases[] = {
    {"DefaultCompany", DBTables::AS, {"1", "2"}, "1", " AND (COALESCE(a.company_id, '') IN ('1', '')) "},
    {"NoChoiceIsTheDefaultCompany", DBTables::AS, {"1", "2"}, "", " AND (COALESCE(a.company_id, '') IN ('1', '')) "},
    {"OtherCompany", DBTables::AS, {"1", "2"}, "2", " AND (COALESCE(a.company_id, '')='2') "},
    {"CompanyFoundInBookingsOnly", DBTables::AI, {"1"}, "7", " AND (COALESCE(ai.company_id, '')='7') "},
    {"NoCompanyAtAll", DBTables::AS, {}, "", " AND (COALESCE(a.company_id, '') IN ('', '')) "},
};

// CompanyRecords hands out the ids itself, so a case can ask only for the sequence it gives, "1"
// and then "2". EXPECT is used because ASSERT cannot leave a function that returns a value.
CompanyRecords companiesOf(const QStringList &ids)
{
    CompanyRecords companies;
    for (const QString &id : ids) {
        const QString added = companies.add({});
        EXPECT_EQ(added, id);
    }
    return companies;
}

class SearchFilters : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or failure in the base SetUp returns only from there, so it has to be asked for
        // here before tables are created.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::OW);
        // The order of the AddGroup calls gives the indexes the cases use: "Alle" is 0, then
        // Strand 1, Hafen 2 and Leer 3.
        groups.AddGroup(QStringLiteral("Alle"));
        const struct {
            const char *group;
            QStringList ids;
        } sortGroups[] = {{"Strand", {"3", "7"}}, {"Hafen", {"4"}}, {"Leer", {}}};
        for (const auto &sortGroup : sortGroups) {
            const QString name = QString::fromLatin1(sortGroup.group);
            groups.AddGroup(name);
            for (const QString &id : sortGroup.ids) {
                // Each item is made anew, since its ownership moves into the groups. Strand gets 3
                // and 7 and so two OR terms; Leer gets none and shows what a filter makes of an
                // empty group.
                auto item = std::make_unique<TAppItem>();
                item->id = id;
                groups.AddItem(name, QStringLiteral("Objekt ") + id, std::move(item));
            }
        }
    }

    // A null company leaves the column out of the insert, while an empty one is written as empty
    // text. QStringLiteral("") is not null, so the two kinds of booking without a company can be
    // told apart.
    void insertBooking(int id, const QString &company)
    {
        Columns columns{{QStringLiteral("N:ID"), QString::number(id)}};
        if (!company.isNull())
            columns << std::pair{QStringLiteral("COMPANY_ID"), company};
        insertRow(DBTables::AS, columns);
    }

    // The condition is either empty or starts with AND, as the filters return it; "1=1" gives it
    // something to follow. Sorting by number makes the result comparable with a fixed list.
    QList<int> bookingsWhere(const QString &condition)
    {
        QList<int> ids;
        EXPECT_TRUE(
            mainSql->Select(QStringLiteral("a"), QStringLiteral("assignment_id"),
                            QStringLiteral("WHERE 1=1") + condition + QStringLiteral(" ORDER BY assignment_id")))
            << mainErrors.tags().join(u',').toStdString();
        KxDataSet &result = mainSql->getDataSet();
        for (result.first(); !result.eof(); result.next())
            ids << result.fieldByName(QStringLiteral("assignment_id")).asInteger();
        return ids;
    }

    TAppSortGroups groups;
};

TEST_P(SearchFilters, FragmentsOfTheCriteria)
{
    for (const FilterCase &c : FilterCases) {
        // Both filters change the text in place, so each call gets a fresh "<given>"; otherwise
        // the second would build on the result of the first.
        QString booking = QStringLiteral("<given>");
        bookingFilter(c.choice, groups, DBAdapter::getInstance(), *mainSql, booking);
        EXPECT_EQ(booking, QString::fromUtf8(c.bookingFilter)) << c.name;
        QString rentObject = QStringLiteral("<given>");
        rentObjectFilter(c.choice, groups, DBAdapter::getInstance(), *mainSql, rentObject);
        EXPECT_EQ(rentObject, QString::fromUtf8(c.rentObjectFilter)) << c.name;
    }
    for (const CompanyCase &c : CompanyCases) {
        const QString column =
            c.table == DBTables::AS ? QStringLiteral("a.company_id") : QStringLiteral("ai.company_id");
        EXPECT_EQ(companyCondition(column, QString::fromLatin1(c.chosen), companiesOf(c.configured), *mainSql),
                  QString::fromLatin1(c.condition))
            << c.name;
    }
}

TEST_P(SearchFilters, AGroupWithoutRentObjectsListsNoBookingAllApartmentsListsEvery)
{
    insertBooking(1, QStringLiteral("1"));
    insertBooking(2, QStringLiteral("1"));
    // For the empty group the filter adds "(1 = 0)", a valid condition that no row meets. Dropping
    // the condition instead would list both bookings, as the cleared text for all apartments does
    // below.
    QString empty;
    bookingFilter(group(3, QStringLiteral("Leer")), groups, DBAdapter::getInstance(), *mainSql, empty);
    EXPECT_EQ(bookingsWhere(empty), QList<int>());
    QString all;
    bookingFilter(group(0, QStringLiteral("Alle Appartments")), groups, DBAdapter::getInstance(), *mainSql, all);
    EXPECT_EQ(bookingsWhere(all), QList<int>({1, 2}));
    // A statement that failed would also give no bookings, so the empty list above counts only if
    // no error was reported.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(u',').toStdString();
}

TEST_P(SearchFilters, ACompanyWithAnApostropheIsOfferedAndSelectsExactlyItsBookings)
{
    // Bookings 1 and 6 share the company with the apostrophe, 3 has no company, 4 an empty one,
    // and 5 a number that is not configured.
    insertBooking(1, QStringLiteral("O'Hara"));
    insertBooking(2, QStringLiteral("1"));
    insertBooking(3, QString());
    insertBooking(4, QStringLiteral(""));
    insertBooking(5, QStringLiteral("9"));
    insertBooking(6, QStringLiteral("O'Hara"));
    const CompanyRecords companies = companiesOf({QStringLiteral("1"), QStringLiteral("2")});

    // The configured companies come first in their own order, then those found in bookings alone.
    // O'Hara is offered once although two bookings carry it, and the missing and empty companies
    // are not offered.
    const QStringList offered =
        CompanyChoice::offered(*mainSql, DBAdapter::getInstance(), DBTables::AS, companies.ids());
    // Stops the test here, because the iterators below start at the third entry.
    ASSERT_EQ(offered.size(), 4);
    EXPECT_EQ(offered.mid(0, 2), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // Compared as a set, so the order among the companies found in bookings is left open.
    EXPECT_EQ(QSet<QString>(offered.begin() + 2, offered.end()),
              QSet<QString>({QStringLiteral("O'Hara"), QStringLiteral("9")}));

    EXPECT_EQ(
        bookingsWhere(companyCondition(QStringLiteral("a.company_id"), QStringLiteral("O'Hara"), companies, *mainSql)),
        QList<int>({1, 6}));
    // The default company gets its own booking 2 and also 3 and 4, which have none. Booking 5
    // belongs to company 9 and stays out.
    EXPECT_EQ(bookingsWhere(companyCondition(QStringLiteral("a.company_id"), QStringLiteral("1"), companies, *mainSql)),
              QList<int>({2, 3, 4}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(u',').toStdString();
}

// A company is offered by its name and chosen by its number; a number found only in bookings shows
// as it is.
TEST_P(SearchFilters, TheFormOffersTheOwnersSortedAndTheCompaniesByName)
{
    // Declared before the form, so it is destroyed after it and the folder outlasts the form.
    const ScopedProgramFolder folder;
    const struct {
        int id;
        const char *name;
        const char *firstName;
    } owners[] = {{3, "meier", "Uta"}, {12, "Zander", "Kai"}, {5, "Bauer", "Eva"}, {8, "Ähm", "Ole"}};
    for (const auto &owner : owners)
        insertRow(DBTables::OW, {{QStringLiteral("N:ID"), QString::number(owner.id)},
                                 {QStringLiteral("NAME"), QString::fromUtf8(owner.name)},
                                 {QStringLiteral("FIRSTNAME"), QString::fromUtf8(owner.firstName)}});
    // Four owners give four entries; the fifth line in the form's list, "Alle Eigentümer", is
    // added by the form.
    EXPECT_EQ(ownerEntries(*mainSql, DBAdapter::getInstance()).size(), 4);
    insertBooking(1, QStringLiteral("O'Hara"));
    CompanyRecords companies;
    companies.add({{QStringLiteral("COMPANY"), QStringLiteral("Ostsee KG")}});

    const TSucheNew form(nullptr, {*mainSql, DBAdapter::getInstance(), groups, companies, true});
    const auto *ownerList = form.findChild<QComboBox *>(QStringLiteral("cbOwnerGroup"));
    QStringList texts;
    QList<QVariant> ids;
    for (int row = 0; row < ownerList->count(); ++row) {
        texts << ownerList->itemText(row);
        ids << ownerList->itemData(row);
    }
    // The order ignores case, or "meier" would follow "Zander". It does not follow German sorting,
    // which would put "Ähm" near the front instead of last.
    EXPECT_EQ(texts, QStringList({QStringLiteral("Alle Eigentümer"), QStringLiteral("Bauer, Eva [5]"),
                                  QStringLiteral("meier, Uta [3]"), QStringLiteral("Zander, Kai [12]"),
                                  QStringLiteral("Ähm, Ole [8]")}));
    // The ids move with their sorted texts. The entry for all owners has an invalid QVariant,
    // which is how it differs from an owner with a number.
    EXPECT_EQ(ids, QList<QVariant>({QVariant(), 5, 3, 12, 8}));
    EXPECT_EQ(ownerList->currentText(), QStringLiteral("Alle Eigentümer"));

    auto *companyList = form.findChild<QComboBox *>(QStringLiteral("comboCompanyId"));
    ASSERT_EQ(companyList->count(), 2);
    EXPECT_EQ(companyList->itemText(0), QStringLiteral("Ostsee KG"));
    EXPECT_EQ(companyList->itemText(1), QStringLiteral("O'Hara"));
    EXPECT_EQ(companyList->currentIndex(), 0);
    // The list shows the name "Ostsee KG", but the condition uses the number 1 that the company
    // was given when it was added.
    EXPECT_EQ(form.getCompanyCondition(DBTables::AS),
              QStringLiteral(" AND (COALESCE(a.company_id, '') IN ('1', '')) "));
    companyList->setCurrentIndex(1);
    // The expected text takes its quoting from the connection, so the comparison does not depend
    // on how an engine writes an apostrophe.
    const QString quoted = mainSql->quotedValue(QStringLiteral("O'Hara"));
    EXPECT_EQ(form.getCompanyCondition(DBTables::AS),
              QStringLiteral(" AND (COALESCE(a.company_id, '')=%1) ").arg(quoted));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SearchFilters);

} // namespace
