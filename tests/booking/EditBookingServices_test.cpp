// The booked services changed from the edit-booking dialog on every engine: added from the
// catalogue, edited in the service dialog and removed, each row found by the key it carries.

#include "booking/ServiceRowKey.h"
#include "masterdata/Fo_leistungbearbeiten.h"
#include "platform/Clock.h"
#include "widgets/ModalResult.h"
#include "widgets/UpDown.h"

#include "OpenBookingTest.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Drives the booking's services through the dialog's own controls and checks the calculator's
// maps, the labels and the texts that result. SetUp() fixes the clock, installs the scripted
// runner and fills the catalogue before it opens the dialog. The tests then click through add()
// and onRow(); a click that opens the service dialog needs answerServiceDialog() called before it,
// because the click uses up the queued step. Rows are identified by name, unit and price, so a new
// price gives a row a new key or merges it into the row that has that key already.
constexpr qint64 Today = 1765584000 + 10 * 3600; // 13.12.2025 10:00
const QString Breakfast = QStringLiteral("Frühstück.Tag.8,50");

class EditBookingServices : public OpenBookingTest {
protected:
    void SetUp() override
    {
        OpenBookingTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it is
        // checked here before anything builds on the base.
        if (IsSkipped() || HasFailure())
            return;
        clock.setCivilSeconds(Today);
        Clock::setInstance(&clock);
        ModalRunner::setInstance(&runner);
        addCatalogueService(1, "Frühstück", "8,5", "1");
        // Same name and unit as service 1 but another price, so it gets a key of its own,
        // Frühstück.Tag.9,00. The 0 makes it a service not charged per day.
        addCatalogueService(2, "Frühstück", "9", "0");
        addWorkedBooking();
        openInDialog();
    }

    void TearDown() override
    {
        // The clock is a member of the fixture and dies with it, so the global pointer is
        // withdrawn first.
        Clock::setInstance(nullptr);
        OpenBookingTest::TearDown();
    }

    void addCatalogueService(int id, const char *name, const char *costs, const char *perDay)
    {
        insertRow(DBTables::SV, {{"N:ID", QString::number(id)},
                                 {"GROUP", "Verpflegung"},
                                 {"NAME", name},
                                 {"CHUNKS", "Tag"},
                                 {"AUTO", "0"},
                                 {"COSTS", costs},
                                 {"TAX", "7"},
                                 {"MULTIPLICATION", perDay}});
    }

    // Adds the catalogue service at that position of the group's list.
    void add(int catalogueRow)
    {
        // The row is a position in the shown list, not the service's ID: add(0) takes the
        // breakfast for 8,50 and add(1) the one for 9,00.
        auto *catalogue = control<QTreeWidget>("LVItems");
        catalogue->setCurrentItem(catalogue->topLevelItem(catalogueRow));
        control<QPushButton>("SERVICES_ADD")->click();
    }

    // Selects the services item of the row key, then clicks the button.
    void onRow(const QString &key, const char *button)
    {
        auto *services = control<QTreeWidget>("SERVICES");
        for (int index = 0; index < services->topLevelItemCount(); ++index) {
            // The key sits in the item's user data, so a row is found whatever its position or
            // shown texts.
            if (services->topLevelItem(index)->data(0, Qt::UserRole).toString() == key)
                services->setCurrentItem(services->topLevelItem(index));
        }
        ASSERT_FALSE(services->selectedItems().isEmpty()) << key.toStdString();
        control<QPushButton>(button)->click();
    }

    // The service dialog answered with OK after the price was typed, or cancelled (empty price).
    void answerServiceDialog(const QString &price)
    {
        // The step is only queued here and runs when a dialog is opened later. The price is
        // captured by value because the reference may be gone by then:
        // answerServiceDialog(QString()) passes a temporary.
        runner.addStep([this, price](QDialog &shown) {
            auto &dialog = dynamic_cast<TLeistungBearbeiten &>(shown);
            // Read before the price is typed, so the list holds what the dialog opened with.
            opened = {dialog.COUNT()->text(),
                      QString::number(dialog.UpDown1()->position()),
                      dialog.DESCRIPTION()->text(),
                      dialog.DATE()->date().toString("dd.MM.yyyy"),
                      dialog.CHUNKS()->text(),
                      dialog.MWST()->text(),
                      dialog.PRICE()->text(),
                      dialog.FULL_PRICE()->text(),
                      dialog.DAYPRICE()->isChecked() ? "Ja" : "Nein"};
            if (price.isEmpty())
                return ModalResult::Cancel;
            dialog.PRICE()->setText(price);
            return ModalResult::Ok;
        });
    }

    QStringList keys() const
    {
        QStringList found;
        for (const auto &[key, row] : calc->maps().serviceRows)
            found << key;
        return found;
    }
    // Returns a copy, so a row kept by a test does not follow later changes; a missing key throws
    // in at().
    TextMap row(const QString &key) const { return calc->maps().serviceRows.at(key); }

    ManualClock clock;
    ScriptedModalRunner runner;
    QStringList opened;
};

TEST_P(EditBookingServices, AddingCountsUpOneRowPerNameUnitAndPrice)
{
    // The key carries the price with two decimals, so the catalogue's 8,5 and a shown 8,50 lead to
    // the same row.
    EXPECT_EQ(serviceRowKey("Frühstück", "Tag", "8,5"), Breakfast);
    add(0);
    const TextMap added = row(Breakfast);
    EXPECT_EQ(added.at("NAME"), "Frühstück");
    EXPECT_EQ(added.at("COUNT"), "1");
    EXPECT_EQ(added.at("DATE"), "13.12.2025");
    EXPECT_EQ(added.at("CHUNKS"), "Tag");
    EXPECT_EQ(added.at("MWST"), "7");
    EXPECT_EQ(added.at("SINGLE_PRICE"), "8,50");
    EXPECT_EQ(added.at("MULTIPLICATION"), "1");
    // 49,00 and 24,00 of the booking's own services, 8,50 for each of the 7 nights.
    EXPECT_EQ(values().at("SERVICES_VAL"), "132,50");
    EXPECT_EQ(labelText("SERVICES_VAL_COPY"), "132,50");
    EXPECT_EQ(control<QTreeWidget>("SERVICES")->topLevelItemCount(), 3);

    add(0);
    EXPECT_EQ(row(Breakfast).at("COUNT"), "2");
    // 73,00 of the booking's own services + 2 × 8,50 × 7 nights = 192,00.
    EXPECT_EQ(values().at("SERVICES_VAL"), "192,00");
    // One row each, in the byte order of the keys.
    EXPECT_EQ(keys(), QStringList({"Brötchen.Stück.3,50", "Fahrrad.Tag.12,00", Breakfast}));

    // Without a catalogue selection nothing is added.
    control<QTreeWidget>("LVItems")->clearSelection();
    control<QPushButton>("SERVICES_ADD")->click();
    EXPECT_EQ(row(Breakfast).at("COUNT"), "2");
}

TEST_P(EditBookingServices, EditOpensOnTheStaysPriceAndMovesARowToItsNewPrice)
{
    add(0);
    add(0);
    answerServiceDialog(QString());
    onRow(Breakfast, "SERVICES_EDIT");
    // Two breakfasts a day over 7 nights.
    EXPECT_EQ(opened, QStringList({"2", "2", "Frühstück", "13.12.2025", "Tag", "7", "8,50", "119,00", "Ja"}));
    EXPECT_EQ(row(Breakfast).at("SINGLE_PRICE"), "8,50");

    answerServiceDialog(QStringLiteral("12,5"));
    onRow(Breakfast, "SERVICES_EDIT");
    // The old key is gone and there are still three rows: the row was moved, not copied.
    EXPECT_EQ(keys(), QStringList({"Brötchen.Stück.3,50", "Fahrrad.Tag.12,00", "Frühstück.Tag.12,50"}));
    EXPECT_EQ(row("Frühstück.Tag.12,50").at("SINGLE_PRICE"), "12,50");
    EXPECT_EQ(row("Frühstück.Tag.12,50").at("COUNT"), "2");

    // Prices come back in single precision.
    answerServiceDialog(QStringLiteral("1234567,89"));
    onRow("Frühstück.Tag.12,50", "SERVICES_EDIT");
    // Between 2^20 and 2^21 a float has steps of 0,125, so 1234567,89 becomes 1234567,875 and is
    // written with two decimals as 1234567,88.
    EXPECT_EQ(row("Frühstück.Tag.1234567,88").at("SINGLE_PRICE"), "1234567,88");

    // Removed under the key it carries, whatever price it shows now.
    onRow("Frühstück.Tag.1234567,88", "SERVICES_DEL");
    EXPECT_EQ(keys(), QStringList({"Brötchen.Stück.3,50", "Fahrrad.Tag.12,00"}));
    EXPECT_EQ(values().at("SERVICES_VAL"), "73,00");
}

TEST_P(EditBookingServices, EditingToAnotherRowsPriceMakesOneRow)
{
    add(0);
    add(1);
    EXPECT_EQ(row("Frühstück.Tag.9,00").at("MULTIPLICATION"), "0");
    answerServiceDialog(QStringLiteral("8,5"));
    onRow("Frühstück.Tag.9,00", "SERVICES_EDIT");
    EXPECT_EQ(keys(), QStringList({"Brötchen.Stück.3,50", "Fahrrad.Tag.12,00", Breakfast}));
    // The new price leads to a key that the row from add(0) already holds. Both breakfasts stay in
    // the count, 1 + 1 = 2; a plain overwrite would leave 1.
    EXPECT_EQ(row(Breakfast).at("COUNT"), "2");
    EXPECT_EQ(row(Breakfast).at("SINGLE_PRICE"), "8,50");
}

TEST_P(EditBookingServices, AnUnreadableDateEndsTheEditBeforeTheDialog)
{
    add(0);
    calc->maps().serviceRows[Breakfast]["DATE"] = QStringLiteral("morgen");
    // Copied after the date was spoilt, so the comparison at the end expects 'morgen' to be still
    // there.
    const BookingMaps before = calc->maps();
    onRow(Breakfast, "SERVICES_EDIT");
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text, "'morgen' ist kein gültiges Datum und Uhrzeit");
    EXPECT_EQ(calc->maps().serviceRows, before.serviceRows);
}

TEST_P(EditBookingServices, DeleteWithoutASelectionOnlyRefills)
{
    control<QTreeWidget>("SERVICES")->clearSelection();
    // A value that does not fit the services, 49,00 + 24,00 = 73,00: a recalculation would replace
    // it, a refill shows it as it stands.
    calc->maps().values["SERVICES_VAL"] = QStringLiteral("1,00");
    control<QPushButton>("SERVICES_DEL")->click();
    EXPECT_EQ(keys().size(), 2);
    // Refilled, not recalculated.
    EXPECT_EQ(labelText("SERVICES_VAL_COPY"), "1,00");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingServices);

} // namespace
