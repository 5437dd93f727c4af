/*
 * Checks the conversions between the service catalogue, the rows of a rent object's service list
 * and the texts of the row editor. Numbers become texts with a decimal comma, and an accepted edit
 * is written back into the row. Most of it needs no dialog; refused edits report through the
 * recording service.
 */
#include "db/Leistungen.h"
#include "masterdata/RentObjectServices.h"
#include "platform/DialogService.h"

#include <gtest/gtest.h>

namespace {

using namespace RentObjectServices;

TLeistungen catalogue()
{
    TLeistungen services;
    services.Add("Brötchen", CreateLeistung(1, "Essen", "Brötchen", "", "Tag", true, 3.5f, 7.3f, true));
    services.Add("Sauna", CreateLeistung(2, "Wellness", "Sauna", "", "Stunde", false, 12, 19, false));
    // Essen returns after Wellness, so the test can tell that a group is listed once, at the place
    // of its first service.
    services.Add("Frühstück", CreateLeistung(3, "Essen", "Frühstück", "", "Person", false, 9.9f, 7, true));
    return services;
}

TEST(RentObjectServices, GroupsInFirstOrderAndTheirServicesAsRows)
{
    const TLeistungen services = catalogue();
    EXPECT_EQ(serviceGroups(services), (QStringList{"Essen", "Wellness"}));
    const QList<const TLeistung *> food = groupServices(services, "Essen");
    ASSERT_EQ(food.size(), 2);
    const ServiceRow row = catalogueRow(*food[0]);
    EXPECT_EQ(row.description, "Brötchen");
    // Prices get two decimals, 3.5 becoming "3,50", while a rate keeps just the digits it needs,
    // 7.3 becoming "7,3".
    EXPECT_EQ(row.price, "3,50");
    EXPECT_EQ(row.net, "7,3");
    EXPECT_TRUE(row.dayPrice);
    EXPECT_TRUE(groupServices(services, QString()).isEmpty());
}

TEST(RentObjectServices, EditingFormatsPricesKeepsRatesAndTheCountAndRefusesEmptyNameOrUnit)
{
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    ServiceRow row{"3", "Brötchen", "Tag", "3,50", "7", true};
    // A price that is no number opens as "0,00"; a rate is passed on as it stands.
    EXPECT_EQ(editorValues({"1", "X", "Tag", "abc", "", false}).price, "0,00");
    EXPECT_EQ(editorValues({"1", "X", "Tag", "3,50", "7,5", false}).tax, "7,5");

    // An empty name or unit refuses the whole edit: one message each, and the row keeps its old
    // values.
    EXPECT_FALSE(applyEdit(row, {"", "Tag", "4", "7", true}));
    EXPECT_FALSE(applyEdit(row, {"Brot", "", "4", "7", true}));
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[0].text, "Sie haben keinen Name angegeben!\r\nDie Leistung wurde NICHT bearbeitet!");
    EXPECT_EQ(dialogs.requests()[1].comment, "...keine Einheit angegeben!");
    EXPECT_EQ(row.description, "Brötchen");

    // The dot groups thousands, so "1.004" is one thousand and four and is written back as
    // "1004,00". The count is not among the edited values and stays "3".
    ASSERT_TRUE(applyEdit(row, {"Brot", "Stück", "1.004", "7,5", false}));
    EXPECT_EQ(row.count, "3");
    EXPECT_EQ(row.price, "1004,00");
    EXPECT_EQ(row.net, "7,5");
    EXPECT_FALSE(row.dayPrice);
    DialogService::setInstance(nullptr);
}

} // namespace
